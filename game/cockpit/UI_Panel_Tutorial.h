#pragma once
// The overlay of the Subject 2 controls tutorial: one hint page per step, an animated
// pointing hand with a button under it (the tutorial moves the hand onto the control it
// teaches and lends it that control's click), a press-and-hold button on the same spot, the
// one-way tutorial wheel and a back button. The tutorial drives it; it knows no steps.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAnimator.h"

class UI_Button;
class UI_Controller;
class UI_Tutorial_Wheel;

class UI_Panel_Tutorial : public engine::Component {
  public:
    engine::Ref<UI_Controller> uI_Control;
    // Found when created: where the hand stands, its animation, its button and hold button.
    engine::Ref<engine::RectTransform> imghandPos;
    engine::Ref<engine::UiAnimator> imghand_Anim;
    engine::Ref<engine::Button> handBtn;
    engine::Ref<UI_Button> hand_UiBtn;
    engine::Ref<UI_Tutorial_Wheel> wheel;
    // The hint pages, all hidden when created.
    engine::Ref<engine::Transform> transParent;
    std::vector<engine::Ref<engine::Transform>> transforms;
    engine::Ref<engine::Button> backBtn;

    void Awake() override;

    // Shows hint page `index` only; an index without a page hides them all.
    void SetViewTrans(int index);

  private:
    void OnClickBtn_Back();
};
