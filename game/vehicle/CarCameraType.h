#pragma once

// The view the car's camera rig shows.
enum class CarCameraType {
    Default = 0,  // first-person view
    Second = 1,   // second view
    Fllow = 2,    // top view, orbiting the car
};
