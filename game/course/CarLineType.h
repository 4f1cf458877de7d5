#pragma once

// The kind of lane area the car is in: the three lanes, a sidewalk or a crossing.
enum class CarLineType {
    Left = 0,
    Center = 1,
    Right = 2,
    Sidewalk = 3,
    Crossing = 4,
};
