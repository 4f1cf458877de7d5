/*
 * Configures a left lane change judged at one area, and at each check sets the lane line from the
 * car's movement or ends the item when the car has moved right.
 */
#include "game/subject3/Z_Exam_K306.h"

#include "game/subject3/LaneChangeTexts.h"

using namespace lane_change;

namespace {

RoadJudgeFrame::Settings K306Settings() {
    RoadJudgeFrame::Settings s;
    s.item = "K306";
    s.title = "请向左变更车道";
    s.stages = {{{"左灯3秒", "左(回)看", "向左变道"}, {}}};
    s.errorStr = Texts();
    s.areaCount = 1;
    s.listeners = RoadJudgeFrame::kTurnLight | RoadJudgeFrame::kLooks;
    s.driveOff = 1;
    s.showLooks = true;
    s.signalLeft = {0, Z_Exam_K306::kSignalLine};
    s.lookLeft = {0, Z_Exam_K306::kLookLine};
    return s;
}

}  // namespace

Z_Exam_K306::Z_Exam_K306() : RoadJudgeFrame(K306Settings()) {}

void Z_Exam_K306::CheckUpdate() {
    const Move move = MoveOf(LaneReading());
    SetStep({0, kLaneLine}, move == Move::InLeft);
    // One reading gives one verdict, so the failing part below runs only for a move to the right.
    if (move != Move::InRight) return;
    isCheck = false;
    errorStrList.push_back(errorStr[kWrongWayText]);
    EndExam();
}
