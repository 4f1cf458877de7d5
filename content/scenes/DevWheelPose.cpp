/*
 * Copies the collider's world pose to the model in LateUpdate, doing nothing while either is
 * missing.
 */
#include "content/scenes/DevWheelPose.h"

namespace content {

void DevWheelPose::LateUpdate() {
    if (!wheel || !model) return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    model->SetPositionAndRotation(position, rotation);
}

}  // namespace content
