#pragma once
// Solid course pieces the car stands on or that stand beside it: the ground, raised road slabs
// and ramps, posts and blocks. Each is a drawn box with a static box collider of its own size.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace content {

// A material of one colour for course solids.
std::shared_ptr<engine::Material> SolidPaint(const std::string& name, engine::Color color);

// A box of `size` (across, high, along its own axes) centred on `centre`, turned by `rotation`.
engine::GameObject* SolidBox(const std::string& name, engine::Transform* parent,
                             engine::Vector3 centre, engine::Vector3 size,
                             engine::Quaternion rotation,
                             const std::shared_ptr<engine::Material>& material);

// A slab whose top runs from `from` to `to` (the middle of its two ends, on the surface),
// `width` across and `thickness` deep below the top: a flat road piece or a ramp.
engine::GameObject* SolidSlab(const std::string& name, engine::Transform* parent,
                              engine::Vector3 from, engine::Vector3 to, float width,
                              float thickness, const std::shared_ptr<engine::Material>& material);

}  // namespace content
