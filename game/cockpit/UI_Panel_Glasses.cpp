/*
 * Turns presses on the mirror arrows into bus events that start and stop a turn, and clicks on the
 * default buttons into events that carry fixed angles. Awake finds both sides and runs the same
 * Bind on each, with a flag that tells left from right. The handlers carry that flag, the axis and
 * the direction with them, so no turning state is kept here.
 */
#include "game/cockpit/UI_Panel_Glasses.h"

#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/PartLookup.h"

using namespace engine;

namespace {
constexpr std::string_view kOwner = "UI_Panel_Glasses";
}  // namespace

void UI_Panel_Glasses::Awake() {
    btn_close = part_lookup::Find<Button>(transform(), "btn_close", kOwner);
    if (btn_close) btn_close->onClick().AddListener(this, &UI_Panel_Glasses::OnClickBtn_Close);
    btn_left = BtnGlasset::Find(part_lookup::Find(transform(), "Img_left", kOwner), kOwner);
    btn_right = BtnGlasset::Find(part_lookup::Find(transform(), "Img_right", kOwner), kOwner);
    Bind(btn_left, true);
    Bind(btn_right, false);
}

void UI_Panel_Glasses::Bind(BtnGlasset& side, bool isLeft) {
    // Per arrow: the axis it turns (x yaw, else y pitch) and the direction.
    struct Arrow {
        MyBtn* button;
        bool isX;
        int direction;
    };
    // For example, btn_x_left of the left mirror sends (true, true, true, 1) on the press and
    // (true, true, false, 1) on the release.
    const Arrow arrows[] = {{side.btn_y_up.get(), false, -1},
                            {side.btn_y_down.get(), false, 1},
                            {side.btn_x_left.get(), true, 1},
                            {side.btn_x_right.get(), true, -1}};
    for (const Arrow& a : arrows) {
        if (!a.button) continue;
        // Copied into locals for the handlers to capture by value: they outlive the array, which
        // is gone once Bind returns.
        const bool isX = a.isX;
        const int dir = a.direction;
        a.button->MyPointerDown().AddListener(
            [this, isLeft, isX, dir] { Turn(isLeft, isX, true, dir); }, this);
        a.button->MyPointerUp().AddListener(
            [this, isLeft, isX, dir] { Turn(isLeft, isX, false, dir); }, this);
    }
    if (Button* b = side.btn_default.get())
        b->onClick().AddListener([this, isLeft] { Reset(isLeft); }, this);
}

void UI_Panel_Glasses::Turn(bool isLeft, bool isX, bool isStart, int direction) {
    EventTriggerExt::TriggerEvent(this, EventKeys::CarCameraRote, isLeft, isX, isStart, direction);
}

void UI_Panel_Glasses::Reset(bool isLeft) {
    // Yaw changes sign between the sides, -5.4 on the left and 5.4 on the right; pitch is 9.4 for
    // both.
    const float yaw = isLeft ? kDefaultYaw : -kDefaultYaw;
    EventTriggerExt::TriggerEvent(this, EventKeys::CarCameraAngle, isLeft, yaw, kDefaultPitch);
}

void UI_Panel_Glasses::OnClickBtn_Close() {
    EventTriggerExt::TriggerEvent(this, EventKeys::RePlay);
    EventTriggerExt::TriggerEvent(this, EventKeys::SaveMsg);
    gameObject()->SetActive(false);
}
