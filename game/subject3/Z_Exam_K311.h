#pragma once
// The U-turn judge. The approach must reach "Area1" in the `Left` lane, which it alone
// decides; its left signal is timed: the line ticks once more than 3 s of running approach
// time have passed since the signal was first switched on, whether it stayed on or not (the
// time is never reset). "Area2" before the junction judges the approach. Then whichever of
// "Area3" (straight on) and "Area4" (on the U-turn path) comes first decides between a
// failure and the way back, where "Area5" across the southbound lanes passes and the guide
// islands, the far kerb and the northbound lanes each fail with their own text.

#include "game/subject3/IntersectionJudge.h"

class Z_Exam_K311 : public IntersectionJudge {
  public:
    enum Line { kSpeedLine = 0, kSignalLine, kBrakeLine, kLookLeftLine, kLaneLine };
    // Entries of `errorStr` beyond the shared five: straight on, over a guide island, into
    // the northbound lanes.
    enum OwnText { kRedLightText = 5, kGuideLineText, kWrongWayText };
    // The timed signal, s (exactly this is not enough).
    static constexpr float kSignalTime = 3;

    Z_Exam_K311();

    bool isCheckTime = false;
    float lightTime = 0;

    void TurnLightEvent(int index) override;
    void InArea(int index) override;

  protected:
    void CheckUpdate1() override;

  private:
    void FailWith(int text);
};
