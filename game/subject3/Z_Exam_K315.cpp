/*
 * Describes the right turn as data for the shared intersection judge, which does the judging.
 */
#include "game/subject3/Z_Exam_K315.h"

namespace {

IntersectionJudge::Item K315Item() {
    IntersectionJudge::Item item;
    RoadJudgeFrame::Settings& s = item.settings;
    s.item = "K315";
    s.title = "前方路口右转弯";
    using J = IntersectionJudge;
    s.stages = J::Stages(
        {"30码内", "右灯3秒", "轻踩刹车", "左(回)看", "右(回)看", "右道转弯"},
        {J::kSpeedText, J::kSignalText, J::kBrakeText, J::kLookText, J::kLookText, J::kLaneText},
        {"30码内", "转入车道"});
    s.errorStr = J::Texts();
    // With two areas there is no separate area for opening the entry check, so `opensEntryCheck`
    // keeps its default and `InArea` is not overridden.
    s.areaCount = 2;
    s.listeners = RoadJudgeFrame::kTurnLight | RoadJudgeFrame::kLooks |
                  RoadJudgeFrame::kTrafficLight | RoadJudgeFrame::kBrake;
    s.driveOff = 0.8f;
    s.speed = {0, Z_Exam_K315::kSpeedLine};
    // Only the right signal is given a line, number 1, "右灯3秒".
    s.signalRight = {0, Z_Exam_K315::kSignalLine};
    s.brake = {0, Z_Exam_K315::kBrakeLine};
    s.lookLeft = {0, Z_Exam_K315::kLookLeftLine};
    s.lookRight = {0, Z_Exam_K315::kLookRightLine};
    item.lane = CarLineType::Right;
    item.laneLine = Z_Exam_K315::kLaneLine;
    return item;
}

}  // namespace

Z_Exam_K315::Z_Exam_K315() : IntersectionJudge(K315Item()) {}
