/*
 * Measures two time limits from the frame clock, one for standing still and one for the whole
 * item, and ends the item on a failing score. Each limit counts whole microseconds beside the
 * public float seconds, and clears its own flag before booking, so one arming books at most once.
 * The score test runs after both, so a rule booked by either can bring up the result in the same
 * frame.
 */
#include "game/subject2/KeErCheckedExam.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"
#include "game/vehicle/CarController.h"

namespace {
// Rounding to the nearest microsecond drops the float's tail: 1.1f, stored slightly above 1.1,
// gives exactly 1100000.
int64_t Micros(float seconds) {
    return std::llround(static_cast<double>(seconds) * 1e6);
}
}  // namespace

KeErCheckedExam::KeErCheckedExam(int item, std::string_view lineGroup, std::span<const Rule> table,
                                 int nextItem, Checks checks)
    : KeErExamFrame(item, lineGroup, table, nextItem), stopTime(checks.stopTime), checks_(checks) {}

void KeErCheckedExam::Update() {
    checkCarSpeed();
    checkAllTime();
    if (score < kPassScore && !isCheckSocre) {
        isCheckSocre = true;
        Results();
    }
}

void KeErCheckedExam::checkCarSpeed() {
    if (!isCheck) return;
    const CarController* car = Car();
    if (!car) return;
    if (car->speed != 0) {
        time = 0;
        stopMicros_ = 0;
        return;
    }
    // Whole microseconds, so that a stop of exactly the limit is not over it.
    stopMicros_ += engine::Time::clock().deltaMicros();
    time = static_cast<float>(static_cast<double>(stopMicros_) * 1e-6);
    if (stopMicros_ > Micros(stopTime)) {
        isCheck = false;
        AddSubScoreRule(checks_.stopRule);
    }
}

void KeErCheckedExam::checkAllTime() {
    if (!isCheckAllTime) return;
    timerMicros_ += engine::Time::clock().deltaMicros();
    timeAll = static_cast<float>(static_cast<double>(timerMicros_) * 1e-6);
    SetTimerText(checks_.timeLimit - timeAll);
    if (timerMicros_ > Micros(checks_.timeLimit)) {
        isCheckAllTime = false;
        AddSubScoreRule(checks_.timeRule);
    }
}

void KeErCheckedExam::StartStage() {
    PlayClip(1);
    isCheck = true;
    isCheckSocre = false;
}

void KeErCheckedExam::StartTimer() {
    timeAll = 0;
    timerMicros_ = 0;
    isCheckAllTime = true;
    SetTimerText(checks_.timeLimit);
    ShowTimer(true);
}

void KeErCheckedExam::BeforeResults() {
    // An item with a limit of 0 never showed the timer, so its display is left alone.
    if (checks_.timeLimit > 0) ShowTimer(false);
}
