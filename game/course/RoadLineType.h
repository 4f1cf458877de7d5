#pragma once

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
