#pragma once

// A gear of the car: the five forward gears, then neutral, reverse, park and automatic drive.
enum class CarGears {
    One = 0,
    Twe = 1,
    Three = 2,
    Four = 3,
    Fire = 4,
    N = 5,
    R = 6,
    P = 7,
    D = 8,
};
