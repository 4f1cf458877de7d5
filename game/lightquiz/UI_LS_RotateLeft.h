#pragma once
// The rotary headlight switch of car types 3 and 4: positions off, side lights and dipped
// beam (children 0, 1, 2, each a button), and the fog button on the knob (child 3 is the
// knob; the button inside it is the fog button), which works only at dipped beam. It writes
// the headlight and fog state and shows the lamps through the dashboard.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "game/frame/GameInfo.h"

class UI_Control_LS;

class UI_LS_RotateLeft : public engine::Component {
  public:
    // Values of `index`.
    static constexpr int kOff = 0;
    static constexpr int kWidth = 1;
    static constexpr int kNear = 2;
    static constexpr int kNearFog = 3;
    static constexpr int kButtons = 4;
    // Knob angles (z, degrees) at off, side lights and dipped beam.
    static constexpr float kKnobAngles[3] = {0, -30, -65};
    static constexpr float kFogOnScale = 1.2f;
    static constexpr float kTweenSeconds = 0.2f;

    engine::Ref<UI_Control_LS> uiControl;
    std::vector<engine::Ref<engine::Button>> btn_Rotate;
    int index = kOff;
    engine::Ref<engine::Transform> transArrow;  // the knob
    engine::Ref<engine::Transform> transBtn;    // the fog button on it
    engine::Ref<GameInfo> gameInfo;

    void Awake() override;

    void OnClickBtn_Rotate(int i);
    // The knob back to off, the fog button to its normal size.
    void ReSet();

  private:
    void TurnTo(int position);
    void FogLamp(bool on);

    engine::Tween knobTurn_, fogScale_;
};
