/*
 * Fills in the shared intersection judge for the left turn: its texts, its three areas and the
 * stage and line that belong to each reading of speed, signal, brake and looks. The base class
 * handles the areas, except that `InArea` takes the middle one over.
 */
#include "game/subject3/Z_Exam_K307.h"

#include "game/course/AreaCollider.h"
#include "game/subject3/ItemPanels.h"

namespace {

constexpr int kArea2 = 1, kArea3 = 2;

IntersectionJudge::Item K307Item() {
    IntersectionJudge::Item item;
    RoadJudgeFrame::Settings& s = item.settings;
    s.item = "K307";
    s.title = "前方路口左转弯";
    using J = IntersectionJudge;
    // The first two lists run in step, in the order of the `Line` enum: entry 2, "轻踩刹车", is
    // `kBrakeLine` and pairs with `kBrakeText`.
    s.stages = J::Stages(
        {"30码内", "左灯3秒", "轻踩刹车", "左(回)看", "右(回)看", "左道转弯"},
        {J::kSpeedText, J::kSignalText, J::kBrakeText, J::kLookText, J::kLookText, J::kLaneText},
        {"30码内", "转入车道"});
    s.errorStr = J::Texts();
    s.areaCount = 3;
    s.listeners = RoadJudgeFrame::kTurnLight | RoadJudgeFrame::kLooks |
                  RoadJudgeFrame::kTrafficLight | RoadJudgeFrame::kBrake;
    s.driveOff = 0.5f;
    s.speed = {0, Z_Exam_K307::kSpeedLine};
    s.signalLeft = {0, Z_Exam_K307::kSignalLine};
    s.brake = {0, Z_Exam_K307::kBrakeLine};
    s.lookLeft = {0, Z_Exam_K307::kLookLeftLine};
    s.lookRight = {0, Z_Exam_K307::kLookRightLine};
    item.lane = CarLineType::Left;
    item.laneLine = Z_Exam_K307::kLaneLine;
    // Its "Area2" opens the lane-entry check instead.
    item.opensEntryCheck = false;
    return item;
}

}  // namespace

Z_Exam_K307::Z_Exam_K307() : IntersectionJudge(K307Item()) {}

void Z_Exam_K307::InArea(int index) {
    if (index != kArea2) {
        IntersectionJudge::InArea(index);
        return;
    }
    // Entering this area adds no fault; it only opens the check and swaps "Area2" for "Area3".
    isCkeckLoad = true;
    item_panels::Show(areas[kArea2], false);
    item_panels::Show(areas[kArea3], true);
}
