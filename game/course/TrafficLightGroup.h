#pragma once
// One road approach to a signalled junction: its trigger volume in front of the junction, its
// three lights (left turn, straight ahead, right turn) and the signal head they drive. The car's
// body (tag "car") entering and leaving the volume raises "CarInTrafficLight" (true / false,
// this group).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TrafficLight;
class TrafficLight_Obj;

class TrafficLightGroup final : public engine::Component {
  public:
    TrafficLightGroup() { SkipFrameCalls(); }

    // Created at creation, on this object.
    TrafficLight* left = nullptr;
    TrafficLight* center = nullptr;
    TrafficLight* right = nullptr;
    // The signal head: the first found on this object or among its children.
    engine::Ref<TrafficLight_Obj> light_Obj;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
