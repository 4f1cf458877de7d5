/*
 * Turns two keys into steer angles for a pair of front wheels. Start checks the wheels, sets
 * steers_ and measures the wheel base once. Update does nothing until steers_ is set; then it
 * reads the keys and hands the input to Compute, which uses no object state.
 */
#include "game/vehicle/AckermannSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Mathf = engine::Mathf;

void AckermannSteering::Start() {
    // Without both front wheels there is nothing to steer; without the rear-left one the
    // wheel base stays as set.
    const char* missing = !frontLeftWheel    ? "frontLeftWheel"
                          : !frontRightWheel ? "frontRightWheel"
                                             : nullptr;
    if (missing) {
        engine::Log::Error("AckermannSteering on {0}: no {1}; it steers nothing",
                           gameObject()->name(), missing);
        return;
    }
    steers_ = true;
    if (rearLeftWheel)
        wheelbase = engine::Vector3::Distance(frontLeftWheel->transform()->position(),
                                              rearLeftWheel->transform()->position());
    else
        engine::Log::Error("AckermannSteering on {0}: no rearLeftWheel; the wheel base stays {1}",
                           gameObject()->name(), wheelbase);
}

void AckermannSteering::Update() {
    if (!steers_ || !frontLeftWheel || !frontRightWheel) return;
    // The left key is tested first, so it wins when both are held.
    steeringInput = engine::Input::GetKey(turnLeftKey)    ? -1.0f
                    : engine::Input::GetKey(turnRightKey) ? 1.0f
                                                          : 0.0f;
    const Angles a = Compute(steeringInput, maxSteerAngle, wheelbase, trackWidth);
    frontLeftWheel->SetSteerAngle(a.frontLeft);
    frontRightWheel->SetSteerAngle(a.frontRight);
}

// With the default sizes at full right, the radius is 2.5 / tan 45 = 2.5. The inner wheel gets
// atan(2.5 / 1.75), about 55 degrees, capped to 45; the outer gets atan(2.5 / 3.25), about 37.6.
AckermannSteering::Angles AckermannSteering::Compute(float input, float maxAngle, float base,
                                                     float track) {
    const float steer = std::fabs(maxAngle * input);
    // Straight ahead has no finite radius: tan 0 would make the next line divide by zero.
    if (steer == 0.0f) return {};
    const float radius = base / std::tan(steer * Mathf::Deg2Rad);
    const float inner = std::atan(base / (radius - track * 0.5f)) * Mathf::Rad2Deg;
    const float outer = std::atan(base / (radius + track * 0.5f)) * Mathf::Rad2Deg;
    // A turn centre inside the track would point the inner wheel backwards: it stays straight.
    auto cap = [maxAngle](float a) { return std::clamp(a, 0.0f, std::max(maxAngle, 0.0f)); };
    // Left angles are negative and the left wheel is then the inner one; for a right turn the two
    // swap.
    if (input < 0) return {-cap(inner), -cap(outer)};
    return {cap(outer), cap(inner)};
}
