#include "game/vehicle/FirstCameraRotation.h"

void FirstCameraRotation::Update() {}
void FirstCameraRotation::OnDisable() {}
void FirstCameraRotation::SetMax(bool) {}
void FirstCameraRotation::SetModel(FirstCameraRotModel) {}
void FirstCameraRotation::LookAtLeft() {}
void FirstCameraRotation::LookAtRight() {}
void FirstCameraRotation::Move(int) {}
engine::Routine FirstCameraRotation::TurnEnd() {
    co_return;
}
engine::Routine FirstCameraRotation::ReTurnIE() {
    co_return;
}
engine::Routine FirstCameraRotation::LookAtIE_KeEr(bool) {
    co_return;
}
engine::Routine FirstCameraRotation::LookAtIE_KeSan(float) {
    co_return;
}
void FirstCameraRotation::TurnYaw(float) {}
