#pragma once
// The in-drive interface of a drive scene, on one canvas scaled from the 1920-wide reference
// by its width: the registry on the canvas itself; the driving HUD (mirrors, minimap, HUD
// buttons, and the background band with the cockpit controls); in Subject 3 the HUD additions
// and the cover shown while the driver gets ready; the hint panel, the briefing, result and
// end panels; the loading cover and the touch marker.
//
// Landscape keeps the layout built here. In portrait the canvas is taller than the 16:9
// picture by a band above and below; the HUD lays the mirrors and the minimap out in the top
// band and moves the controls' band into the bottom one at its start.
//
// Tree (the names the components look up):
//   Canvas                       Canvas, CanvasScaler, UI_Controller
//     Panel_Control              UI_Panel_Control
//       ImageBg                  the controls' band: SteeringWheel, Power_Manual, Power_Auto
//                                (portrait: also btnParent)
//       glasses_left|_right      mask/RawImage, Btn (MyButton)
//       obj_minMap               mask/RawImage
//       btnParent                btn_camera "视角", btn_minMap "地图", btn_line "说明",
//                                btn_setting "设置"
//       btn_rotate               MyBtn
//       timeBg/timeText          the parking items' timer (its holder starts hidden)
//     Panel_Control_KeSan        UI_Panel_Control_KeSan (Subject 3): ExamStep, ExamScore,
//                                TrafficLlight, Remind, Btn_LookAt_L, Btn_LookAt_R
//     TiShi, Panel_Load, Panel_ExamStop, Panel_TeacherStop
//     Panel_Tutorial (Subject 2), Panel_Wait (Subject 3), Panel_Loading, HandPos

#include "content/cockpit/CockpitWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

class UI_Controller;
class UI_Panel_Control;
class UI_Panel_Control_KeSan;

namespace content {

struct DriveHudOptions {
    bool isKeEr = false;
    bool portrait = false;
    bool isC1 = true;  // the pedal set built active; the scene controller decides again
};

struct DriveHud {
    engine::RectTransform* canvas = nullptr;
    UI_Controller* ui = nullptr;
    UI_Panel_Control* control = nullptr;
    UI_Panel_Control_KeSan* keSan = nullptr;  // Subject 3
    CockpitWidgets cockpit;
    engine::GameObject* wait = nullptr;           // Subject 3
    engine::GameObject* tutorialPanel = nullptr;  // Subject 2
};

DriveHud BuildDriveHud(const DriveHudOptions& options);

}  // namespace content
