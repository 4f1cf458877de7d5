#pragma once
// The signal plan of one junction. When first enabled it starts the lights of its approaches on
// a common start time with one of two fixed plans, offset so that conflicting movements are
// never green together:
//   crossing (four-way), 17/3/60 s: up and down straight and right 0-17 s of the cycle, the
//     left and right approaches' left turns 20-37, their straight and right 40-57, up and
//     down left turns 60-77;
//   three-way, 17/3/40 s: up and down straight and right 0-17, their left turns 20-37, the
//     left approach's three lights 40-57. The right approach is not signalled: its lights
//     never start and read as no light.
// A missing approach is skipped.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TrafficLight;
class TrafficLightGroup;

class TrafficLightCrossingGroup final : public engine::Component {
  public:
    TrafficLightCrossingGroup() { SkipFrameCalls(); }

    static constexpr int kGreenT = 17;
    static constexpr int kYellowT = 3;
    static constexpr int kCrossingRedT = 60;
    static constexpr int kThreeWayRedT = 40;

    bool isCrossing = true;
    engine::Ref<TrafficLightGroup> up;
    engine::Ref<TrafficLightGroup> down;
    engine::Ref<TrafficLightGroup> left;
    engine::Ref<TrafficLightGroup> right;

    void Start() override;

  private:
    void StartPlan(float startT);
};
