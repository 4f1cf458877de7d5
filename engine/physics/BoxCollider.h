#pragma once
// An oriented box in the object's local space, scaled with the object.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(Shape::Box) { SkipFrameCalls(); }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

  private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
