#include "game/vehicle/CarSouce.h"

void CarSouce::PlayLight(bool) {}
void CarSouce::PlayHorns() {}
void CarSouce::PlayYinqin(bool) {}
void CarSouce::PlayShousha() {}
void CarSouce::PlayYoumen(bool) {}
