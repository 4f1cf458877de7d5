#pragma once
// The trees of the two controls tutorials' overlays.
//
// Subject 2 (`UI_Panel_Tutorial`, filling the HUD's "Panel_Tutorial"): imgList with one hint
// page per tutorial step; ImgHandPos with the pointing hand "Hand" (animation states
// "default", "L_to_R", "R_to_L", "D_to_T") and its button "Btn" (a button and a hold button);
// "Wheel", the one-way tutorial wheel over the driving wheel (hidden until the tutorial
// needs it); "Btn_Back" "返回".
//
// Subject 3 (`UI_Tutorial_Step`): "ImgMask"; "BtnList" holding one step panel "Step<i>" per
// tutorial step, each with its instruction card and pointing hand "Imghand" (step 5:
// "Imghand_left" and "Imghand_right") kept over the control the step teaches.

#include "content/cockpit/OverlaySprites.h"
#include "content/hud/DriveHud.h"
#include "engine/ui/RectTransform.h"

class UI_Panel_Tutorial;
class UI_Tutorial_Step;

namespace content {

// The hint pages of the Subject 2 tutorial and the step panels of the Subject 3 one.
inline constexpr int kKeErTutorialSteps = 12;
inline constexpr int kKeSanTutorialSteps = 11;

UI_Panel_Tutorial* BuildPanelTutorial(engine::RectTransform* panel, const OverlaySprites& sprites,
                                      bool portrait);
UI_Tutorial_Step* BuildTutorialStep(engine::RectTransform* canvas, const OverlaySprites& sprites,
                                    const DriveHud& hud, bool portrait);

}  // namespace content
