/*
 * Reads the starting angles once, then advances the yaw by frame time and writes them back.
 */
#include "game/course/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

void Rotate::Start() {
    euler = transform()->eulerAngles();
}

void Rotate::Update() {
    euler.y += Time::deltaTime() * kDegreesPerSecond;
    transform()->SetEulerAngles(euler);
}
