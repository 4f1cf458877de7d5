/*
 * Judges driving straight ahead: a divider crossing and the finish area are handled here, while
 * the looks reach their lines through the settings. Each fault raises a `bl_score` flag beside its
 * error text, and `ReturnScore` turns the flags into points.
 */
#include "game/subject3/Z_Exam_K312.h"

#include <algorithm>

namespace {

RoadJudgeFrame::Settings K312Settings() {
    RoadJudgeFrame::Settings s;
    s.item = "K312";
    s.title = "前方直线行驶";
    s.stages = {{{"左(回)看", "右(回)看", "直线行驶"}, {}}};
    s.errorStr = {"方向控制不稳，不能保持车辆直线行驶,扣100分",
                  "不适时通过内、外后视镜观察后方交通情况,扣10分",
                  "不适时通过内、外后视镜观察后方交通情况,扣10分"};
    s.areaCount = 1;
    s.listeners = RoadJudgeFrame::kRoadLineFirst | RoadJudgeFrame::kLooks;
    s.driveOff = 1;
    s.showLooks = true;
    s.lookLeft = {0, Z_Exam_K312::kLookLeftLine};
    s.lookRight = {0, Z_Exam_K312::kLookRightLine};
    return s;
}

}  // namespace

Z_Exam_K312::Z_Exam_K312() : RoadJudgeFrame(K312Settings()) {}

void Z_Exam_K312::CarAtRoadLineEvent(bool isIn, RoadLineType type) {
    // Only entering one of the two dividers counts; leaving it is ignored.
    if (!isIn || (type != RoadLineType::OneToTwe && type != RoadLineType::TweToThere)) return;
    bl_score[kCrossed] = true;
    errorStrList.push_back(errorStr[kCrossed]);
    EndExam();
}

void Z_Exam_K312::InArea(int) {
    // A crossing ends the item earlier, so arriving here is enough to tick this line.
    SetStep({0, kStraightLine}, true);
    if (!blStep[0][kLookLeftLine] || !blStep[0][kLookRightLine]) {
        bl_score[kLookMissing] = true;
        errorStrList.push_back(errorStr[kLookMissing]);
    }
    EndExam();
}

float Z_Exam_K312::ReturnScore() const {
    float s = score;
    for (size_t i = 0; i < bl_score.size(); ++i)
        if (bl_score[i]) s -= errorScore[i];
    // With both flags up the sum would be 100 - 100 - 10 = -10, which becomes 0.
    return std::max(s, 0.0f);
}
