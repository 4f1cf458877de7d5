#pragma once

// The car's lateral position within its lane area.
enum class CarLinePos {
    Left = 0,
    Center = 1,
    Right = 2,
};
