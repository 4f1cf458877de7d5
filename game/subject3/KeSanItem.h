#pragma once
// What the Subject 3 step quizzes, the gear-shifting item, the tutorial and their
// demonstrations share: the result slot of the running item, the two car views the items
// choose, the closing sequences of an exam and of a demonstration, the voice clip of an item
// object, the driver's actions awaited or started, and the one error line that names the item
// and the part it misses.
//
// A part an item needs and does not find (a panel, a widget, the driver, a clip) is logged once
// per call with the item's name and the part's, and the step that needed it is skipped; nothing
// here dereferences a missing part. It knows no item's rules.

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "game/vehicle/AnimType.h"

class CarController;
class GameController_KeMuSan;
class UI_Check;
class UI_Slider;
class UI_ExamStep;
class UI_Panel_Control;
class UI_Panel_Control_KeSan;

namespace kesan_item {

// One error line: "<item>: no <part>".
void Missing(std::string_view item, std::string_view part);

// The driving panel, its Subject 3 additions and the checklist, as the road items find them
// (game/subject3/ItemPanels.h), or empty (logged).
UI_Panel_Control* Hud(GameController_KeMuSan* gc, std::string_view item);
UI_Panel_Control_KeSan* KeSanHud(GameController_KeMuSan* gc, std::string_view item);
UI_ExamStep* Checklist(GameController_KeMuSan* gc, std::string_view item);

// The orbit view turned to (x, y); `touch` lets the learner orbit it by touch, or not, or
// leaves that setting as it is.
enum class OrbitTouch { Off, On, Keep };
void FollowCamera(GameController_KeMuSan* gc, float x, float y, OrbitTouch touch,
                  std::string_view item);
// The second (in-car) view, orbiting off; `resetOrbit` also turns the orbit back to (0, 0).
void SecondCamera(GameController_KeMuSan* gc, bool resetOrbit, std::string_view item);
// The orbit view, orbiting off, at its last angles.
void FollowView(GameController_KeMuSan* gc, std::string_view item);

// The exam's end once the result panel is filled: the top-down picture, play frozen, the exam
// and pause overlays hidden and the result shown; `hideDriving` also hides the Subject 3
// driving panel and its checklist.
void ShowResult(GameController_KeMuSan* gc, bool hideDriving, std::string_view item);
// The demonstration's end: "Part_End", play frozen, the teaching and pause overlays hidden, the
// end-of-teaching panel shown; `hideDriving` as above.
void EndTeaching(GameController_KeMuSan* gc, bool hideDriving, std::string_view item);

// The cockpit as a learner works it, for the car of the store's type (manual when `isC1`):
// the touch blockers over the wheel and over the pedal set shown; the lever into first gear
// (manual) or D (automatic); the clutch (manual) or the brake slider (automatic) and the
// throttle slider tweened to a value over `seconds`, not waited for. Each reaches the car
// through the controls' own bus events.
void SetWheelBlocker(GameController_KeMuSan* gc, bool on, std::string_view item);
// Any pedal-set slider tweened the same way; a missing one is logged as `name`.
void TweenSlider(UI_Slider* slider, float value, float seconds, std::string_view item,
                 std::string_view name);
void SetPedalBlocker(GameController_KeMuSan* gc, bool on, std::string_view item);
void PutInGear(GameController_KeMuSan* gc, std::string_view item);
void TweenDriveOff(GameController_KeMuSan* gc, float value, float seconds, std::string_view item);
void TweenThrottle(GameController_KeMuSan* gc, float value, float seconds, std::string_view item);

// A scripted turn's wait for the car's heading (degrees, 0..360): one physics step at a time
// while the heading is above `threshold` (`whileAbove`) or below it. It has no time-out, as the
// turn has none; a wait still running after `kHeadingReport` seconds is logged once.
inline constexpr float kHeadingReport = 30.0f;
engine::Routine WaitHeading(engine::Ref<CarController> car, float threshold, bool whileAbove,
                            std::string_view item);

// Puts `clip` on `source` and plays it; the clip's length in seconds, 0 when either is missing
// (logged as `clipName`).
float PlayClip(engine::AudioSource* source, const engine::AudioClipPtr& clip,
               std::string_view clipName, std::string_view item);

// Waits until the driver's action has ended or was stopped; without a driver it is skipped.
engine::Routine WaitAvatar(GameController_KeMuSan* gc, AnimType type, std::string_view item);
// Shows the check bar, runs it over `time` seconds and hides it again; skipped without a bar.
engine::Routine RunCheck(UI_Check* bar, std::string title, std::string prompt, std::string over,
                         float time, std::string_view item);
// Starts the driver's action and goes on at once.
void StartAvatar(GameController_KeMuSan* gc, AnimType type, std::string_view item);

}  // namespace kesan_item
