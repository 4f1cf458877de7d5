#include "game/course/TrafficLight.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
// A moment counts from this much before it: the countdown steps as the time left comes within
// 25 ms of a whole second, the blink within 25 ms of a half second.
constexpr float kLead = 0.025f;
// The last seconds of green and red in which the lamp blinks.
constexpr int kBlinkSeconds = 3;

// The latest moment crossed since the previous frame: the smallest n >= 0 whose moment, at
// n + offset seconds left, came within reach between `before` and `now` (the time left then
// and now); -1 when none did.
int LatestCrossed(float before, float now, float offset) {
    float n = std::floor(now - offset - kLead) + 1;  // smallest n with n + offset + kLead > now
    if (n < 0) n = 0;
    if (n + offset + kLead > before) return -1;
    return static_cast<int>(n);
}
}  // namespace

engine::Color TrafficLight::PhaseColor(int phase) {
    switch (phase) {
        case kGreen:
            return engine::Color::green();
        case kYellow:
            return engine::Color::yellow();
        case kRed:
            return engine::Color::red();
        default:
            return engine::Color::clear();
    }
}

int TrafficLight::Duration(int phase) const {
    return phase == kGreen ? greenT : phase == kYellow ? yellowT : redT;
}

void TrafficLight::StartLight_New(float startT, int g, int y, int r, int waitTime) {
    int cycle = g + y + r;
    if (g < 0 || y < 0 || r < 0 || cycle <= 0 || waitTime < 0 || waitTime >= cycle) {
        engine::Log::Error("TrafficLight {0}: cannot start with {1}/{2}/{3} s at offset {4}",
                           name(), g, y, r, waitTime);
        return;
    }
    startTime = startT;
    greenT = g;
    yellowT = y;
    redT = r;
    wait = waitTime;
    int phase;
    int left;
    if (waitTime < g) {
        phase = kGreen;
        left = g - waitTime;
    } else if (waitTime < g + y) {
        phase = kYellow;
        left = g + y - waitTime;
    } else {
        phase = kRed;
        left = cycle - waitTime;
    }
    currentType = type = phase;
    currentLightT = currentT = lastT_ = static_cast<float>(left);
    color = PhaseColor(phase);
    isCheck = true;
    SetTypeAction.Invoke(phase);
}

void TrafficLight::Update() {
    if (isCheck) UpdateCheck();
}

void TrafficLight::LateUpdate() {
    isOne = false;
    isHalf = false;
}

void TrafficLight::UpdateCheck() {
    if (currentT < 0) {
        currentType = NextPhase(currentType);
        int duration = Duration(currentType);
        currentLightT = currentT = lastT_ = static_cast<float>(duration);
        startTime = engine::Time::fixedTime();
        color = PhaseColor(currentType);
        SetTypeAction.Invoke(currentType);
        NumbAction.Invoke(currentType, duration, true);
        return;
    }
    currentT = currentLightT - (engine::Time::fixedTime() - startTime);
    intT = static_cast<int>(std::floor(currentT));
    int whole = LatestCrossed(lastT_, currentT, 0.0f);
    int half = LatestCrossed(lastT_, currentT, 0.5f);
    lastT_ = currentT;
    // In time order: of two moments crossed in one frame the later one decides what shows.
    if (whole >= 0 && half >= 0 && half < whole) {
        WholeSecond(whole);
        HalfSecond(half);
    } else {
        if (half >= 0) HalfSecond(half);
        if (whole >= 0) WholeSecond(whole);
    }
}

void TrafficLight::WholeSecond(int seconds) {
    isOne = true;
    int phase = currentType;
    if (seconds < kBlinkSeconds && phase != kYellow) FalshAction.Invoke(true, phase);
    NumbAction.Invoke(phase, seconds, true);
}

void TrafficLight::HalfSecond(int seconds) {
    isHalf = true;
    if (seconds >= kBlinkSeconds || currentType == kYellow) return;
    FalshAction.Invoke(false, currentType);
    NumbAction.Invoke(currentType, seconds, false);
}
