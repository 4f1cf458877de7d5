#pragma once
// The Subject 3 traffic-light display: three lamp widgets following the left-turn, straight-on
// and right-turn heads of the road approach the car is in. Binding an approach drops the one
// bound before, so the lamps always follow exactly one approach.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cockpit/UI_Numb.h"

class TrafficLight;
class TrafficLightGroup;

class UI_TrafficLlight : public engine::Component {
  public:
    engine::Ref<UI_Numb> arraw_left, light, arraw_right;

    void AddAction(TrafficLightGroup* group);

  private:
    void Bind(TrafficLight* head, UI_Numb* lamp);
    void Unbind(TrafficLight* head, UI_Numb* lamp);

    engine::Ref<TrafficLightGroup> bound_;
};
