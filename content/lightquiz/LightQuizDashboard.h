#pragma once
// The light-use quiz's dashboard, along the bottom of the screen: the two levers of car
// types 0..2 ("Img_0_1_2" with "Img_Left" and "Img_Right") and the rotary switch of types 3
// and 4 ("Img_3_4"), the badge between the two turn indicators, the hazard button, the
// stalk's arm and the stalk's five buttons. The night view's lamp objects are handed to the
// dashboard by the scene builder.

#include <array>

#include "content/lightquiz/LightQuizLayout.h"
#include "content/lightquiz/LightQuizSprites.h"
#include "engine/ui/RectTransform.h"

class UI_LS_Levers;
class UI_LS_RightUp;
class UI_LS_RotateLeft;

namespace content {

struct LightQuizDashboard {
    engine::RectTransform* root = nullptr;  // "Dashboard"
    UI_LS_Levers* levers = nullptr;
    UI_LS_RightUp* stalk = nullptr;
    UI_LS_RotateLeft* rotary = nullptr;
};

LightQuizDashboard BuildLightQuizDashboard(engine::RectTransform* canvas,
                                           const LightQuizLayout& layout,
                                           const LightQuizSprites& sprites);

// Where the tutorial's ten pointers stand on the dashboard, in step order, for the lever
// layout or the rotary switch; and whether each asks for a swipe up (1), down (-1) or a tap.
std::array<engine::Vector2, 10> PointerPositions(const LightQuizLayout& layout, bool levers);
std::array<int, 10> PointerSwipes(bool levers);

}  // namespace content
