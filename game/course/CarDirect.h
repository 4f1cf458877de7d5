#pragma once

// The car's heading relative to its lane area.
enum class CarDirect {
    Positive = 0,
    Negative = 1,
};
