#pragma once
// The light-use quiz's title bar: tabs for the guided tutorial, the exam list, practice, the
// car chooser, the light rules and the way back to the menu, and the exam list of ten
// buttons (every one runs the same exam). The tab of the current mode is highlighted.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

class UI_Control_LS;

class UI_LS_TitleUp : public engine::Component {
  public:
    // Values for SetColor.
    static constexpr int kTabTutorial = 0;
    static constexpr int kTabExam = 1;
    static constexpr int kTabPractise = 2;
    static constexpr engine::Color kHighlight{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kPlain{1, 1, 1, 1};

    engine::Ref<UI_Control_LS> uiControl;
    engine::Ref<engine::Button> btn_Teacher, btn_Exam, btn_Practise, btn_Car, btn_Light, btn_Back;
    engine::Ref<engine::GameObject> btnExamParent;  // "ImgExam"
    std::vector<engine::Ref<engine::Button>> btnList_Exam;

    void Awake() override;

    void OnClickBtn_Tutorial();
    void OnClickBtn_Exam();
    void OnClickBtnList_Exam(int index);
    void OnClickBtn_Practise();
    void OnClickBtn_CarChange();
    void OnClickBtn_LightRules();
    void OnClickBtn_Back();
    void SetColor(int index);

  private:
    void ShowExamList(bool visible);
    void ShowTutorialPanel(bool visible);
};
