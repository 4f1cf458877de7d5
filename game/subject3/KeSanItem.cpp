/*
 * Finds the panels, cameras, pedals and driver that the Subject 3 items work with, and acts on
 * them only when they are there. A lookup goes from the scene controller to the registry or the
 * car and then down to the widget; the helper that meets the first gap logs it, and the ones after
 * it stay quiet. No state is kept between calls. Tweens are started and left running, while the
 * routines suspend until the action, heading or check bar is done.
 */
#include "game/subject3/KeSanItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/UiTweens.h"
#include "game/cockpit/UI_Check.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Gears_Auto.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_Panel_KeSanPause.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"
#include "game/cockpit/UI_Slider.h"
#include "game/course/SceneCamera.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/ItemPanels.h"
#include "game/vehicle/AnimatorControl_KeSan.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/MouseFollowRotation.h"

using namespace engine;

namespace kesan_item {

namespace {

UI_Controller* Ui(GameController_KeMuSan* gc, std::string_view item) {
    UI_Controller* ui = item_panels::Registry(gc);
    if (!ui) Missing(item, "uI_Control");
    return ui;
}

CarCamera* Cameras(GameController_KeMuSan* gc, std::string_view item) {
    CarController* car = item_panels::Car(gc);
    CarCamera* cam = car ? car->carCamera.get() : nullptr;
    if (!cam) Missing(item, "carCamera");
    return cam;
}

// Logs only when the camera exists, because `Cameras` has already reported the other case; one gap
// then gives one error line, not two.
MouseFollowRotation* Orbit(CarCamera* cam, std::string_view item) {
    MouseFollowRotation* orbit = cam ? cam->followRotation.get() : nullptr;
    if (cam && !orbit) Missing(item, "followRotation");
    return orbit;
}

template <typename T>
void Show(const Ref<T>& part, bool on) {
    if (part) part->gameObject()->SetActive(on);
}

// Silent about a missing panel. The caller must have checked `ui`, which is dereferenced at once.
void HideDriving(UI_Controller* ui) {
    if (UI_Panel_Control_KeSan* keSan = ui->uiPanelControl_KeSan.get()) {
        keSan->gameObject()->SetActive(false);
        Show(keSan->uI_ExamStep, false);
    }
}

bool Manual() {
    return GameInfo::Instance()->isC1;
}

}  // namespace

void Missing(std::string_view item, std::string_view part) {
    Log::Error("{0}: no {1}", item, part);
}

UI_Panel_Control* Hud(GameController_KeMuSan* gc, std::string_view item) {
    UI_Panel_Control* hud = Ui(gc, item) ? item_panels::Hud(gc) : nullptr;
    // The registry is asked again to tell two failures apart: without a registry `Ui` has already
    // logged, so only a registry that has no driving panel is reported here.
    if (item_panels::Registry(gc) && !hud) Missing(item, "uiPanelControl");
    return hud;
}

UI_Panel_Control_KeSan* KeSanHud(GameController_KeMuSan* gc, std::string_view item) {
    UI_Panel_Control_KeSan* hud = Ui(gc, item) ? item_panels::HudKeSan(gc) : nullptr;
    if (item_panels::Registry(gc) && !hud) Missing(item, "uiPanelControl_KeSan");
    return hud;
}

UI_ExamStep* Checklist(GameController_KeMuSan* gc, std::string_view item) {
    UI_Panel_Control_KeSan* hud = KeSanHud(gc, item);
    UI_ExamStep* steps = hud ? item_panels::Checklist(gc) : nullptr;
    if (hud && !steps) Missing(item, "uI_ExamStep");
    return steps;
}

void FollowCamera(GameController_KeMuSan* gc, float x, float y, OrbitTouch touch,
                  std::string_view item) {
    CarCamera* cam = Cameras(gc, item);
    // The angles are in place before the orbit view is chosen. Without an orbit script the view is
    // still switched, at whatever angles it has.
    if (MouseFollowRotation* orbit = Orbit(cam, item)) {
        if (touch != OrbitTouch::Keep) orbit->isOpen = touch == OrbitTouch::On;
        orbit->SetRotate(x, y);
    }
    if (cam) cam->SetCameraType(CarCameraType::Fllow);
}

void SecondCamera(GameController_KeMuSan* gc, bool resetOrbit, std::string_view item) {
    CarCamera* cam = Cameras(gc, item);
    if (MouseFollowRotation* orbit = Orbit(cam, item)) {
        orbit->isOpen = false;
        if (resetOrbit) orbit->SetRotate(0, 0);
    }
    if (cam) cam->SetCameraType(CarCameraType::Second);
}

void FollowView(GameController_KeMuSan* gc, std::string_view item) {
    CarCamera* cam = Cameras(gc, item);
    if (MouseFollowRotation* orbit = Orbit(cam, item)) orbit->isOpen = false;
    if (cam) cam->SetCameraType(CarCameraType::Fllow);
}

void ShowResult(GameController_KeMuSan* gc, bool hideDriving, std::string_view item) {
    if (!gc) return Missing(item, "scene controller");
    if (gc->sceneCamera)
        gc->sceneCamera->TopCamera_KeSan();
    else
        Missing(item, "sceneCamera");
    // Play is frozen before the panels are looked up, so a missing registry or result panel still
    // leaves the game paused.
    gc->Pause();
    UI_Controller* ui = Ui(gc, item);
    if (!ui) return;
    Show(ui->uiPanelKeSanExam, false);
    Show(ui->uiPanelKeSanPause, false);
    if (ui->uiPanelExamStop)
        Show(ui->uiPanelExamStop, true);
    else
        Missing(item, "uiPanelExamStop");
    if (hideDriving) HideDriving(ui);
}

void EndTeaching(GameController_KeMuSan* gc, bool hideDriving, std::string_view item) {
    Log::Info("Part_End");
    if (!gc) return Missing(item, "scene controller");
    gc->Pause();
    UI_Controller* ui = Ui(gc, item);
    if (!ui) return;
    Show(ui->uiPanelKeSanTeacher, false);
    Show(ui->uiPanelKeSanPause, false);
    if (ui->uiPanelTeacherStop)
        Show(ui->uiPanelTeacherStop, true);
    else
        Missing(item, "uiPanelTeacherStop");
    if (hideDriving) HideDriving(ui);
}

void TweenSlider(UI_Slider* s, float value, float seconds, std::string_view item,
                 std::string_view name) {
    // The widget and the engine slider inside it are tested together, and either gap is logged
    // under the same `name`. The tween runs on after the return, so a caller that needs the end
    // value must wait `seconds` itself.
    Slider* engineSlider = s ? s->slider.get() : nullptr;
    if (!engineSlider) return Missing(item, name);
    DOValue(engineSlider, value, seconds);
}

void SetWheelBlocker(GameController_KeMuSan* gc, bool on, std::string_view item) {
    UI_Panel_Control* hud = Hud(gc, item);
    UI_SteeringWheel* wheel = hud ? hud->uI_SteeringWheel.get() : nullptr;
    if (wheel && wheel->obj_collision)
        wheel->obj_collision->SetActive(on);
    else if (hud)
        Missing(item, "uI_SteeringWheel.obj_collision");
}

void SetPedalBlocker(GameController_KeMuSan* gc, bool on, std::string_view item) {
    UI_Panel_Control* hud = Hud(gc, item);
    if (!hud) return;
    GameObject* blocker = nullptr;
    // Only the pedal set of the car's gearbox is looked at. A missing set and a set without a
    // blocker both leave `blocker` null and share the error line below.
    if (Manual()) {
        if (UI_Power_Manual* set = hud->uI_Power_Manual.get()) blocker = set->obj_collision.get();
    } else if (UI_Power_Auto* set = hud->uI_Power_Auto.get()) {
        blocker = set->obj_collision.get();
    }
    if (blocker)
        blocker->SetActive(on);
    else
        Missing(item, Manual() ? "uI_Power_Manual.obj_collision" : "uI_Power_Auto.obj_collision");
}

void PutInGear(GameController_KeMuSan* gc, std::string_view item) {
    if (!Hud(gc, item)) return;
    UI_Power_Manual* manual = item_panels::ManualSet(gc);
    UI_Power_Auto* automatic = item_panels::AutoSet(gc);
    // The gearbox is picked first and then its lever, so with a manual car a missing automatic set
    // is no error, and the reverse. Testing before the shift gets the gap logged with the item's
    // name.
    if (Manual() ? !(manual && manual->garsHand) : !(automatic && automatic->garsAuto))
        return Missing(item, Manual() ? "uI_Power_Manual.garsHand" : "uI_Power_Auto.garsAuto");
    item_panels::ShiftToFirstOrDrive(gc);
}

void TweenDriveOff(GameController_KeMuSan* gc, float value, float seconds, std::string_view item) {
    // `Hud` is called for its error line alone; after it, `TweenSlider` has just the slider to
    // report, under the field name that fits the gearbox.
    if (!Hud(gc, item)) return;
    TweenSlider(item_panels::DriveOffPedal(gc), value, seconds, item,
                Manual() ? "uI_Power_Manual.clutch" : "uI_Power_Auto.stop");
}

void TweenThrottle(GameController_KeMuSan* gc, float value, float seconds, std::string_view item) {
    if (!Hud(gc, item)) return;
    TweenSlider(item_panels::ThrottlePedal(gc), value, seconds, item,
                Manual() ? "uI_Power_Manual.keSan_go" : "uI_Power_Auto.keSan_go");
}

float PlayClip(AudioSource* source, const AudioClipPtr& clip, std::string_view clipName,
               std::string_view item) {
    // Returning 0 on either gap lets a caller that waits for the clip's length go straight on.
    if (!source) {
        Missing(item, "audio source");
        return 0;
    }
    if (!clip) {
        Missing(item, clipName);
        return 0;
    }
    source->SetClip(clip);
    source->Play();
    return clip->length();
}

Routine WaitAvatar(GameController_KeMuSan* gc, AnimType type, std::string_view item) {
    AnimatorControl_KeSan* driver = gc ? gc->animControl.get() : nullptr;
    if (!driver) {
        Missing(item, "animControl");
        co_return;
    }
    co_await driver->PlayAnimIE(type);
}

// The car comes as a `Ref` and is tested again after each physics step, so the wait ends quietly
// if the reference turns empty. `item` is a view kept across suspensions: the text it points to
// must outlive the routine.
Routine WaitHeading(Ref<CarController> car, float threshold, bool whileAbove,
                    std::string_view item) {
    if (!car) {
        Missing(item, "carControl");
        co_return;
    }
    float waited = 0;
    bool reported = false;
    while (car) {
        const float heading = car->transform()->eulerAngles().y;
        // Reaching the threshold exactly ends the wait in both directions, and headings are
        // compared as plain numbers without wrapping at 360. With `whileAbove` and 90, a heading
        // of 120 waits and 90 ends; without it, 350 is already past 90 and ends at once.
        if (whileAbove ? heading <= threshold : heading >= threshold) break;
        if (!reported && waited >= kHeadingReport) {
            reported = true;
            Log::Warning("{0}: the heading {1} has not passed {2} after {3} s", item, heading,
                         threshold, kHeadingReport);
        }
        co_await WaitForFixedUpdate();
        waited += Time::fixedDeltaTime();
    }
}

Routine RunCheck(UI_Check* bar, std::string title, std::string prompt, std::string over, float time,
                 std::string_view item) {
    if (!bar) {
        Missing(item, "ui_Check");
        co_return;
    }
    // `bar` is a raw pointer that may no longer be valid after the await, so a `Ref` taken
    // beforehand decides whether there is still something to hide. The texts come by value so that
    // they live as long as the routine.
    Ref<UI_Check> held = bar;
    bar->gameObject()->SetActive(true);
    co_await bar->PlayIE(title, prompt, over, time);
    if (held) held->gameObject()->SetActive(false);
}

void StartAvatar(GameController_KeMuSan* gc, AnimType type, std::string_view item) {
    if (AnimatorControl_KeSan* driver = gc ? gc->animControl.get() : nullptr)
        driver->PlayAnim(type);
    else
        Missing(item, "animControl");
}

}  // namespace kesan_item
