/*
 * Each toggle click flips a flag kept here, copies it into the shared GameInfo store and swaps the
 * button's sprite. SetMessage is the other way in: it takes all flags from its caller, redraws
 * from them and leaves the store alone. Both use gameInfo or detector, so Awake must have run
 * first. The two hidden groups share TapZone and CloseGroup, each with its own tap counter. Layout
 * follows the screen through detector subscriptions held from Awake to OnDestroy.
 */
#include "game/frame/UI_Panel_CarSetting.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/frame/ConfigController.h"
#include "game/frame/GameInfo.h"
#include "game/frame/PartLookup.h"
#include "game/frame/ScreenOrientationDetector.h"

using engine::Button;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr std::string_view kOwner = "UI_Panel_CarSetting";

}  // namespace

void UI_Panel_CarSetting::Awake() {
    gameInfo = GameInfo::Instance();
    // Must precede SetScaleWithScreen, which skips parts not yet found and would leave the layout
    // unscaled.
    FindParts();
    detector = ScreenOrientationDetector::Instance();
    // Applies the current screen state directly, so the first layout does not wait for an event.
    SetScaleWithScreen(detector->isPortrait, detector->scale);
    detector->OnScreenChanged.Add(this, &UI_Panel_CarSetting::SetScaleWithScreen);
    detector->OnScreenRotation.Add(this, &UI_Panel_CarSetting::OnScreenRotation);
}

void UI_Panel_CarSetting::OnDestroy() {
    // Existing() may give null at teardown, and then there is nothing to leave. Otherwise both
    // handlers must go, or the detector would keep calling a destroyed panel.
    if (ScreenOrientationDetector* d = ScreenOrientationDetector::Existing()) {
        d->OnScreenChanged.Remove(this, &UI_Panel_CarSetting::SetScaleWithScreen);
        d->OnScreenRotation.Remove(this, &UI_Panel_CarSetting::OnScreenRotation);
    }
}

void UI_Panel_CarSetting::FindParts() {
    using part_lookup::Find;
    const engine::Transform* bg = Find(transform(), "Bg", kOwner);
    // Without "Bg" every part stays null. The other methods test each part before use, so the
    // panel then does nothing visible.
    if (!bg) return;
    if (engine::Transform* t = Find(bg, "btnList", kOwner))
        btnList = dynamic_cast<RectTransform*>(t);
    // Looks a button up below "Bg" and wires its click. A path that is not found yields null,
    // which the caller stores as is.
    auto button = [&](const char* path, void (UI_Panel_CarSetting::*handler)()) {
        Button* b = Find<Button>(bg, path, kOwner);
        if (b) b->onClick().AddListener(this, handler);
        return b;
    };
    btn_motor = button("btnList/btn_motor", &UI_Panel_CarSetting::OnClickMotor);
    btn_throttle = button("btnList/btn_throttle", &UI_Panel_CarSetting::OnClickThrottle);
    btn_hand = button("btnList/btn_hand", &UI_Panel_CarSetting::OnClickHand);
    // The toggle is a child of "btn_text", beside its close button. ShowGroup relies on this
    // nesting: it switches the parent, so both buttons appear and vanish together.
    btn_text = button("btnList/btn_text/btn", &UI_Panel_CarSetting::OnClickText);
    btn_textViewClose =
        button("btnList/btn_text/btn_close", &UI_Panel_CarSetting::OnClickTextViewClose);
    btn_rotation = button("btnList/btn_rotation/btn", &UI_Panel_CarSetting::OnClickRotation);
    btn_rotationViewClose =
        button("btnList/btn_rotation/btn_close", &UI_Panel_CarSetting::OnClickRotationViewClose);
    // The zones lie outside "btnList", so they stay reachable while a group is hidden and do not
    // take the list's scale.
    btn_textView = button("btn_textView", &UI_Panel_CarSetting::OnClickTextView);
    btn_rotationView = button("btn_rotationView", &UI_Panel_CarSetting::OnClickRotationView);
    auto title = [&](const char* name, engine::Ref<engine::GameObject>& object,
                     engine::Ref<Button>& back) {
        engine::Transform* t = Find(bg, name, kOwner);
        if (!t) return;
        object = t->gameObject();
        back = button((std::string(name) + "/btn_back").c_str(), &UI_Panel_CarSetting::OnClickBack);
    };
    title("ImgTitle_H", title_H, btn_back_H);
    title("ImgTitle_V", title_V, btn_back_V);
}

void UI_Panel_CarSetting::ShowToggle(Button* button, bool on) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>())
        image->SetSprite(on ? spr_on : spr_off);
}

// Keeps group and zone opposite: revealed shows the group's parent node and hides the zone, and
// false does the reverse.
void UI_Panel_CarSetting::ShowGroup(Button* groupButton, Button* zone, bool revealed) {
    if (groupButton && groupButton->transform()->parent())
        groupButton->transform()->parent()->gameObject()->SetActive(revealed);
    if (zone) zone->gameObject()->SetActive(!revealed);
}

void UI_Panel_CarSetting::SetMessage(bool motor, bool throttle, bool hand, bool text, bool viewText,
                                     bool rotation, bool viewRotation) {
    bl_motor = motor;
    bl_throttle = throttle;
    bl_hand = hand;
    bl_text = text;
    bl_viewText = viewText;
    bl_rotation = rotation;
    bl_viewRotation = viewRotation;
    ShowToggle(btn_motor, bl_motor);
    ShowToggle(btn_throttle, bl_throttle);
    ShowToggle(btn_hand, bl_hand);
    ShowToggle(btn_rotation, bl_rotation);
    ShowToggle(btn_text, bl_text);
    // Loading the flags also turns the screen, as a click on the orientation toggle does.
    detector->RotationScreen(bl_rotation);
    ShowGroup(btn_text, btn_textView, viewText);
    ShowGroup(btn_rotation, btn_rotationView, viewRotation);
}

void UI_Panel_CarSetting::SetScaleWithScreen(bool isPortrait, float scale) {
    // The zones keep a fixed share of the canvas, whatever its shape.
    const auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    // With no canvas above the panel the zones keep their present size; titles and list are still
    // updated below.
    if (canvas && canvas->rectTransform()) {
        const engine::Rect area = canvas->rectTransform()->rect();
        // On a 1920 × 1080 canvas each zone becomes 384 × 540.
        const Vector2 zone{area.width * kZoneWidth, area.height * kZoneHeight};
        for (Button* b : {btn_textView.get(), btn_rotationView.get()})
            if (auto* r = b ? b->gameObject()->transformAs<RectTransform>() : nullptr)
                r->SetSizeDelta(zone);
    }
    if (title_H) title_H->SetActive(!isPortrait);
    if (title_V) title_V->SetActive(isPortrait);
    // The detector's scale counts only in landscape; portrait uses the fixed factor.
    const float s = isPortrait ? kPortraitScale : scale;
    if (btnList) btnList->SetLocalScale(Vector3(s, s, 1));
}

void UI_Panel_CarSetting::OnScreenRotation(bool start) {
    // The toggle is locked from the start of a turn until the event comes with false, so a second
    // turn cannot be requested by click meanwhile.
    if (btn_rotation) btn_rotation->SetInteractable(!start);
}

void UI_Panel_CarSetting::OnClickMotor() {
    bl_motor = !bl_motor;
    (*gameInfo->btnList)[kEngineSoundOption] = bl_motor;
    ShowToggle(btn_motor, bl_motor);
}

void UI_Panel_CarSetting::OnClickThrottle() {
    bl_throttle = !bl_throttle;
    gameInfo->throttle = bl_throttle;
    ShowToggle(btn_throttle, bl_throttle);
}

void UI_Panel_CarSetting::OnClickHand() {
    bl_hand = !bl_hand;
    gameInfo->Hand = bl_hand;
    ShowToggle(btn_hand, bl_hand);
}

void UI_Panel_CarSetting::OnClickText() {
    bl_text = !bl_text;
    gameInfo->CarText = bl_text;
    ShowToggle(btn_text, bl_text);
}

void UI_Panel_CarSetting::OnClickRotation() {
    bl_rotation = !bl_rotation;
    gameInfo->bl_rotation = bl_rotation;
    ShowToggle(btn_rotation, bl_rotation);
    detector->RotationScreen(bl_rotation);
}

void UI_Panel_CarSetting::TapZone(int& taps, bool& revealed, bool& stored, Button* groupButton,
                                  Button* zone) {
    // Taps 1 to 6 only count. The seventh makes the counter 7, which is no longer below
    // kRevealTaps, and falls through to the reveal.
    if (++taps < kRevealTaps) return;
    ShowGroup(groupButton, zone, true);
    revealed = true;
    // Callers pass a GameInfo field by reference, so this writes the reveal straight into the
    // store.
    stored = true;
}

void UI_Panel_CarSetting::CloseGroup(int& taps, bool& revealed, bool& stored, Button* groupButton,
                                     Button* zone) {
    // Without the reset the counter would still be at 7 or more, and a single tap would reveal the
    // group again.
    taps = 0;
    revealed = false;
    stored = false;
    ShowGroup(groupButton, zone, false);
}

void UI_Panel_CarSetting::OnClickTextView() {
    TapZone(clickNumbText, bl_viewText, gameInfo->TextView, btn_text, btn_textView);
}

void UI_Panel_CarSetting::OnClickTextViewClose() {
    CloseGroup(clickNumbText, bl_viewText, gameInfo->TextView, btn_text, btn_textView);
}

void UI_Panel_CarSetting::OnClickRotationView() {
    TapZone(clickNumbRotation, bl_viewRotation, gameInfo->RotationView, btn_rotation,
            btn_rotationView);
}

void UI_Panel_CarSetting::OnClickRotationViewClose() {
    CloseGroup(clickNumbRotation, bl_viewRotation, gameInfo->RotationView, btn_rotation,
               btn_rotationView);
}

void UI_Panel_CarSetting::OnClickBack() {
    ConfigController::Instance()->Save();
    // The panel is hidden, not destroyed, so its flags, counters and subscriptions carry over to
    // the next showing.
    gameObject()->SetActive(false);
}
