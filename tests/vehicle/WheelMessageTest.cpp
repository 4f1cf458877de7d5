// The wheel debug mirror on a real wheel of the box-car rig: every frame its fields are the
// wheel's, and rpm_offset is the change of rpm since the frame before.

#include "../engine/BoxCarRig.h"
#include "CarRigTestKit.h"
#include "game/vehicle/WheelMessage.h"

namespace rigtest {
namespace {

void ExpectCurve(const WheelFrictionCurve& a, const WheelFrictionCurve& b) {
    EXPECT_EQ(a.extremumSlip, b.extremumSlip);
    EXPECT_EQ(a.extremumValue, b.extremumValue);
    EXPECT_EQ(a.asymptoteSlip, b.asymptoteSlip);
    EXPECT_EQ(a.asymptoteValue, b.asymptoteValue);
    EXPECT_EQ(a.stiffness, b.stiffness);
}

TEST_F(RigFixture, WheelMessageMirrorsItsWheelEveryFrame) {
    rig::MakeGround();
    rig::BoxCar box = rig::BoxCar::Build({0, 0, 0});
    WheelCollider* w = box.wheels[rig::BL];
    w->SetForceAppPointDistance(0.1f);
    w->SetCenter({0, 0.02f, 0});
    // The driver works the wheels before the mirror looks at them in each frame.
    auto* driver = box.root->AddComponent<rig::BoxCarDriver>(box);
    driver->Creep(6, 900);
    driver->Steer(10);
    auto* mirror = w->gameObject()->AddComponent<WheelMessage>();

    float before = 0;
    for (int frame = 0; frame < 60; ++frame) {
        rt.Step();
        ASSERT_EQ(mirror->wheel.get(), w);
        EXPECT_EQ(mirror->name, "wheel_B_L");
        EXPECT_EQ(mirror->rpm, w->rpm());
        EXPECT_EQ(mirror->rpm_offset, w->rpm() - before) << frame;
        EXPECT_EQ(mirror->rpm_old, w->rpm());
        before = w->rpm();
        EXPECT_EQ(mirror->rotationSpeed, w->rotationSpeed());
        EXPECT_EQ(mirror->isGrounded, w->isGrounded());
        EXPECT_EQ(mirror->motorTorque, w->motorTorque());
        EXPECT_EQ(mirror->brakeTorque, w->brakeTorque());
        EXPECT_EQ(mirror->steerAngle, w->steerAngle());
        EXPECT_EQ(mirror->sprungMass, w->sprungMass());
    }
    // Driven off, the wheel turns, so the mirror saw rpm change.
    EXPECT_GT(mirror->rpm, 10.0f);
    EXPECT_TRUE(mirror->isGrounded);
    EXPECT_GT(mirror->sprungMass, 0.0f);
    EXPECT_EQ(mirror->motorTorque, 900.0f);
    EXPECT_EQ(mirror->forceAppPointDistance, 0.1f);
    EXPECT_EQ(mirror->center, Vector3(0, 0.02f, 0));
    EXPECT_EQ(mirror->radius, w->radius());
    EXPECT_EQ(mirror->mass, w->mass());
    EXPECT_EQ(mirror->wheelDampingRate, w->wheelDampingRate());
    EXPECT_EQ(mirror->suspensionDistance, w->suspensionDistance());
    EXPECT_EQ(mirror->suspensionSpring.spring, w->suspensionSpring().spring);
    EXPECT_EQ(mirror->suspensionSpring.damper, w->suspensionSpring().damper);
    EXPECT_EQ(mirror->suspensionSpring.targetPosition, w->suspensionSpring().targetPosition);
    ExpectCurve(mirror->forwardFriction, w->forwardFriction());
    ExpectCurve(mirror->sidewaysFriction, w->sidewaysFriction());
    EXPECT_FALSE(mirror->suspensionExpansionLimited);

    // The front wheels steer; the mirror of one shows it.
    auto* front = box.wheels[rig::FR]->gameObject()->AddComponent<WheelMessage>();
    rt.Step();
    EXPECT_EQ(front->steerAngle, box.wheels[rig::FR]->steerAngle());
    EXPECT_GT(front->steerAngle, 9.0f);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(RigFixture, WheelMessageWithoutAWheelSaysSoOnceAndStaysIdle) {
    auto* mirror = car->AddComponent<WheelMessage>();
    Frames(5);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("Car"), std::string::npos);
    EXPECT_EQ(mirror->name, "Car");
    EXPECT_EQ(mirror->rpm, 0.0f);
}

}  // namespace
}  // namespace rigtest
