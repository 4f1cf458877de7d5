#include "content/vehicle/CarCabin.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace content {

namespace {

constexpr float kSillY = 0.3f;        // underside of the painted body
constexpr float kFloorTop = 0.3f;     // the cabin floor, level with the sills
constexpr float kFloorDepth = 0.06f;  // below the sills, seen as a dark skirt
constexpr float kWall = 0.05f;        // thickness of the body sides and the door
constexpr float kDoorBottom = 0.33f;
// The driver's door, measured from the seat origin along the car: hinge and rear edge.
constexpr float kDoorFront = 0.65f;
constexpr float kDoorRear = -0.5f;
// The dashboard's face stands this far ahead of the seat origin; its underside clears the
// driver's knees.
constexpr float kDashFace = 0.68f;
constexpr float kDashBottom = 0.62f;
constexpr float kDashTop = 0.98f;

// Pedals, from the seat origin: pivots under the dashboard, pads at the ends of their arms.
constexpr float kClutchX = -0.13f, kBrakeX = 0.02f, kGasX = 0.15f;
constexpr Vector3 kPedalPivot{0, 0.30f, 0.95f};
constexpr Vector3 kPedalPad{0, 0.06f, 0.89f};
// A foot on a pad: toes up along it, the ankle behind and above the ball of the foot.
constexpr float kFootPitch = 35.0f;
constexpr float kBallAhead = 0.13f;  // ankle to the ball of the foot, along the sole
constexpr float kBallBelow = 0.07f;  // and across it

struct Looks {
    std::shared_ptr<Material> paint, trim, fabric, plastic, metal;
};

std::shared_ptr<Material> Paint(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

GameObject* Box(const char* name, Transform* parent, Vector3 position, Vector3 size,
                const std::shared_ptr<Material>& m, Quaternion rotation = Quaternion::identity()) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box, name, parent);
    go->transform()->SetLocalPositionAndRotation(position, rotation);
    go->transform()->SetLocalScale(size);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

// A box spanning two corners, in its parent's frame.
GameObject* Span(const char* name, Transform* parent, Vector3 lo, Vector3 hi,
                 const std::shared_ptr<Material>& m) {
    return Box(name, parent, (lo + hi) * 0.5f, hi - lo, m);
}

Transform* Pivot(const char* name, Transform* parent, Vector3 position, Vector3 euler = {}) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->SetLocalPositionAndRotation(position, Quaternion::Euler(euler));
    return t;
}

// A cylinder from `a` to `b` (car frame) under `parent`.
void Rod(const char* name, Transform* parent, Vector3 a, Vector3 b, float diameter,
         const std::shared_ptr<Material>& m) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cylinder, name, parent);
    Transform* t = go->transform();
    const Vector3 d = b - a;
    t->SetPositionAndRotation(
        parent->root()->TransformPoint((a + b) * 0.5f),
        parent->root()->rotation() * Quaternion::FromToRotation(Vector3::up(), d));
    // The primitive cylinder is 2 m high and 1 m across.
    t->SetLocalScale({diameter, d.magnitude() * 0.5f, diameter});
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
}

void Seat(Transform* parent, const Looks& k, float width) {
    Box("Cushion", parent, {0, 0.045f, 0.16f}, {width, 0.09f, 0.48f}, k.fabric);
    Transform* back = Pivot("Backrest", parent, {0, 0.09f, -0.07f}, {-10, 0, 0});
    Box("Back", back, {0, 0.32f, -0.05f}, {width, 0.64f, 0.10f}, k.fabric);
    Box("Headrest", back, {0, 0.74f, -0.06f}, {width * 0.55f, 0.16f, 0.09f}, k.fabric);
}

// A pedal under the dashboard: the pivot the car's animator turns, its arm and its pad.
Transform* Pedal(const char* name, Transform* pedals, float x, const Looks& k, Transform** pad) {
    Transform* pivot = Pivot(name, pedals, kPedalPivot + Vector3{x, 0, 0});
    const Vector3 arm = kPedalPad - kPedalPivot;
    Box("Arm", pivot, arm * 0.5f, {0.025f, arm.magnitude(), 0.02f}, k.metal,
        Quaternion::FromToRotation(Vector3::up(), arm));
    *pad = Pivot("Pad", pivot, arm, {-kFootPitch, 0, 0});
    Box("Rubber", *pad, Vector3{}, {0.075f, 0.095f, 0.018f}, k.plastic);
    return pivot;
}

}  // namespace

CarCabin BuildCarCabin(Transform* car, Transform* wheel, const CabinShape& s,
                       const std::shared_ptr<Material>& paint) {
    const Looks k{paint, Paint("CabinTrim", {0.2f, 0.2f, 0.22f, 1}),
                  Paint("SeatFabric", {0.26f, 0.27f, 0.31f, 1}),
                  Paint("CabinPlastic", {0.08f, 0.08f, 0.09f, 1}),
                  Paint("CabinMetal", {0.62f, 0.62f, 0.65f, 1})};
    CarCabin c;
    const float half = s.width * 0.5f;
    const Vector3 o = s.seat;
    Transform* shell = car->Find("Shell");
    if (!shell) shell = car;

    // The lower body round the cabin, open over the cabin and where the driver's door stands.
    const float doorFront = o.z + kDoorFront, doorRear = o.z + kDoorRear;
    Span("Bonnet", shell, {-half, kSillY, s.cabinFront}, {half, s.beltLine, s.front}, k.paint);
    Span("Boot", shell, {-half, kSillY, s.rear}, {half, s.beltLine, s.cabinRear}, k.paint);
    Span("SideRight", shell, {half - kWall, kSillY, s.cabinRear}, {half, s.beltLine, s.cabinFront},
         k.paint);
    Span("SideLeftRear", shell, {-half, kSillY, s.cabinRear}, {-half + kWall, s.beltLine, doorRear},
         k.paint);
    Span("SideLeftFront", shell, {-half, kSillY, doorFront},
         {-half + kWall, s.beltLine, s.cabinFront}, k.paint);
    Span("Sill", shell, {-half, kSillY, doorRear}, {-half + kWall, kDoorBottom, doorFront},
         k.paint);

    c.interior = Pivot("Interior", car, Vector3{});
    Transform* in = c.interior;
    Span("Floor", in, {-half, kFloorTop - kFloorDepth, s.cabinRear},
         {half, kFloorTop, s.cabinFront}, k.trim);
    Span("Dash", in, {-half + kWall, kDashBottom, o.z + kDashFace},
         {half - kWall, kDashTop, s.cabinFront}, k.trim);
    Span("GaugeHood", in, {o.x - 0.16f, kDashTop - 0.02f, o.z + 0.65f},
         {o.x + 0.16f, kDashTop + 0.1f, o.z + 0.85f}, k.plastic);
    Span("Console", in, {-0.11f, kFloorTop, o.z - 0.45f}, {0.11f, 0.5f, o.z + kDashFace}, k.trim);
    Seat(Pivot("PassengerSeat", in, {-o.x, o.y, o.z}), k, 0.48f);
    Span("RearBench", in, {-half + kWall, kFloorTop, s.cabinRear + 0.1f},
         {half - kWall, kFloorTop + 0.14f, s.cabinRear + 0.6f}, k.fabric);
    Span("RearBack", in, {-half + kWall, kFloorTop + 0.14f, s.cabinRear + 0.1f},
         {half - kWall, s.beltLine + 0.05f, s.cabinRear + 0.22f}, k.fabric);

    // The driver's door, hinged at its front edge; it swings out about its pivot's y axis.
    c.door = Pivot("DriverDoor", car, {-half, kDoorBottom, doorFront});
    const float doorLength = doorFront - doorRear, doorHeight = s.beltLine - kDoorBottom;
    Box("DoorPanel", c.door, {kWall * 0.5f, doorHeight * 0.5f, -doorLength * 0.5f},
        {kWall, doorHeight, doorLength}, k.paint);
    Box("DoorTrim", c.door, {kWall + 0.005f, doorHeight * 0.55f, -doorLength * 0.5f},
        {0.01f, doorHeight * 0.8f, doorLength - 0.1f}, k.trim);
    Box("DoorHandle", c.door, {-0.01f, doorHeight * 0.75f, -doorLength + 0.12f},
        {0.02f, 0.03f, 0.12f}, k.plastic);

    // The driver's seat slides on its rails; the adjustment lever is at its front left.
    c.seat = Pivot("DriverSeat", car, o);
    Seat(c.seat, k, 0.48f);
    Box("SeatLever", c.seat, {-0.26f, 0.06f, 0.18f}, {0.02f, 0.02f, 0.1f}, k.plastic);

    // Gear lever and hand brake on the console.
    c.gearLever = Pivot("GearLever", car, {0, 0.5f, o.z + 0.42f}, {-8, 0, 0});
    Box("GearBoot", c.gearLever, {0, 0.015f, 0}, {0.09f, 0.03f, 0.09f}, k.plastic);
    Box("Stick", c.gearLever, {0, 0.09f, 0}, {0.018f, 0.18f, 0.018f}, k.metal);
    c.gearKnob = Pivot("Knob", c.gearLever, {0, 0.18f, 0});
    GameObject* knob = CreatePrimitive(PrimitiveType::Sphere, "Ball", c.gearKnob);
    knob->transform()->SetLocalScale(Vector3::one() * 0.055f);
    knob->GetComponent<MeshRenderer>()->SetSharedMaterial(k.plastic);
    c.handBrake = Pivot("HandBrakeLever", car, {0, 0.5f, o.z + 0.23f}, {-12, 0, 0});
    Box("Lever", c.handBrake, {0, 0.02f, -0.12f}, {0.04f, 0.035f, 0.24f}, k.plastic);
    c.handBrakeGrip = Pivot("Grip", c.handBrake, {0, 0.03f, -0.22f});

    // The steering column holds the light stalk and the horn point; it does not turn.
    const Vector3 hub = car->InverseTransformPoint(wheel->position());
    const Quaternion wheelRest = Quaternion::Inverse(car->rotation()) * wheel->rotation();
    Vector3 toDriver = (wheelRest * Vector3::forward()).normalized();
    if (toDriver.z > 0) toDriver = -toDriver;  // the column's axis, either way round
    c.column = Pivot("SteeringColumn", in, hub);
    c.column->SetLocalRotation(wheelRest);
    Rod("ColumnTube", c.column, hub - toDriver * 0.04f, hub - toDriver * 0.3f, 0.05f, k.plastic);
    const Vector3 stalkRoot = hub - toDriver * 0.07f + Vector3{-0.05f, -0.02f, 0};
    c.lightStalk = Pivot("LightStalk", in, stalkRoot);
    const Vector3 stalkTip{-0.14f, -0.05f, 0};
    Rod("Stalk", c.lightStalk, stalkRoot, stalkRoot + stalkTip, 0.016f, k.plastic);
    c.lightStalkTip = Pivot("StalkTip", c.lightStalk, stalkTip);

    // The horn pad on the wheel's hub, turning with the wheel; pressed along the column.
    c.hornPad = Pivot("HornPad", wheel, {0, 0, 0.03f});
    Box("HornCap", c.hornPad, Vector3{}, {0.11f, 0.08f, 0.035f}, k.plastic);

    // Pedals.
    c.pedals = Pivot("Pedals", car, o);
    c.clutchPedal = Pedal("ClutchPedal", c.pedals, kClutchX, k, &c.clutchPad);
    c.brakePedal = Pedal("BrakePedal", c.pedals, kBrakeX, k, &c.brakePad);
    c.gasPedal = Pedal("GasPedal", c.pedals, kGasX, k, &c.gasPad);
    const Quaternion foot = Quaternion::Euler(-kFootPitch, 0, 0);
    const Vector3 back = foot * Vector3::back() * kBallAhead + foot * Vector3::up() * kBallBelow;
    c.footRestRotation = foot;
    c.leftFootRest = o + kPedalPad + Vector3{kClutchX, 0, 0} + back;
    c.brakeFootRest = o + kPedalPad + Vector3{kBrakeX, 0, 0} + back;
    c.rightFootRest = o + kPedalPad + Vector3{kGasX, 0, 0} + back;

    c.bodyLeft = -half - o.x;
    c.bodyRight = half - o.x;
    c.bodyFront = s.front - o.z;
    c.bodyRear = s.rear - o.z;
    c.doorFront = kDoorFront;
    c.doorRear = kDoorRear;
    c.ground = -o.y;  // the car stands on its origin
    return c;
}

}  // namespace content
