#pragma once
// The light-use quiz's tutorial and hint panel. The guided tutorial shows one pointer at a
// time at the control its step wants worked (the controller decides when a step is done)
// and ends on "EndPanel", whose button opens practice. A hint, started after a verdict,
// shows the pointers of the controls the item needs one after another, each until the
// learner has done that part, and ends on "EndPanelTishi". Each layout (levers, rotary
// switch) has its own ten pointers; they are pictures only and take no touches.
// Hiding the panel ends a running hint.

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/lightquiz/LightBtnType.h"

class UI_Control_LS;

class UI_LS_Tutorial : public engine::Component {
  public:
    // One pointer per tutorial step.
    static constexpr int kPointers = 10;

    engine::Ref<UI_Control_LS> uiControl;
    int step = 0;
    engine::Ref<engine::Transform> btnParent_3_4;
    std::vector<engine::Ref<engine::GameObject>> btnList_3_4;
    engine::Ref<engine::Transform> btnParent_0_1_2;
    std::vector<engine::Ref<engine::GameObject>> btnList_0_1_2;
    bool is_0_1_2 = true;  // the lever layout is in use
    engine::Ref<engine::GameObject> panelend;
    engine::Ref<engine::Button> btn_end;
    engine::Ref<engine::GameObject> panelend_tishi;
    engine::Ref<engine::Button> btn_close;
    // The pointer list the running hint uses (null when none ran).
    std::vector<engine::Ref<engine::GameObject>>* currentBtn = nullptr;
    // The last light action reported while a hint runs.
    LightBtnType currentType = LightBtnType::None;

    void Awake() override;

    void StartTutorials();
    void Step(int index);
    void OnClickBtn_End();
    // Starts the hint of item `index` (1..17).
    void SetTiShi(int index);
    void OnClickBtn_EndTiShi();

    // What a hint waits for at one pointer.
    enum class HintCheck { Width, Near, Far, Left, Right, TwoFlashes, Fog, Hazard };
    struct HintStep {
        int pointer;
        HintCheck until;
    };

    engine::Routine ThiShiIE_01();
    engine::Routine ThiShiIE_02();
    engine::Routine ThiShiIE_03();
    engine::Routine ThiShiIE_04();
    engine::Routine ThiShiIE_05();
    engine::Routine ThiShiIE_06();
    engine::Routine ThiShiIE_07();
    engine::Routine ThiShiIE_08();

  private:
    void GetUI();
    void CollectPointers(const char* name, engine::Ref<engine::Transform>& parent,
                         std::vector<engine::Ref<engine::GameObject>>& list);
    std::vector<engine::Ref<engine::GameObject>>& LayoutPointers();
    // Shows the layout's list with only pointer `visible` shown (none for -1), hides the other.
    void ShowPointers(int visible);
    void PrepareHint();
    bool Holds(HintCheck check) const;
    engine::Routine PointerHint(std::span<const HintStep> steps);

    engine::Ref<engine::Text> hintText_;
    engine::RoutineHandle hint_;
};
