/*
 * Geometry and event wiring for wheels turned by a finger: Bearing measures a direction, Turn
 * gives the signed clockwise change between two, and Hook attaches the pointer handlers.
 */
#include "game/cockpit/WheelTurn.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

using namespace engine;

namespace wheel_turn {

float Bearing(Vector2 centre, Vector2 p) {
    Vector2 v = p - centre;
    float lengths = v.magnitude();  // times |up|, which is 1
    // At the centre there is no direction, and dividing by the length would fail.
    if (lengths < 1e-15f) return 0;
    float c = Mathf::Clamp(v.y / lengths, -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

float Turn(Vector2 prevOffset, float prevBearing, Vector2 offset, float bearing) {
    if (!(offset.magnitude() > kDeadZone)) return 0;
    const bool right = offset.x > 0;
    const bool wasRight = prevOffset.x > 0;
    // On the right the bearing grows clockwise, on the left it shrinks: 80 to 90 on the right and
    // 90 to 80 on the left both give +10.
    if (right == wasRight || prevOffset.sqrMagnitude() < 1e-12f)
        return right ? bearing - prevBearing : prevBearing - bearing;
    // Crossing the vertical through the centre the unsigned bearings cannot tell the way
    // round: take the clockwise angle between the two finger directions.
    const float cross = prevOffset.x * offset.y - prevOffset.y * offset.x;
    const float dot = Vector2::Dot(prevOffset, offset);
    // From (-1, 1) to (1, 1) both bearings are 45, but cross is -2 and dot 0, which gives +90.
    return -std::atan2(cross, dot) * Mathf::Rad2Deg;
}

void Hook(Graphic* picture, const Object* owner, PointerHook press, PointerHook drag,
          PointerHook release) {
    if (!picture) return;
    auto* trigger = picture->GetComponent<EventTrigger>();
    if (!trigger) trigger = picture->gameObject()->AddComponent<EventTrigger>();
    trigger->Add(EventTriggerType::PointerDown, std::move(press), owner);
    trigger->Add(EventTriggerType::Drag, std::move(drag), owner);
    trigger->Add(EventTriggerType::PointerUp, std::move(release), owner);
}

}  // namespace wheel_turn
