/*
 * Makes boxes that are drawn and collide at the same size. A slab is first worked out as a centre,
 * size and rotation from its two surface points, then built as an ordinary box, so both shapes
 * share one way of getting their mesh, material and collider.
 */
#include "content/course/CourseSolids.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content {

using engine::Quaternion;
using engine::Vector3;

std::shared_ptr<engine::Material> SolidPaint(const std::string& name, engine::Color color) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor(color);
    return m;
}

engine::GameObject* SolidBox(const std::string& name, engine::Transform* parent, Vector3 centre,
                             Vector3 size, Quaternion rotation,
                             const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Box, name, parent);
    go->transform()->SetPositionAndRotation(centre, rotation);
    go->transform()->SetLocalScale(size);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    go->AddComponent<engine::BoxCollider>();  // the unit box, scaled with the object
    return go;
}

engine::GameObject* SolidSlab(const std::string& name, engine::Transform* parent, Vector3 from,
                              Vector3 to, float width, float thickness,
                              const std::shared_ptr<engine::Material>& material) {
    const Vector3 along{to.x - from.x, 0, to.z - from.z};
    const float length = along.magnitude();
    // The angle from +z towards +x, so a slab running along +x has a heading of 90.
    const float heading = std::atan2(along.x, along.z) * engine::Mathf::Rad2Deg;
    const float rise = to.y - from.y;
    // Negative so that the `to` end rises. From (0, 0, 0) to (0, 3, 4) the length is 4, the rise
    // 3, the pitch about -36.9 degrees and the slant 5.
    const float pitch = -std::atan2(rise, length) * engine::Mathf::Rad2Deg;
    const Quaternion rot = Quaternion::Euler(pitch, heading, 0);
    const float slant = std::sqrt(length * length + rise * rise);
    // Half the thickness is taken off along the slab's own tilted axis, so the top face, not the
    // middle, passes through `from` and `to`.
    const Vector3 centre = (from + to) * 0.5f + rot * Vector3{0, -thickness * 0.5f, 0};
    return SolidBox(name, parent, centre, {width, thickness, slant}, rot, material);
}

}  // namespace content
