/*
 * Brings up the menu scene. Awake fetches the settings store and the configuration loader and
 * hooks up the host's message; Start then fills the panels from the store, or from defaults when
 * loading fails, and settles which subject is shown. MsgAction can change that subject later. The
 * store behind gameInfo is the shared state, and Start and MsgAction use it without a null check,
 * so Awake has to have run before them.
 */
#include "game/frame/GameController.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "game/frame/AppUtil.h"
#include "game/frame/ConfigController.h"
#include "game/frame/GameInfo.h"
#include "game/frame/UICotroller_Main.h"
#include "game/frame/UI_Panel_CarChange.h"
#include "game/frame/UI_Panel_CarSetting.h"
#include "game/frame/UI_Panel_SceneChange.h"

namespace {

constexpr std::string_view kLoadingScene = "Loading";

// The settings file's defaults.
constexpr float kDefaultSlider = 1.0f;
constexpr float kDefaultRightX = 5.4f, kDefaultRightY = 9.4f;
constexpr float kDefaultLeftX = -5.4f, kDefaultLeftY = 9.4f;
constexpr int kDefaultCarModel = 1;
constexpr int kSelfCentringOption = 5;  // the one option toggle that starts off

}  // namespace

void GameController::Awake() {
    gameInfo = GameInfo::Instance();
    configControl = ConfigController::Instance();
    if (ui_Main) ui_Main->gameControl = this;
    if (appUtil) appUtil->MsgAction.Add(this, &GameController::MsgAction);
}

void GameController::OnDestroy() {
    // Undoes the Add in Awake, so that the action does not keep calling a controller that is gone.
    if (appUtil) appUtil->MsgAction.Remove(this, &GameController::MsgAction);
}

void GameController::Start() {
    if (configControl->LoadConfig()) {
        SetStoredSettings();
    } else {
        engine::Log::Info("配置文件异常");
        SetDefaults();
    }
    bool isKeEr = true;
    // On a first visit isKeEr is true and the wait cover stays up until MsgAction takes it down.
    // After a drive the stored subject is kept and the cover goes at once, without waiting for a
    // message.
    if (gameInfo->isBackMain) {
        if (ui_Main && ui_Main->uiPanelWait) ui_Main->uiPanelWait->SetActive(false);
        isKeEr = gameInfo->isKeEr;
    }
    gameInfo->isKeEr = isKeEr;
    if (ui_Main && ui_Main->uI_Panel_SceneChange)
        ui_Main->uI_Panel_SceneChange->SetParentView(isKeEr);

    // The camera and both preview images share this one target, so a single render feeds whichever
    // image is on screen.
    auto target =
        std::make_shared<engine::RenderTexture>(kPreviewWidth, kPreviewHeight, kPreviewDepthBits);
    if (camera_jiesuan) camera_jiesuan->SetTargetTexture(target);
    if (UI_Panel_CarChange* cars = ui_Main ? ui_Main->uI_Panel_CarChange.get() : nullptr) {
        if (cars->rawImg_car_H) cars->rawImg_car_H->SetTexture(target);
        if (cars->rawImg_car_V) cars->rawImg_car_V->SetTexture(target);
    }
    engine::Time::SetTimeScale(1);
}

void GameController::SetStoredSettings() {
    if (!ui_Main) return;
    if (ui_Main->uI_Panel_CarChange)
        ui_Main->uI_Panel_CarChange->Set_Message(gameInfo->isC1, gameInfo->carNumb);
    if (ui_Main->uI_Panel_CarSetting)
        ui_Main->uI_Panel_CarSetting->SetMessage(
            (*gameInfo->btnList)[UI_Panel_CarSetting::kEngineSoundOption], gameInfo->throttle,
            gameInfo->Hand, gameInfo->CarText, gameInfo->TextView, gameInfo->bl_rotation,
            gameInfo->RotationView);
}

void GameController::SetDefaults() {
    if (ui_Main && ui_Main->uI_Panel_CarChange)
        ui_Main->uI_Panel_CarChange->Set_Message(true, kDefaultCarModel);
    if (ui_Main && ui_Main->uI_Panel_CarSetting)
        ui_Main->uI_Panel_CarSetting->SetMessage(true, true, true, true, false, false, false);
    // The fill has to come first: it switches every option on, and entry 5 is then switched off.
    // In the reverse order the fill would turn entry 5 on again.
    gameInfo->btnList->fill(true);
    (*gameInfo->btnList)[kSelfCentringOption] = false;
    gameInfo->throttle = true;
    gameInfo->Hand = true;
    gameInfo->CarText = true;
    gameInfo->wheelSlider = kDefaultSlider;
    gameInfo->gearsSlider = kDefaultSlider;
    gameInfo->right_x = kDefaultRightX;
    gameInfo->right_y = kDefaultRightY;
    gameInfo->left_x = kDefaultLeftX;
    gameInfo->left_y = kDefaultLeftY;
}

void GameController::InToLoading() {
    engine::Runtime::Current().scenes().LoadScene(kLoadingScene);
}

void GameController::Back() {
    if (appUtil) appUtil->OnBackPressed(false);
}

// The subject is stored before the panel check, so the choice is kept even when there is no menu
// UI to show it.
void GameController::MsgAction(bool isKeEr) {
    gameInfo->isKeEr = isKeEr;
    if (!ui_Main) return;
    if (ui_Main->uI_Panel_SceneChange) ui_Main->uI_Panel_SceneChange->SetParentView(isKeEr);
    if (ui_Main->uiPanelWait) ui_Main->uiPanelWait->SetActive(false);
}
