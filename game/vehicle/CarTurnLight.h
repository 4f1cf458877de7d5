#pragma once

// The turn-signal state of the car.
enum class CarTurnLight {
    Left = 0,
    Right = 1,
    Off = 2,
};
