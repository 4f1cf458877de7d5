#pragma once
// One lamp's phase clock: green, yellow, red with fixed whole-second durations, on the
// fixed-step clock (so it stands still while the time scale is 0). It runs only once started.
// Besides the phase changes it feeds a countdown (at every whole second of the time left) and,
// in the last 3 s of green and red, a blink (off at 2.5, 1.5 and 0.5 s left, on at 2, 1 and 0).
// Each of these moments fires once, in the first frame at or past it, so a slow frame that
// jumps over a moment still delivers it.
//
// Until started the light shows no phase at all: `currentType` is `kNoLight`.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

class TrafficLight : public engine::Component {
  public:
    static constexpr int kGreen = 0;
    static constexpr int kYellow = 1;
    static constexpr int kRed = 2;
    static constexpr int kNoLight = -1;

    static engine::Color PhaseColor(int phase);
    static int NextPhase(int phase) { return phase == kRed ? kGreen : phase + 1; }

    int currentType = kNoLight;
    // (phase) at the start and at every phase change.
    engine::Signal<int> SetTypeAction;
    // (on, phase): blink in the last 3 s of green and red.
    engine::Signal<bool, int> FalshAction;
    // (phase, seconds, isView): countdown.
    engine::Signal<int, int, bool> NumbAction;
    engine::Color color = engine::Color::clear();
    // Fixed-step time at which the current phase's countdown was last anchored.
    float startTime = 0;
    int greenT = 0;
    int yellowT = 0;
    int redT = 0;
    int wait = 0;
    // The phase the light started in.
    int type = kNoLight;
    // Time left in the current phase at `startTime`, and now.
    float currentLightT = 0;
    float currentT = 0;
    int intT = 0;
    // Set in the frame of a whole-second or half-second moment, cleared at its end.
    bool isOne = false;
    bool isHalf = false;
    bool isCheck = false;

    // Starts the clock `waitTime` seconds into its cycle (0 <= waitTime < the cycle), anchored
    // at the fixed-step time `startT`.
    void StartLight_New(float startT, int greenT, int yellowT, int redT, int waitTime);
    // One frame of the clock; called from Update.
    void UpdateCheck();

    void Update() override;
    void LateUpdate() override;

  private:
    int Duration(int phase) const;
    void WholeSecond(int seconds);
    void HalfSecond(int seconds);

    // `currentT` of the previous frame, from which the moments crossed since are found.
    float lastT_ = 0;
};
