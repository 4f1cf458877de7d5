#pragma once
// The light-use quiz's judge: whether the light state answers item `index` (1..17) right.
// Only the lights an item names are tested, so other lights may be on as well; the last item
// (all lights off) tests every light but the flash count. Any other index is never right.

class GameControl_LS;

bool IsLightStateRight(int index, const GameControl_LS& lights);
