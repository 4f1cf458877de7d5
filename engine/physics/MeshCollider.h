#pragma once
// A static triangle mesh (ground, ramps, kerbs) in the object's local space. Triangles are
// front-facing when their corners run clockwise seen from the front; ray casts hit front
// faces only. A mesh is always solid and static: on an object under a Rigidbody, or as a
// trigger, it is left out of the world with an error.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
  public:
    MeshCollider() : Collider(Shape::Mesh) { SkipFrameCalls(); }

    // `triangles` holds three vertex indices per triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

  private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
