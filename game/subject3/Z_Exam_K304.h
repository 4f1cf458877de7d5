#pragma once
// The meeting judge: in the right part of the lane, a touch of the brake and under 30 km/h,
// all judged at "Area1". On a lane divider with the front wheels turned to a side whose signal
// is not on it fails at once with that side's signal text alone, without the top-down
// picture. Its first brake report that counts is its last: the brake listener goes with it.

#include "game/subject3/RoadJudgeFrame.h"

class Z_Exam_K304 : public RoadJudgeFrame {
  public:
    enum Line { kKeepRightLine = 0, kBrakeLine = 1, kSpeedLine = 2 };
    // Entries of `errorStr` beyond the lines': the divider crossed steering right, left.
    static constexpr int kRightSignalText = 3;
    static constexpr int kLeftSignalText = 4;

    Z_Exam_K304();

    void CarAtRoadLineEvent(bool isIn, RoadLineType type) override;

  protected:
    void CheckUpdate() override;

  private:
    void StopHearingLines();

    bool brakeHeard_ = false;
};
