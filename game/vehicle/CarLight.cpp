#include "game/vehicle/CarLight.h"

void CarLight::Awake() {}
void CarLight::OpenLight_L(bool) {}
void CarLight::OpenLight_R(bool) {}
engine::Routine CarLight::Light_L_IE() {
    co_return;
}
engine::Routine CarLight::Light_R_IE() {
    co_return;
}
