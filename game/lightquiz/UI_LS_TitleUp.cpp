/*
 * Switches the quiz between tutorial, exam and practice and opens the car chooser and the rules.
 * Awake finds the buttons, hooks each to its handler and numbers the exam list. A mode handler
 * colours its tab, shows or hides the tutorial panel and closes the exam list. Exam and practice
 * are then started by UI_Control_LS, while the tutorial handler sets its mode directly. Missing
 * parts are logged in Awake, and the handlers go on without them.
 */
#include "game/lightquiz/UI_LS_TitleUp.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/GameInfo.h"
#include "game/lightquiz/GameControl_LS.h"
#include "game/lightquiz/LightQuizTexts.h"
#include "game/lightquiz/UI_Control_LS.h"
#include "game/lightquiz/UI_LS_CarChange.h"
#include "game/lightquiz/UI_LS_Question.h"
#include "game/lightquiz/UI_LS_Tutorial.h"

using engine::Log;
using engine::Transform;

namespace {

// Gives null both for a missing child and for a child without a button. Hook skips a null, so the
// rest of the bar still works.
engine::Button* FindButton(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    engine::Button* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!b) Log::Error("UI_LS_TitleUp: the title bar has no \"{0}\"", path);
    return b;
}

template <typename F>
void Hook(const engine::Ref<engine::Button>& b, UI_LS_TitleUp* owner, F method) {
    if (b) b->onClick().AddListener(owner, method);
}

}  // namespace

void UI_LS_TitleUp::Awake() {
    btn_Teacher = FindButton(transform(), "btn_Teacher");
    btn_Exam = FindButton(transform(), "btn_Exam");
    btn_Practise = FindButton(transform(), "btn_Practise");
    btn_Car = FindButton(transform(), "btn_Car");
    btn_Light = FindButton(transform(), "btn_Light");
    btn_Back = FindButton(transform(), "btn_Back");
    Hook(btn_Teacher, this, &UI_LS_TitleUp::OnClickBtn_Tutorial);
    Hook(btn_Exam, this, &UI_LS_TitleUp::OnClickBtn_Exam);
    Hook(btn_Practise, this, &UI_LS_TitleUp::OnClickBtn_Practise);
    Hook(btn_Car, this, &UI_LS_TitleUp::OnClickBtn_CarChange);
    Hook(btn_Light, this, &UI_LS_TitleUp::OnClickBtn_LightRules);
    Hook(btn_Back, this, &UI_LS_TitleUp::OnClickBtn_Back);

    Transform* exams = transform()->Find("ImgExam");
    if (!exams) Log::Error("UI_LS_TitleUp: the title bar has no \"ImgExam\"");
    btnExamParent = exams ? exams->gameObject() : nullptr;
    Transform* list = exams ? exams->Find("BtnList") : nullptr;
    if (exams && !list) Log::Error("UI_LS_TitleUp: the title bar has no \"ImgExam/BtnList\"");
    // A missing list ends the loop before its first pass.
    for (int i = 0; list && i < list->childCount(); ++i) {
        engine::GameObject* child = list->GetChild(i)->gameObject();
        engine::Button* b = child->GetComponent<engine::Button>();
        if (!b) {
            Log::Error("UI_LS_TitleUp: exam button {0} is missing", i);
            // Skipping leaves btnList_Exam shorter, so its positions can differ from the child
            // numbers. The handler is given the child number i, not the list position.
            continue;
        }
        btnList_Exam.emplace_back(b);
        b->onClick().AddListener([this, i] { OnClickBtnList_Exam(i); }, this);
        char number[4];
        // The remainder keeps the number to two digits, which fit the buffer with their end mark:
        // child 0 becomes 01, child 9 becomes 10, and child 99 would become 00.
        std::snprintf(number, sizeof number, "%02d", (i + 1) % 100);
        if (auto* text = child->GetComponentInChildren<engine::Text>(true))
            text->SetText(std::string(LightQuizTexts::kExamName) + number);
    }
    ShowExamList(false);
}

void UI_LS_TitleUp::ShowExamList(bool visible) {
    if (btnExamParent) btnExamParent->SetActive(visible);
}

void UI_LS_TitleUp::ShowTutorialPanel(bool visible) {
    if (uiControl && uiControl->uI_TutorialsLight)
        uiControl->uI_TutorialsLight->gameObject()->SetActive(visible);
}

// Enters the tutorial. The question panel is reset as well as hidden, which ends its speech and
// countdown and lets it begin with the introduction next time.
void UI_LS_TitleUp::OnClickBtn_Tutorial() {
    SetColor(kTabTutorial);
    ShowTutorialPanel(true);
    if (uiControl && uiControl->uI_TutorialsLight) uiControl->uI_TutorialsLight->StartTutorials();
    if (GameInfo* info = GameInfo::Instance()) info->isTutorials = true;
    ShowExamList(false);
    if (uiControl && uiControl->uI_LS_Question) {
        uiControl->uI_LS_Question->gameObject()->SetActive(false);
        uiControl->uI_LS_Question->ReSet();
    }
    if (uiControl && uiControl->gameControl) uiControl->gameControl->lsType = LS_Type::Tutorial;
    if (uiControl) uiControl->PlayClick();
}

void UI_LS_TitleUp::OnClickBtn_Exam() {
    // Toggles the list by its present state. Without a list this asks for hidden, which
    // ShowExamList ignores.
    ShowExamList(btnExamParent && !btnExamParent->activeSelf());
    if (uiControl) uiControl->PlayClick();
}

// Starts the exam and takes the tutorial tab away; OnClickBtn_Practise brings it back. `index` is
// the button's child number and goes to PlayExam unchanged.
void UI_LS_TitleUp::OnClickBtnList_Exam(int index) {
    if (uiControl) uiControl->PlayExam(index);
    ShowExamList(false);
    SetColor(kTabExam);
    if (btn_Teacher) btn_Teacher->gameObject()->SetActive(false);
    ShowTutorialPanel(false);
    if (uiControl) uiControl->PlayClick();
}

// Serves the tab and also the end of the tutorial: UI_LS_Tutorial::OnClickBtn_End calls it and
// then starts the question panel.
void UI_LS_TitleUp::OnClickBtn_Practise() {
    SetColor(kTabPractise);
    if (btn_Teacher) btn_Teacher->gameObject()->SetActive(true);
    if (uiControl) uiControl->LightExercise();
    ShowExamList(false);
    ShowTutorialPanel(false);
    if (uiControl) uiControl->PlayClick();
}

void UI_LS_TitleUp::OnClickBtn_CarChange() {
    if (uiControl && uiControl->uI_LS_CarChange) {
        uiControl->uI_LS_CarChange->gameObject()->SetActive(true);
        // The chooser is told the car type in use each time it opens, as that may have changed
        // since.
        if (uiControl->gameControl)
            uiControl->uI_LS_CarChange->SetScale(uiControl->gameControl->carType);
    }
    ShowExamList(false);
    if (uiControl) uiControl->PlayClick();
}

void UI_LS_TitleUp::OnClickBtn_LightRules() {
    engine::GameObject* rules = uiControl ? uiControl->Obj_Rules.get() : nullptr;
    if (rules) {
        rules->SetActive(true);
        // Back to the top of the rules.
        Transform* page = rules->transform()->Find("Image");
        // The cast gives null for a missing "Image" as well as for one that is no RectTransform,
        // so both end in the error.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(page))
            rect->SetAnchoredPosition3D({0, 0, 0});
        else
            Log::Error("UI_LS_TitleUp: the rules panel has no \"Image\"");
    }
    if (uiControl) uiControl->PlayClick();
}

void UI_LS_TitleUp::OnClickBtn_Back() {
    // The click is asked for before BackScene, since that call leads back to the menu and is the
    // last thing done here.
    if (uiControl) uiControl->PlayClick();
    if (uiControl && uiControl->gameControl) uiControl->gameControl->BackScene();
}

// Highlights one tab and makes the other two plain. The order of the array must match
// kTabTutorial, kTabExam and kTabPractise, so that 1 colours btn_Exam. A value outside 0 to 2
// leaves all three plain.
void UI_LS_TitleUp::SetColor(int index) {
    const engine::Ref<engine::Button>* tabs[] = {&btn_Teacher, &btn_Exam, &btn_Practise};
    for (int i = 0; i < 3; ++i)
        if (const auto& b = *tabs[i])
            if (engine::Graphic* g = b->targetGraphic())
                g->SetColor(i == index ? kHighlight : kPlain);
}
