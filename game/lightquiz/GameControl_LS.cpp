/*
 * Sends each reported light action to the running hint or to the guided tutorial, depending on the
 * mode; in an exam or in practice the report changes nothing, as only the stored state counts
 * there. The reset methods clear overlapping parts of that state and neither report nor touch
 * pictures.
 */
#include "game/lightquiz/GameControl_LS.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/lightquiz/UI_Control_LS.h"
#include "game/lightquiz/UI_LS_Tutorial.h"

void GameControl_LS::Awake() {
    gameInfo = GameInfo::Instance();
}

void GameControl_LS::Start() {
    engine::Time::SetTimeScale(1);
}

void GameControl_LS::BtnLightType(LightBtnType btnType) {
    switch (lsType) {
        case LS_Type::TiShi:
            if (uiControl && uiControl->uI_TutorialsLight)
                uiControl->uI_TutorialsLight->currentType = btnType;
            break;
        case LS_Type::Tutorial:
            TutorialStep(btnType);
            break;
        case LS_Type::Exam:
        case LS_Type::Practise:
            break;  // the judge reads the state when the countdown ends
    }
}

void GameControl_LS::TutorialStep(LightBtnType btnType) {
    if (!gameInfo) return;
    const int step = gameInfo->lightTutorialsStep;
    // Steps count from 1, so step 3 is compared with entry 2, Fog; step 0 or 11 would read outside
    // the table.
    if (step < 1 || step > kTutorialSteps) return;
    if (btnType != kTutorialActions[step - 1]) return;
    if (uiControl && uiControl->uI_TutorialsLight) uiControl->uI_TutorialsLight->Step(step);
}

void GameControl_LS::ReSetUpClose() {
    light_0_l_r = 0;
    // ReSetAllLight leaves this count alone, so flashes add up until this method runs.
    farNumb = 0;
    isFar = false;
}

void GameControl_LS::ReSetDownClose() {
    light_0_w_n_index = 0;
    isFog = false;
}

void GameControl_LS::ReSetAllLight() {
    light_0_w_n_index = 0;
    isDoudle = false;
    light_0_l_r = 0;
    isFar = false;
    isFog = false;
}

void GameControl_LS::BackScene() {
    engine::Time::SetTimeScale(1);
    if (gameInfo) {
        gameInfo->isKeEr = false;
        gameInfo->isBackMain = true;
        gameInfo->sceneID = 0;
    }
    engine::Runtime::Current().scenes().LoadScene("Loading");
}
