/*
 * Builds the scene for trying the steering component on its own: the stage and car come first,
 * then the component is given the wheel colliders and track width, and four pose components carry
 * the collider poses to the models. Colliders and models share one index order, front left, front
 * right, rear left, rear right. The readout callback set at the end prints the live steering
 * values.
 */
#include "content/scenes/DevRigScenes.h"
#include "content/scenes/DevWheelPose.h"
#include "engine/core/Runtime.h"
#include "game/vehicle/AckermannSteering.h"

using namespace engine;

namespace content {

namespace {

constexpr Vector2 kReadoutSize{640, 150};

}  // namespace

DevSteeringRigScene BuildDevSteeringRig() {
    DevSteeringRigScene scene;
    scene.stage = BuildDevRigStage(kReadoutSize);
    scene.car = BuildDevRigCar();
    ConstructionBatch batch;
    auto* steering = scene.car.root->AddComponent<AckermannSteering>();
    steering->frontLeftWheel = scene.car.wheels[0];
    steering->frontRightWheel = scene.car.wheels[1];
    steering->rearLeftWheel = scene.car.wheels[2];
    steering->rearRightWheel = scene.car.wheels[3];
    steering->trackWidth = DevRigCar::kTrack;
    scene.steering = steering;
    // The rig steers the colliders only; the models show their poses.
    for (size_t i = 0; i < 4; ++i) {
        auto* pose = scene.car.root->AddComponent<DevWheelPose>();
        pose->wheel = scene.car.wheels[i];
        pose->model = scene.car.models[i];
    }

    // The callback outlives this function, so it holds a Ref and tests it on each call; once the
    // component is gone it appends nothing.
    Ref<AckermannSteering> rig = steering;
    scene.stage.readout->fill = [rig](std::string& out) {
        if (!rig) return;
        const AckermannSteering& s = *rig;
        DevReadout::Append(out, "Ackermann steering: A left, D right\n");
        DevReadout::Append(out, "input %+.0f   wheel base %.3f m   track %.2f m\n", s.steeringInput,
                           s.wheelbase, s.trackWidth);
        if (s.frontLeftWheel && s.frontRightWheel)
            DevReadout::Append(out, "front left %+6.2f°   front right %+6.2f°\n",
                               s.frontLeftWheel->steerAngle(), s.frontRightWheel->steerAngle());
    };
    return scene;
}

}  // namespace content
