#pragma once

// Which way the driver may turn the head: left only, both ways, right only.
enum class FirstCameraRotModel {
    Left = 0,
    All = 1,
    Right = 2,
};
