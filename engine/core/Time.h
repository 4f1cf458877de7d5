#pragma once
// Game time in integer microseconds: scaled frame time, fixed physics steps of 0.02 s,
// one global time scale (0 freezes scaled time and physics), unscaled and real time.

#include <cstdint>

namespace engine {

class GameClock {
  public:
    static constexpr int64_t kFixedStepMicros = 20000;

    // Advances one frame by `unscaledMicros`; returns the number of fixed steps to run.
    int BeginFrame(int64_t unscaledMicros);
    void BeginFixedStep();
    void EndFixedStep();

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int maxStepsPerFrame() const { return maxSteps_; }
    void SetMaxStepsPerFrame(int n) { maxSteps_ = n < 1 ? 1 : n; }

    // Inside a fixed step these read the fixed-step values, as the physics code expects.
    int64_t nowMicros() const { return inFixed_ ? fixedMicros_ : scaledMicros_; }
    int64_t deltaMicros() const { return inFixed_ ? kFixedStepMicros : scaledDeltaMicros_; }
    int64_t scaledMicros() const { return scaledMicros_; }
    int64_t unscaledMicros() const { return unscaledMicros_; }
    int64_t unscaledDeltaMicros() const { return unscaledDeltaMicros_; }
    int64_t fixedMicros() const { return fixedMicros_; }
    uint64_t frameCount() const { return frameCount_; }
    uint64_t fixedStepCount() const { return fixedSteps_; }
    bool inFixedStep() const { return inFixed_; }

  private:
    float timeScale_ = 1.0f;
    int maxSteps_ = 8;
    bool inFixed_ = false;
    uint64_t frameCount_ = 0;
    uint64_t fixedSteps_ = 0;
    int64_t scaledMicros_ = 0;
    int64_t scaledDeltaMicros_ = 0;
    int64_t unscaledMicros_ = 0;
    int64_t unscaledDeltaMicros_ = 0;
    int64_t fixedMicros_ = 0;
    int64_t accumulator_ = 0;
};

// Static view of the current runtime's clock, in seconds.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return GameClock::kFixedStepMicros * 1e-6f; }
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static bool inFixedTimeStep();
    static const GameClock& clock();
};

}  // namespace engine
