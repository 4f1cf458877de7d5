#pragma once
// The car of a template with its animated driver, ready (set-up done) unless asked otherwise,
// and what the driver tests read: the animators' states, the followers, the anchors.

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "game/vehicle/AnimatorControl_KeSan.h"
#include "vehicle/VehicleTestKit.h"

namespace vehicletest {

inline AnimatorControl_KeSan* DriverOf(CarController* car) {
    Transform* body = car->transform()->Find("Car_Body");
    return body ? body->gameObject()->GetComponent<AnimatorControl_KeSan>() : nullptr;
}

struct DriverRig : CarRig {
    AnimatorControl_KeSan* driver = nullptr;

    explicit DriverRig(bool ready = true, int model = content::kDefaultCarModel) {
        MakePad();
        Spawn(model);
        driver = DriverOf(car);
        if (ready) Ready();
    }
    void Ready() {
        for (int i = 0; i < 100 && !driver->isOK; ++i)
            rt.Step();
    }

    Animator& Man() const { return *driver->manAnimator; }
    Animator& Parts() const { return *driver->carAnimator; }
    HandAnim& Follower(bool right) const {
        return right ? *driver->handAnim_R : *driver->handAnim_L;
    }
    Transform* Grip(bool right) const {
        return right ? driver->carPoint->pos_fxp_R.get() : driver->carPoint->pos_fxp_L.get();
    }
    static bool Plays(const Animator& a, int layer, std::string_view state) {
        return a.GetCurrentStateInfo(layer).hash == AnimationNameHash(state);
    }
    float Since(float start) const { return Time::time() - start; }
    // Runs until `seconds` of game time have passed since `start` (frame by frame).
    void RunUntil(float start, float seconds) {
        while (Since(start) < seconds - 1e-4f)
            rt.Step();
    }
};

}  // namespace vehicletest
