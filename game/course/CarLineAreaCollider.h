#pragma once
// A lane area of the road (one trigger volume per lane, sidewalk or crossing). It reports the
// car's body (tag "car") on the bus: "CarInLoadArea" on entering, "CarAtLoadArea" on every
// physics step it stays. The area travels as its own transform, whose right axis runs along
// the lane.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "game/course/CarLineType.h"

class CarLineAreaCollider final : public engine::Component {
  public:
    CarLineAreaCollider() { SkipFrameCalls(); }

    CarLineType type = CarLineType::Left;
    // Invoked before "CarInLoadArea" when the body enters, and when it leaves.
    engine::Signal<CarLineType> actionEnter_Car;
    engine::Signal<> actionExit_Car;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
