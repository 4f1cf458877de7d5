#pragma once
// The Subject 2 exam frame as the right-angle turn, the S-curve and the two parking items use
// it: a stop check armed at the start area (standing longer than the item's limit books its
// stop rule once), for the parking items an item timer shown on the HUD that books the time
// rule when it runs out, and the fail check that ends the item once the score is below 80.
// Each frame runs them in that order. It knows nothing of the item's areas.

#include <cstdint>

#include "game/subject2/KeErExamFrame.h"

class KeErCheckedExam : public KeErExamFrame {
  public:
    float time = 0;  // seconds standing since the car last moved
    bool isCheck = false;
    bool isCheckSocre = false;
    float stopTime;
    float timeAll = 0;
    bool isCheckAllTime = false;

    void Update() override;
    void checkCarSpeed();
    void checkAllTime();

  protected:
    struct Checks {
        float stopTime;
        int stopRule;
        float timeLimit = 0;  // 0: no item timer
        int timeRule = -1;
    };
    KeErCheckedExam(int item, std::string_view lineGroup, std::span<const Rule> table, int nextItem,
                    Checks checks);

    // The start area's common step: clips[1] and the stop check armed.
    void StartStage();
    // Starts the item timer and shows its display.
    void StartTimer();
    void BeforeResults() override;

  private:
    Checks checks_;
    int64_t stopMicros_ = 0, timerMicros_ = 0;
};
