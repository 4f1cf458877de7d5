/*
 * Links a scene's panels to one another and sets which of them are visible at the start. Awake
 * picks the scene controller by gameInfo->isKeEr, registers with it, and then gives the panels
 * that are set a reference back to this object. The two start view methods share
 * SetStartViewCommon and add what their own subject needs. Empty panel references are skipped
 * throughout, so a scene may leave panels out.
 */
#include "game/cockpit/UI_Controller.h"

#include "engine/core/Log.h"
#include "game/cockpit/UIPos.h"
#include "game/cockpit/UI_Panel_Chair.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_Glasses.h"
#include "game/cockpit/UI_Panel_KeSanPause.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/cockpit/UI_Panel_Load.h"
#include "game/cockpit/UI_Panel_Setting.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"
#include "game/cockpit/UI_Panel_Tutorial.h"
#include "game/cockpit/UI_TiShi.h"
#include "game/cockpit/UI_Tutorial_Step.h"
#include "game/frame/GameController_KeMuEr.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"

using namespace engine;

namespace {

// Switches the panel's whole game object, not just the component. Passing a panel here converts it
// to Component*, which needs its full class definition, so a newly shown panel type also needs its
// header included above.
void Show(Component* panel, bool on) {
    if (panel) panel->gameObject()->SetActive(on);
}

}  // namespace

void UI_Controller::Awake() {
    gameInfo = GameInfo::Instance();
    if (gameInfo->isKeEr) {
        // Only the controller of the current subject is looked up; the other reference stays
        // empty. A missing controller is logged, and the panels are still linked below.
        gameControl_KeEr = GameController_KeMuEr::GetInstance();
        if (gameControl_KeEr)
            gameControl_KeEr->uI_Control = this;
        else
            Log::Error("UI_Controller: no Subject 2 scene controller");
    } else {
        gameControl_KeSan = GameController_KeMuSan::GetInstance();
        if (gameControl_KeSan)
            gameControl_KeSan->uI_Control = this;
        else
            Log::Error("UI_Controller: no Subject 3 scene controller");
    }
    if (UI_Panel_Control* hud = uiPanelControl.get()) hud->SetUIControl(this);
    if (UIPos* marker = uihandPos.get()) marker->uI_Control = this;
    if (UI_Panel_Load* briefing = uiPanelLoad.get()) briefing->uI_Control = this;
    if (UI_Panel_ExamStop* result = uiPanelExamStop.get()) result->uI_Control = this;
    if (UI_Panel_TeacherStop* end = uiPanelTeacherStop.get()) end->uI_Control = this;
    if (UI_Panel_Setting* settings = uiPanelSetting.get()) settings->uI_Control = this;
    if (UI_Panel_Chair* seat = uiPanelChair.get()) seat->uI_Control = this;
    if (UI_Panel_Glasses* mirrors = uiPanelGlasses.get()) mirrors->uI_Control = this;
    if (UI_Panel_Tutorial* tutorial = uiPanelTutorial.get()) tutorial->uI_Control = this;
    // These overlays belong to Subject 3 alone, so their back references are left untouched in a
    // Subject 2 scene.
    if (!gameInfo->isKeEr) {
        if (UI_Panel_Control_KeSan* hud = uiPanelControl_KeSan.get()) hud->uI_Control = this;
        if (UI_Panel_KeSanTeacher* teaching = uiPanelKeSanTeacher.get())
            teaching->uI_Control = this;
        if (UI_Panel_KeSanPause* pause = uiPanelKeSanPause.get()) pause->uI_Control = this;
        if (UI_Tutorial_Step* steps = uiTutorialStep.get()) steps->uI_Control = this;
    }
}

void UI_Controller::SetStartViewCommon() {
    // This one is a game object rather than a component, so it cannot go through Show.
    if (uiPanelLoading) uiPanelLoading->SetActive(false);
    Show(uiPanelControl.get(), true);
    Show(uiPanelSetting.get(), false);
    Show(uiPanelChair.get(), false);
    Show(uiPanelGlasses.get(), false);
    Show(uiPanelLoad.get(), false);
    Show(uiTiShi.get(), false);
    Show(uiPanelTeacherStop.get(), false);
    Show(uiPanelExamStop.get(), false);
}

void UI_Controller::SetStartView_KeEr() {
    SetStartViewCommon();
    // Without gameInfo, as before Awake has run, this counts as not being a tutorial and the panel
    // is hidden.
    Show(uiPanelTutorial.get(), gameInfo && gameInfo->modes == Mode::Tutorial);
}

void UI_Controller::SetStartView_KeSan() {
    SetStartViewCommon();
    UI_Panel_Control_KeSan* hud = uiPanelControl_KeSan.get();
    // The tutorial adds the step panel and the two look buttons. Other modes hide the step panel
    // but leave the buttons as they were; the driving panel ends up shown either way.
    if (gameInfo && gameInfo->modes == Mode::Tutorial) {
        Show(uiTutorialStep.get(), true);
        Show(hud, true);
        if (hud) {
            Show(hud->btn_LookAt_L.get(), true);
            Show(hud->btn_LookAt_R.get(), true);
        }
    } else {
        Show(uiTutorialStep.get(), false);
    }
    Show(uiPanelKeSanTeacher.get(), false);
    Show(hud, true);
}
