#pragma once
// The right-hand stalk of the light-use quiz: five buttons, one per child in order (0 up:
// right signal, 1 down: left signal, 2 push: high beam latched, 3 pull: flash while held,
// 4 return to neutral). A lit button shows which positions are in use. It writes the signal
// and high-beam state and turns the dashboard's arm and indicators; it knows nothing of modes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/cockpit/UI_Button.h"
#include "game/frame/GameInfo.h"

class UI_Control_LS;
class UI_LS_Levers;

class UI_LS_RightUp : public engine::Component {
  public:
    static constexpr int kUp = 0;
    static constexpr int kDown = 1;
    static constexpr int kPush = 2;
    static constexpr int kPull = 3;
    static constexpr int kReturn = 4;
    static constexpr int kButtons = 5;
    // Values of the controller's `light_0_l_r`.
    static constexpr int kSignalLeft = 1;
    static constexpr int kSignalRight = 2;
    static constexpr engine::Color kLit{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kUnlit{1, 1, 1, 1};

    engine::Ref<UI_Control_LS> uiControl;
    std::vector<engine::Ref<engine::Button>> btn_RightUp;
    std::vector<bool> bl;
    engine::Ref<UI_Button> btn_Right;  // the flash, held
    engine::Ref<GameInfo> gameInfo;

    void Awake() override;

    void OnClickBtn_RightUp(int i);
    void DownRightBtn(bool isDown);
    void UpRightBtn();
    // Back to neutral: also every full reset and every car change.
    void ReTurnLight();

  private:
    bool IsLit(int i) const;
    void SetLit(int i, bool lit);
    UI_LS_Levers* Levers() const;
};
