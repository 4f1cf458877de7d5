#include "game/vehicle/AnimatorControl_KeSan.h"

using engine::Routine;

void AnimatorControl_KeSan::Awake() {
    isOK = false;
    StartCoroutine(SetMsgIE());
}

Routine AnimatorControl_KeSan::SetMsgIE() {
    ReleaseHandFollowers();
    co_await engine::WaitForSeconds(kSettleSeconds);
    PlaceHandFollowers();
    co_await engine::WaitForFixedUpdate();
    EngageHandRig();
    co_await engine::WaitForFixedUpdate();
    isOK = true;
}

void AnimatorControl_KeSan::ReleaseHandFollowers() {}

void AnimatorControl_KeSan::PlaceHandFollowers() {}

void AnimatorControl_KeSan::EngageHandRig() {}
