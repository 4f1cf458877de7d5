/*
 * Builds the scene for driving the car with the vehicle controller: the controller gets the
 * colliders, the models and the centre of mass, and the stage's camera is hung on the car as a
 * chase camera. Colliders and models are both taken in the order front left, front right, rear
 * left, rear right, so each collider is paired with its own model. The readout callback reads
 * gear, speed, torques and steering angles from the live objects each time it runs.
 */
#include "content/scenes/DevRigScenes.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/vehicle/AckermannVehicleController.h"

using namespace engine;

namespace content {

namespace {

constexpr Vector2 kReadoutSize{760, 190};
// The car drives off: the camera rides behind it, above and to the left.
constexpr Vector3 kChaseAt{-3.5f, 3.6f, -8.0f};
constexpr Vector3 kChaseLook{0, 0.8f, 2.0f};

// Reverse is gear -1, so the table is read one place on: -1 gives entry 0, "R", 0 gives "N", and 5
// gives entry 6, "5". The range test keeps other values from reading outside the table.
const char* GearName(int gear) {
    static const char* const kNames[] = {"R", "N", "1", "2", "3", "4", "5"};
    return gear >= -1 && gear <= 5 ? kNames[gear + 1] : "?";
}

}  // namespace

DevVehicleRigScene BuildDevVehicleRig() {
    DevVehicleRigScene scene;
    scene.stage = BuildDevRigStage(kReadoutSize);
    scene.car = BuildDevRigCar();
    ConstructionBatch batch;
    auto* c = scene.car.root->AddComponent<AckermannVehicleController>();
    c->flWheelCollider = scene.car.wheels[0];
    c->frWheelCollider = scene.car.wheels[1];
    c->rlWheelCollider = scene.car.wheels[2];
    c->rrWheelCollider = scene.car.wheels[3];
    c->flWheelVisual = scene.car.models[0];
    c->frWheelVisual = scene.car.models[1];
    c->rlWheelVisual = scene.car.models[2];
    c->rrWheelVisual = scene.car.models[3];
    c->centerOfMassTrans = scene.car.centerOfMass;
    scene.controller = c;

    Transform* eye = scene.stage.camera->transform();
    // As a child of the car the camera follows it without code of its own. The position is set
    // after the parent, since kChaseAt is an offset in the car's space.
    eye->SetParent(scene.car.root->transform(), false);
    eye->SetLocalPosition(kChaseAt);
    // Aimed after it is placed, because the direction depends on where the camera stands. The look
    // point is turned from the car's space into world space first.
    eye->LookAt(scene.car.root->transform()->TransformPoint(kChaseLook));

    Ref<AckermannVehicleController> rig = c;
    // The body has its own Ref because the controller can still be there when the body is not; the
    // speed then reads 0.
    Ref<Rigidbody> body = scene.car.body;
    scene.stage.readout->fill = [rig, body](std::string& out) {
        if (!rig) return;
        const AckermannVehicleController& v = *rig;
        DevReadout::Append(out, "Ackermann vehicle: 1-5 gears, 6 reverse, 7 neutral\n");
        const float speed = body ? body->velocity().magnitude() : 0.0f;
        DevReadout::Append(out, "gear %s   target %.0f   speed %.2f m/s\n", GearName(v.currentGear),
                           v.TargetSpeed(), speed);
        // Each axle is tested on its own, so a missing wheel drops only that axle's line. The
        // brake figure is the rear left wheel's alone.
        if (v.rlWheelCollider && v.rrWheelCollider)
            DevReadout::Append(out, "rear torque %+.0f / %+.0f N·m   brake %.0f N·m\n",
                               v.rlWheelCollider->motorTorque(), v.rrWheelCollider->motorTorque(),
                               v.rlWheelCollider->brakeTorque());
        if (v.flWheelCollider && v.frWheelCollider)
            DevReadout::Append(out, "steer %+.1f°   front left %+.1f°   front right %+.1f°\n",
                               v.currentSteeringAngle, v.flWheelCollider->steerAngle(),
                               v.frWheelCollider->steerAngle());
    };
    return scene;
}

}  // namespace content
