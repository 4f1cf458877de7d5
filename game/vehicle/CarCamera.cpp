#include "game/vehicle/CarCamera.h"

#include "game/frame/GameInfo.h"
#include "game/vehicle/FirstCameraRotation.h"
#include "game/vehicle/MouseFollowRotation.h"

void CarCamera::Awake() {}
void CarCamera::Start() {}
void CarCamera::Update() {}
void CarCamera::SetCameraType(CarCameraType) {}
void CarCamera::SetCamera() {}
void CarCamera::OnOff(bool) {}
void CarCamera::SetGlassesRotate(bool, bool, bool, int) {}
void CarCamera::SetGlasses_Angles(bool, float, float) {}
void CarCamera::SetGlasses_Message(bool, float, float) {}
void CarCamera::SetFirstCameraPos(int, int) {}
