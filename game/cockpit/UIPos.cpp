/*
 * Keeps a picture on the last touch in the input list while isView is set. Update passes that
 * touch's position to Place, which turns screen pixels into an anchored position using the parent
 * scale read when the touch began. Orientation changes come separately, through the detector's
 * signal from Awake until OnDestroy, and alter only the marker's own scale.
 */
#include "game/cockpit/UIPos.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/frame/ScreenOrientationDetector.h"

using namespace engine;

void UIPos::Awake() {
    image_ = GetComponent<Image>();
    ScreenOrientationDetector* detector = ScreenOrientationDetector::Instance();
    SetScaleFor(detector->isPortrait);
    detector->OnScreenChanged.Add(this, &UIPos::OnScreenChanged);
}

void UIPos::Start() {
    rect = gameObject()->transformAs<RectTransform>();
}

void UIPos::OnDestroy() {
    if (ScreenOrientationDetector* detector = ScreenOrientationDetector::Existing())
        detector->OnScreenChanged.Remove(this, &UIPos::OnScreenChanged);
}

void UIPos::OnScreenChanged(bool isPortrait, float) {
    SetScaleFor(isPortrait);
}

void UIPos::SetScaleFor(bool portrait) {
    scale = portrait ? kPortraitScale : 1.0f;
    transform()->SetLocalScale({scale, scale, 1});
}

void UIPos::Update() {
    if (!isView) return;
    const int n = Input::touchCount();
    if (n == 0) return;
    // The last touch has index n - 1; the return above keeps this from reaching -1.
    count = n - 1;
    const Touch touch = Input::GetTouch(count);
    mousePos = touch.position;
    switch (touch.phase) {
        case TouchPhase::Began:
            if (image_) image_->SetEnabled(true);
            if (Transform* parent = transform()->parent()) _scale = parent->localScale().x;
            Place(mousePos);
            break;
        case TouchPhase::Moved:
            Place(mousePos);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (image_) image_->SetEnabled(false);
            break;
        default:
            break;
    }
}

void UIPos::Place(Vector2 p) {
    // A parent without scale has no place for the finger.
    if (!(_scale != 0) || !rect) return;
    Screens = Screen::size();
    // Measured from the screen centre in the parent's units: on a screen 1000 wide with _scale
    // 0.5, p.x = 700 gives (700 - 500) / 0.5 = 400.
    pos = {(p.x - Screens.x * 0.5f) / _scale, (p.y - Screens.y * 0.5f) / _scale};
    rect->SetAnchoredPosition3D({pos.x, pos.y, 0});
}
