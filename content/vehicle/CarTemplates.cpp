#include "content/vehicle/CarTemplates.h"

#include <memory>
#include <string>

#include "content/vehicle/CarBody.h"
#include "content/vehicle/CarCabin.h"
#include "content/vehicle/CarRigBuilders.h"
#include "content/vehicle/DriverAvatar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/course/CarPosMsg.h"
#include "game/course/KeEr_MarkPos.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarSouce.h"

using namespace engine;

namespace content {

namespace {

// Three compact cars of about 4.5 x 1.7 m. The numbers are those of ordinary small family
// cars; the drive model's feel comes from its own tables, not from these.
const std::array<CarModel, kCarModelCount> kModels{{
    {"Car_Hatch",
     4.25f,
     1.70f,
     1.48f,
     2.55f,
     1.47f,
     0.85f,
     0.30f,
     1200,
     {0, 0.50f, 0.20f},
     true,
     Color{0.80f, 0.12f, 0.10f, 1}},
    {"Car_Sedan",
     4.50f,
     1.72f,
     1.46f,
     2.60f,
     1.48f,
     0.90f,
     0.31f,
     1300,
     {0, 0.52f, 0.22f},
     true,
     Color{0.92f, 0.92f, 0.90f, 1}},
    {"Car_Liftback",
     4.60f,
     1.76f,
     1.45f,
     2.65f,
     1.52f,
     0.93f,
     0.32f,
     1380,
     {0, 0.53f, 0.25f},
     false,
     Color{0.15f, 0.30f, 0.62f, 1}},
}};

constexpr float kBodyClearance = 0.22f;  // underside of the body collider above the ground
constexpr float kBumperDepth = 0.10f;
// Stiff tyres: the drive model writes the wheel speed every frame and expects the car to follow
// it closely. Full grip within 0.2 % slip keeps the car within about 0.2 % of the written speed
// while the drive holds it on a 10 % slope at 1 km/h (1 % slip left it 1 % off).
constexpr float kForwardGripSlip = 0.002f;
constexpr float kSidewaysGripSlip = 0.01f;
// A locked tyre slides on dry asphalt at about three quarters of its load: the 2,500 N*m brake
// locks the wheels, so a full brake stops the car at about 0.75 g, as a real compact car does.
constexpr float kSlidingFriction = 0.75f;

using carparts::Empty;
using carparts::Paint;
using carparts::Part;

WheelCollider* Wheel(Transform* root, const char* name, Vector3 at, float radius) {
    GameObject* go = GameObject::Create(name, root);
    go->SetTag(name);
    go->transform()->SetLocalPosition(at);
    auto* w = go->AddComponent<WheelCollider>();
    w->SetRadius(radius);
    w->SetMass(kWheelMass);
    w->SetSuspensionDistance(kSuspensionDistance);
    WheelFrictionCurve f = w->forwardFriction();
    f.extremumSlip = kForwardGripSlip;
    f.asymptoteValue = kSlidingFriction;
    f.stiffness = 1;
    w->SetForwardFriction(f);
    WheelFrictionCurve s = w->sidewaysFriction();
    s.extremumSlip = kSidewaysGripSlip;
    s.stiffness = 1;
    w->SetSidewaysFriction(s);
    return w;
}

}  // namespace

const std::array<CarModel, kCarModelCount>& CarModels() {
    return kModels;
}

std::string_view CarTemplateName(int carNumb) {
    if (carNumb < 0 || carNumb >= kCarModelCount) carNumb = kDefaultCarModel;
    return kModels[static_cast<size_t>(carNumb)].name;
}

GameObject* BuildCar(const CarModel& c) {
    ConstructionBatch batch;
    const auto trim = Paint("CarTrim", {0.18f, 0.18f, 0.19f, 1});
    const auto metal = Paint("CarMetal", {0.62f, 0.62f, 0.64f, 1});
    const auto needleColour = Paint("CarNeedle", {0.95f, 0.35f, 0.1f, 1});

    GameObject* car = GameObject::Create(std::string(c.name));
    Transform* root = car->transform();
    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(c.mass);
    auto* control = car->AddComponent<CarController>();
    car->AddComponent<CarPosMsg>();  // the lane tracker

    const float front = c.wheelBase * 0.5f + c.frontOverhang;  // z of the front bumper
    const float rear = front - c.length;
    const float halfBase = c.wheelBase * 0.5f;
    const float halfTrack = c.track * 0.5f;

    // Tagged solids.
    GameObject* shell = GameObject::Create("BodyCollider", root);
    shell->SetTag("car");
    shell->transform()->SetLocalPosition(
        {0, (kBodyClearance + c.height) * 0.5f, (front - kBumperDepth + rear) * 0.5f});
    auto* shellBox = shell->AddComponent<BoxCollider>();
    shellBox->SetSize({c.width, c.height - kBodyClearance, c.length - kBumperDepth});

    GameObject* bumper = GameObject::Create("FrontBumper", root);
    bumper->SetTag("carFront");
    bumper->transform()->SetLocalPosition({0, 0.45f, front - kBumperDepth * 0.5f});
    bumper->AddComponent<BoxCollider>()->SetSize({c.width - 0.1f, 0.3f, kBumperDepth});

    // Wheel colliders, attached so that the car stands on its root at mid travel.
    const float attach = c.wheelRadius + kSuspensionDistance * 0.5f;
    control->wheelCol_F_L = Wheel(root, "wheel_F_L", {-halfTrack, attach, halfBase}, c.wheelRadius);
    control->wheelCol_F_R = Wheel(root, "wheel_F_R", {halfTrack, attach, halfBase}, c.wheelRadius);
    control->wheelCol_B_L =
        Wheel(root, "wheel_B_L", {-halfTrack, attach, -halfBase}, c.wheelRadius);
    control->wheelCol_B_R = Wheel(root, "wheel_B_R", {halfTrack, attach, -halfBase}, c.wheelRadius);

    control->centerOfMass = Empty("CenterOfMass", root, c.centerOfMass);

    const CarBodyParts parts = BuildCarBody(root, c, /*seatsDriver=*/true);
    control->wheelModel_F_L = parts.wheelModels[0];
    control->wheelModel_F_R = parts.wheelModels[1];
    control->wheelModel_B_L = parts.wheelModels[2];
    control->wheelModel_B_R = parts.wheelModels[3];
    control->discBrake_F_L = parts.hubs[0];
    control->discBrake_F_R = parts.hubs[1];

    // Driver's place (left-hand drive): steering wheel and the two gauges behind it.
    const Vector3 eye = DriverEye(c);
    Transform* dash = Empty("Dashboard", root);
    Transform* wheel = Empty("SteeringWheel", dash, {eye.x, 0.93f, eye.z + 0.45f});
    // The column leans towards the driver; the wheel's z axis points at the driver, so that a
    // positive angle (to the right) turns it clockwise as the driver sees it.
    wheel->SetLocalEulerAngles({22, 180, 0});
    Part(PrimitiveType::Cylinder, "Rim", wheel, Vector3{}, {0.38f, 0.015f, 0.38f}, trim,
         {90, 0, 0});
    Part(PrimitiveType::Box, "Spoke", wheel, Vector3{}, {0.34f, 0.04f, 0.02f}, metal);
    control->SteeringWheel = wheel;
    auto needle = [&](const char* name, float x) {
        Transform* pivot = Empty(name, dash, {x, 1.0f, eye.z + 0.62f});
        pivot->SetLocalEulerAngles({-15, 0, 0});
        // Points up at rest; the gauge turns it about its z axis.
        Part(PrimitiveType::Box, "Hand", pivot, {0, 0.025f, 0}, {0.006f, 0.05f, 0.004f},
             needleColour);
        return pivot;
    };
    control->transRot_km = needle("Needle_km", eye.x - 0.08f);
    control->transRot_rpm = needle("Needle_rpm", eye.x + 0.08f);

    CabinShape cabinShape;
    cabinShape.width = c.width;
    cabinShape.height = c.height;
    cabinShape.front = front;
    cabinShape.rear = rear;
    cabinShape.beltLine = parts.beltLine;
    cabinShape.cabinFront = parts.cabinFront;
    cabinShape.cabinRear = parts.cabinRear;
    cabinShape.seat = {eye.x, 0.3f, eye.z};
    const CarCabin cabin = BuildCarCabin(root, wheel, cabinShape, parts.paint);
    BuildDriverAvatar(BuildCarDriver(Empty("Car_Body", root, cabinShape.seat)), cabin, wheel);

    CarRig rig = BuildCarRig(root, RigDimensions(c));
    control->carCamera = rig.carCamera;
    control->carSouce = rig.carSouce;
    control->markPos = rig.markPos;

    control->isBreakPower = c.rearWheelDrive;
    control->brakeTorque_min = 0;  // a released hand brake leaves no drag
    return car;
}

Vector3 DriverEye(const CarModel& c) {
    return {-0.37f, c.height - 0.29f, -0.25f};
}

CarRigDimensions RigDimensions(const CarModel& c) {
    CarRigDimensions dims;
    dims.length = c.length;
    dims.width = c.width;
    dims.height = c.height;
    dims.wheelBase = c.wheelBase;
    dims.eye = DriverEye(c);
    return dims;
}

void RegisterCarTemplates(TemplateRegistry& registry) {
    for (const CarModel& c : kModels)
        registry.Register(std::string(c.name), [&c] { return BuildCar(c); });
}

}  // namespace content
