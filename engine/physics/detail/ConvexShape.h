#pragma once
// World-space convex shapes of colliders and exact overlap tests between them (GJK), used for
// trigger overlaps and for "does this ray start inside" checks. No backend types.

#include "engine/core/Math.h"

namespace engine::detail {

struct ConvexShape {
    enum class Type : unsigned char { None, Box, Sphere, Capsule, Cylinder };
    Type type = Type::None;
    Vector3 center;
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents;   // box
    float radius = 0;      // sphere, capsule, cylinder
    float halfLength = 0;  // capsule segment or cylinder width, along axes[axis]
    int axis = 1;

    static ConvexShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static ConvexShape Sphere(Vector3 center, float radius);
    static ConvexShape Capsule(Vector3 center, Quaternion rotation, int axis, float radius,
                               float halfLength);
    static ConvexShape Cylinder(Vector3 center, Quaternion rotation, int axis, float radius,
                                float halfLength);

    bool valid() const { return type != Type::None; }
    Vector3 Support(Vector3 direction) const;
    Bounds Aabb() const;
    bool Contains(Vector3 point) const;
    // Whether the whole ball of `radius` round `point` lies inside.
    bool ContainsBall(Vector3 point, float radius) const;
    // First crossing of the surface along the unit direction `dir` from outside, within
    // `maxDistance`: distance and outward normal.
    bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, float& distance,
                 Vector3& normal) const;
};

// True when the two shapes touch or overlap, or come within `margin` of each other.
bool Overlap(const ConvexShape& a, const ConvexShape& b, float margin = 0);

inline bool AabbOverlap(const Bounds& a, const Bounds& b) {
    Vector3 d = a.center - b.center;
    Vector3 e = a.extents + b.extents;
    return std::fabs(d.x) <= e.x && std::fabs(d.y) <= e.y && std::fabs(d.z) <= e.z;
}

}  // namespace engine::detail
