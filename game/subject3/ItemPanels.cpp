/*
 * Walks from the scene controller down to its panels, pedals and car, testing each link, so a gap
 * anywhere gives null instead of a crash. The lookups build on one another: Registry feeds Hud and
 * HudKeSan, and these feed the widgets below them. The shift and pedal functions then choose the
 * manual or automatic set by the car type in GameInfo.
 */
#include "game/subject3/ItemPanels.h"

#include "engine/tween/UiTweens.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Gears_Auto.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Power_Auto.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/cockpit/UI_SteeringWheel.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarController.h"

namespace item_panels {

namespace {

// Gate of the manual lever and position of the automatic one a start shifts to.
constexpr int kFirstGearGate = 0;
constexpr int kDriveGate = 3;

// Read on each call, so a change of car type takes effect at the next shift or pedal lookup.
// GameInfo must exist by then, as the pointer is not tested.
bool Manual() {
    return GameInfo::Instance()->isC1;
}

}  // namespace

UI_Controller* Registry(GameController_KeMuSan* gc) {
    return gc ? gc->uI_Control.get() : nullptr;
}

UI_Panel_Control* Hud(GameController_KeMuSan* gc) {
    UI_Controller* ui = Registry(gc);
    return ui ? ui->uiPanelControl.get() : nullptr;
}

UI_Panel_Control_KeSan* HudKeSan(GameController_KeMuSan* gc) {
    UI_Controller* ui = Registry(gc);
    return ui ? ui->uiPanelControl_KeSan.get() : nullptr;
}

UI_ExamStep* Checklist(GameController_KeMuSan* gc) {
    UI_Panel_Control_KeSan* hud = HudKeSan(gc);
    return hud ? hud->uI_ExamStep.get() : nullptr;
}

UI_SteeringWheel* Wheel(GameController_KeMuSan* gc) {
    UI_Panel_Control* hud = Hud(gc);
    return hud ? hud->uI_SteeringWheel.get() : nullptr;
}

UI_Power_Manual* ManualSet(GameController_KeMuSan* gc) {
    UI_Panel_Control* hud = Hud(gc);
    return hud ? hud->uI_Power_Manual.get() : nullptr;
}

UI_Power_Auto* AutoSet(GameController_KeMuSan* gc) {
    UI_Panel_Control* hud = Hud(gc);
    return hud ? hud->uI_Power_Auto.get() : nullptr;
}

CarController* Car(GameController_KeMuSan* gc) {
    return gc ? gc->carControl.get() : nullptr;
}

// Goes through the lever's own click handler. When the set or its lever is absent, nothing is
// shifted and the caller is not told.
void ShiftToFirstOrDrive(GameController_KeMuSan* gc) {
    if (Manual()) {
        UI_Power_Manual* hand = ManualSet(gc);
        if (hand && hand->garsHand) hand->garsHand->OnClickBtn_gears(kFirstGearGate);
    } else {
        UI_Power_Auto* automatic = AutoSet(gc);
        if (automatic && automatic->garsAuto) automatic->garsAuto->OnClickBtn_gears(kDriveGate);
    }
}

// The two sets let up different pedals, so callers can tween the result without asking for the car
// type. They must expect null.
UI_Slider* DriveOffPedal(GameController_KeMuSan* gc) {
    if (Manual()) {
        UI_Power_Manual* hand = ManualSet(gc);
        return hand ? hand->clutch.get() : nullptr;
    }
    UI_Power_Auto* automatic = AutoSet(gc);
    return automatic ? automatic->stop.get() : nullptr;
}

UI_Slider* ThrottlePedal(GameController_KeMuSan* gc) {
    if (Manual()) {
        UI_Power_Manual* hand = ManualSet(gc);
        return hand ? hand->keSan_go.get() : nullptr;
    }
    UI_Power_Auto* automatic = AutoSet(gc);
    return automatic ? automatic->keSan_go.get() : nullptr;
}

// Accepts the null that the pedal lookups may return, and also a pedal whose inner slider is not
// set.
void TweenPedal(UI_Slider* pedal, float value) {
    if (pedal && pedal->slider) engine::DOValue(pedal->slider.get(), value, kDriveOffTime);
}

// Item numbers count from 1 and slots from 0: with `isAllExam` set and AllExamIndex 3 the slot is
// 2. A number of 0 would give -1, so an item must be chosen first.
int ResultSlot() {
    const GameInfo* info = GameInfo::Instance();
    return (info->isAllExam ? info->AllExamIndex : info->keSanNumb) - 1;
}

}  // namespace item_panels
