#pragma once
// The registry of the light-use quiz's panels. It switches the dashboard to a car type,
// starts an exam or a practice run on the question panel, and resets every light: the
// controls' pictures and the light state together. It holds no state of its own.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameControl_LS;
class UI_LS_Tutorial;
class UI_LS_CarChange;
class UI_LS_Levers;
class UI_LS_RotateLeft;
class UI_LS_RightUp;
class UI_LS_TitleUp;
class UI_LS_Question;
enum class LightBtnType : int;

class UI_Control_LS : public engine::Component {
  public:
    static constexpr int kCarTypes = 5;
    // Car types below this use the two levers; the others the rotary switch.
    static constexpr int kFirstRotaryType = 3;

    engine::Ref<GameControl_LS> gameControl;
    engine::Ref<engine::GameObject> Obj_Rules;  // the light-rules panel
    engine::Ref<UI_LS_Tutorial> uI_TutorialsLight;
    engine::Ref<UI_LS_CarChange> uI_LS_CarChange;
    engine::Ref<UI_LS_Levers> uI_levers;
    engine::Ref<UI_LS_RotateLeft> uI_RotateLeft;
    engine::Ref<UI_LS_RightUp> uI_RightUp;
    engine::Ref<UI_LS_TitleUp> uI_LS_TitleUp;
    engine::Ref<UI_LS_Question> uI_LS_Question;

    // After the controller, before the panels (they find their registry at creation).
    int ExecutionOrder() const override { return -10; }
    void Awake() override;
    void Start() override;

    // Shows the dashboard of car type `index` (0..4) with every light of it off.
    void SetCar(int index);
    // Opens the question panel for an exam; every exam runs the same list.
    void PlayExam(int index);
    // Opens the question panel for practice.
    void LightExercise();
    void ReSetAllLight();

    // For the panels: report a light action to the controller, play the click, switch the
    // ticker. Each does nothing when its part is missing.
    void Report(LightBtnType type) const;
    void PlayClick() const;
    void Ticker(bool on) const;

  private:
    void OpenQuestions(bool isExam);
};
