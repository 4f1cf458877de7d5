/*
 * Judges a U-turn by switching nine areas on and off, so what the car can run into depends on how
 * far it has come. `InArea` drives this: lane check, approach, then straight on or round, and on
 * the way back one area goes to the base judge while four fail. The signal runs beside it:
 * `TurnLightEvent` starts a clock that `CheckUpdate1` counts.
 */
#include "game/subject3/Z_Exam_K311.h"

#include "engine/core/Time.h"
#include "game/course/AreaCollider.h"
#include "game/course/CarPosMsg.h"
#include "game/subject3/ItemPanels.h"

using item_panels::Show;

namespace {

// The areas by their index: "Area1" at 0.
enum Area {
    kLaneCheck = 0,
    kApproachEnd,
    kStraightOn,
    kUTurnPath,
    kWayBack,
    kIslandSouth,
    kIslandNorth,
    kPastKerb,
    kNorthbound
};

IntersectionJudge::Item K311Item() {
    IntersectionJudge::Item item;
    RoadJudgeFrame::Settings& s = item.settings;
    s.item = "K311";
    s.title = "前方掉头";
    using J = IntersectionJudge;
    s.stages = J::Stages({"30码内", "左灯3秒", "轻踩刹车", "左(回)看", "左道掉头"},
                         {J::kSpeedText, J::kSignalText, J::kBrakeText, J::kLookText, J::kLaneText},
                         {"30码内", "进入车道"});
    s.errorStr = J::Texts();
    // Appended after the shared five, so these land at 5, 6 and 7, the values of `OwnText`; the
    // order here must follow that enum.
    s.errorStr.insert(
        s.errorStr.end(),
        {"不按交通信号灯、标志、标线或者交通警察指挥信号行驶(闯红灯了),扣100分",
         "不按交通信号灯、标志、标线或者交通警察指挥信号行驶(未按导流线行驶) 扣100分",
         "不按交通信号灯、标志、标线或者交通警察指挥信号行驶(禁止逆行!您将驶入逆行车道!) "
         "扣100分"});
    s.areaCount = 9;
    s.listeners = RoadJudgeFrame::kTurnLight | RoadJudgeFrame::kLooks |
                  RoadJudgeFrame::kTrafficLight | RoadJudgeFrame::kBrake;
    s.driveOff = 1;
    // No `signalLeft` is set, since the signal line is ticked by the clock in `CheckUpdate1`.
    s.speed = {0, Z_Exam_K311::kSpeedLine};
    s.brake = {0, Z_Exam_K311::kBrakeLine};
    s.lookLeft = {0, Z_Exam_K311::kLookLeftLine};
    // `InArea` ticks the lane line and switches the areas itself, so both are turned off in the
    // shared judge.
    item.hasLaneLine = false;
    item.switchesAreas = false;
    return item;
}

}  // namespace

Z_Exam_K311::Z_Exam_K311() : IntersectionJudge(K311Item()) {}

void Z_Exam_K311::TurnLightEvent(int index) {
    // Only the left signal, -1, starts the clock; a later 0 or 1 does not stop it.
    if (index == -1) isCheckTime = true;
}

void Z_Exam_K311::CheckUpdate1() {
    IntersectionJudge::CheckUpdate1();
    if (!isCheckTime) return;
    lightTime += engine::Time::deltaTime();
    // Strictly more than 3 s: with frames of 0.5 s, the sixth reaches 3.0 and does not tick, the
    // seventh at 3.5 does.
    if (lightTime > kSignalTime) {
        SetStep({0, kSignalLine}, true);
        isCheckTime = false;
    }
}

void Z_Exam_K311::InArea(int index) {
    switch (index) {
        case kLaneCheck: {
            const CarPosMsg* lanes = LaneReading();
            // A missing lane reading fails just like a wrong lane.
            if (!lanes || lanes->carLineType != CarLineType::Left) {
                FailWith(kLaneText);
                return;
            }
            SetStep({0, kLaneLine}, true);
            Show(areas[kLaneCheck], false);
            Show(areas[kApproachEnd], true);
            return;
        }
        case kApproachEnd:
            // Judges the approach; a fault-free one starts the way out.
            IntersectionJudge::InArea(index);
            // After a fault the later areas stay off.
            if (!errorStrList.empty()) return;
            Show(areas[kApproachEnd], false);
            Show(areas[kStraightOn], true);
            Show(areas[kUTurnPath], true);
            return;
        case kStraightOn:
            FailWith(kRedLightText);
            return;
        case kUTurnPath:
            // The straight-on area goes off too, so the way back cannot trip its failure.
            Show(areas[kStraightOn], false);
            Show(areas[kUTurnPath], false);
            // Covers indices 4 to 8, so these five must stay adjacent in `Area`, with `kWayBack`
            // first and `kNorthbound` last.
            for (int a = kWayBack; a <= kNorthbound; ++a)
                Show(areas[static_cast<size_t>(a)], true);
            return;
        case kWayBack:
            IntersectionJudge::InArea(index);
            return;
        case kIslandSouth:
        case kIslandNorth:
            FailWith(kGuideLineText);
            return;
        case kPastKerb:
            FailWith(kLaneText);
            return;
        case kNorthbound:
            FailWith(kWrongWayText);
            return;
        default:
            return;
    }
}

void Z_Exam_K311::FailWith(int text) {
    errorStrList.push_back(errorStr[static_cast<size_t>(text)]);
    EndExam();
}
