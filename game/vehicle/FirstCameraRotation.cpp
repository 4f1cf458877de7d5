#include "game/vehicle/FirstCameraRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "game/frame/GameInfo.h"

using engine::Input;
using engine::Log;
namespace Mathf = engine::Mathf;
using engine::Routine;
using engine::Vector3;
using engine::WaitForSeconds;

namespace {
constexpr float kDragThreshold = 0.5f;
}

void FirstCameraRotation::Update() {
    if (!isOpen || isAuto || !Input::GetMouseButton(0)) return;
    const float drag = Input::GetAxis("Mouse X");
    // Dragging left turns the view right.
    if (drag < -kDragThreshold)
        Move(1);
    else if (drag > kDragThreshold)
        Move(-1);
}

void FirstCameraRotation::OnDisable() {
    // A camera change in the middle of a look must not leave the head locked: the routines
    // end here, so their flags and the tween go with them, and the head faces its step.
    if (engine::Runtime::HasCurrent()) StopAllCoroutines();
    tween_.Kill();
    running = false;
    isAuto = false;
    const Vector3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles(Vector3(e.x, values[Mathf::Clamp(index + 2, 0, 4)], e.z));
}

void FirstCameraRotation::SetMax(bool isKeEr) {
    indexMin = isKeEr ? -1 : -2;
    indexMax = isKeEr ? 1 : 2;
}

void FirstCameraRotation::SetModel(FirstCameraRotModel m) {
    switch (m) {
        case FirstCameraRotModel::Left:
            indexMin = -1;
            indexMax = 0;
            break;
        case FirstCameraRotModel::All:
            indexMin = -1;
            indexMax = 1;
            break;
        case FirstCameraRotModel::Right:
            indexMin = 0;
            indexMax = 1;
            break;
        default:
            break;
    }
}

void FirstCameraRotation::LookAtLeft() {
    // Off-screen (another view is on) there is nothing to look with.
    if (isAuto || !gameObject()->activeInHierarchy()) return;
    GameInfo* info = GameInfo::Instance();
    if (info && info->isKeEr)
        StartCoroutine(LookAtIE_KeEr(true));
    else
        StartCoroutine(LookAtIE_KeSan(-90.0f));
}

void FirstCameraRotation::LookAtRight() {
    if (isAuto || !gameObject()->activeInHierarchy()) return;
    GameInfo* info = GameInfo::Instance();
    if (info && info->isKeEr)
        StartCoroutine(LookAtIE_KeEr(false));
    else
        StartCoroutine(LookAtIE_KeSan(90.0f));
}

void FirstCameraRotation::Move(int d) {
    if (running || !gameObject()->activeInHierarchy()) return;
    running = true;
    index = Mathf::Clamp(index + d, indexMin, indexMax);
    TurnYaw(values[Mathf::Clamp(index + 2, 0, 4)]);
    // Started before any caller's own wait of the same length, so it ends first in the frame
    // both are due and the caller's next step is not refused.
    StartCoroutine(TurnEnd());
}

Routine FirstCameraRotation::TurnEnd() {
    co_await WaitForSeconds(rotSp);
    running = false;
}

Routine FirstCameraRotation::ReTurnIE() {
    while (index != 0) {
        Move(index > 0 ? -1 : 1);
        co_await WaitForSeconds(rotSp);
    }
    Log::Info("ReTurnStop");
}

Routine FirstCameraRotation::LookAtIE_KeEr(bool isLeft) {
    isAuto = true;
    co_await ReTurnIE();
    const int out = isLeft ? -1 : 1;
    while (index != (isLeft ? indexMin : indexMax)) {
        Move(out);
        co_await WaitForSeconds(rotSp);
    }
    while (index != 0) {
        Move(-out);
        co_await WaitForSeconds(rotSp);
    }
    Log::Info(isLeft ? "LookAtLeftIEStop" : "LookAtRightIEStop");
    isAuto = false;
}

Routine FirstCameraRotation::LookAtIE_KeSan(float yaw) {
    isAuto = true;
    if (transform()->localEulerAngles().y != 0.0f) {
        TurnYaw(0.0f);
        co_await WaitForSeconds(rotSp);
    }
    TurnYaw(yaw);
    co_await WaitForSeconds(rotSp);
    // The way back is still turning when the look counts as over.
    TurnYaw(0.0f);
    isAuto = false;
}

void FirstCameraRotation::TurnYaw(float yaw) {
    const Vector3 e = transform()->localEulerAngles();
    tween_ = engine::DOLocalRotate(transform(), Vector3(e.x, yaw, e.z), rotSp);
}
