#pragma once

#include <iterator>
#include <string_view>

// The kind of lane area the car is in: the three lanes, a sidewalk or a crossing.
enum class CarLineType {
    Left = 0,
    Center = 1,
    Right = 2,
    Sidewalk = 3,
    Crossing = 4,
};

// The value's name as written in the code ("Center"), for log lines.
constexpr std::string_view ToString(CarLineType t) {
    constexpr std::string_view names[] = {"Left", "Center", "Right", "Sidewalk", "Crossing"};
    const auto i = static_cast<unsigned>(t);
    return i < std::size(names) ? names[i] : std::string_view("?");
}
