#pragma once
// The guided tutorial of the Subject 3 cockpit: ten steps of moving off (clutch down, first
// gear, left signal, horn, a look to each side, hand brake off, clutch up, the wheel a full
// turn left and back). Each step shows its instruction panel and pointing hand, plays its
// clip and waits, one physics step at a time and without a time limit, until its one bus
// listener hears the right control worked the right way; the car is the real car. An action
// made before its step is not remembered. The last step plays its clip to the end, then shows
// the end-of-teaching panel and freezes play. Nothing is scored.
//
// The looks count only in the driver's view, whose look buttons report on "CarLookAt_First";
// its panel says so.

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/vehicle/CarGears.h"

class GameController_KeMuSan;

class Z_Tutorial_KeSan : public engine::Component {
  public:
    static constexpr int kSteps = 11;
    // Steps that the learner's actions end.
    static constexpr int kClutchDownStep = 1, kGearStep = 2, kSignalStep = 3, kHornStep = 4,
                         kLookStep = 5, kHandBrakeStep = 6, kClutchUpStep = 7, kTurnLeftStep = 8,
                         kStraightStep = 9, kLastStep = 10;
    // The clutch starts half up; pressed at or below 0.15, released at or above 0.8.
    static constexpr float kClutchStart = 0.5f;
    static constexpr float kClutchPressed = 0.15f;
    static constexpr float kClutchReleased = 0.8f;
    // A full turn to the left, then back to the centre or beyond.
    static constexpr float kFullTurnLeft = -360;
    static constexpr float kCentre = 0;
    // Wheel and pedals at full size while the tutorial points at them.
    static constexpr float kFullSize = 1;

    engine::Ref<GameController_KeMuSan> gameControl;
    engine::Ref<engine::AudioSource> source;
    // Clip i belongs to step i.
    std::array<engine::AudioClipPtr, kSteps> clips;
    int index = 0;
    bool isWait = true;
    bool isLight_L = false;
    bool isLight_R = false;

    void Start() override;

    // The clip of step `i`; its length in seconds (0 without one).
    float PlayMusic(int i);

    // The step handlers; each does nothing unless its step is running.
    void ClutchSliderEvent(float value);
    void ShiftGearsEvent(CarGears gears);
    void TurnLightEvent(int value);
    void CarHornsEvent();
    void CameraLookAt(bool isLeft);
    void HandleStateEvent(bool isDown);
    void CarWheelAngleEvent(float angle);

  private:
    engine::Routine Steps();
    // Registers the handler of `step`.
    void Listen(int step);
    void Done();
    void OpenStep(int step);
};
