#pragma once
// The light-use quiz's items and their judge. Each of the 17 items asks for one kind of
// light use; the judge tests the light state for it and the hints show the controls it
// needs. Only the lights an item names are tested, so other lights may be on as well; the
// last item (all lights off) tests every light but the flash count. Any other index asks
// for nothing and is never right.

class GameControl_LS;

enum class LightItem {
    None,           // not an item
    Dipped,         // dipped beam
    Alternate,      // dipped beam, then high and dipped beam in turn (two flashes or more)
    SideAndHazard,  // side lights and hazard lights
    FogAndHazard,   // dipped beam, fog lights and hazard lights
    HighBeam,       // dipped beam and high beam
    LeftTurn,       // dipped beam and the left signal
    RightTurn,      // dipped beam and the right signal
    AllOff,
};

LightItem ItemOf(int index);
bool IsLightStateRight(int index, const GameControl_LS& lights);
