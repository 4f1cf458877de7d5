#pragma once
// The speed states of the keyboard test car (TestCar::MoveCtrl).

namespace TestCar {

enum class MoveState { Stop = 0, LowSpeedMove = 1, GasMove = 2, BrakeMove = 3, EmptyMove = 4 };

}  // namespace TestCar
