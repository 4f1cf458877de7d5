#pragma once
// Keyboard-free test rig: a 1,500 kg box car on four wheel colliders, the grounds it drives
// on, and a driver that works it the way the car's drive model does. Every frame the driver
// writes the driven (rear) wheels' rotation speed for a target speed; motor torque, brake
// torque and steering act in the physics steps in between.

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace rig {

struct BoxCarDims {
    float mass = 1500;
    float wheelBase = 2.6f;
    float track = 1.5f;
    float radius = 0.33f;
    float wheelMass = 20;
    float suspension = 0.2f;
    engine::Vector3 centerOfMass{0, 0.5f, 0};
};

// Wheel indices, as the drive model names them.
enum Wheel { FL = 0, FR = 1, BL = 2, BR = 3 };

struct BoxCar {
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* shell = nullptr;   // tag "car"
    engine::BoxCollider* bumper = nullptr;  // tag "carFront"
    engine::WheelCollider* wheels[4] =
        {};  // tags "wheel_F_L", "wheel_F_R", "wheel_B_L", "wheel_B_R"
    BoxCarDims dims;

    // Standing at rest with its root on the ground at `position`, heading `yaw` degrees.
    static BoxCar Build(engine::Vector3 position, float yaw = 0, const BoxCarDims& dims = {});
    // Speed in km/h from the front-left wheel's rpm, as the drive model reads it.
    float WheelSpeedKmh() const;
    // Body velocity along the car's forward axis, km/h.
    float BodySpeedKmh() const;
    // A speed in km/h as a wheel rotation speed in degrees per second (the drive model's).
    float RotationSpeedFor(float kmh) const;
    // Ackermann steer angles for an inner front-wheel angle (positive = right).
    void Steer(float innerDegrees);
};

// Drives a BoxCar from Update, once per rendered frame.
class BoxCarDriver : public engine::Component {
  public:
    explicit BoxCarDriver(BoxCar car) : car_(car) {}
    // Creep: write the rear wheels' rotation speed for `kmh` every frame, with `motorTorque`.
    void Creep(float kmh, float motorTorque);
    // Stop writing rotation speeds; set the torques on all four wheels.
    void Coast(float motorTorque = 0, float brakeTorque = 0);
    void Brake(float torque);
    void Steer(float innerDegrees) { steer_ = innerDegrees; }
    void Update() override;

  private:
    BoxCar car_;
    bool writeSpeed_ = false;
    float targetKmh_ = 0;
    float motor_ = 0;
    float brake_ = 0;
    float steer_ = 0;
};

// Static ground: a box whose top face is y = 0 around `center`.
engine::GameObject* MakeGround(engine::Vector3 center = {}, float size = 400);
// A plane ramp through the origin rising `grade` (0.1 = 10 %) towards +Z, as a static mesh.
engine::GameObject* MakeRamp(float grade, float size = 60);
// Height of that ramp at z.
inline float RampHeight(float grade, float z) {
    return grade * z;
}

}  // namespace rig
