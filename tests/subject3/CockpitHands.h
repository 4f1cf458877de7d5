#pragma once
// The learner's hands on the open Subject 3 scene's cockpit, for scripted drives: taps on the
// gear gates, the look, signal and brake buttons and the hand-brake lever as a finger gives
// them, the clutch, automatic brake and throttle sliders set as a drag leaves them. Each
// operation runs the frames it takes. It knows the cockpit only: nothing of items, paths or
// what any judge wants.

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Ui.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Gears_Auto.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Handle.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Power_Auto.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/cockpit/UI_SteeringWheel.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarController.h"

namespace roaditemtest {

class CockpitHands {
  public:
    // Gates of the manual lever (first to fifth, R, N) and of the automatic one.
    static constexpr int kSecondGate = 1, kThirdGate = 2, kFourthGate = 3, kFifthGate = 4;
    static constexpr int kNeutralGate = 6;
    static constexpr int kParkGate = 0, kDriveGate = 3;

    CockpitHands(engine::Runtime& rt, engine::ScriptedInputSource& input) : rt_(rt), input_(input) {
        UI_Panel_Control* hud = Hud();
        wheel_ = hud->uI_SteeringWheel.get();
        manual_ = hud->uI_Power_Manual.get();
        auto_ = hud->uI_Power_Auto.get();
        isC1_ = GameInfo::Instance()->isC1;
    }

    bool manual() const { return isC1_; }
    GameController_KeMuSan* Controller() { return GameController_KeMuSan::GetInstance(); }
    CarController* Car() { return Controller()->carControl.get(); }
    UI_Panel_Control* Hud() { return Controller()->uI_Control->uiPanelControl.get(); }
    UI_Panel_Control_KeSan* HudKeSan() {
        return Controller()->uI_Control->uiPanelControl_KeSan.get();
    }
    UI_SteeringWheel* Wheel() { return wheel_; }

    static engine::Vector2 Centre(const engine::Component* c) {
        return dynamic_cast<engine::RectTransform*>(c->transform())->worldRect().center();
    }
    void Tap(engine::Component* c, int finger = 1) {
        input_.TouchDown(finger, Centre(c));
        rt_.Step();
        input_.TouchUp(finger);
        rt_.Step();
    }
    void LookLeft() { Tap(HudKeSan()->btn_LookAt_L.get()); }
    void LookRight() { Tap(HudKeSan()->btn_LookAt_R.get()); }
    // -1 left, 0 off, 1 right, on the stalk.
    void Signal(int s) {
        Tap((s < 0 ? wheel_->btn_left : s > 0 ? wheel_->btn_right : wheel_->btn_off).get(), 5);
    }
    void Throttle(float v) {
        SetSlider(isC1_ ? manual_->keSan_go.get() : auto_->keSan_go.get(), v);
    }
    void Clutch(float v) { SetSlider(manual_->clutch.get(), v); }
    void BrakeSlider(float v) { SetSlider(auto_->stop.get(), v); }

    // A light touch of the brake: the manual button held for `seconds`, or the automatic
    // slider pushed down to `depth` and let back up.
    void TapBrake(double seconds = 0.2, float depth = 0.5f) {
        if (isC1_) {
            input_.TouchDown(kBrakeFinger, Centre(manual_->stop.get()));
            rt_.RunFor(seconds);
            input_.TouchUp(kBrakeFinger);
            rt_.Step();
            Clutch(1);
        } else {
            const float rest = auto_->stop->value;
            BrakeSlider(depth);
            rt_.RunFor(seconds);
            BrakeSlider(rest);
        }
    }
    // The brake pressed and held down: the manual button kept touched, the automatic slider
    // fully down.
    void HoldBrake() {
        if (isC1_)
            input_.TouchDown(kBrakeFinger, Centre(manual_->stop.get()));
        else
            BrakeSlider(0);
    }
    // The hand-brake lever of the car's pedal set, pulled or let off.
    void HandBrake() {
        UI_Handle* lever = isC1_ ? manual_->handle.get() : auto_->handle.get();
        lever->OnClickBtn_ChangeState();
    }

    // Taps gate `gate` of the lever (manual 0..4 first to fifth, 5 R, 6 N; automatic 0 P, 1 R,
    // 2 N, 3 D) and waits for the gear; a manual car presses the clutch first and lets it up
    // again after.
    void Gear(int gate) {
        if (isC1_) Clutch(0);
        engine::Button* b = isC1_ ? manual_->garsHand->btnList[static_cast<size_t>(gate)].get()
                                  : auto_->garsAuto->btnList[static_cast<size_t>(gate)].get();
        Tap(b, 2);
        rt_.RunFor(kGearWait);
        if (isC1_) Clutch(1);
    }
    // The manual car's fastest gear, or D.
    void TopGear() { Gear(isC1_ ? kFifthGate : kDriveGate); }

  protected:
    void SetSlider(UI_Slider* s, float v) {
        s->slider->SetValue(v);
        rt_.Step();
    }

    static constexpr int kBrakeFinger = 4;
    // The lever's own time to engage a gear, s.
    static constexpr double kGearWait = 0.5;

    engine::Runtime& rt_;
    engine::ScriptedInputSource& input_;
    UI_SteeringWheel* wheel_ = nullptr;
    UI_Power_Manual* manual_ = nullptr;
    UI_Power_Auto* auto_ = nullptr;
    bool isC1_ = true;
};

}  // namespace roaditemtest
