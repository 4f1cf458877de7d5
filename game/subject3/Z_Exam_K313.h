#pragma once
// The overtaking judge, in three stages with an area each: into the `Left` lane with the left
// signal and a look left ("Area1"), a look to the right ("Area2"), then back with the right
// signal and a look right into the `Center` lane it started in ("Area3"). Signals and looks
// count only in their stage. Entering a divider steering left in the first stage without the
// left signal, or steering right in the last without the right one, fails at once, as does
// the `Right` lane in the first stage. The first stage with a fault ends the item.

#include "game/subject3/RoadJudgeFrame.h"

class Z_Exam_K313 : public RoadJudgeFrame {
  public:
    // Lines of each stage's list.
    enum Line { kSignalLine = 0, kLookLine = 1, kLaneLine = 2 };
    static constexpr int kRightLookLine = 0;  // the middle stage's one line

    Z_Exam_K313();

    // The stage: 0, 1 or 2 (the frame's stage marker).
    int stepIndex() const { return stage(); }

    void TurnLightEvent(int index) override;
    void CameraLookAt(bool isLeft) override;
    void CarAtRoadLineEvent(bool isIn, RoadLineType type) override;

  protected:
    void CheckUpdate() override;
};
