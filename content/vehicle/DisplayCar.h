#pragma once
// A car to look at, not to drive: the model's own body (shell and wheels, the same code as
// the car templates) and its body label (`CarText`), with no drive model, colliders, camera
// rig or sounds. It registers nothing on the event bus, so screens that show cars (the
// menu's preview, the light-use quiz) can make and drop it freely.

#include "content/vehicle/CarTemplates.h"

namespace engine {
class GameObject;
}

namespace content {

// Builds the display car of `model`, standing on its root like the template; the root
// carries the `CarText`.
engine::GameObject* BuildDisplayCar(const CarModel& model);

}  // namespace content
