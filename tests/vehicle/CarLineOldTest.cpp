// The earlier guide line: its predicted path bends the way the front wheels point, on the
// circle a car of its wheel base would drive, and reaches the line renderer of a real car.

#include <cmath>

#include "VehicleTestKit.h"
#include "engine/render/LineRenderer.h"
#include "game/vehicle/CarLineOld.h"

namespace vehicletest {
namespace {

constexpr float kBase = 1.66f;

// Steps small enough that the stepped path lies on its circle within a centimetre.
std::vector<Vector3> Path(float steer, float dt = 0.002f, int steps = 2000) {
    std::vector<Vector3> out;
    CarLineOld::PredictPath({0, 0, 0}, Quaternion::identity(), steer, kBase, 5, dt, steps, out);
    return out;
}

TEST(CarLineOldPath, RunsStraightBelowATenthOfADegree) {
    for (float steer : {0.0f, 0.1f, -0.1f}) {
        const auto p = Path(steer, 0.1f, 100);
        ASSERT_EQ(p.size(), 100u);
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_FLOAT_EQ(p[i].x, 0.0f) << steer << " " << i;
            EXPECT_NEAR(p[i].z, 0.5f * static_cast<float>(i), 1e-3f) << steer << " " << i;
        }
    }
}

TEST(CarLineOldPath, CurvesOnTheWheelBaseCircleToTheSteeredSide) {
    // steerAngle is minus the wheel angle: positive steers left, negative right.
    for (float steer : {20.0f, -20.0f, 35.0f, -8.0f}) {
        const float radius = kBase / std::tan(std::fabs(steer) * Mathf::Deg2Rad);
        const float side = steer > 0 ? -1.0f : 1.0f;  // world x of the turn centre
        const Vector3 centre{side * radius, 0, 0};
        const auto p = Path(steer);
        for (size_t i = 0; i < p.size(); i += 97)
            EXPECT_NEAR(Vector3::Distance(p[i], centre), radius, 1e-2f) << steer << " " << i;
        // It leaves straight ahead and bends towards the centre's side.
        EXPECT_GT(p[200].z, 0.0f);
        EXPECT_GT(p[200].x * side, 0.0f) << steer;
        EXPECT_GT(p[500].x * side, p[200].x * side) << steer;
    }
}

struct CarLineOldOnCar : CarFixture {
    CarLineOld* line = nullptr;
    LineRenderer* renderer = nullptr;

    void Build(bool withRenderer) {
        Spawn();
        ConstructionBatch batch;
        GameObject* holder = GameObject::Create("LegacyPath", car->transform());
        if (withRenderer) renderer = holder->AddComponent<LineRenderer>();
        line = holder->AddComponent<CarLineOld>();
        line->trajectoryRenderer = renderer;
        line->isOpen = true;
    }
};

TEST_F(CarLineOldOnCar, DrawsTheSteeredPathIntoItsLineAndKeepsFourHiddenRibbons) {
    Build(true);
    EXPECT_EQ(line->carControl.get(), car);
    EXPECT_FLOAT_EQ(line->length, 20.0f);
    for (GameObject* r : {line->obj_front_l.get(), line->obj_front_r.get(), line->obj_back_l.get(),
                          line->obj_back_r.get()}) {
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->activeSelf());
        EXPECT_EQ(r->transform()->parent(), nullptr);
    }
    EXPECT_EQ(line->obj_front_l->name(), "obj_front_l");
    EXPECT_EQ(line->obj_back_r->name(), "obj_back_r");

    // Steering-wheel angle for a front-wheel angle of 15 degrees to the right.
    Raise(EventKeys::CarWheelAngle, 15 * car->ratio);
    rt.Step();
    EXPECT_NEAR(line->steerAngle, -15.0f, 1e-3f);
    ASSERT_EQ(renderer->positionCount(), 100);
    const Vector3 start = line->transform()->position();
    EXPECT_EQ(renderer->GetPosition(0), start);
    const Vector3 right = car->transform()->right();
    EXPECT_GT(Vector3::Dot(renderer->GetPosition(30) - start, right), 1.0f);

    // Closed, it keeps the last path.
    line->isOpen = false;
    Raise(EventKeys::CarWheelAngle, -15 * car->ratio);
    rt.Step();
    EXPECT_NEAR(line->steerAngle, -15.0f, 1e-3f);
    EXPECT_GT(Vector3::Dot(renderer->GetPosition(30) - start, right), 1.0f);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(CarLineOldOnCar, WithoutALineItSaysSoOnceAndStillFollowsTheSteering) {
    Build(false);
    Raise(EventKeys::CarWheelAngle, 10 * car->ratio);
    rt.RunFrames(5);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("no line renderer"), std::string::npos) << log.errors()[0];
    EXPECT_NEAR(line->steerAngle, -10.0f, 1e-3f);

    // Destroyed, it takes its ribbons with it.
    const Ref<GameObject> ribbon = line->obj_front_l;
    Destroy(line);
    rt.Step();
    EXPECT_FALSE(ribbon);
}

}  // namespace
}  // namespace vehicletest
