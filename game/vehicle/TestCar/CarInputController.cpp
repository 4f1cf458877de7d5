/*
 * Translates held and pressed keys into calls on a MoveCtrl, which does the driving. Start finds
 * it on the same object or below and prepares it; without one, Update does nothing.
 */
#include "game/vehicle/TestCar/CarInputController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::KeyCode;

namespace TestCar {

namespace {

constexpr std::pair<KeyCode, int> kGearKeys[] = {
    {KeyCode::Alpha1, 1}, {KeyCode::Alpha2, 2}, {KeyCode::Alpha3, 3}};

}  // namespace

void CarInputController::Start() {
    moveCtrl = GetComponent<MoveCtrl>();
    if (!moveCtrl) moveCtrl = GetComponentInChildren<MoveCtrl>(true);
    if (!moveCtrl) {
        engine::Log::Error("CarInputController on {0}: no MoveCtrl to drive", gameObject()->name());
        return;
    }
    // The reset sets gear 0, so first gear has to be chosen after it.
    moveCtrl->ResetCar();
    moveCtrl->SetDangWei(1);
}

void CarInputController::Update() {
    MoveCtrl* car = moveCtrl.get();
    if (!car) return;
    // W wins when both keys are held.
    const MoveState state = Input::GetKey(KeyCode::W)   ? MoveState::GasMove
                            : Input::GetKey(KeyCode::S) ? MoveState::BrakeMove
                                                        : MoveState::EmptyMove;
    car->SetMoveState(state);
    // The axis value is a turn added each frame, not a wheel position.
    car->TurnWheels(Input::GetAxis("Horizontal") * car->WheelAngleScale);
    for (const auto& [key, gear] : kGearKeys)
        if (Input::GetKeyDown(key)) car->SetDangWei(gear);
}

}  // namespace TestCar
