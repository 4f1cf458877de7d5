#pragma once
// The pull-over demonstration: the right signal and a look right, a right lock towards the
// kerb and a left lock back, the wheel straight until the front right wheel is inside the
// 30 cm band, a last left lock onto the road's heading, then the signal off, the brake held,
// neutral (or park) and the hand brake. When both right wheels are inside the 50 cm band the
// second checklist takes over, once.

#include "engine/core/Object.h"
#include "game/subject3/RoadDemoFrame.h"

class AreaCollider;

class Z_Teacher_K316 : public RoadDemoFrame {
  public:
    Z_Teacher_K316();

    engine::Ref<AreaCollider> Area1, Area2;  // the 30 cm and the 50 cm band
    bool In30_F = false, In50_F = false, In30_B = false, In50_B = false;
    bool isViewPart2 = false;

    void Start() override;
    void In30CM(bool isFront, bool isIn);
    void In50CM(bool isFront, bool isIn);

  protected:
    engine::Routine PlaySteps() override;
    engine::Routine ViewPart2();
};
