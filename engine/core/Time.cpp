/*
 * Advances the game clock and exposes the current runtime's clock through static accessors.
 * BeginFrame adds the frame's delta to the unscaled and scaled totals and returns how many fixed
 * steps are due; the caller must then bracket each with BeginFixedStep, which uses up the
 * accumulator, and EndFixedStep. Time is counted in whole microseconds and becomes float seconds
 * only when read.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

int GameClock::BeginFrame(int64_t unscaledMicros) {
    if (unscaledMicros < 0) unscaledMicros = 0;
    ++frameCount_;
    unscaledDeltaMicros_ = unscaledMicros;
    unscaledMicros_ += unscaledMicros;
    scaledDeltaMicros_ =
        static_cast<int64_t>(std::llround(static_cast<double>(unscaledMicros) * timeScale_));
    scaledMicros_ += scaledDeltaMicros_;
    accumulator_ += scaledDeltaMicros_;
    // With a fixed step of 20000, for example, 15000 left over plus a scaled delta of 30000 gives
    // 2 steps and, once both have begun, leaves 5000 for later frames.
    int steps = static_cast<int>(accumulator_ / kFixedStepMicros);
    if (steps > maxSteps_) {
        // Falling behind: drop the backlog rather than spiral.
        steps = maxSteps_;
        accumulator_ = steps * kFixedStepMicros;
    }
    return steps;
}

void GameClock::BeginFixedStep() {
    inFixed_ = true;
    accumulator_ -= kFixedStepMicros;
    fixedMicros_ += kFixedStepMicros;
    ++fixedSteps_;
}

void GameClock::EndFixedStep() {
    inFixed_ = false;
}

static const GameClock& C() {
    return Runtime::Current().clock();
}

float Time::deltaTime() {
    return C().deltaMicros() * 1e-6f;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaMicros() * 1e-6f;
}
float Time::time() {
    // Converted in double first, since a long running total would lose precision in float.
    return static_cast<float>(C().nowMicros() * 1e-6);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledMicros() * 1e-6);
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedMicros() * 1e-6);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().unscaledMicros() * 1e-6);
}
float Time::timeScale() {
    return C().timeScale();
}
void Time::SetTimeScale(float scale) {
    Runtime::Current().clock().SetTimeScale(scale);
}
uint64_t Time::frameCount() {
    return C().frameCount();
}
bool Time::inFixedTimeStep() {
    return C().inFixedStep();
}
const GameClock& Time::clock() {
    return C();
}

}  // namespace engine
