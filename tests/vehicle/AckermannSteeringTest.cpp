// The Ackermann steering rig on the box-car rig's four wheel colliders, worked by A and D.

#include <cmath>

#include "../engine/BoxCarRig.h"
#include "CarRigTestKit.h"
#include "game/vehicle/AckermannSteering.h"

namespace rigtest {
namespace {

float Deg(float radians) {
    return radians * Mathf::Rad2Deg;
}

struct SteeringRig : RigFixture {
    rig::BoxCar box;
    AckermannSteering* steering = nullptr;

    SteeringRig() {
        rig::MakeGround();
        box = rig::BoxCar::Build({0, 0, 0});
        ConstructionBatch batch;
        steering = box.root->AddComponent<AckermannSteering>();
        steering->frontLeftWheel = box.wheels[rig::FL];
        steering->frontRightWheel = box.wheels[rig::FR];
        steering->rearLeftWheel = box.wheels[rig::BL];
        steering->rearRightWheel = box.wheels[rig::BR];
    }
    void Hold(KeyCode key) {
        input->KeyDown(key);
        rt.Step();
    }
};

TEST_F(SteeringRig, TurnsTheFrontWheelsWithAckermannAnglesWhileAOrDIsHeld) {
    rt.Step();
    EXPECT_NEAR(steering->wheelbase, 2.6f, 1e-5f);  // from the colliders, not the 2.5 it had
    // 45 degrees on a 2.6 m wheel base: radius 2.6; the inner wheel's 54.6 is held at 45.
    const float outer = Deg(std::atan(2.6f / (2.6f + 0.75f)));
    struct Case {
        KeyCode key;
        bool press;
        float input, frontLeft, frontRight;
    };
    const Case cases[] = {
        {KeyCode::A, true, -1, -45, -outer}, {KeyCode::A, false, 0, 0, 0},
        {KeyCode::D, true, 1, outer, 45},    {KeyCode::A, true, -1, -45, -outer},  // A wins over D
        {KeyCode::A, false, 1, outer, 45},   {KeyCode::D, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        if (c.press)
            input->KeyDown(c.key);
        else
            input->KeyUp(c.key);
        rt.Step();
        EXPECT_EQ(steering->steeringInput, c.input);
        EXPECT_NEAR(box.wheels[rig::FL]->steerAngle(), c.frontLeft, 1e-3f) << c.input;
        EXPECT_NEAR(box.wheels[rig::FR]->steerAngle(), c.frontRight, 1e-3f) << c.input;
        EXPECT_EQ(box.wheels[rig::BL]->steerAngle(), 0.0f);
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST(AckermannSteeringAngles, CapsAtTheMaximumAndStraightensATurnCentreInsideTheTrack) {
    // Below the cap both wheels take their own angles.
    const float radius = 2.6f / std::tan(20 * Mathf::Deg2Rad);
    auto a = AckermannSteering::Compute(0.5f, 40, 2.6f, 1.5f);
    EXPECT_NEAR(a.frontLeft, Deg(std::atan(2.6f / (radius + 0.75f))), 1e-3f);
    EXPECT_NEAR(a.frontRight, Deg(std::atan(2.6f / (radius - 0.75f))), 1e-3f);
    // 80 degrees: the radius (0.46 m) lies inside the half track, so the inner wheel's angle
    // comes out negative and is put at 0; the outer one is below the cap.
    a = AckermannSteering::Compute(1, 80, 2.6f, 1.5f);
    EXPECT_EQ(a.frontRight, 0.0f);
    EXPECT_NEAR(a.frontLeft, Deg(std::atan(2.6f / (2.6f / std::tan(80 * Mathf::Deg2Rad) + 0.75f))),
                1e-3f);
    a = AckermannSteering::Compute(-1, 80, 2.6f, 1.5f);
    EXPECT_EQ(a.frontLeft, 0.0f);
    EXPECT_LT(a.frontRight, -60.0f);
}

TEST_F(RigFixture, AckermannSteeringWithoutFrontWheelsSaysSoOnce) {
    auto* steering = car->AddComponent<AckermannSteering>();
    input->KeyDown(KeyCode::D);
    Frames(5);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("frontLeftWheel"), std::string::npos);
    EXPECT_EQ(steering->steeringInput, 0.0f);
}

}  // namespace
}  // namespace rigtest
