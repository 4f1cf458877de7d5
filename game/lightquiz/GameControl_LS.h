#pragma once
// The light-use quiz's controller: it keeps the light state that the controls write and the
// judge and the hints read, the car type on the dashboard and the quiz mode, and routes each
// reported light action to the guided tutorial or to the running hint according to the mode.
// It also leads back to the menu. It knows nothing of the controls' pictures or the questions.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/frame/GameInfo.h"
#include "game/lightquiz/LS_Type.h"
#include "game/lightquiz/LightBtnType.h"

class UI_Control_LS;
class AudioControl_LS;

class GameControl_LS : public engine::Component {
  public:
    engine::Ref<UI_Control_LS> uiControl;
    engine::Ref<AudioControl_LS> audioControl_LS;
    // The dashboard shown: 0, 1, 2 the lever layout, 3 and 4 the rotary switch.
    int carType = 0;
    LS_Type lsType = LS_Type::Tutorial;
    // The mode a hint returns to.
    LS_Type oldType = LS_Type::Tutorial;
    engine::Ref<GameInfo> gameInfo;

    // The light state.
    int light_0_w_n_index = 0;  // headlights: 0 off, 1 side lights, 2 dipped beam
    bool isDoudle = false;      // hazard lights
    int light_0_l_r = 0;        // turn signal: 0 none, 1 left, 2 right
    bool isFar = false;         // high beam, latched or flashed
    bool isFog = false;
    int farNumb = 0;  // high-beam flashes since the stalk last went back to neutral

    // Before the panels, which reach the state through it.
    int ExecutionOrder() const override { return -20; }
    void Awake() override;
    void Start() override;

    // Every control calls it after changing the light state.
    void BtnLightType(LightBtnType btnType);
    // Advances the guided tutorial when `btnType` is what its current step expects.
    void TutorialStep(LightBtnType btnType);
    void ReSetUpClose();
    void ReSetDownClose();
    // Every light but the flash count.
    void ReSetAllLight();
    // Back to the menu through the loading scene.
    void BackScene();

    // The action each step of the guided tutorial waits for; step n at n - 1.
    static constexpr int kTutorialSteps = 10;
    static constexpr LightBtnType kTutorialActions[kTutorialSteps] = {
        LightBtnType::Width,   LightBtnType::Near,    LightBtnType::Fog,  LightBtnType::FogClose,
        LightBtnType::Right,   LightBtnType::FarLong, LightBtnType::Left, LightBtnType::Far,
        LightBtnType::UpClose, LightBtnType::Doudle};
};
