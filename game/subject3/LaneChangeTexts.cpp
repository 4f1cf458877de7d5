/*
 * Supplies the rule texts, whose order must match the `Text` indices, and reduces a lane reading
 * to a `Move`, with no reading counted as `Elsewhere`.
 */
#include "game/subject3/LaneChangeTexts.h"

#include "game/course/CarPosMsg.h"

namespace lane_change {

std::vector<std::string> Texts() {
    return {"不使用或错误使用转向灯,扣100分",
            "变更车道前，未通过内、外后视镜观察并向变更车道方向回头观察后方道路交通情况,扣100分",
            "未能在规定区域内变道成功,扣100分", "不按考试员指令驾驶,扣100分"};
}

Move MoveOf(const CarPosMsg* lanes) {
    if (!lanes) return Move::Elsewhere;
    if (lanes->carLineType == CarLineType::Left) return Move::InLeft;
    return lanes->carLineType == CarLineType::Right ? Move::InRight : Move::Elsewhere;
}

}  // namespace lane_change
