#pragma once
// Shows a wheel collider's pose on a wheel model of a development rig whose own component
// leaves the models alone: each frame the model takes the collider's world pose (steer and
// spin included). It knows nothing of the rig.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

namespace content {

class DevWheelPose : public engine::Component {
  public:
    engine::Ref<engine::WheelCollider> wheel;
    engine::Ref<engine::Transform> model;

    void LateUpdate() override;
};

}  // namespace content
