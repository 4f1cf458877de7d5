/*
 * Plays the preparation steps and the moving off on a step queue kept by the base class. Part
 * picks a routine for the queue's index: Act has the driver figure perform one action, while Part6
 * works the cockpit controls itself. Both take their caption from currentIndex through StepLead
 * and finish with RunQueueIE, which hands control back to the queue. In the drive-off the
 * checklist line is ticked from the event bus, not from the timetable.
 */
#include "game/subject3/Z_Teacher_K303.h"

#include "engine/core/GameObject.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Order.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/KeSanItem.h"
#include "game/subject3/KeSanStepTexts.h"

using namespace engine;

const std::vector<std::string>& Z_Teacher_K303::Steps() const {
    return kesan_steps::K303Steps();
}

const std::vector<std::string>& Z_Teacher_K303::Prompts() const {
    return kesan_steps::K303Prompts();
}

void Z_Teacher_K303::ItemView() {
    kesan_item::SecondCamera(gameControl.get(), false, ItemName());
}

Routine Z_Teacher_K303::PlaySart() {
    if (UI_Panel_KeSanTeacher* teaching = Overlay()) co_await teaching->DownTimeIE();
    StartSteps();
}

// An index outside 1 to 6, 0 included, falls to the clutch action, the one case that also has Act
// close the caption.
Routine Z_Teacher_K303::Part(int index) {
    switch (index) {
        case 1:
            return Act(AnimType::ShiftGears, false);
        case 2:
            return Act(AnimType::MudiflyLight, false);
        case 3:
            return Act(AnimType::Horn, false);
        case 4:
            return Act(AnimType::LookAt_LR, false);
        case 5:
            return Act(AnimType::Handle, false);
        case 6:
            return Part6();
        default:
            return Act(AnimType::DownClutch, true);
    }
}

Routine Z_Teacher_K303::Act(AnimType action, bool closeCaption) {
    co_await StepLead(currentIndex);
    co_await kesan_item::WaitAvatar(gameControl.get(), action, ItemName());
    co_await WaitForSeconds(kAfterAction);
    if (closeCaption)
        if (UI_Panel_KeSanTeacher* teaching = Overlay()) teaching->CloseView();
    RunQueueIE();
}

Routine Z_Teacher_K303::Part6() {
    const std::string_view item = ItemName();
    GameController_KeMuSan* gc = gameControl.get();
    co_await StepLead(currentIndex);
    co_await WaitForSeconds(kBeforeDriveOff);
    if (UI_Order* order = Order()) order->gameObject()->SetActive(false);
    // Stays empty when there is no HUD; the signal and lock steps are then passed over, while the
    // heading waits still run.
    Ref<UI_SteeringWheel> wheel;
    if (UI_Panel_Control* hud = kesan_item::Hud(gc, item)) {
        hud->gameObject()->SetActive(true);
        hud->ViewCarUI_KeSan();
        wheel = hud->uI_SteeringWheel;
    }
    kesan_item::SetWheelBlocker(gc, true, item);
    co_await WaitForSeconds(kControlGap);

    if (UI_Panel_KeSanTeacher* teaching = Overlay()) teaching->gameObject()->SetActive(false);
    // From here on lane events tick the checklist through CarModeflyLineEvent, following the car's
    // real lane rather than the waits below.
    EventCenter::Instance().AddListener(EventKeys::CarModeflyLine, this,
                                        &Z_Teacher_K303::CarModeflyLineEvent);
    if (UI_Panel_Control_KeSan* keSan = kesan_item::KeSanHud(gc, item))
        keSan->gameObject()->SetActive(true);
    if (UI_ExamStep* steps = kesan_item::Checklist(gc, item)) {
        steps->gameObject()->SetActive(true);
        steps->SetUI(kesan_steps::K303DriveOffLine());
    }
    if (wheel)
        wheel->OnClickBtn_Light(-1);
    else
        kesan_item::Missing(item, "uI_SteeringWheel");
    co_await WaitForSeconds(kControlGap);

    kesan_item::SetPedalBlocker(gc, true, item);
    kesan_item::PutInGear(gc, item);
    co_await WaitForSeconds(kControlGap);

    // Neither tween is awaited, so pedal and throttle move together; the wait of the same length
    // lets both finish before the turn.
    kesan_item::TweenDriveOff(gc, kReleasedPedal, kPedalSeconds, item);
    kesan_item::TweenThrottle(gc, GameInfo::Instance()->kesanOffset_Teacher, kPedalSeconds, item);
    co_await WaitForSeconds(kPedalSeconds);

    Ref<CarController> car = gc ? gc->carControl : Ref<CarController>();
    if (wheel) co_await wheel->MoveAngleIE(kLeftLock, kTurnSeconds);
    // The heading falls on a left turn, so true waits for the drop from 90 to 65, and false below
    // for the rise back to 90.
    co_await kesan_item::WaitHeading(car, kTurnHeading, true, item);
    if (wheel) co_await wheel->MoveAngleIE(kRightLock, kTurnSeconds);
    co_await kesan_item::WaitHeading(car, kRoadHeading, false, item);
    if (wheel) co_await wheel->MoveAngleIE(0, kStraightSeconds);

    if (wheel) wheel->OnClickBtn_Light(0);
    co_await WaitForSeconds(kAfterDriveOff);
    RunQueueIE();
}

void Z_Teacher_K303::CarModeflyLineEvent(CarLineType type) {
    if (UI_ExamStep* steps = kesan_item::Checklist(gameControl.get(), ItemName()))
        steps->IsOver(0, type != CarLineType::Right);
}
