/*
 * Assembles the test car from one rigid body, two box colliders and four wheel colliders, converts
 * between its speed units and passes driver commands to the wheels. Build derives the wheel layout
 * from the dims it stores in the car, and Steer later reads the same track and wheel base. The
 * driver's Creep, Coast and Brake only record a command; Update sends the latest one to the
 * wheels.
 */
#include "BoxCarRig.h"

#include <cmath>

using namespace engine;

namespace rig {

BoxCar BoxCar::Build(Vector3 position, float yaw, const BoxCarDims& dims) {
    ConstructionBatch batch;
    BoxCar car;
    car.dims = dims;
    car.root = GameObject::Create("BoxCar");
    car.root->transform()->SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
    car.body = car.root->AddComponent<Rigidbody>();
    car.body->SetMass(dims.mass);
    car.body->SetCenterOfMass(dims.centerOfMass);

    GameObject* shell = GameObject::Create("Body", car.root->transform());
    shell->SetTag("car");
    shell->transform()->SetLocalPosition({0, 0.75f, 0});
    car.shell = shell->AddComponent<BoxCollider>();
    car.shell->SetSize({1.7f, 0.9f, 4.2f});

    GameObject* bumper = GameObject::Create("Bumper", car.root->transform());
    bumper->SetTag("carFront");
    // The shell's front face is at z = 4.2 / 2 = 2.1, and the bumper spans 2.175 ± 0.075, so it
    // starts flush with that face.
    bumper->transform()->SetLocalPosition({0, 0.55f, 2.175f});
    car.bumper = bumper->AddComponent<BoxCollider>();
    car.bumper->SetSize({1.6f, 0.3f, 0.15f});

    // Attach points so that the car stands with its root on the ground at mid travel.
    const float attach = dims.radius + dims.suspension * 0.5f;
    // The order must match the Wheel enum: the loop takes the side from i % 2 and the axle from i
    // < 2. With the default dims, FL lands at x = -0.75, z = 1.3.
    const char* names[4] = {"wheel_F_L", "wheel_F_R", "wheel_B_L", "wheel_B_R"};
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0 ? -0.5f : 0.5f) * dims.track;
        float z = (i < 2 ? 0.5f : -0.5f) * dims.wheelBase;
        GameObject* w = GameObject::Create(names[i], car.root->transform());
        w->SetTag(names[i]);
        w->transform()->SetLocalPosition({x, attach, z});
        WheelCollider* wc = w->AddComponent<WheelCollider>();
        wc->SetRadius(dims.radius);
        wc->SetMass(dims.wheelMass);
        wc->SetSuspensionDistance(dims.suspension);
        // The start-up setting of the drive scenes on the default curves.
        WheelFrictionCurve f = wc->forwardFriction();
        f.extremumSlip = 0.01f;
        f.stiffness = 1;
        wc->SetForwardFriction(f);
        WheelFrictionCurve s = wc->sidewaysFriction();
        s.extremumSlip = 0.01f;
        s.stiffness = 1;
        wc->SetSidewaysFriction(s);
        car.wheels[i] = wc;
    }
    return car;
}

// Revolutions per minute times circumference is metres per minute; 60 / 1000 turns that into km/h.
// 300 rpm on a 0.33 m radius is about 37.3 km/h.
float BoxCar::WheelSpeedKmh() const {
    const WheelCollider* w = wheels[FL];
    return w->rpm() * 2 * Mathf::PI * w->radius() * 60 / 1000;
}

// The result is negative when rolling backwards, and sideways sliding adds nothing.
float BoxCar::BodySpeedKmh() const {
    return Vector3::Dot(body->velocity(), root->transform()->forward()) * 3.6f;
}

// Shortened from (kmh / 3.6) / radius * 180 / pi. 10 km/h on a 0.33 m radius is about 482 degrees
// per second.
float BoxCar::RotationSpeedFor(float kmh) const {
    return kmh * 50 / (Mathf::PI * wheels[BL]->radius());
}

// The outer wheel follows the wider circle: cot(outer) = cot(inner) + track / wheelBase. With the
// default dims, 30 degrees inside gives about 23.4 outside. Zero skips the formula, as its tangent
// would be a zero divisor. A negative angle makes the left wheel the inner one.
void BoxCar::Steer(float inner) {
    float a = std::fabs(inner);
    float outer = 0;
    if (a > 0) {
        outer = std::atan(1 / (1 / std::tan(a * Mathf::Deg2Rad) + dims.track / dims.wheelBase)) *
                Mathf::Rad2Deg;
    }
    if (inner < 0) {
        wheels[FL]->SetSteerAngle(-a);
        wheels[FR]->SetSteerAngle(-outer);
    } else {
        wheels[FL]->SetSteerAngle(outer);
        wheels[FR]->SetSteerAngle(a);
    }
}

void BoxCarDriver::Creep(float kmh, float motorTorque) {
    writeSpeed_ = true;
    targetKmh_ = kmh;
    motor_ = motorTorque;
    brake_ = 0;
}

void BoxCarDriver::Coast(float motorTorque, float brakeTorque) {
    writeSpeed_ = false;
    motor_ = motorTorque;
    brake_ = brakeTorque;
}

// Going through Coast also ends any Creep, so no rotation speed is written against the brakes.
void BoxCarDriver::Brake(float torque) {
    Coast(0, torque);
}

void BoxCarDriver::Update() {
    car_.Steer(steer_);
    for (int i = 0; i < 4; ++i) {
        // Relies on both rear wheels coming last in the enum; front wheels get zero motor torque,
        // while the brake acts on all four.
        bool driven = i >= BL;
        car_.wheels[i]->SetMotorTorque(driven ? motor_ : 0);
        car_.wheels[i]->SetBrakeTorque(brake_);
        if (driven && writeSpeed_)
            car_.wheels[i]->SetRotationSpeed(car_.RotationSpeedFor(targetKmh_));
    }
}

GameObject* MakeGround(Vector3 center, float size) {
    GameObject* g = GameObject::Create("Ground");
    // The box is 1 thick, so lowering it by half puts its top face at the height of center.
    g->transform()->SetPosition(center + Vector3{0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({size, 1, size});
    return g;
}

GameObject* MakeRamp(float grade, float size) {
    GameObject* g = GameObject::Create("Ramp");
    float h = size * 0.5f;
    // Two clockwise-from-above triangles of the plane y = grade * z.
    std::vector<Vector3> v = {
        {-h, -grade * h, -h}, {-h, grade * h, h}, {h, grade * h, h}, {h, -grade * h, -h}};
    // Both triangles share the diagonal from corner 0 to corner 2. With size 60 and grade 0.1 the
    // corners lie at z = ±30, y = ±3.
    g->AddComponent<MeshCollider>()->SetMesh(v, {0, 1, 2, 0, 2, 3});
    return g;
}

}  // namespace rig
