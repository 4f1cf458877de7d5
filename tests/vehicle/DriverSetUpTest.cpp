// The driver's set-up on every car template: the ready flag the Subject 3 scene waits on rises
// 0.5 s of game time and two physics steps after the car is made, and not while play is frozen.

#include "game/vehicle/AnimatorControl_KeSan.h"
#include "vehicle/VehicleTestKit.h"

using namespace vehicletest;

namespace {

AnimatorControl_KeSan* Driver(CarController* car) {
    Transform* body = car->transform()->Find("Car_Body");
    return body ? body->gameObject()->GetComponent<AnimatorControl_KeSan>() : nullptr;
}

}  // namespace

TEST(DriverSetUp, EveryTemplateReportsReadyHalfASecondAndTwoPhysicsStepsAfterItIsMade) {
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE(content::CarTemplateName(model));
        CarRig f;
        MakePad();
        AnimatorControl_KeSan* driver = Driver(f.Spawn(model));
        ASSERT_NE(driver, nullptr);
        EXPECT_FALSE(driver->isOK);

        // The 0.5 s wait ends in the frame whose scaled time reaches it; each physics-step
        // wait then takes the next frame's step.
        while (Time::time() < AnimatorControl_KeSan::kSettleSeconds) {
            f.rt.Step();
            EXPECT_FALSE(driver->isOK) << Time::time();
        }
        f.rt.Step();
        EXPECT_FALSE(driver->isOK);
        f.rt.Step();
        EXPECT_TRUE(driver->isOK);
    }
}

TEST(DriverSetUp, AFrozenClockHoldsTheSetUp) {
    CarRig f;
    MakePad();
    AnimatorControl_KeSan* driver = Driver(f.Spawn());
    ASSERT_NE(driver, nullptr);
    Time::SetTimeScale(0);
    f.rt.RunFor(2.0);
    EXPECT_FALSE(driver->isOK);
    Time::SetTimeScale(1);
    f.rt.RunFor(0.6);
    EXPECT_TRUE(driver->isOK);
}
