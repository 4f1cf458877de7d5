#pragma once
// The driver's head on the first-person camera: turned left and right in fixed yaw steps by
// dragging, and by the timed look-left and look-right movements.

#include <array>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/vehicle/FirstCameraRotModel.h"

class FirstCameraRotation : public engine::Component {
  public:
    bool isOpen = false;  // dragging turns the head
    int index = 0;        // yaw step, 0 straight ahead, negative left
    std::array<float, 5> values{-90.0f, -50.0f, 0.0f, 50.0f, 90.0f};  // steps -2 .. 2
    int indexMin = -2;
    int indexMax = 2;
    float rotSp = 0.8f;  // seconds per turn
    bool running = false;
    bool isAuto = false;

    void Update() override;
    void OnDisable() override;

    // Step range -1 .. 1 in Subject 2, -2 .. 2 in Subject 3.
    void SetMax(bool isKeEr);
    void SetModel(FirstCameraRotModel m);
    void LookAtLeft();
    void LookAtRight();
    // One step turn by d steps; ignored while a turn runs.
    void Move(int d);

  private:
    engine::Routine TurnEnd();
    engine::Routine ReTurnIE();
    engine::Routine LookAtIE_KeEr(bool isLeft);
    engine::Routine LookAtIE_KeSan(float yaw);
    void TurnYaw(float yaw);

    engine::Tween tween_;
};
