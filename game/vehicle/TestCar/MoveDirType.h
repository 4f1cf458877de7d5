#pragma once
// Which way the keyboard test car heads: the side its front wheels are turned to.

namespace TestCar {

enum class MoveDirType { TurnLeft = 0, Forward = 1, TurnRight = 2 };

}  // namespace TestCar
