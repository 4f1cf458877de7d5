#pragma once
// The car's hand anchors for the animated driver: where a hand goes for each control of the
// car and where each hand grips the steering wheel. Only a list of transforms set in the car
// template; the driver's routines read them. It knows nothing of the driver.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class CarAnimPoint : public engine::Component {
  public:
    engine::Ref<engine::Transform> pos_checkID;  // where the right hand shows the identity card
    engine::Ref<engine::Transform> pos_gears;    // the gear lever
    engine::Ref<engine::Transform> pos_handle;   // the hand-brake lever
    engine::Ref<engine::Transform> pos_horn;     // the horn
    engine::Ref<engine::Transform> pos_light;    // the light and signal stalk
    engine::Ref<engine::Transform> pos_fxp_R;    // the right hand's grip on the steering wheel
    engine::Ref<engine::Transform> pos_fxp_L;    // the left hand's grip on the steering wheel
    engine::Ref<engine::Transform> pos_chair;    // the seat-adjustment lever
    engine::Ref<engine::Transform> pos_glass;    // the mirror
};
