#pragma once
// Directions of travel across the screen named by the keyboard test rig; nothing reads them.

namespace TestCar {

enum class MoveDir { Left2Right = 0, Right2Left = 1, Bottom2Top = 2 };

}  // namespace TestCar
