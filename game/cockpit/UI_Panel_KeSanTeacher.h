#pragma once
// The Subject 3 teaching overlay of the demonstrations: a title banner with its caption (and
// a button on it that a demonstration may use to skip its introduction), the 3-2-1 countdown
// before driving off, the step list and the check bar. The demonstrations drive it; it knows
// nothing of them.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class UI_Check;
class UI_Controller;
class UI_Order;

class UI_Panel_KeSanTeacher : public engine::Component {
  public:
    engine::Ref<UI_Controller> uI_Control;
    engine::Ref<UI_Order> ui_Order;
    engine::Ref<UI_Check> ui_Check;
    // The banner, the button on it and its caption.
    engine::Ref<engine::Transform> tranTitle;
    engine::Ref<engine::Button> btn_title;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_numb;

    void Awake() override;

    engine::Routine PlayViewIE(const std::string& text);
    void CloseView();
    engine::Routine DownTimeIE();
    // The banner button's own handler; a demonstration adds its skip beside it.
    void OnClickBtn_Title() {}
};
