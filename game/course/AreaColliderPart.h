#pragma once
// One box of a check area made of several, turned against the area's own axes: a static
// trigger volume (or solid) on a child of the area's object. It passes every contact of its
// box on to the AreaCollider above it, which counts them as one area. Static, so that the
// physics world finds its contacts from the car's side and never queries it itself. It knows
// nothing of what the area does.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AreaCollider;

class AreaColliderPart final : public engine::Component {
  public:
    AreaColliderPart() { SkipFrameCalls(); }

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

  private:
    engine::Ref<AreaCollider> area_;
};
