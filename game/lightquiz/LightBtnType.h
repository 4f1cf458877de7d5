#pragma once
// The light actions the quiz's controls report after changing the light state.

enum class LightBtnType : int {
    UpClose = 0,    // the right stalk back to neutral (also every full reset and car change)
    DownClose = 1,  // headlight lever at off
    Width = 2,      // side lights (lever position 1 or the rotary's side-light position)
    Fog = 3,        // fog lights on
    FogClose = 4,   // fog lights off
    Near = 5,       // dipped beam (lever position 2 or the rotary's dipped-beam position)
    Far = 6,        // high beam latched on (stalk pushed away)
    FarLong = 7,    // high beam flashed (the stalk's flash button pressed)
    Left = 8,       // left turn signal
    Right = 9,      // right turn signal
    Doudle = 10,    // hazard lights switched on (switching them off reports nothing)
    None = 11,      // never reported; a hint starts with it as its last action
};
