/*
 * Gives each menu panel a pointer back to this object, then sets which panel is visible first. The
 * pointers are filled in Awake, ahead of the panels' own start-up, so that they can rely on
 * ui_Main. References left unset are skipped one by one.
 */
#include "game/frame/UICotroller_Main.h"

#include "game/frame/UI_Panel_CarChange.h"
#include "game/frame/UI_Panel_CarSetting.h"
#include "game/frame/UI_Panel_Change.h"
#include "game/frame/UI_Panel_SceneChange.h"

void UICotroller_Main::Awake() {
    if (uiPanelWait) uiPanelWait->SetActive(true);
    if (uI_Panel_SceneChange) uI_Panel_SceneChange->ui_Main = this;
    if (uI_Panel_Change) uI_Panel_Change->ui_Main = this;
    if (uI_Panel_CarChange) uI_Panel_CarChange->ui_Main = this;
    if (uI_Panel_CarSetting) uI_Panel_CarSetting->ui_Main = this;
}

void UICotroller_Main::Start() {
    if (uI_Panel_SceneChange) uI_Panel_SceneChange->gameObject()->SetActive(true);
    if (uI_Panel_Change) uI_Panel_Change->gameObject()->SetActive(false);
    if (uI_Panel_CarChange) uI_Panel_CarChange->gameObject()->SetActive(false);
    if (uI_Panel_CarSetting) uI_Panel_CarSetting->gameObject()->SetActive(false);
}
