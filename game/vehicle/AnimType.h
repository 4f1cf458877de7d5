#pragma once

// An action of the animated driver, as the Subject 3 items ask for it.
enum class AnimType {
    ShiftGears = 0,
    CheckId = 1,
    MudiflyLight = 2,
    Handle = 3,
    Horn = 4,
    AroundCar = 5,
    DownStop = 6,
    UpStop = 7,
    DownGo = 8,
    UpGo = 9,
    DownClutch = 10,
    LookAt_L = 11,
    LookAt_R = 12,
    LookAt_LR = 13,
    MudiflyChair = 14,
    MudiflyGlass = 15,
    StandLoop = 16,
    GetInCar = 17,
    SafetyBelt = 18,
    InCarIdle = 19,
};
