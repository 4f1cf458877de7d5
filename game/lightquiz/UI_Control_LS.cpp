/*
 * Gives each panel a pointer back to this registry, then carries out the actions that touch
 * several panels and the controller at once, such as a car change or a full light reset. Reports
 * and sounds from the panels pass through here to the controller. A null reference skips only its
 * own part, and the rest of the action still runs.
 */
#include "game/lightquiz/UI_Control_LS.h"

#include "engine/core/Log.h"
#include "game/lightquiz/AudioControl_LS.h"
#include "game/lightquiz/GameControl_LS.h"
#include "game/lightquiz/UI_LS_CarChange.h"
#include "game/lightquiz/UI_LS_Levers.h"
#include "game/lightquiz/UI_LS_Question.h"
#include "game/lightquiz/UI_LS_RightUp.h"
#include "game/lightquiz/UI_LS_RotateLeft.h"
#include "game/lightquiz/UI_LS_TitleUp.h"
#include "game/lightquiz/UI_LS_Tutorial.h"

void UI_Control_LS::Awake() {
    // The links are set in Awake because SetCar, first called from Start, already makes the
    // dashboard use its own.
    if (uI_TutorialsLight) uI_TutorialsLight->uiControl = this;
    if (uI_LS_CarChange) uI_LS_CarChange->uiControl = this;
    if (uI_levers) uI_levers->uiControl = this;
    if (uI_RotateLeft) uI_RotateLeft->uiControl = this;
    if (uI_RightUp) uI_RightUp->uiControl = this;
    if (uI_LS_TitleUp) uI_LS_TitleUp->uiControl = this;
    if (uI_LS_Question) uI_LS_Question->uiControl = this;
}

void UI_Control_LS::Start() {
    SetCar(0);
}

void UI_Control_LS::SetCar(int index) {
    if (index < 0 || index >= kCarTypes) {
        engine::Log::Error("UI_Control_LS: car type {0} is outside 0..4", index);
        return;
    }
    if (gameControl) gameControl->carType = index;
    if (uI_levers) uI_levers->SetType(index);
    if (uI_RightUp) uI_RightUp->ReTurnLight();
    // The lever and the rotary switch now show off; the headlight state follows them.
    if (gameControl) gameControl->ReSetDownClose();
    // Types 0 to 2 give true, 3 and 4 false. For type 3 the rotary switch is therefore activated
    // and then reset, while for type 1 it is only hidden.
    const bool levers = index < kFirstRotaryType;
    if (uI_TutorialsLight) uI_TutorialsLight->is_0_1_2 = levers;
    if (uI_RotateLeft) {
        uI_RotateLeft->gameObject()->SetActive(!levers);
        if (!levers) uI_RotateLeft->ReSet();
    }
}

void UI_Control_LS::OpenQuestions(bool isExam) {
    if (uI_LS_Question) {
        uI_LS_Question->gameObject()->SetActive(true);
        uI_LS_Question->ReSet();
        uI_LS_Question->isExam = isExam;
    }
    if (gameControl) gameControl->lsType = isExam ? LS_Type::Exam : LS_Type::Practise;
}

void UI_Control_LS::PlayExam(int /*index*/) {
    OpenQuestions(true);
}

void UI_Control_LS::LightExercise() {
    OpenQuestions(false);
}

void UI_Control_LS::ReSetAllLight() {
    if (uI_levers) uI_levers->ReSet();
    if (uI_RightUp) uI_RightUp->ReTurnLight();
    if (uI_RotateLeft) uI_RotateLeft->ReSet();
    if (gameControl) {
        // ReSetUpClose is needed for farNumb and ReSetAllLight for isDoudle; the other fields are
        // simply cleared twice.
        gameControl->ReSetDownClose();
        gameControl->ReSetUpClose();
        gameControl->ReSetAllLight();
    }
}

void UI_Control_LS::Report(LightBtnType type) const {
    if (gameControl) gameControl->BtnLightType(type);
}

void UI_Control_LS::PlayClick() const {
    if (gameControl && gameControl->audioControl_LS) gameControl->audioControl_LS->PlayBtnSouce();
}

void UI_Control_LS::Ticker(bool on) const {
    if (gameControl && gameControl->audioControl_LS)
        gameControl->audioControl_LS->PlayDoubleSouce(on);
}
