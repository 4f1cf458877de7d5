#pragma once
// The guided first drive of the Subject 2 scene in Tutorial mode: twelve steps, each with its
// voice clip, its hint page on the tutorial overlay and the pointing hand moved onto the
// control concerned: look around by dragging, the camera button, the left signal, the hand
// brake, first gear, letting the clutch up, looking left and back, steering full left and
// back. The car creeps on once first gear is in and the clutch is up; the tutorial's areas
// hold it (brake torque) where the next manoeuvre is taught and the steps release it.
//
// It lends the hand button a real control's click: a tap on the hand or on the control runs
// the control's own action and advances; the control keeps its own action afterwards. It
// judges nothing and never changes the time scale.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
class AudioSource;
}
class AreaCollider;
class CarController;
class GameController_KeMuEr;
class UI_Panel_Tutorial;

class Z_KeEr_Tutorials : public engine::Component {
  public:
    static constexpr int kSteps = 12;
    // Holds the car where the next manoeuvre is taught.
    static constexpr float kHoldTorque = 5000;
    // The hand's animation states blend this fast.
    static constexpr float kHandFade = 0.01f;
    static constexpr float kFlashPhase = 0.3f;
    // The hand button stands over the clutch slider this much taller.
    static constexpr float kClutchHandHeight = 2.5f;

    engine::Ref<GameController_KeMuEr> gameControl;
    engine::Ref<UI_Panel_Tutorial> uiPanel;
    engine::Ref<engine::AudioSource> source;
    std::vector<engine::AudioClipPtr> clips;
    int numb = 0;
    bool isMove = false;
    bool isStop = false;
    bool isClutch = false;
    engine::Ref<AreaCollider> Area1, Area2, Area3, Area4, Area5;
    engine::Ref<engine::GameObject> obj_line;
    bool bl_flash = false;
    engine::RoutineHandle cor_flash;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayMuisc(int n);

    void Area1_Part7();
    void Area2_Part8();
    void Area3_Part9();
    void Area4_Part10();
    void Area5_Stop();
    void wheelLeftPart9();
    void wheelBackPart11();
    void Part6_Action();

  private:
    // Sets `numb`, plays its clip and shows its page.
    void Enter(int step);
    void Step1();
    void Step2();
    void Step3();
    void Step4();
    void Step5();
    void Step6();
    void Step7();
    void Step8();
    void Step9();
    void Step10();
    void Step11();
    // The advance listener of a borrowed control.
    void OnBorrowedClick();
    void OnHandClick();
    // Lends the hand button `control`'s click; the previous loan ends.
    void Borrow(engine::Button* control);
    void EndLoan();
    void ClearHand();
    void Hand(bool shown, const char* state);
    // The hand at a rect's position plus half its size in screen units.
    void HandAtCorner(engine::RectTransform* rect);
    void HandAt(engine::RectTransform* rect);
    void HoldCar(bool hold);
    // The overlay wheel over the driving wheel, waiting for full left or for the centre.
    void ShowWheelOver(bool runLeft);
    void BackScene();
    engine::Routine FlashLine();

    CarController* Car() const;

    engine::Ref<engine::Button> borrowed_;
    bool leaving_ = false;
};
