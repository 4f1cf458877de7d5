/*
 * Describes the straight-on junction as data for the shared intersection judge; the constructor
 * only hands the filled item over.
 */
#include "game/subject3/Z_Exam_K308.h"

namespace {

IntersectionJudge::Item K308Item() {
    IntersectionJudge::Item item;
    RoadJudgeFrame::Settings& s = item.settings;
    s.item = "K308";
    s.title = "前方路口直行";
    using J = IntersectionJudge;
    s.stages = J::Stages({"30码内", "轻踩刹车", "左(回)看", "右(回)看", "自行车道"},
                         {J::kSpeedText, J::kBrakeText, J::kLookText, J::kLookText, J::kLaneText},
                         {"30码内", "进入车道"});
    s.errorStr = J::Texts();
    s.areaCount = 2;
    // `kTurnLight` is left out because this list has no signal line.
    s.listeners = RoadJudgeFrame::kLooks | RoadJudgeFrame::kTrafficLight | RoadJudgeFrame::kBrake;
    s.driveOff = 1;
    s.speed = {0, Z_Exam_K308::kSpeedLine};
    s.brake = {0, Z_Exam_K308::kBrakeLine};
    // Line numbers here must match the order of the stage texts: the left look is entry 2 and the
    // right look entry 3.
    s.lookLeft = {0, Z_Exam_K308::kLookLeftLine};
    s.lookRight = {0, Z_Exam_K308::kLookRightLine};
    item.lane = CarLineType::Center;
    item.laneLine = Z_Exam_K308::kLaneLine;
    return item;
}

}  // namespace

Z_Exam_K308::Z_Exam_K308() : IntersectionJudge(K308Item()) {}
