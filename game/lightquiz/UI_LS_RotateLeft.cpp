/*
 * Moves the headlight switch between its positions and keeps `index`, the knob's picture, the
 * dashboard lamps and the state in GameControl_LS in step. OnClickBtn_Rotate sends off, side
 * lights and dipped beam through TurnTo, but handles the fog button itself, since that one toggles
 * without turning the knob. Fog has its own value of `index`, so TurnTo must switch the fog lamp
 * off when it leaves that value. ReSet puts back only the knob, the fog button's size and `index`,
 * not the lamps or the controller.
 */
#include "game/lightquiz/UI_LS_RotateLeft.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "game/lightquiz/GameControl_LS.h"
#include "game/lightquiz/LightBtnType.h"
#include "game/lightquiz/UI_Control_LS.h"
#include "game/lightquiz/UI_LS_Levers.h"

using engine::Log;

void UI_LS_RotateLeft::Awake() {
    gameInfo = GameInfo::Instance();
    const int children = transform()->childCount();
    if (children != kButtons)
        Log::Error("UI_LS_RotateLeft: the switch has {0} positions, {1} expected", children,
                   kButtons);
    for (int i = 0; i < children; ++i) {
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        // The fog button lies below its child, not on it, and its parent is the transform that
        // TurnTo rotates.
        engine::Button* b = i == kNearFog ? child->GetComponentInChildren<engine::Button>(true)
                                          : child->GetComponent<engine::Button>();
        if (!b) Log::Error("UI_LS_RotateLeft: switch position {0} has no button", i);
        btn_Rotate.emplace_back(b);
        if (b) b->onClick().AddListener([this, i] { OnClickBtn_Rotate(i); }, this);
        if (i == kNearFog && b) {
            transBtn = b->transform();
            transArrow = b->transform()->parent();
        }
    }
    // Needs transArrow and transBtn, so it comes after the loop that finds them.
    ReSet();
}

// Takes only kOff, kWidth or kNear: kKnobAngles has three entries, and kNearFog would read past
// them. For kNear the knob turns to -65 degrees in 0.2 seconds.
void UI_LS_RotateLeft::TurnTo(int position) {
    // Leaving the fog position switches the fog lights off with it, unreported.
    if (index == kNearFog) {
        FogLamp(false);
        if (uiControl && uiControl->gameControl) uiControl->gameControl->isFog = false;
    }
    // Set after the fog check, which needs the old position.
    index = position;
    if (transArrow)
        knobTurn_ = engine::DOLocalRotate(transArrow, {0, 0, kKnobAngles[position]}, kTweenSeconds);
    if (transBtn) fogScale_ = engine::DOScale(transBtn, 1, kTweenSeconds);
    UI_LS_Levers* levers = uiControl ? uiControl->uI_levers.get() : nullptr;
    if (levers) levers->LeftBtnToLight(position);
}

// Switches the lamp and its flag together; isFog in the controller is left to the callers.
void UI_LS_RotateLeft::FogLamp(bool on) {
    UI_LS_Levers* levers = uiControl ? uiControl->uI_levers.get() : nullptr;
    if (levers) {
        UI_LS_Levers::Show(levers->light_fog, on);
        levers->bl_fog = on;
    }
}

void UI_LS_RotateLeft::OnClickBtn_Rotate(int i) {
    GameControl_LS* gc = uiControl ? uiControl->gameControl.get() : nullptr;
    switch (i) {
        case kOff:
            TurnTo(kOff);
            if (gc) gc->light_0_w_n_index = 0;
            break;
        case kWidth:
            TurnTo(kWidth);
            if (uiControl) uiControl->Report(LightBtnType::Width);
            if (gc) gc->light_0_w_n_index = 1;
            break;
        case kNear:
            TurnTo(kNear);
            if (uiControl) uiControl->Report(LightBtnType::Near);
            if (gc) gc->light_0_w_n_index = 2;
            break;
        case kNearFog:
            // Toggles between kNear and kNearFog. At off or side lights a press gives the click
            // sound and nothing else. light_0_w_n_index is not written here and keeps the 2 of
            // dipped beam.
            if (index == kNear) {
                index = kNearFog;
                if (transBtn) fogScale_ = engine::DOScale(transBtn, kFogOnScale, kTweenSeconds);
                FogLamp(true);
                if (uiControl) uiControl->Report(LightBtnType::Fog);
                if (gc) gc->isFog = true;
            } else if (index == kNearFog) {
                index = kNear;
                if (transBtn) fogScale_ = engine::DOScale(transBtn, 1, kTweenSeconds);
                FogLamp(false);
                if (uiControl) uiControl->Report(LightBtnType::FogClose);
                if (gc) gc->isFog = false;
            }
            break;
        default:
            break;
    }
    if (uiControl) uiControl->PlayClick();
}

void UI_LS_RotateLeft::ReSet() {
    // A tween still running would go on moving the knob or scaling the button after they were set
    // back, so both end first.
    knobTurn_.Kill();
    fogScale_.Kill();
    if (transArrow) transArrow->SetLocalEulerAngles({0, 0, 0});
    if (transBtn) transBtn->SetLocalScale(engine::Vector3::one());
    // The knob shows off, so the switch is off: its fog button waits for dipped beam again.
    index = kOff;
}
