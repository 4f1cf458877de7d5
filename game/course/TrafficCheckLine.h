#pragma once
// The stop line of a road approach, a trigger volume on a child of the approach. The car's body
// (tag "car") reaching it raises "CarExitTrafficLight" with the approach.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TrafficLightGroup;

class TrafficCheckLine final : public engine::Component {
  public:
    TrafficCheckLine() { SkipFrameCalls(); }

    // The approach on the parent object, found when first enabled.
    engine::Ref<TrafficLightGroup> group;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
