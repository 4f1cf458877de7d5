#pragma once
// A sphere in the object's local space; the radius scales with the largest scale axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(Shape::Sphere) { SkipFrameCalls(); }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

  private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
