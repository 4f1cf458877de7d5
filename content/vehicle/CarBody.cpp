#include "content/vehicle/CarBody.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace content {

namespace carparts {

std::shared_ptr<Material> Paint(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

GameObject* Part(PrimitiveType type, const char* name, Transform* parent, Vector3 position,
                 Vector3 scale, const std::shared_ptr<Material>& material, Vector3 euler) {
    GameObject* go = CreatePrimitive(type, name, parent);
    Transform* t = go->transform();
    t->SetLocalPositionAndRotation(position, Quaternion::Euler(euler));
    t->SetLocalScale(scale);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

Transform* Empty(const char* name, Transform* parent, Vector3 position) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->SetLocalPosition(position);
    return t;
}

}  // namespace carparts

namespace {

using carparts::Empty;
using carparts::Part;

constexpr float kTyreWidth = 0.2f;
constexpr float kBeltLine = 0.95f;
// Tinted, but the driver shows through.
constexpr float kSeeThroughGlass = 0.35f;

struct Materials {
    std::shared_ptr<Material> paint, glass, tyre, metal;
};

// A tyre with a spoke across it, so that the spin shows, on a hub that turns about its x axis.
void WheelMeshes(Transform* hub, float radius, const Materials& m, float side) {
    // The cylinder primitive stands along Y; turned about Z it lies along the axle.
    Part(PrimitiveType::Cylinder, "Tyre", hub, Vector3{},
         {2 * radius, kTyreWidth * 0.5f, 2 * radius}, m.tyre, {0, 0, 90});
    Part(PrimitiveType::Box, "Spoke", hub, {side * 0.11f, 0, 0}, {0.02f, 1.6f * radius, 0.08f},
         m.metal);
}

}  // namespace

CarBodyParts BuildCarBody(Transform* root, const CarModel& c, bool seatsDriver) {
    const Materials m{
        carparts::Paint("CarPaint", c.paint),
        carparts::Paint("CarGlass", {0.12f, 0.16f, 0.2f, seatsDriver ? kSeeThroughGlass : 1}),
        carparts::Paint("CarTyre", {0.08f, 0.08f, 0.08f, 1}),
        carparts::Paint("CarMetal", {0.62f, 0.62f, 0.64f, 1})};
    const float front = c.wheelBase * 0.5f + c.frontOverhang;  // z of the front bumper
    const float rear = front - c.length;
    const float halfBase = c.wheelBase * 0.5f;
    const float halfTrack = c.track * 0.5f;

    // Wheel models at the wheel centres with the car at rest.
    struct WheelPlace {
        const char* model;
        const char* spin;
        float x, z;
    };
    const WheelPlace places[] = {{"WheelModel_F_L", "Disc_F_L", -halfTrack, halfBase},
                                 {"WheelModel_F_R", "Disc_F_R", halfTrack, halfBase},
                                 {"WheelModel_B_L", "Spin_B_L", -halfTrack, -halfBase},
                                 {"WheelModel_B_R", "Spin_B_R", halfTrack, -halfBase}};
    CarBodyParts parts;
    for (size_t i = 0; i < 4; ++i) {
        const WheelPlace& p = places[i];
        parts.wheelModels[i] = Empty(p.model, root, {p.x, c.wheelRadius, p.z});
        parts.hubs[i] = Empty(p.spin, parts.wheelModels[i]);
        float outward = p.x < 0 ? -1.0f : 1.0f;
        WheelMeshes(parts.hubs[i], c.wheelRadius, m, outward);
        if (i < 2) {
            // The brake disc inboard of the front tyre turns with it.
            Part(PrimitiveType::Cylinder, "BrakeDisc", parts.hubs[i], {-outward * 0.12f, 0, 0},
                 {1.2f * c.wheelRadius, 0.012f, 1.2f * c.wheelRadius}, m.metal, {0, 0, 90});
        }
    }

    // Painted body: lower body, cabin and windows.
    Transform* shellMeshes = Empty("Shell", root);
    const float midZ = (front + rear) * 0.5f;
    const float beltLine = kBeltLine;
    m.glass->SetTransparent(seatsDriver);
    if (!seatsDriver)
        Part(PrimitiveType::Box, "Lower", shellMeshes, {0, (0.3f + beltLine) * 0.5f, midZ},
             {c.width, beltLine - 0.3f, c.length}, m.paint);
    // The cabin stops under the roof's top face: faces in one plane would fight over depth.
    const float cabinTop = c.height - 0.02f;
    Part(PrimitiveType::Box, "Cabin", shellMeshes, {0, (beltLine + cabinTop) * 0.5f, midZ - 0.25f},
         {c.width - 0.14f, cabinTop - beltLine, c.length * 0.5f}, m.glass);
    Part(PrimitiveType::Box, "Roof", shellMeshes, {0, c.height - 0.02f, midZ - 0.3f},
         {c.width - 0.18f, 0.04f, c.length * 0.42f}, m.paint);
    parts.paint = m.paint;
    parts.beltLine = beltLine;
    parts.cabinFront = midZ - 0.25f + c.length * 0.25f;
    parts.cabinRear = midZ - 0.25f - c.length * 0.25f;
    return parts;
}

}  // namespace content
