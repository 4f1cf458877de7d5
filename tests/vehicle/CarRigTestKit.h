#pragma once
// Shared set-up of the tests of the car's companions: a headless runtime with scripted input,
// a bare car object carrying what the rig builders make, and a clean bus around each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/vehicle/CarRigBuilders.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameInfo.h"
#include "game/frame/SingletonBase.h"

namespace rigtest {

using namespace engine;

// Signed yaw of a transform's local rotation, in -180 .. 180.
inline float LocalYaw(const Transform* t) {
    return Mathf::DeltaAngle(0.0f, t->localEulerAngles().y);
}

struct RigKit {
    LogCapture log;
    Runtime rt;
    ScriptedInputSource* input = nullptr;
    GameObject* car = nullptr;

    RigKit() {
        SingletonBase<EventCenter>::Instance().Clear();
        input = &rt.System<InputSystem>().UseScriptedSource();
        car = GameObject::Create("Car");
    }
    ~RigKit() { SingletonBase<EventCenter>::Instance().Clear(); }
    RigKit(const RigKit&) = delete;
    RigKit& operator=(const RigKit&) = delete;

    GameInfo& Info() { return *GameInfo::Instance(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step();
    }
};

struct RigFixture : ::testing::Test, RigKit {};

}  // namespace rigtest
