#pragma once
// The cockpit controls of the driving screen, built under a parent rect in canvas units of the
// 1920 x 1080 reference: the steering wheel (bottom left) and the two pedal sets with their
// gear levers (bottom right, one place for both; the screen shows one of them).
//
// Controls a finger works, by object name (the two sets share the names of controls that do
// the same job, so a lookup among active objects finds the set on screen):
//   SteeringWheel/Wheel                 the wheel (drag round its centre)
//   Wheel/btn_horn                      horn
//   btn_light_left, _off, _right        signal stalk
//   btn_go                              Subject 2 accelerator (hold)
//   slider_go                           Subject 3 throttle
//   btn_stop                            manual brake (hold)
//   slider_stop                         automatic brake
//   slider_clutch                       clutch
//   btn_handle                          hand brake (tap)
//   Gears_Hand/btnList/0_1 .. 4_5, 5_R, 6_N   H-pattern gates
//   Gears_Auto/btnList/0_P, 1_R, 2_N, 3_D     P R N D positions

#include "content/cockpit/CockpitSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/cockpit/UI_Gears_Auto.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Power_Auto.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_SteeringWheel.h"

namespace content {

struct CockpitWidgets {
    UI_SteeringWheel* wheel = nullptr;
    UI_Power_Manual* manual = nullptr;
    UI_Power_Auto* automatic = nullptr;
};

UI_SteeringWheel* BuildSteeringWheel(engine::RectTransform* parent, const CockpitSprites& sprites);
UI_Gears_Hand* BuildGearsHand(engine::RectTransform* parent, const CockpitSprites& sprites);
UI_Gears_Auto* BuildGearsAuto(engine::RectTransform* parent, const CockpitSprites& sprites);
UI_Power_Manual* BuildPowerManual(engine::RectTransform* parent, const CockpitSprites& sprites);
UI_Power_Auto* BuildPowerAuto(engine::RectTransform* parent, const CockpitSprites& sprites);

// The wheel and both pedal sets; only the set of the car type (`isC1`: manual) is active.
CockpitWidgets BuildCockpitWidgets(engine::RectTransform* parent, bool isC1);

}  // namespace content
