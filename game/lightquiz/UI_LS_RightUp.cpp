/*
 * Turns clicks and holds on the stalk into the colour of its buttons, the picture on the dashboard
 * through UI_LS_Levers, and the light state in GameControl_LS. Presses that change the lights are
 * also reported to UI_Control_LS under a LightBtnType, but letting go of the flash is not. A
 * signal or a pushed high beam stays on after the click, while the flash lasts from DownRightBtn
 * to UpRightBtn. ReTurnLight brings the whole stalk back to neutral.
 */
#include "game/lightquiz/UI_LS_RightUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/lightquiz/GameControl_LS.h"
#include "game/lightquiz/LightBtnType.h"
#include "game/lightquiz/UI_Control_LS.h"
#include "game/lightquiz/UI_LS_Levers.h"

using engine::Log;

void UI_LS_RightUp::Awake() {
    gameInfo = GameInfo::Instance();
    const int children = transform()->childCount();
    if (children != kButtons)
        Log::Error("UI_LS_RightUp: the stalk has {0} positions, {1} expected", children, kButtons);
    for (int i = 0; i < children; ++i) {
        engine::Button* b = transform()->GetChild(i)->gameObject()->GetComponent<engine::Button>();
        if (!b) Log::Error("UI_LS_RightUp: stalk position {0} has no button", i);
        // A missing button still gets an entry, so that a position's number stays the index into
        // both btn_RightUp and bl.
        btn_RightUp.emplace_back(b);
        bl.push_back(false);
        if (b) b->onClick().AddListener([this, i] { OnClickBtn_RightUp(i); }, this);
    }
    // The flash needs the press and the release apart, which a click cannot give, so its child
    // carries a UI_Button as well.
    if (children > kPull)
        btn_Right = transform()->GetChild(kPull)->gameObject()->GetComponent<UI_Button>();
    if (btn_Right) {
        btn_Right->ActionDown.Add(this, &UI_LS_RightUp::DownRightBtn);
        btn_Right->ActionUp.Add(this, &UI_LS_RightUp::UpRightBtn);
    } else {
        Log::Error("UI_LS_RightUp: the flash position has no hold button");
    }
}

UI_LS_Levers* UI_LS_RightUp::Levers() const {
    return uiControl ? uiControl->uI_levers.get() : nullptr;
}

bool UI_LS_RightUp::IsLit(int i) const {
    return i >= 0 && i < static_cast<int>(bl.size()) && bl[static_cast<size_t>(i)];
}

// Ignores positions without an entry, which a stalk with too few children has. The state in bl is
// set even if the button or its graphic is missing.
void UI_LS_RightUp::SetLit(int i, bool lit) {
    if (i < 0 || i >= static_cast<int>(btn_RightUp.size())) return;
    bl[static_cast<size_t>(i)] = lit;
    if (engine::Button* b = btn_RightUp[static_cast<size_t>(i)].get())
        if (engine::Graphic* g = b->targetGraphic()) g->SetColor(lit ? kLit : kUnlit);
}

void UI_LS_RightUp::OnClickBtn_RightUp(int i) {
    if (!uiControl) return;
    UI_LS_Levers* levers = Levers();
    GameControl_LS* gc = uiControl->gameControl.get();
    switch (i) {
        case kUp:
        case kDown: {
            const bool right = i == kUp;
            const int other = right ? kDown : kUp;
            // Up and down exclude each other, so the other one goes dark first. Up, for instance,
            // lights button 0, tilts the arm to kRightAngle and writes 2 to light_0_l_r; down
            // writes 1.
            if (IsLit(other)) SetLit(other, false);
            SetLit(i, true);
            if (levers) {
                levers->TiltArm(right ? UI_LS_Levers::kRightAngle : UI_LS_Levers::kLeftAngle);
                levers->index_light = right ? UI_LS_Levers::kShowRight : UI_LS_Levers::kShowLeft;
                // With isDoubleFlash set, both indicator lamps are left as they are, but
                // index_light has already recorded the chosen side.
                if (!levers->isDoubleFlash) {
                    UI_LS_Levers::Show(levers->img_r, right);
                    UI_LS_Levers::Show(levers->img_l, !right);
                }
            }
            uiControl->Report(right ? LightBtnType::Right : LightBtnType::Left);
            if (gc) gc->light_0_l_r = right ? kSignalRight : kSignalLeft;
            uiControl->Ticker(true);
            break;
        }
        case kPush:
            SetLit(kPush, true);
            if (levers) {
                levers->ScaleArm(UI_LS_Levers::kPushedScale);
                // A push lights the lamp only when bl_near is set, whereas the flash in
                // DownRightBtn lights it in any case.
                if (levers->bl_near) {
                    UI_LS_Levers::Show(levers->light_far, true);
                    levers->bl_far = true;
                }
            }
            uiControl->Report(LightBtnType::Far);
            // Latched whatever the headlights show.
            if (gc) gc->isFar = true;
            break;
        case kPull:
            break;  // the hold is handled by the flash's own button
        case kReturn:
            ReTurnLight();
            break;
        default:
            break;
    }
    uiControl->PlayClick();
}

// Starts the flash and counts it in farNumb at the press, not at the release. The tutorial's
// two-flash hint waits for farNumb > 1, so counting from zero the second press meets it.
void UI_LS_RightUp::DownRightBtn(bool) {
    if (!uiControl) return;
    SetLit(kPull, true);
    if (UI_LS_Levers* levers = Levers()) {
        levers->ScaleArm(UI_LS_Levers::kPulledScale);
        UI_LS_Levers::Show(levers->light_far, true);
        levers->bl_far = true;
    }
    GameControl_LS* gc = uiControl->gameControl.get();
    if (gc) gc->isFar = true;
    uiControl->Report(LightBtnType::FarLong);
    if (gc) ++gc->farNumb;
}

void UI_LS_RightUp::UpRightBtn() {
    // Letting go of the flash also ends a latched high beam.
    if (IsLit(kPush)) SetLit(kPush, false);
    SetLit(kPull, false);
    if (UI_LS_Levers* levers = Levers()) {
        levers->ScaleArm(1);
        UI_LS_Levers::Show(levers->light_far, false);
        levers->bl_far = false;
    }
    if (uiControl && uiControl->gameControl) uiControl->gameControl->isFar = false;
}

// The buttons are cleared before uiControl is checked, so they go dark even without it. The arm
// and lamps, the report, the controller's state and the ticker all depend on it.
void UI_LS_RightUp::ReTurnLight() {
    for (int i = 0; i < static_cast<int>(btn_RightUp.size()); ++i)
        SetLit(i, false);
    if (UI_LS_Levers* levers = Levers()) levers->ReturnLight();
    if (!uiControl) return;
    uiControl->Report(LightBtnType::UpClose);
    if (uiControl->gameControl) uiControl->gameControl->ReSetUpClose();
    uiControl->Ticker(false);
}
