#pragma once
// The finger maths of a wheel turned by dragging round its centre, shared by the driving
// wheel and the tutorial's one-way wheel: the finger's bearing from the centre and the turn a
// drag makes. It keeps no state; each wheel holds its own centre and last finger position.

#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace wheel_turn {

// Around the centre a drag does not turn the wheel (px).
inline constexpr float kDeadZone = 20.0f;

// Unsigned angle in degrees (0..180) between up and the direction from `centre` to `p`.
float Bearing(engine::Vector2 centre, engine::Vector2 p);

// Degrees the wheel turns (clockwise positive) for a finger moving from `prevOffset` (from the
// centre; its bearing `prevBearing`) to `offset`; 0 within the dead zone.
float Turn(engine::Vector2 prevOffset, float prevBearing, engine::Vector2 offset, float bearing);

// The three pointer hooks of a wheel on its picture's event trigger (added when missing):
// pointer down to `press`, drag to `drag`, pointer up to `release`, tied to `owner`.
using PointerHook = std::function<void(engine::PointerEventData&)>;
void Hook(engine::Graphic* picture, const engine::Object* owner, PointerHook press,
          PointerHook drag, PointerHook release);

}  // namespace wheel_turn
