// The driver's steering pose: the wheel angle freezes the steering clip on both hand layers and
// on the grip markers, the driver's own pivot turns with the car's wheel mesh (which turns
// clockwise, as the driver sees it, for a turn to the right), and nothing follows while the
// pose is switched off.

#include "engine/ExpectNear.h"
#include "vehicle/DriverTestKit.h"

using namespace vehicletest;

namespace {

float Norm(const Animator& a, int layer) {
    return a.GetCurrentStateInfo(layer).normalizedTime;
}

}  // namespace

TEST(DriverSteering, TheWheelAngleFreezesTheSteeringClipAtItsNormalizedTime) {
    DriverRig f;
    struct Case {
        float angle, t;
    } cases[] = {{-540, 0},           {0, 540.0f / 1081}, {540, 1080.0f / 1081},
                 {90, 630.0f / 1081}, {-700, 0},          {700, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Raise(EventKeys::CarWheelAngle, c.angle);
        EXPECT_EQ(f.driver->sliderValue, c.angle);
        for (int frame = 0; frame < 3; ++frame) {  // held, frame after frame
            f.rt.Step();
            EXPECT_NEAR(Norm(f.Man(), 2), c.t, 1e-6f);
            EXPECT_NEAR(Norm(f.Man(), 3), c.t, 1e-6f);
            EXPECT_NEAR(Norm(*f.driver->ball_L_Animator, 0), c.t, 1e-6f);
            EXPECT_NEAR(Norm(*f.driver->ball_R_Animator, 0), c.t, 1e-6f);
        }
    }
}

TEST(DriverSteering, TheDriversPivotTurnsWithTheCarsWheelAndTheGripsRideOnItsRim) {
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE(content::CarTemplateName(model));
        DriverRig f(true, model);
        Transform* wheel = f.car->SteeringWheel.get();
        Transform* pivot = f.driver->obj_wheel.get();
        const Vector3 gripL = wheel->InverseTransformPoint(f.Grip(false)->position());
        const Vector3 gripR = wheel->InverseTransformPoint(f.Grip(true)->position());
        for (float angle : {-90.0f, -30.0f, 30.0f, 90.0f}) {
            SCOPED_TRACE(angle);
            Raise(EventKeys::CarWheelAngle, angle);
            f.rt.Step();
            ExpectNear(pivot->up(), wheel->up(), 1e-4f);
            ExpectNear(pivot->right(), -wheel->forward(), 1e-4f);
            // A turn to the right takes the wheel's top to the right.
            const float right = Vector3::Dot(wheel->up(), f.car->transform()->right());
            EXPECT_GT(right * angle, 0);
            if (std::fabs(angle) <= 60) {  // the hands follow the rim fully this far
                ExpectNear(f.Grip(false)->position(), wheel->TransformPoint(gripL), 1e-4f);
                ExpectNear(f.Grip(true)->position(), wheel->TransformPoint(gripR), 1e-4f);
            }
        }
    }
}

TEST(DriverSteering, BeyondTheFollowRangeTheHandsSlideAndNeverCross) {
    DriverRig f;
    const Vector3 centre = f.car->SteeringWheel->position();
    auto across = [&](bool right) {
        return Vector3::Dot(f.Grip(right)->position() - centre, f.car->transform()->right());
    };
    for (float angle = -540; angle <= 540; angle += 30) {
        SCOPED_TRACE(angle);
        Raise(EventKeys::CarWheelAngle, angle);
        f.rt.Step();
        // The left grip stays on the driver's left of the right one, and both on the rim.
        EXPECT_LT(across(false), across(true));
        for (bool right : {false, true})
            EXPECT_NEAR(Vector3::Distance(f.Grip(right)->position(), centre), 0.19f, 1e-3f);
    }
}

TEST(DriverSteering, NothingFollowsTheWheelWhileThePoseIsOff) {
    DriverRig f;
    Raise(EventKeys::CarWheelAngle, 90.0f);
    f.rt.Step();
    const Quaternion turned = f.driver->obj_wheel->localRotation();
    const float t = Norm(f.Man(), 3);
    f.driver->isSlider = false;
    Raise(EventKeys::CarWheelAngle, -200.0f);
    f.rt.RunFrames(3);
    EXPECT_EQ(f.driver->sliderValue, -200.0f);
    EXPECT_EQ(f.driver->obj_wheel->localRotation(), turned);
    EXPECT_NE(Norm(f.Man(), 3), AnimatorControl_KeSan::SteeringTime(-200));
    EXPECT_NEAR(Norm(f.Man(), 3), t, 0.05f);  // the clip just plays on from where it was
    f.driver->isSlider = true;
    f.rt.Step();
    EXPECT_NEAR(Norm(f.Man(), 3), AnimatorControl_KeSan::SteeringTime(-200), 1e-6f);
}
