/*
 * Fits the camera's viewport to the target aspect and adds a child camera at a lower depth to
 * paint the bars. The fit is computed from the current screen size at start and again on each
 * signal from the orientation detector, until the component is destroyed.
 */
#include "game/frame/CameraSetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "game/frame/ScreenOrientationDetector.h"

using engine::Camera;
using engine::Screen;

namespace {

// The bar colour "#003F75", opaque.
constexpr engine::Color kBarColor{0.0f, 63.0f / 255.0f, 117.0f / 255.0f, 1.0f};

}  // namespace

void CameraSetting::Start() {
    if (!camera) camera = GetComponent<Camera>();
    if (!camera) {
        engine::Log::Error("CameraSetting on {0}: no camera", name());
        return;
    }
    camera->SetDepth(kMainDepth);
    SetViewport();

    engine::GameObject* bg = engine::GameObject::Create("BackgroundCamera", transform());
    auto* background = bg->AddComponent<Camera>();
    background->SetClearFlags(engine::CameraClearFlags::SolidColor);
    background->SetBackgroundColor(kBarColor);
    // With no layers to draw, this camera contributes just its clear colour.
    background->SetCullingMask(0);
    background->SetDepth(kBackgroundDepth);
    backgroundCamera = background;

    ScreenOrientationDetector::Instance()->OnScreenChanged.Add(this,
                                                               &CameraSetting::OnScreenChanged);
}

void CameraSetting::OnDestroy() {
    if (ScreenOrientationDetector* d = ScreenOrientationDetector::Existing())
        d->OnScreenChanged.Remove(this, &CameraSetting::OnScreenChanged);
}

void CameraSetting::SetViewport() {
    if (!camera) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The band's height as a fraction of the screen's. On 1080x1920 it is 607.5 / 1920, about
    // 0.316, starting at 0.342; on 2400x1080 it is 1.25, starting at -0.125.
    const float height = w / targetAspect / h;
    camera->SetRect({0.0f, (1.0f - height) * 0.5f, 1.0f, height});
}

void CameraSetting::OnScreenChanged(bool, float) {
    SetViewport();
}
