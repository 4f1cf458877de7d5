#pragma once
// The pull-over judge, in three parts. Part 0: the right signal and a look to the right, then
// both right wheels into the 50 cm kerb band, which ticks "靠边" and switches to part 1; the
// `Left` lane fails at once. Part 1: the signal off, and the brake (the button, or the
// automatic slider fully down) stops the car and switches to part 2. Part 2: neutral or park
// ends the item, judging part 0's signal and look and whether both right wheels are still in
// the band. Reaching "Area1", past the stretch, fails it: the car did not stop in time.
//
// The kerb bands ("Area2" 30 cm, "Area3" 50 cm) only record the right wheels. It is the last
// item of a full route and never hands over.

#include "game/subject3/RoadJudgeFrame.h"
#include "game/vehicle/CarGears.h"

class Z_Exam_K316 : public RoadJudgeFrame {
  public:
    enum Text {
        kSignalText = 0,
        kLookText,
        kNotStoppedText,
        kOrderText,
        kNearKerbText,
        kFarFromKerbText,
        kMovedText
    };
    // Part 0's lines; part 1's; part 2 adds the gear.
    enum Part0Line { kSignalLine = 0, kLookLine, kKerbLine };
    enum Part1Line { kInBandLine = 0, kSignalOffLine, kStopLine, kNeutralLine };

    Z_Exam_K316();

    int partIndex = 0;
    bool In30_F = false, In50_F = false, In30_B = false, In50_B = false;

    void Start() override;

    void In30CM(bool isFront, bool isIn);
    void In50CM(bool isFront, bool isIn);
    void TurnLightEvent(int index) override;
    void CameraLookAt(bool isLeft) override;
    void BrakePedalEvent(bool isDown);
    void BrakePedalEvent(float value);
    void ShiftGearsEvent(CarGears gear);
    void InArea(int index) override;

  protected:
    void CheckUpdate() override;

  private:
    engine::Routine Part2();
    engine::Routine Part3();
    // Part 0's signal and look, each unmet one with its text.
    void JudgePart0();
    bool InBand() const { return In50_F && In50_B; }

    bool bandsOn_ = false;
    bool switching_ = false;
};
