#pragma once

class GameInfo;

// How a freshly created car is set up: manual or automatic, both mirrors, the seat.
struct CarMessage {
    bool isC1 = false;     // manual car; false = automatic
    float right_x = 0.0f;  // right mirror yaw, degrees
    float right_y = 0.0f;  // right mirror pitch, degrees
    float left_x = 0.0f;
    float left_y = 0.0f;
    int chair_x = 0;  // seat steps backward
    int chair_y = 0;  // seat steps downward

    // The car type, mirrors and seat the store holds.
    static CarMessage FromStore(const GameInfo& info);
};
