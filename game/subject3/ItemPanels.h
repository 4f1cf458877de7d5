#pragma once
// What the Subject 3 road-item judges and demonstrations reach in the scene, gathered once:
// the scene controller's panels and widgets by their plain references, each empty when the
// scene lacks it, and showing or hiding any of them without a check at every call. It knows
// nothing of items.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CarController;
class GameController_KeMuSan;
class UI_Controller;
class UI_ExamStep;
class UI_Panel_Control;
class UI_Panel_Control_KeSan;
class UI_Power_Auto;
class UI_Power_Manual;
class UI_Slider;
class UI_SteeringWheel;

namespace item_panels {

// The single-item start shifts, waits this long, then drives off over the second time, s.
inline constexpr float kGearToDriveOff = 0.2f;
inline constexpr float kDriveOffTime = 1.0f;

UI_Controller* Registry(GameController_KeMuSan* gc);
UI_Panel_Control* Hud(GameController_KeMuSan* gc);
UI_Panel_Control_KeSan* HudKeSan(GameController_KeMuSan* gc);
UI_ExamStep* Checklist(GameController_KeMuSan* gc);
UI_SteeringWheel* Wheel(GameController_KeMuSan* gc);
UI_Power_Manual* ManualSet(GameController_KeMuSan* gc);
UI_Power_Auto* AutoSet(GameController_KeMuSan* gc);
CarController* Car(GameController_KeMuSan* gc);

// Through the lever of the car type in the store: first gear (manual) or D (automatic).
void ShiftToFirstOrDrive(GameController_KeMuSan* gc);
// The slider a drive-off lets up: the clutch (manual) or the automatic brake; and the
// throttle slider of the same set.
UI_Slider* DriveOffPedal(GameController_KeMuSan* gc);
UI_Slider* ThrottlePedal(GameController_KeMuSan* gc);
// Tweens `pedal` to `value` over the drive-off time, reported like a touch; not awaited.
void TweenPedal(UI_Slider* pedal, float value);

// The text slot of the running item: the full route's item, else the menu's.
int ResultSlot();

inline void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
inline void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    Show(g.get(), on);
}
template <typename T>
void Show(T* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
template <typename T>
void Show(const engine::Ref<T>& c, bool on) {
    Show(c.get(), on);
}

}  // namespace item_panels
