// Calibration of the wheel model with the box-car rig, driven the way the drive model does.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "BoxCarRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using namespace rig;

namespace {

// Googletest builds a new fixture for each test, so each starts with its own Runtime, and the
// ground and car are made while that Runtime exists.
struct WheelTest : ::testing::Test {
    Runtime rt;

    // Straight-line distance in the ground plane. Height is dropped so that suspension movement
    // does not count as travel.
    float Travelled(const BoxCar& car, Vector3 from) const {
        Vector3 d = car.root->transform()->position() - from;
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
};

// Stands the car on the ramp of MakeRamp with its axes along the slope, at rest.
void PlaceOnRamp(BoxCar& car, float grade, float yaw) {
    // The ramp rises by grade for each unit of z, so its normal leans back towards negative z.
    Vector3 normal = Vector3{0, 1, -grade}.normalized();
    Vector3 heading = Quaternion::Euler(0, yaw, 0) * Vector3::forward();
    // Projection makes the heading perpendicular to the normal, so LookRotation can honour both.
    // At grade 0.1, yaw 0 gives about (0, 0.0995, 0.995), nose up; yaw 90 already lies in the
    // slope and stays unchanged.
    Vector3 forward = Vector3::ProjectOnPlane(heading, normal).normalized();
    car.body->Teleport({0, 0, 0}, Quaternion::LookRotation(forward, normal));
}

// Compares with exactly zero, without a tolerance: a wheel with the slightest remaining spin in
// either reading counts as moving.
bool AllWheelsStill(const BoxCar& car) {
    for (const WheelCollider* w : car.wheels)
        if (w->rpm() != 0.0f || w->rotationSpeed() != 0.0f) return false;
    return true;
}

// Radius of the circle through three points, in the ground plane.
float Circumradius(Vector3 a, Vector3 b, Vector3 c) {
    a.y = b.y = c.y = 0;
    // The cross product's length is twice the triangle's area, so the usual abc / (4 * area)
    // becomes abc / (2 * area2). Sides 3, 4 and 5 give area2 = 12 and a radius of 60 / 24 = 2.5.
    // The points must not lie on one line, where area2 is zero.
    float area2 = Vector3::Cross(b - a, c - a).magnitude();
    return (b - a).magnitude() * (c - b).magnitude() * (a - c).magnitude() / (2 * area2);
}

}  // namespace

TEST_F(WheelTest, StandsAtTheTargetPositionCarryingItsWeight) {
    MakeGround();
    BoxCar car = BoxCar::Build({0, 0, 0});
    rt.RunFor(1.0);
    float load = 0, sprung = 0;
    for (const WheelCollider* w : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        load += hit.force;
        sprung += w->sprungMass();
        Vector3 p;
        Quaternion q;
        w->GetWorldPose(p, q);
        EXPECT_NEAR(p.y, car.dims.radius, 1e-3f);  // mid travel, the tyre on the ground
    }
    // The four contact forces together must match the weight, 14715 N, within about 147 N.
    EXPECT_NEAR(load, 1500 * 9.81f, 1500 * 9.81f * 0.01f);
    EXPECT_NEAR(sprung, 1500, 0.01f);
    EXPECT_NEAR(car.root->transform()->position().y, 0, 1e-3f);
    EXPECT_TRUE(AllWheelsStill(car));
}

// Each wheel stands on another kind of ground: a mesh, a second body, the higher of two
// overlapping boxes, plain ground; a trigger round them all is never stood on.
TEST_F(WheelTest, EachWheelStandsOnTheNearestSolidBelowIt) {
    Collider* ground = MakeGround()->GetComponent<Collider>();
    // A box's top is its centre height plus half its height: Carried ends at 0.02, Low at 0.01 and
    // High at 0.04.
    auto box = [](const char* name, Vector3 center, Vector3 size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(center);
        BoxCollider* b = g->AddComponent<BoxCollider>();
        b->SetSize(size);
        return b;
    };
    GameObject* patch = GameObject::Create("Patch");
    auto* mesh = patch->AddComponent<MeshCollider>();
    // A square of side 1 lying 3 cm above the ground, split into two triangles along the diagonal
    // from vertex 0 to vertex 2.
    mesh->SetMesh({{-1.25f, 0.03f, 0.8f},
                   {-1.25f, 0.03f, 1.8f},
                   {-0.25f, 0.03f, 1.8f},
                   {-0.25f, 0.03f, 0.8f}},
                  {0, 1, 2, 0, 2, 3});
    BoxCollider* carried = box("Carried", {-0.75f, -0.48f, -1.3f}, {1, 1, 1});
    auto* rb = carried->gameObject()->AddComponent<Rigidbody>();
    // Kinematic, so neither gravity nor the wheel's load moves it and its top stays at 0.02.
    rb->SetIsKinematic(true);
    box("Low", {0.6f, -0.49f, -1.3f}, {1, 1, 1});
    BoxCollider* high = box("High", {0.9f, -0.46f, -1.3f}, {1, 1, 1});
    // The trigger spans heights from -0.2 to 0.3, above every solid top here, so a wheel that
    // accepted triggers would report the wrong collider or height.
    box("Zone", {0, 0.05f, 0}, {4, 0.5f, 6})->SetIsTrigger(true);
    BoxCar car = BoxCar::Build({0, 0, 0});
    rt.RunFor(1.0);

    struct Case {
        Wheel wheel;
        Collider* ground;
        float top;
    } cases[] = {{FL, mesh, 0.03f}, {FR, ground, 0}, {BL, carried, 0.02f}, {BR, high, 0.04f}};
    for (const Case& c : cases) {
        WheelHit hit;
        ASSERT_TRUE(car.wheels[c.wheel]->GetGroundHit(hit)) << c.wheel;
        EXPECT_EQ(hit.collider, c.ground) << c.wheel;
        // The tops differ by at least 1 cm, so this tolerance cannot confuse one surface with
        // another.
        EXPECT_NEAR(hit.point.y, c.top, 1e-4f) << c.wheel;
    }
}

TEST_F(WheelTest, WrittenRotationSpeedGovernsTheCreep) {
    MakeGround();
    BoxCar car = BoxCar::Build({0, 0, 0});
    auto* driver = car.root->AddComponent<BoxCarDriver>(car);
    driver->Creep(2, 960);
    // The first five seconds let the car reach its steady speed; only the next five are measured.
    // At 2 km/h that is about 2.8 m.
    rt.RunFor(5.0);
    Vector3 from = car.root->transform()->position();
    rt.RunFor(5.0);
    float kmh = Travelled(car, from) / 5.0f * 3.6f;
    EXPECT_NEAR(kmh, 2.0f, 0.2f);
    EXPECT_NEAR(car.WheelSpeedKmh(), 2.0f, 0.2f);
    // The wheel must report the written speed itself, not one altered by torque or tyre forces
    // during the step.
    EXPECT_FLOAT_EQ(car.wheels[BL]->rotationSpeed(), car.RotationSpeedFor(2));

    // The same torque without the per-frame write drives the car far beyond the creep.
    driver->Coast(960);
    rt.RunFor(2.0);
    EXPECT_GT(car.BodySpeedKmh(), 15.0f);
}

TEST_F(WheelTest, FullBrakeFrom30StopsAndSpeedReadsExactlyZero) {
    MakeGround();
    BoxCar car = BoxCar::Build({0, 0, 0});
    auto* driver = car.root->AddComponent<BoxCarDriver>(car);
    // The target is slightly above 30 so that the loop below can reach its threshold.
    driver->Creep(31, 1600);
    // The step limit, 10 s at 0.02 s a step, keeps a car that never gets there from hanging the
    // test; the assertion after it then fails.
    for (int i = 0; i < 500 && car.BodySpeedKmh() < 30; ++i)
        rt.Step();
    ASSERT_GE(car.BodySpeedKmh(), 30.0f);
    Vector3 from = car.root->transform()->position();
    driver->Brake(2500);
    rt.RunFor(0.5);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[FL]->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.5f);  // locked and sliding
    EXPECT_EQ(car.wheels[FL]->rpm(), 0.0f);

    int frames = 0;
    while (car.BodySpeedKmh() > 0.5f && frames++ < 500)
        rt.Step();
    float distance = Travelled(car, from);
    // From 30 km/h (8.33 m/s), v² / 2a gives about 3.9 m at 0.9 g and 10.1 m at 0.35 g.
    EXPECT_GT(distance, 4.0f);   // no better than about 0.9 g
    EXPECT_LT(distance, 10.0f);  // no worse than about 0.35 g

    // Standing still: exactly zero on every frame, and soon under 0.1 mm of movement a frame.
    int settled = -1;
    Vector3 last = car.root->transform()->position();
    for (int i = 0; i < 150; ++i) {
        rt.Step();
        ASSERT_TRUE(AllWheelsStill(car)) << "frame " << i;
        ASSERT_EQ(car.WheelSpeedKmh(), 0.0f);
        Vector3 now = car.root->transform()->position();
        // Keeps only the first frame with small enough movement; -1 means there has been none yet.
        if (settled < 0 && (now - last).magnitude() < 1e-4f) settled = i;
        last = now;
    }
    EXPECT_GE(settled, 0);
    EXPECT_LT(settled, 50);
    // Measured from where braking began, so slow sliding during the 150 frames at rest would show
    // up here as extra distance.
    EXPECT_LT((car.root->transform()->position() - from).magnitude(), distance + 0.01f);
}

TEST_F(WheelTest, RollingCarComesToAnExactStop) {
    MakeGround();
    BoxCar car = BoxCar::Build({0, 0, 0});
    auto* driver = car.root->AddComponent<BoxCarDriver>(car);
    driver->Creep(2, 960);
    rt.RunFor(2.0);
    driver->Coast();  // clutch out, no brake: rolling resistance and damping only
    int frames = 0;
    while (!AllWheelsStill(car) && frames++ < 1000)
        rt.Step();
    EXPECT_GT(frames, 50);  // it rolled on for a while
    // If the wheels never stop, the last failed loop check still increments frames, leaving 1001,
    // and this fails.
    EXPECT_LT(frames, 1000);
    for (int i = 0; i < 50; ++i) {
        rt.Step();
        ASSERT_TRUE(AllWheelsStill(car));
    }
    // Wheels reading zero are not enough: the body itself must be at rest too.
    EXPECT_LT(car.body->velocity().magnitude(), 1e-3f);
}

// One ramp scenario: brake and damping go to all four wheels alike, and holds selects which
// outcome is checked.
struct RampCase {
    const char* name;
    float yaw;  // 0 faces uphill
    float brake;
    float damping;
    bool holds;
};

class RampHoldTest : public WheelTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RampHoldTest, TenPercentRamp) {
    const RampCase& c = GetParam();
    MakeRamp(0.1f);
    BoxCar car = BoxCar::Build({0, 0, 0});
    // No driver component is added, so these torques stay as set for the whole run.
    for (WheelCollider* w : car.wheels) {
        w->SetBrakeTorque(c.brake);
        w->SetWheelDampingRate(c.damping);
    }
    PlaceOnRamp(car, 0.1f, c.yaw);
    rt.RunFor(1.0);  // the suspension settles
    // Taken after settling, so the suspension's first movement is not counted as drift.
    Vector3 from = car.root->transform()->position();
    for (int i = 0; i < 500; ++i) {
        rt.Step();
        // A released car is meant to roll, so its wheels are checked only when it should hold.
        if (c.holds) {
            ASSERT_TRUE(AllWheelsStill(car)) << "frame " << i;
        }
    }
    float drift = (car.root->transform()->position() - from).magnitude();
    if (c.holds) {
        EXPECT_LT(drift, 0.01f);
    } else {
        // The slope pulls at about 0.98 m/s², nearly 49 m in 10 s without losses, so 1 m leaves
        // ample room for rolling resistance and damping.
        EXPECT_GT(drift, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Brakes, RampHoldTest,
                         ::testing::Values(RampCase{"HandBrakeFacingUphill", 0, 2500, 30, true},
                                           RampCase{"HandBrakeFacingDownhill", 180, 2500, 30, true},
                                           RampCase{"HandBrakeAcrossTheSlope", 90, 2500, 30, true},
                                           RampCase{"GearChangeStopBrake", 0, 5000, 0.25f, true},
                                           RampCase{"ReleasedRollsAway", 0, 0, 0.25f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    float inner;  // inner front-wheel angle, positive = right
};

class TurnRadiusTest : public WheelTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnRadiusTest, MatchesAckermannAtCreepSpeed) {
    const TurnCase& c = GetParam();
    MakeGround();
    BoxCar car = BoxCar::Build({0, 0, 0});
    auto* driver = car.root->AddComponent<BoxCarDriver>(car);
    driver->Creep(2, 960);
    driver->Steer(c.inner);
    // The inner rear wheel is tracked because the turning centre lies on the rear axle's line,
    // which makes this wheel's radius the wheelbase divided by the tangent of the inner steering
    // angle.
    WheelCollider* inner = car.wheels[c.inner > 0 ? BR : BL];
    rt.RunFor(3.0);
    Vector3 p[3];
    // Samples lie 8 s apart, about 4.4 m of travel at 2 km/h, which spreads the three points along
    // the arc for Circumradius.
    for (Vector3& point : p) {
        Quaternion q;
        inner->GetWorldPose(point, q);
        rt.RunFor(8.0);
    }
    // The sign only tells left from right, so it is removed before taking the radius. At 30
    // degrees the result is about 1.73 wheelbases, at 10 degrees about 5.67.
    float expected = car.dims.wheelBase / std::tan(std::fabs(c.inner) * Mathf::Deg2Rad);
    EXPECT_NEAR(Circumradius(p[0], p[1], p[2]), expected, 0.1f * expected);
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnRadiusTest,
                         ::testing::Values(TurnCase{"Right10", 10}, TurnCase{"Right20", 20},
                                           TurnCase{"Right30", 30}, TurnCase{"Left20", -20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelTest, SpinInTheAirFollowsTorquesAndBrakeNeverReverses) {
    BoxCar car = BoxCar::Build({0, 50, 0});  // no ground: falling freely
    WheelCollider* w = car.wheels[BL];
    // Without damping or ground contact, only the motor and brake torques change the spin, so it
    // can be predicted exactly.
    w->SetWheelDampingRate(0);
    w->SetMotorTorque(90);
    rt.RunFrames(10);
    ASSERT_FALSE(w->isGrounded());
    // Moment of inertia of a solid cylinder.
    const float inertia = 0.5f * w->mass() * w->radius() * w->radius();
    // Torque over inertia, times 10 frames of 0.02 s, converted to degrees per second.
    EXPECT_NEAR(w->rotationSpeed(), 90 / inertia * 0.2f * Mathf::Rad2Deg, 0.5f);
    // One rpm is 6 degrees per second.
    EXPECT_NEAR(w->rpm(), w->rotationSpeed() / 6, 1e-3f);

    w->SetMotorTorque(0);
    w->SetBrakeTorque(5);  // too weak to stop it in one step
    float before = w->rotationSpeed();
    rt.Step();
    // One step at 5 removes 1/180 of what ten steps at 90 built up.
    EXPECT_NEAR(w->rotationSpeed(), before - 5 / inertia * 0.02f * Mathf::Rad2Deg, 0.1f);
    // This brake could remove about 2.8 times the remaining speed in one step, so the result must
    // stop at zero and stay there instead of turning backwards.
    w->SetBrakeTorque(2500);
    for (int i = 0; i < 5; ++i) {
        rt.Step();
        EXPECT_EQ(w->rotationSpeed(), 0.0f);
    }
    // A written speed holds against a brake no stronger than the drive.
    w->SetMotorTorque(3000);
    // The 2500 brake is still applied here; the motor torque of 3000 exceeds it.
    w->SetRotationSpeed(360);
    rt.Step();
    EXPECT_FLOAT_EQ(w->rotationSpeed(), 360);
}

TEST_F(WheelTest, WorldPoseShowsSteerAndRollingSpin) {
    MakeGround();
    BoxCar car = BoxCar::Build({0, 0, 0});
    auto* driver = car.root->AddComponent<BoxCarDriver>(car);
    driver->Steer(25);
    rt.Step();
    Vector3 p;
    Quaternion q;
    // Positive steering is to the right, so the front right wheel is the inner one and takes the
    // full 25 degrees.
    car.wheels[FR]->GetWorldPose(p, q);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), q * Vector3::forward(), Vector3::up()), 25,
                0.01f);

    driver->Steer(0);
    driver->Creep(2, 960);
    rt.RunFor(1.0);
    car.wheels[BL]->GetWorldPose(p, q);
    // Undoing the wheel's rotation gives this point in the wheel's own frame, so the later pose
    // can show where the same point went.
    Vector3 top = Quaternion::Inverse(q) * Vector3::up();  // the tyre point now at the top
    rt.Step();
    car.wheels[BL]->GetWorldPose(p, q);
    // The forward shift equals the sine of the angle turned in one step; 0.02 is about 1.1
    // degrees.
    EXPECT_GT(Vector3::Dot(q * top - Vector3::up(), Vector3::forward()),
              0.02f);  // it rolls forward
}

namespace {

// A scripted drive: creep with steering, across a trigger volume, then a hard brake.
std::vector<float> ScriptedDrive() {
    Runtime rt;
    MakeGround();
    GameObject* area = GameObject::Create("Area");
    area->transform()->SetPosition({0, 0.5f, 6});
    auto* box = area->AddComponent<BoxCollider>();
    box->SetSize({8, 1, 1});
    box->SetIsTrigger(true);
    BoxCar car = BoxCar::Build({0, 0, 0});
    auto* driver = car.root->AddComponent<BoxCarDriver>(car);
    std::vector<float> trace;
    auto sample = [&] {
        Transform* t = car.root->transform();
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        // Eight floats a sample: position, rotation, then one wheel's rpm. The test below relies
        // on this layout.
        trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, car.wheels[FL]->rpm()});
    };
    driver->Creep(12, 1600);
    for (int i = 0; i < 150; ++i)
        rt.Step(), sample();
    driver->Steer(-15);
    for (int i = 0; i < 150; ++i)
        rt.Step(), sample();
    driver->Brake(2500);
    for (int i = 0; i < 150; ++i)
        rt.Step(), sample();
    return trace;
}

}  // namespace

TEST(WheelDeterminism, SameScriptedDriveGivesBitIdenticalPoses) {
    std::vector<float> a = ScriptedDrive();
    std::vector<float> b = ScriptedDrive();
    // Must come before memcmp, which reads a.size() floats from both buffers.
    ASSERT_EQ(a.size(), b.size());
    // Compares bits rather than values, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // The last sample starts at size - 8, so size - 6 is its z position. Without this check, two
    // runs that never moved would also pass.
    EXPECT_GT(std::fabs(a[a.size() - 6]), 1.0f);  // it went somewhere
}
