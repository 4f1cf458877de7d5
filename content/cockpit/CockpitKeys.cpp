#include "content/cockpit/CockpitKeys.h"

using engine::KeyCode;
using engine::KeyFinger;
using engine::Vector2;

namespace {

// Points of a vertical slider's rect (value 0 at the bottom, 1 at the top).
constexpr Vector2 kSliderBottom{0.5f, 0.02f};
constexpr Vector2 kSliderMiddle{0.5f, 0.5f};
constexpr Vector2 kSliderTop{0.5f, 0.98f};
// The top of the steering wheel's rim; a finger there circling the centre turns the wheel
// one full turn a second.
constexpr Vector2 kWheelRim{0.5f, 0.93f};
constexpr float kWheelTurn = 360;

// Rows of one key are tried in order: the manual car's control first, then the automatic
// car's (only one pedal set is on screen).
constexpr KeyFinger kTable[] = {
    // Steering: a finger held on the rim, circling the wheel's centre while the key is down.
    {.key = KeyCode::LeftArrow,
     .control = "SteeringWheel/Wheel",
     .at = kWheelRim,
     .turn = kWheelTurn},
    {.key = KeyCode::RightArrow,
     .control = "SteeringWheel/Wheel",
     .at = kWheelRim,
     .turn = -kWheelTurn},
    // Accelerator: the Subject 2 pedal button, else the Subject 3 throttle slider held half
    // open and closed again on release.
    {.key = KeyCode::UpArrow, .control = "btn_go"},
    {.key = KeyCode::UpArrow, .control = "slider_go", .at = kSliderMiddle, .liftAt = kSliderBottom},
    // Full throttle on the Subject 3 slider, for what asks more than half (shifting up).
    {.key = KeyCode::LeftShift, .control = "slider_go", .at = kSliderTop, .liftAt = kSliderBottom},
    // Brake: the manual car's pedal button, else the automatic car's brake slider (1 released,
    // 0 fully pressed) held fully pressed and released on release.
    {.key = KeyCode::DownArrow, .control = "btn_stop"},
    {.key = KeyCode::DownArrow,
     .control = "slider_stop",
     .at = kSliderBottom,
     .liftAt = kSliderTop},
    // Clutch (1 pedal up, 0 fully down): fully down, or at the biting point, while held; up
    // again on release.
    {.key = KeyCode::Z, .control = "slider_clutch", .at = kSliderBottom, .liftAt = kSliderTop},
    {.key = KeyCode::X, .control = "slider_clutch", .at = kSliderMiddle, .liftAt = kSliderTop},
    // Hand brake: a tap flips the lever.
    {.key = KeyCode::Space, .control = "btn_handle"},
    // Gear lever: the gates of the manual car, the positions of the automatic car.
    {.key = KeyCode::Alpha1, .control = "Gears_Hand/btnList/0_1"},
    {.key = KeyCode::Alpha2, .control = "Gears_Hand/btnList/1_2"},
    {.key = KeyCode::Alpha3, .control = "Gears_Hand/btnList/2_3"},
    {.key = KeyCode::Alpha4, .control = "Gears_Hand/btnList/3_4"},
    {.key = KeyCode::Alpha5, .control = "Gears_Hand/btnList/4_5"},
    {.key = KeyCode::R, .control = "Gears_Hand/btnList/5_R"},
    {.key = KeyCode::R, .control = "Gears_Auto/btnList/1_R"},
    {.key = KeyCode::N, .control = "Gears_Hand/btnList/6_N"},
    {.key = KeyCode::N, .control = "Gears_Auto/btnList/2_N"},
    {.key = KeyCode::P, .control = "Gears_Auto/btnList/0_P"},
    {.key = KeyCode::D, .control = "Gears_Auto/btnList/3_D"},
    // Signal stalk, laid out as on screen: left, off, right.
    {.key = KeyCode::Q, .control = "btn_light_left"},
    {.key = KeyCode::W, .control = "btn_light_off"},
    {.key = KeyCode::E, .control = "btn_light_right"},
    // Horn, in the middle of the wheel.
    {.key = KeyCode::H, .control = "btn_horn"},
};

}  // namespace

namespace content {

std::span<const KeyFinger> KeyFingerTable() {
    return kTable;
}

}  // namespace content
