/*
 * Runs a guided lesson as one coroutine that opens a step, plays its clip, registers a listener
 * and polls isWait until a handler clears it. Control comes back through EventCenter: Listen
 * subscribes the handler of the running step, and that handler checks index and the reported
 * value, calls Done and unsubscribes itself. OpenStep has to come before Listen, because it sets
 * the index the handlers compare with and raises isWait, which would otherwise wipe out an early
 * Done. The look step needs two events, so the coroutine raises isWait again after the first.
 */
#include "game/subject3/Z_Tutorial_KeSan.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Handle.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"
#include "game/cockpit/UI_Slider.h"
#include "game/cockpit/UI_Tutorial_Step.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/subject3/ItemPanels.h"
#include "game/subject3/KeSanItem.h"

using namespace engine;

namespace {

constexpr std::string_view kItem = "Z_Tutorial_KeSan";
constexpr std::string_view kLeftHand = "Imghand_left";

// A missing controller or panel is reported and comes back as null; callers then skip the drawing
// and the lesson goes on.
UI_Tutorial_Step* StepPanels(GameController_KeMuSan* gc) {
    UI_Controller* ui = gc ? gc->uI_Control.get() : nullptr;
    UI_Tutorial_Step* steps = ui ? ui->uiTutorialStep.get() : nullptr;
    if (!steps) kesan_item::Missing(kItem, "uiTutorialStep");
    return steps;
}

// The set is reported only when the HUD exists, so an absent HUD is not also reported as an absent
// set.
UI_Power_Manual* ManualSet(GameController_KeMuSan* gc) {
    UI_Panel_Control* hud = kesan_item::Hud(gc, kItem);
    UI_Power_Manual* set = hud ? item_panels::ManualSet(gc) : nullptr;
    if (hud && !set) kesan_item::Missing(kItem, "uI_Power_Manual");
    return set;
}

}  // namespace

void Z_Tutorial_KeSan::Start() {
    gameControl = GameController_KeMuSan::GetInstance();
    StartCoroutine(Steps());
}

// The index is not checked, so it must lie in 0 .. kSteps - 1, that is 0 to 10.
float Z_Tutorial_KeSan::PlayMusic(int i) {
    return kesan_item::PlayClip(source.get(), clips[static_cast<size_t>(i)],
                                "clips[" + std::to_string(i) + "]", kItem);
}

void Z_Tutorial_KeSan::OpenStep(int step) {
    isWait = true;
    index = step;
    if (UI_Tutorial_Step* panels = StepPanels(gameControl.get())) panels->ViewStepUI(index);
}

Routine Z_Tutorial_KeSan::Steps() {
    if (UI_Panel_Control* hud = kesan_item::Hud(gameControl.get(), kItem)) {
        hud->SetWheelScale(kFullSize);
        hud->SetPowerScale(kFullSize);
    }
    index = 0;
    if (UI_Tutorial_Step* panels = StepPanels(gameControl.get())) panels->ViewStepUI(0);
    // The introduction has no listener; it lasts as long as its clip, or 0 s without one.
    co_await WaitForSeconds(PlayMusic(0));

    // Steps 1 to 9 end by the learner's action. Steps 0 and 10 are timed by their clips and so
    // stand outside the loop.
    for (int step = kClutchDownStep; step < kLastStep; ++step) {
        // The start value 0.5 lies between the pressed limit 0.15 and the released limit 0.8, so
        // the starting position cannot itself finish a clutch step.
        if (step == kClutchDownStep) {
            UI_Power_Manual* set = ManualSet(gameControl.get());
            UI_Slider* clutch = set ? set->clutch.get() : nullptr;
            if (clutch && clutch->slider)
                clutch->slider->SetValue(kClutchStart);
            else
                kesan_item::Missing(kItem, "uI_Power_Manual.clutch");
        }
        OpenStep(step);
        PlayMusic(step);
        Listen(step);
        if (UI_Tutorial_Step* panels = StepPanels(gameControl.get())) panels->ViewHand(step);
        for (;;) {
            // The first look only takes the left hand away; the step waits for the second.
            if (!isWait && !(step == kLookStep && !isLight_R)) break;
            // Reached only after the first look: raising the flag again keeps the loop waiting
            // until the second look has set isLight_R.
            if (!isWait) isWait = true;
            co_await WaitForFixedUpdate();
        }
        if (step == kGearStep) {
            // Shifting released the hand brake; it goes back on so that step 6 can release it.
            UI_Power_Manual* set = ManualSet(gameControl.get());
            if (UI_Handle* lever = set ? set->handle.get() : nullptr)
                lever->SetUp();
            else
                kesan_item::Missing(kItem, "uI_Power_Manual.handle");
        }
    }

    OpenStep(kLastStep);
    co_await WaitForSeconds(PlayMusic(kLastStep));
    UI_Controller* ui = gameControl ? gameControl->uI_Control.get() : nullptr;
    if (ui && ui->uiPanelTeacherStop)
        ui->uiPanelTeacherStop->gameObject()->SetActive(true);
    else
        kesan_item::Missing(kItem, "uiPanelTeacherStop");
    if (gameControl) gameControl->Pause();
}

// Clutch down and up share a handler, and so do full left and straight. A handler unsubscribes
// when its step ends, so the second step of a pair registers it anew, and index tells it which
// limit applies. The look handler is registered once for both looks.
void Z_Tutorial_KeSan::Listen(int step) {
    EventCenter& bus = EventCenter::Instance();
    switch (step) {
        case kClutchDownStep:
        case kClutchUpStep:
            bus.AddListener(EventKeys::ClutchSlider, this, &Z_Tutorial_KeSan::ClutchSliderEvent);
            break;
        case kGearStep:
            bus.AddListener(EventKeys::ShiftGears, this, &Z_Tutorial_KeSan::ShiftGearsEvent);
            break;
        case kSignalStep:
            bus.AddListener(EventKeys::TurnLight, this, &Z_Tutorial_KeSan::TurnLightEvent);
            break;
        case kHornStep:
            bus.AddListener(EventKeys::CarHorns, this, &Z_Tutorial_KeSan::CarHornsEvent);
            break;
        case kLookStep:
            bus.AddListener(EventKeys::CarLookAt_First, this, &Z_Tutorial_KeSan::CameraLookAt);
            break;
        case kHandBrakeStep:
            bus.AddListener(EventKeys::HandleState, this, &Z_Tutorial_KeSan::HandleStateEvent);
            break;
        case kTurnLeftStep:
        case kStraightStep:
            bus.AddListener(EventKeys::CarWheelAngle, this, &Z_Tutorial_KeSan::CarWheelAngleEvent);
            break;
        default:
            break;
    }
}

// Only clears the flag. The coroutine sees it at its next poll, so the next step is not opened
// from inside an event handler.
void Z_Tutorial_KeSan::Done() {
    isWait = false;
}

// The value falls as the clutch is pressed: 0.10 ends the clutch-down step, 0.85 ends the
// clutch-up step, and 0.50 ends neither and leaves the listener in place.
void Z_Tutorial_KeSan::ClutchSliderEvent(float value) {
    const bool done = (index == kClutchDownStep && value <= kClutchPressed) ||
                      (index == kClutchUpStep && value >= kClutchReleased);
    if (!done) return;
    Done();
    EventCenter::Instance().RemoveListener(EventKeys::ClutchSlider, this,
                                           &Z_Tutorial_KeSan::ClutchSliderEvent);
}

// Another gear is ignored and the listener stays, so the learner can go on shifting until first is
// in.
void Z_Tutorial_KeSan::ShiftGearsEvent(CarGears gears) {
    if (index != kGearStep || gears != CarGears::One) return;
    Done();
    EventCenter::Instance().RemoveListener(EventKeys::ShiftGears, this,
                                           &Z_Tutorial_KeSan::ShiftGearsEvent);
}

// Only -1, the left signal, ends the step; 0 or 1 leaves it waiting.
void Z_Tutorial_KeSan::TurnLightEvent(int value) {
    if (index != kSignalStep || value != -1) return;
    Done();
    EventCenter::Instance().RemoveListener(EventKeys::TurnLight, this,
                                           &Z_Tutorial_KeSan::TurnLightEvent);
}

void Z_Tutorial_KeSan::CarHornsEvent() {
    if (index != kHornStep) return;
    Done();
    EventCenter::Instance().RemoveListener(EventKeys::CarHorns, this,
                                           &Z_Tutorial_KeSan::CarHornsEvent);
}

// The flags count looks in order of arrival, whichever the side. The first hides the left hand and
// keeps the listener; the second unsubscribes it.
void Z_Tutorial_KeSan::CameraLookAt(bool /*isLeft*/) {
    if (index != kLookStep) return;
    if (!isLight_L) {
        isLight_L = true;
        Done();
        UI_Tutorial_Step* panels = StepPanels(gameControl.get());
        const auto k = static_cast<size_t>(kLookStep);
        GameObject* panel =
            panels && k < panels->objStep.size() ? panels->objStep[k].get() : nullptr;
        Transform* hand = panel ? panel->transform()->Find(kLeftHand) : nullptr;
        if (hand)
            hand->gameObject()->SetActive(false);
        else
            kesan_item::Missing(kItem, "objStep[5]/Imghand_left");
    } else if (!isLight_R) {
        isLight_R = true;
        Done();
        EventCenter::Instance().RemoveListener(EventKeys::CarLookAt_First, this,
                                               &Z_Tutorial_KeSan::CameraLookAt);
    }
}

// Down is the released position: the lever was put up, that is on, after the gear step, so only a
// report of true ends this one.
void Z_Tutorial_KeSan::HandleStateEvent(bool isDown) {
    if (index != kHandBrakeStep || !isDown) return;
    Done();
    EventCenter::Instance().RemoveListener(EventKeys::HandleState, this,
                                           &Z_Tutorial_KeSan::HandleStateEvent);
}

// Angles to the left are negative, so -360 or less ends the left turn. On the way back -5 still
// waits, while 0, or 3 after passing the centre, ends the step.
void Z_Tutorial_KeSan::CarWheelAngleEvent(float angle) {
    const bool done = (index == kTurnLeftStep && angle <= kFullTurnLeft) ||
                      (index == kStraightStep && angle >= kCentre);
    if (!done) return;
    Done();
    EventCenter::Instance().RemoveListener(EventKeys::CarWheelAngle, this,
                                           &Z_Tutorial_KeSan::CarWheelAngleEvent);
}
