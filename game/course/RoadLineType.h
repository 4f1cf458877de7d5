#pragma once

#include <iterator>
#include <string_view>

// A painted road line. The dividers between lanes 1 and 2 and between lanes 2 and 3 come dashed
// and, with the suffix _Shi, solid.
enum class RoadLineType {
    DoubleYellow = 0,
    OneToTwe = 1,
    TweToThere = 2,
    OutLine = 3,
    StopLine = 4,
    OneToTwe_Shi = 5,
    TweToThere_Shi = 6,
    None = 7,
};

// The value's name as written in the code ("OneToTwe"), for log lines.
constexpr std::string_view ToString(RoadLineType t) {
    constexpr std::string_view names[] = {"DoubleYellow",   "OneToTwe", "TweToThere",
                                          "OutLine",        "StopLine", "OneToTwe_Shi",
                                          "TweToThere_Shi", "None"};
    const auto i = static_cast<unsigned>(t);
    return i < std::size(names) ? names[i] : std::string_view("?");
}
