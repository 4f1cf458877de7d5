#include "game/vehicle/MouseFollowRotation.h"

void MouseFollowRotation::Start() {}
void MouseFollowRotation::LateUpdate() {}
void MouseFollowRotation::SetRotate(float, float) {}
void MouseFollowRotation::SetTouchRoles() {}
void MouseFollowRotation::Place() {}
