/*
 * Builds the learner's car when a drive scene starts and hands one set of settings to the car, the
 * driving HUD and the panels. StartUpCar() picks the stored or the default settings. Both paths
 * then create the car, let the subclass adjust it through SetUpCar(), raise the car message and
 * fill the HUD and panels, in that order. The later steps depend on carControl, which CreateCar()
 * sets, and on gameInfo, the store they share. The remaining handlers change the time scale, write
 * settings back or leave the scene.
 */
#include "game/frame/DriveSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "game/cockpit/UIPos.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Chair.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Setting.h"
#include "game/frame/ConfigController.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/frame/ScreenOrientationDetector.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarText.h"

using namespace engine;

void DriveSceneController::Pause() {
    Time::SetTimeScale(0);
}

void DriveSceneController::RePlay() {
    Time::SetTimeScale(1);
}

// Changes the store only; the seat steps reach the settings file with the next SaveEvent().
void DriveSceneController::SetChairEvent(int x, int y) {
    gameInfo->chair_x = x;
    gameInfo->chair_y = y;
}

void DriveSceneController::SaveEvent() {
    if (!configControl) return;
    if (!manualForced_) {
        configControl->Save();
        return;
    }
    // Save() writes what the store holds, so the learner's own value stands there just for the
    // call. The forced value goes back afterwards because the car on the road is still the manual
    // one.
    const bool forced = gameInfo->isC1;
    gameInfo->isC1 = learnerIsC1_;
    configControl->Save();
    gameInfo->isC1 = forced;
}

bool DriveSceneController::ForcesManualCar() const {
    return gameInfo->modes == Mode::Tutorial;
}

// A failed load may already have put some values into the store, so DefaultsStartUp() overwrites
// settings there as well as in the panels.
void DriveSceneController::StartUpCar() {
    if (configControl && configControl->LoadConfig()) {
        StoredStartUp();
    } else {
        Log::Info("配置文件异常");
        DefaultsStartUp();
    }
}

void DriveSceneController::StoredStartUp() {
    CreateCar(gameInfo->carNumb);
    SetUpCar(true);
    // This must come before the message is built: FromStore() and the HUD then both see the manual
    // car. A learner who already chose manual needs no override, so manualForced_ stays false and
    // saving takes the plain path.
    if (ForcesManualCar() && !gameInfo->isC1) {
        manualForced_ = true;
        learnerIsC1_ = gameInfo->isC1;
        gameInfo->isC1 = true;
    }
    const CarMessage msg = CarMessage::FromStore(*gameInfo);
    SendCarMessage(msg);
    SetUpHud(msg.isC1, gameInfo->Hand);
    SetUpPanels(gameInfo->chair_x, gameInfo->chair_y, gameInfo->btnList, gameInfo->wheelSlider,
                gameInfo->gearsSlider);
}

void DriveSceneController::DefaultsStartUp() {
    CreateCar(kDefaultCarNumb);
    gameInfo->carNumb = kDefaultCarNumb;
    SetUpCar(false);
    // The defaults are a manual car; the store says so too, so that the panels and a later
    // save agree with the car on the road.
    gameInfo->isC1 = true;
    CarMessage msg;
    msg.isC1 = true;
    msg.right_x = kDefaultMirrorX;
    msg.right_y = kDefaultMirrorY;
    msg.left_x = -kDefaultMirrorX;
    msg.left_y = kDefaultMirrorY;
    SendCarMessage(msg);
    SetUpHud(true, true);
    // The panels get an array of their own, separate from the store's btnList. With
    // kDefaultOffToggle at 5, entries 0 to 4 are true and entry 5 is false.
    auto defaults = std::make_shared<std::array<bool, 6>>();
    for (size_t i = 0; i < defaults->size(); ++i)
        (*defaults)[i] = static_cast<int>(i) != kDefaultOffToggle;
    SetUpPanels(0, 0, defaults, 1, 1);

    // Writes through the pointer into the existing array, so btnList must not be null here and
    // whoever shares that array sees the new values.
    auto& toggles = *gameInfo->btnList;
    for (size_t i = 0; i < toggles.size(); ++i)
        toggles[i] = static_cast<int>(i) != kDefaultOffToggle;
    gameInfo->wheelSlider = 1;
    gameInfo->gearsSlider = 1;
    gameInfo->throttle = true;
    gameInfo->Hand = true;
    gameInfo->CarText = true;
    gameInfo->right_x = kDefaultMirrorX;
    gameInfo->right_y = kDefaultMirrorY;
    gameInfo->left_x = -kDefaultMirrorX;
    gameInfo->left_y = kDefaultMirrorY;
}

// With three templates, 0 to 2 are accepted, while -1 or 3 becomes model 1. The store's carNumb is
// left as it is.
void DriveSceneController::CreateCar(int numb) {
    if (numb < 0 || static_cast<size_t>(numb) >= carPrefList.size()) {
        Log::Warning("carNumb {0} names no car; model {1} drives", numb, kDefaultCarNumb);
        numb = kDefaultCarNumb;
    }
    // The second range check covers a list too short to hold even the fallback model. The empty
    // template then ends in the error below, with carControl not set by this call.
    const Template& t = static_cast<size_t>(numb) < carPrefList.size()
                            ? carPrefList[static_cast<size_t>(numb)]
                            : Template();
    if (!t) {
        Log::Error("{0}: no car template {1}", gameObject()->name(), numb);
        return;
    }
    GameObject* car = Instantiate(t);
    carControl = car->GetComponent<CarController>();
    if (!carControl) {
        Log::Error("{0}: car template {1} has no CarController", gameObject()->name(), numb);
        return;
    }
    if (CarText* label = carControl->carText.get()) label->SetCarTextView();
}

void DriveSceneController::ApplyModeFriction() {
    if (gameInfo->modes == Mode::Teacher || !carControl) return;
    for (WheelCollider* w : {carControl->wheelCol_F_L.get(), carControl->wheelCol_F_R.get(),
                             carControl->wheelCol_B_L.get(), carControl->wheelCol_B_R.get()}) {
        if (!w) continue;
        // The curve is changed in a local variable and takes effect only through the setter; its
        // other fields keep the wheel's own values.
        WheelFrictionCurve f = w->forwardFriction();
        f.extremumSlip = kDrivingExtremumSlip;
        f.stiffness = kDrivingStiffness;
        w->SetForwardFriction(f);
        WheelFrictionCurve s = w->sidewaysFriction();
        s.extremumSlip = kDrivingExtremumSlip;
        s.stiffness = kDrivingStiffness;
        w->SetSidewaysFriction(s);
    }
}

void DriveSceneController::SendCarMessage(const CarMessage& msg) {
    EventTriggerExt::TriggerEvent(this, EventKeys::SetCarMsg, msg);
}

void DriveSceneController::SetUpHud(bool isC1, bool showMarker) {
    if (!uI_Control) {
        Log::Error("{0}: no in-drive interface registered", gameObject()->name());
        return;
    }
    if (UI_Panel_Control* hud = uI_Control->uiPanelControl.get()) {
        // Without a car or its camera rig the mirror pictures are skipped, but the pedal set is
        // still chosen.
        CarCamera* rig = carControl ? carControl->carCamera.get() : nullptr;
        if (rig) hud->SetRenderTex(rig->camera_left.get(), rig->camera_right.get());
        hud->SetC1_C2(isC1);
    }
    if (UIPos* marker = uI_Control->uihandPos.get()) marker->isView = showMarker;
}

void DriveSceneController::SetUpPanels(int chairX, int chairY,
                                       std::shared_ptr<std::array<bool, 6>> toggles,
                                       float wheelSize, float pedalSize) {
    // Silent because both start-ups call SetUpHud() first, which has already logged the missing
    // interface.
    if (!uI_Control) return;
    if (UI_Panel_Chair* seat = uI_Control->uiPanelChair.get()) seat->Set_Message(chairX, chairY);
    if (UI_Panel_Setting* settings = uI_Control->uiPanelSetting.get()) {
        settings->SetBtn_default(std::move(toggles));
        settings->SetSteering(wheelSize);
        settings->SetGears(pedalSize);
    }
}

void DriveSceneController::LoadDriveScene(int portraitIndex) {
    // Undoes a Pause(), since the restart can be chosen while time stands still.
    Time::SetTimeScale(1);
    const bool portrait = ScreenOrientationDetector::Instance()->isPortrait;
    // With a portrait index of 3, portrait loads scene 3 and landscape scene 4. The orientation is
    // read at the restart, so turning the device since the last load changes the scene chosen.
    gameInfo->sceneID = portraitIndex + (portrait ? 0 : 1);
    Runtime::Current().scenes().LoadScene(gameInfo->sceneID);
}

void DriveSceneController::BackToMenu(bool isKeEr) {
    Time::SetTimeScale(1);
    // The store is filled before the load is requested. sceneID becomes 0 although the scene
    // requested here is "Loading", by name.
    gameInfo->isKeEr = isKeEr;
    gameInfo->isBackMain = true;
    gameInfo->sceneID = 0;
    Runtime::Current().scenes().LoadScene("Loading");
}
