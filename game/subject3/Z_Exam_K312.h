#pragma once
// The straight-line judge: a look to each side (mirror checks) before "Area1", and no lane
// divider crossed. Crossing a divider ends the item at once with 0 points; a missing look
// (one or both) costs 10 points at "Area1" and ends the item with 90, a pass that still shows
// the result, so a full route ends there too.

#include <array>

#include "game/subject3/RoadJudgeFrame.h"

class Z_Exam_K312 : public RoadJudgeFrame {
  public:
    enum Line { kLookLeftLine = 0, kLookRightLine = 1, kStraightLine = 2 };
    // `bl_score` and `errorScore` entries: a divider crossed, a look missing.
    static constexpr int kCrossed = 0;
    static constexpr int kLookMissing = 1;

    Z_Exam_K312();

    std::array<bool, 2> bl_score{};
    std::array<float, 3> errorScore{100, 10, 10};
    float score = 100;

    void CarAtRoadLineEvent(bool isIn, RoadLineType type) override;
    void InArea(int index) override;
    // The score of the raised flag's deduction, never below 0.
    float ReturnScore() const;

  protected:
    float FaultScore() const override { return ReturnScore(); }
};
