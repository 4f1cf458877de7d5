#pragma once
// The step panels of the Subject 3 controls tutorial: one instruction panel per step, each
// with its pointing hand ("Imghand"; step 5, the look to each side, has "Imghand_left" and
// "Imghand_right"). The tutorial shows one panel at a time and its hands; in portrait the
// driving HUD moves the panels' holder onto the controls' band.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class UI_Controller;

class UI_Tutorial_Step : public engine::Component {
  public:
    // The step whose panel carries two hands, one per side.
    static constexpr int kTwoHandStep = 5;

    engine::Ref<UI_Controller> uI_Control;
    engine::Ref<engine::Transform> stepParent;
    // The step panels, index = step; set in the scene.
    std::vector<engine::Ref<engine::GameObject>> objStep;
    engine::Ref<engine::GameObject> objMask;
    engine::Ref<engine::Transform> trans_Group;

    void Awake() override;

    // Shows step panel `index` only, its hands hidden; -1 (or any index without a panel) hides
    // them all.
    void ViewStepUI(int index);
    // Shows the pointing hand(s) of step `index`; the first and the last step have none.
    void ViewHand(int index);
    void CloseHand(int index);
    void Reset();

  private:
    void SetHands(int index, bool on);
    static void Show(const engine::Ref<engine::GameObject>& hand, bool on);

    // Per step panel, found when created: its one hand, or its left and right hands.
    struct Hands {
        engine::Ref<engine::GameObject> one, left, right;
    };
    std::vector<Hands> hands_;
};
