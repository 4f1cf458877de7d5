// Steering geometry, turn centre, wheel and steering-wheel poses, wheel spin and gauges.

#include <cmath>
#include <limits>

#include "vehicle/VehicleTestKit.h"

using namespace vehicletest;

namespace {

struct CarSteering : CarFixture {
    // A car whose steering ratio is exactly 10 (a 54-degree lock), so that on-screen wheel
    // angles map to round front-wheel angles.
    void SetUpCar() {
        MakePad();
        Spawn();
        rt.Step();
        // The ratio is 540 degrees of steering wheel divided by the lock: 540 / 54 = 10, so -300
        // on screen means 30 degrees to the left at the wheels.
        car->SetMaxAngle(54);
        ASSERT_EQ(car->ratio, 10.0f);
    }
    // The event sets the wheel angle at once. The frame after it carries the angle on to the
    // colliders, the turn radius and the models, so those are read only after the step.
    void Steer(float screenDegrees) {
        Raise(EventKeys::CarWheelAngle, screenDegrees);
        rt.Step();
    }
};

float AngleBetween(Quaternion a, Quaternion b) {
    return Quaternion::Angle(a, b);
}

}  // namespace

TEST_F(CarSteering, SteeringWheelDeadZoneAndRatio) {
    MakePad();
    Spawn();
    rt.Step();
    const float ratio = 540.0f / 38.0f;
    EXPECT_FLOAT_EQ(car->ratio, ratio);
    struct Case {
        float screen, wheel;
    };
    // Input below 5 degrees either way counts as zero. From 5 on the full angle is used and the
    // dead zone is not subtracted: 5 gives about 0.35 degrees at the wheels and 540 gives the full
    // 38.
    for (Case c : {Case{-4.9f, 0}, Case{4.9f, 0}, Case{5, 5 / ratio}, Case{-5, -5 / ratio},
                   Case{540, 38}, Case{-270, -19}}) {
        Raise(EventKeys::CarWheelAngle, c.screen);
        EXPECT_FLOAT_EQ(car->wheelAngle, c.wheel) << c.screen;
    }
}

TEST_F(CarSteering, AckermannAnglesTurnRadiusAndTurnCentre) {
    SetUpCar();
    // Fixed values keep the geometry below independent of the dimensions of the car model.
    car->wheelBase = 2.6f;
    car->trackWidth = 1.5f;
    // The cotangent of the outer angle is that of the inner angle plus track over wheel base:
    // 1.732 + 0.577 = 2.309, which gives about 23.4 degrees.
    const float outer =
        std::atan(1 / (1 / std::tan(30 * Mathf::Deg2Rad) + 1.5f / 2.6f)) * Mathf::Rad2Deg;
    ASSERT_NEAR(outer, 23.4f, 0.05f);
    // The radius before correction is about 4.503 metres. The front curve adds 0.01 of it at 30
    // degrees, which makes 4.548.
    const float base = 2.6f / std::tan(30 * Mathf::Deg2Rad);

    log.Clear();
    Steer(-300);  // left 30
    // The steer angles of the colliders carry the sign of the turn, negative to the left, whereas
    // innerAngle and outerAngle are kept as positive sizes.
    EXPECT_FLOAT_EQ(car->wheelCol_F_L->steerAngle(), -30);
    EXPECT_NEAR(car->wheelCol_F_R->steerAngle(), -outer, 1e-4f);
    EXPECT_EQ(car->innerAngle, 30);
    EXPECT_NEAR(car->outerAngle, outer, 1e-4f);
    EXPECT_NEAR(car->innerRadius, base * 1.01f, 1e-4f);
    EXPECT_NEAR(car->innerRadius, 4.55f, 0.005f);
    EXPECT_EQ(log.Count("angle:30---frontCurvevalue:0.01"), 1);
    // The marker hangs under the inner rear wheel and is shifted sideways by the inner radius, so
    // it moves with the car and its world position is the turn centre.
    Transform* cypos = car->cypos->transform();
    EXPECT_EQ(cypos->parent(), car->wheelModel_B_L.get());
    EXPECT_EQ(cypos->localPosition(), (Vector3{-car->innerRadius, 0, 0}));
    Vector3 expected =
        car->wheelModel_B_L->position() - car->transform()->right() * car->innerRadius;
    EXPECT_LT((car->center - expected).magnitude(), 1e-4f);

    Steer(300);  // right 30: the front-right wheel is the inner one
    EXPECT_NEAR(car->wheelCol_F_L->steerAngle(), outer, 1e-4f);
    EXPECT_FLOAT_EQ(car->wheelCol_F_R->steerAngle(), 30);
    // On a change of side the marker has to move to the other rear wheel as well; a changed sign
    // alone would leave the centre off by the track width.
    EXPECT_EQ(cypos->parent(), car->wheelModel_B_R.get());
    EXPECT_EQ(cypos->localPosition(), (Vector3{car->innerRadius, 0, 0}));
    EXPECT_LT((car->center - cypos->position()).magnitude(), 1e-5f);

    // Reverse takes the larger correction of the reverse curve.
    Raise(EventKeys::ShiftGears, CarGears::R);
    log.Clear();
    // No new steering event is needed. The wheels are still at 30 degrees, and the next frame
    // works out the radius again with the curve for reverse.
    rt.Step();
    EXPECT_FALSE(car->isFront);
    EXPECT_NEAR(car->innerRadius, base * 1.025f, 1e-4f);
    EXPECT_EQ(car->_radiusValue, 0.025f);
    EXPECT_EQ(log.Count("angle:30---backCurvevalue:0.025"), 1);
}

TEST_F(CarSteering, StraightAheadHasNoTurnCentreAndNoCurveLine) {
    SetUpCar();
    Steer(0);
    EXPECT_EQ(car->wheelCol_F_L->steerAngle(), 0);
    EXPECT_EQ(car->wheelCol_F_R->steerAngle(), 0);
    // The tangent of zero makes the radius infinite. It must not be used as a position, which is
    // why the centre is checked for a finite place below.
    EXPECT_EQ(car->innerRadius, std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.CountContaining("Curvevalue"), 0);
    // Before the first turn the marker stands at the world origin.
    ASSERT_TRUE(car->cypos);
    EXPECT_EQ(car->cypos->name(), "cypos");
    EXPECT_EQ(car->cypos->transform()->parent(), nullptr);
    EXPECT_EQ(car->center, Vector3{});

    // The turn first hangs the marker under the rear left wheel. Going straight then puts it back
    // at that wheel's origin and keeps the parent.
    Steer(-100);
    Steer(0);  // back to straight: the origin of the wheel it hangs under
    EXPECT_EQ(car->cypos->transform()->parent(), car->wheelModel_B_L.get());
    EXPECT_LT((car->center - car->wheelModel_B_L->position()).magnitude(), 1e-5f);
    EXPECT_EQ(car->wheelCol_F_L->steerAngle(), 0);
    EXPECT_EQ(car->wheelCol_F_R->steerAngle(), 0);

    // While turned, one curve line per frame.
    log.Clear();
    Steer(50);
    // Steer has already run one frame, so these four make the five lines expected. 50 on screen is
    // 5 degrees at the wheels, where the front curve gives 0.052.
    rt.RunFrames(4);
    EXPECT_EQ(log.Count("angle:5---frontCurvevalue:0.052"), 5);
}

TEST_F(CarSteering, CorrectionCurvesAreMonotoneThroughTheirKeysAndHeldBeyond) {
    SetUpCar();
    const float keys[] = {0, 1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45};
    const float front[] = {1,      0.34f,  0.13f,  0.088f, 0.065f, 0.052f,  0.03f,
                           0.023f, 0.017f, 0.011f, 0.01f,  0.005f, 0.0035f, 0};
    const float back[] = {1.5f,   1,      0.55f, 0.45f,  0.29f, 0.21f,  0.1f,
                          0.063f, 0.041f, 0.03f, 0.025f, 0.02f, 0.015f, 0.01f};
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(car->frontCurve.Evaluate(keys[i]), front[i]) << keys[i];
        EXPECT_EQ(car->backCurve.Evaluate(keys[i]), back[i]) << keys[i];
    }
    // The keys lie unevenly, and a smooth curve through them could overshoot. Fine steps up to 60
    // degrees make sure that the correction never grows with the angle, also past the last key at
    // 45.
    for (const AnimationCurve* curve : {&car->frontCurve, &car->backCurve}) {
        float last = curve->Evaluate(0);
        for (float a = 0.05f; a <= 60; a += 0.05f) {
            float v = curve->Evaluate(a);
            ASSERT_LE(v, last) << a;
            last = v;
        }
    }
    EXPECT_EQ(car->frontCurve.Evaluate(60), 0.0f);
    EXPECT_EQ(car->backCurve.Evaluate(60), 0.01f);

    // The fixed correction instead of the curves: no line in the log.
    car->autoCurveValue = false;
    car->_radiusValue = 0.5f;
    log.Clear();
    Steer(-300);
    EXPECT_NEAR(car->innerRadius, 2.6f / std::tan(30 * Mathf::Deg2Rad) * 1.5f, 1e-4f);
    EXPECT_EQ(log.CountContaining("Curvevalue"), 0);
}

TEST_F(CarSteering, WheelModelsAndSteeringWheelFollowTheSteering) {
    SetUpCar();
    Transform* wheel = car->SteeringWheel.get();
    const Quaternion rest = wheel->localRotation();
    Steer(-300);
    EXPECT_LT(AngleBetween(car->wheelModel_F_L->localRotation(), Quaternion::Euler(0, -30, 0)),
              0.01f);
    EXPECT_LT(AngleBetween(car->wheelModel_F_R->localRotation(),
                           Quaternion::Euler(0, car->wheelCol_F_R->steerAngle(), 0)),
              0.01f);
    // The steering wheel turns about its own column by the on-screen angle.
    Vector3 e = rest.eulerAngles();
    // Only the z angle is replaced; x and y keep the tilt of the column at rest. The on-screen
    // angle is used directly, without the ratio.
    EXPECT_LT(AngleBetween(wheel->localRotation(), Quaternion::Euler(e.x, e.y, -300)), 0.01f);
    Steer(0);
    EXPECT_LT(AngleBetween(wheel->localRotation(), rest), 0.01f);
}

TEST_F(CarSteering, WheelMeshesSpinWithTheFrontWheelsAndSpeedComesFromTheFrontLeft) {
    SetUpCar();
    DriveOff(CarGears::One);
    rt.RunFor(2.0);
    // The rear meshes turn with the speed of the front wheel on their own side, as the list of
    // colliders below pairs them.
    Transform* spinning[] = {car->discBrake_F_L.get(), car->discBrake_F_R.get(),
                             car->wheelModel_B_L->GetChild(0), car->wheelModel_B_R->GetChild(0)};
    WheelCollider* by[] = {car->wheelCol_F_L.get(), car->wheelCol_F_R.get(),
                           car->wheelCol_F_L.get(), car->wheelCol_F_R.get()};
    Quaternion before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = spinning[i]->localRotation();
    rt.Step();
    for (int i = 0; i < 4; ++i) {
        // Revolutions per minute times 360 / 60 give degrees per second, and 0.02 is the length of
        // a frame.
        float degrees = by[i]->rpm() * 6 * 0.02f;
        // The turn in one frame must be well above the tolerance of 0.01, or a mesh standing still
        // could pass.
        ASSERT_GT(degrees, 1.0f);
        Quaternion expected = before[i] * Quaternion::Euler(degrees, 0, 0);
        EXPECT_LT(AngleBetween(spinning[i]->localRotation(), expected), 0.01f) << i;
    }
    WheelCollider* fl = car->wheelCol_F_L.get();
    // Revolutions per minute times the circumference are metres per minute; 60 / 1000 makes them
    // kilometres per hour.
    EXPECT_FLOAT_EQ(car->speed, fl->rpm() * 2 * Mathf::PI * fl->radius() * 60 / 1000);
    EXPECT_NEAR(car->speed, 2.0f, 0.2f);
}

TEST(CarGauges, NeedlesSettleOnSpeedAndTorqueAlikeForwardAndReverse) {
    for (CarGears g : {CarGears::One, CarGears::R}) {
        SCOPED_TRACE(g == CarGears::R ? "reverse" : "forward");
        CarRig f;
        MakePad();
        f.Spawn();
        f.rt.Step();
        f.DriveOff(g);
        f.rt.RunFor(2.0);
        float prevKm = f.car->angle_km, prevRpm = f.car->angle_rpm;
        f.rt.Step();
        // Each frame the needle covers 0.02 of the distance to its target. The scale runs to -117
        // degrees at 120, and the absolute speed makes reverse read like forward.
        EXPECT_FLOAT_EQ(f.car->angle_km,
                        prevKm + (std::fabs(f.car->speed) / 120 * -117 - prevKm) * 0.02f);
        EXPECT_FLOAT_EQ(f.car->angle_rpm,
                        prevRpm + (f.car->motorToque_current / 4000 * -117 - prevRpm) * 0.02f);
        // Ten seconds are 500 frames, after which next to nothing of the first distance is left.
        // The targets are about -1.95 degrees for a speed of 2 and -28.08 for a torque of 960.
        f.rt.RunFor(10.0);
        EXPECT_NEAR(f.car->angle_km, 2.0f / 120 * -117, 0.01f);
        EXPECT_NEAR(f.car->angle_rpm, 960.0f / 4000 * -117, 0.01f);
        Transform* km = f.car->transRot_km.get();
        Vector3 e = km->localEulerAngles();
        // The angle read back may be a full turn away, such as 358.05 for -1.95, so the difference
        // is taken around the circle.
        EXPECT_NEAR(Mathf::DeltaAngle(e.z, f.car->angle_km), 0, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, -15), 0, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(e.y, 0), 0, 1e-3f);
    }
}

TEST_F(CarSteering, MaximumAngleRefusesNothingAboveZeroAndGuardsAZeroWheelBase) {
    SetUpCar();
    // A limit of zero would put a division by zero into the ratio. Such values leave both the
    // angle and the ratio as they were, and each refusal logs one line.
    for (float bad : {0.0f, -5.0f}) {
        car->SetMaxAngle(bad);
        EXPECT_EQ(car->steerAngle, 54.0f);
        EXPECT_EQ(car->ratio, 10.0f);
    }
    EXPECT_EQ(log.CountContaining("SetMaxAngle:"), 2);
    car->SetMaxAngle(45);
    EXPECT_EQ(car->steerAngle, 45.0f);
    EXPECT_EQ(car->ratio, 12.0f);

    // A car without a wheel base steers its front wheels in parallel.
    car->wheelBase = 0;
    // With a lock of 45 the ratio is 12, so 240 gives 20 degrees. The outer wheel takes the same
    // angle because track over wheel base has no value here, and the centre must stay finite.
    Steer(240);  // 20 degrees
    EXPECT_EQ(car->outerAngle, 20.0f);
    EXPECT_EQ(car->innerRadius, 0.0f);
    EXPECT_TRUE(std::isfinite(car->center.x));
}

TEST(CarSteeringStart, SCurveItemGetsTheWiderLock) {
    for (int item : {2, 0}) {
        CarRig f;
        // The item is set before the car is spawned, so that the car finds it when it picks its
        // lock.
        f.Info().keErNumb = item;
        MakePad();
        f.Spawn();
        f.rt.Step();
        EXPECT_EQ(f.car->steerAngle, item == 2 ? 45.0f : 38.0f);
        EXPECT_FLOAT_EQ(f.car->ratio, item == 2 ? 12.0f : 540.0f / 38.0f);
    }
}
