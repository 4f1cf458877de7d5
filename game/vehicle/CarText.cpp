#include "game/vehicle/CarText.h"

void CarText::Start() {}
void CarText::SetCarTextView() {}
