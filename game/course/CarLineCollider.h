#pragma once
// A painted-line strip of the road. It reports the car's body (tag "car") on the bus:
// "CarAtRoadLine_First" (true) on entering, "CarAtRoadLine" (true) on every physics step it
// stays, and on leaving "CarAtRoadLine" (false) followed by "CarAtRoadLine_First" (false).

#include "engine/core/Component.h"
#include "game/course/RoadLineType.h"

class CarLineCollider final : public engine::Component {
  public:
    CarLineCollider() { SkipFrameCalls(); }

    RoadLineType lineType = RoadLineType::DoubleYellow;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
