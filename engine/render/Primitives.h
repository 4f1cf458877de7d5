#pragma once
// Built-in shapes, centred on their object: a 1 m box; a 10 m × 10 m plane facing up; a
// cylinder 2 m high and 1 m across; a sphere 1 m across; a 1 m quad facing -Z (seen by a
// camera that looks along +Z).

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Mesh;
class Transform;

enum class PrimitiveType { Box, Plane, Cylinder, Sphere, Quad };
inline constexpr int kPrimitiveTypeCount = 5;

std::shared_ptr<Mesh> BuildPrimitiveMesh(PrimitiveType type);

// An object with a MeshFilter holding the runtime's shared mesh of that shape and a
// MeshRenderer with the default material.
GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent = nullptr);

}  // namespace engine
