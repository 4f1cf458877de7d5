#pragma once
// What the keyboard test rigs' scenes share: a flat pad whose top is y = 0 around the world
// origin, with marker blocks so that motion shows, a sun, a camera, a canvas with a readout
// panel, and the rigs' own plain car: a box body on a rigid body with four wheel colliders
// and wheel models beside them (the rig components pose the models, or not at all). The car
// stands at the origin facing +Z.

#include <array>

#include "content/scenes/DevReadout.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace content {

// Large enough for the vehicle rig, whose first gear pushes it off at once, to run for
// half a minute before it reaches an edge.
inline constexpr float kDevRigPadSize = 1200;
// Where the test car's ray meets something: a box this far ahead of the origin.
inline constexpr float kDevRigBoxAhead = 5;

struct DevRigStage {
    engine::Camera* camera = nullptr;
    engine::RectTransform* canvas = nullptr;
    DevReadout* readout = nullptr;
};

// Wheel order: front left, front right, rear left, rear right.
struct DevRigCar {
    static constexpr float kWheelBase = 2.6f;
    static constexpr float kTrack = 1.5f;
    static constexpr float kWheelRadius = 0.33f;

    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    std::array<engine::WheelCollider*, 4> wheels{};
    std::array<engine::Transform*, 4> models{};
    std::array<engine::Transform*, 4> spins{};  // the part of each model that turns with the wheel
    engine::Transform* centerOfMass = nullptr;
};

// Sun, pad, camera (looking at the origin from behind and above), canvas and readout.
DevRigStage BuildDevRigStage(engine::Vector2 readoutSize);
// The box ahead of the origin.
engine::GameObject* BuildDevRigBox();
// The plain car; `withBody` false leaves out the rigid body and the wheel colliders (a car
// that is only turned by code), keeping the models and the body's collider.
DevRigCar BuildDevRigCar(bool withBody = true);

}  // namespace content
