#pragma once
// A capsule along one local axis; `height` is the whole length, caps included.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(Shape::Capsule) { SkipFrameCalls(); }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    // 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void SetDirection(int axis);

  private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
