#include "CarRigTestKit.h"
#include "engine/platform/Screen.h"
#include "game/frame/ScreenOrientationDetector.h"
#include "game/vehicle/MouseFollowRotation.h"

namespace rigtest {
namespace {

// The orbit controller on its own object, circling the bare car.
struct Orbit : RigKit {
    MouseFollowRotation* orbit = nullptr;

    explicit Orbit(Vector2 screen = {1920, 1080}, bool portrait = false) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        ScreenOrientationDetector::Instance()->isPortrait = portrait;
        car->transform()->SetPosition({3, 0, -4});
        GameObject* top = GameObject::Create("TopPos");
        top->transform()->SetEulerAngles({20, 30, 0});
        orbit = top->AddComponent<MouseFollowRotation>();
        orbit->target = car->transform();
        orbit->isOpen = true;
        rt.Step();
    }
    std::string Roles() const {
        return Format("{0}{1}/{2}{3}", orbit->numb1, orbit->numb2, orbit->count1, orbit->count2);
    }
};

TEST(OrbitCamera, StartsFromItsOwnAnglesAtTheFarthestDistance) {
    // The orientation the detector last switched to decides, not the screen's shape.
    struct Case {
        Vector2 screen;
        bool portrait;
        float distance;
    };
    for (const Case& c : {Case{{1920, 1080}, false, 6.7f}, Case{{1080, 1920}, true, 12.0f},
                          Case{{1080, 1920}, false, 6.7f}}) {
        Orbit o(c.screen, c.portrait);
        EXPECT_NEAR(o.orbit->x, 30.0f, 1e-3f);
        EXPECT_NEAR(o.orbit->y, 20.0f, 1e-3f);
        EXPECT_FLOAT_EQ(o.orbit->maxDistance, c.distance);
        EXPECT_FLOAT_EQ(o.orbit->distance, c.distance);
        const Transform* t = o.orbit->transform();
        EXPECT_NEAR(Vector3::Distance(t->position(), o.car->transform()->position()), c.distance,
                    1e-4f);
        // It looks at the car.
        const Vector3 toCar = (o.car->transform()->position() - t->position()).normalized();
        EXPECT_NEAR(Vector3::Dot(toCar, t->forward()), 1.0f, 1e-5f);
    }
}

TEST(OrbitCamera, TouchRolesLeaveTheSteeringWheelFingerOut) {
    // Fingers 1..4 go down in that order; the wheel finger is named per frame.
    struct Step {
        bool wheelDown;
        int wheelFinger;
        const char* roles;  // numb1 numb2 / count1 count2
    };
    const Step steps[] = {
        {false, 1, "01/12"},  // wheel not held
        {true, 1, "12/23"},   // first in the list
        {true, 4, "12/23"},   // fourth: the roles stay
        {true, 2, "02/23"},  {true, 3, "01/12"},
        {true, 9, "12/23"},  // not on the screen: counts as first
    };
    Orbit o;
    for (int f = 1; f <= 4; ++f)
        o.input->TouchDown(f, {200.0f * f, 300});
    o.rt.Step();
    for (const Step& s : steps) {
        o.Info().isWheelDown = s.wheelDown;
        o.Info().wheelTochFingerId = s.wheelFinger;
        o.rt.Step();
        EXPECT_EQ(o.Roles(), s.roles)
            << "wheel down " << s.wheelDown << ", finger " << s.wheelFinger;
    }
}

TEST(OrbitCamera, WithTheWheelHeldOneMoreFingerOrbitsAndTwoMoreZoom) {
    Orbit o;
    o.Info().isWheelDown = true;
    o.Info().wheelTochFingerId = 5;
    o.input->TouchDown(5, {300, 300});  // the steering wheel
    o.input->TouchDown(1, {1000, 500});
    o.rt.Step();
    const float x0 = o.orbit->x, y0 = o.orbit->y;
    EXPECT_FLOAT_EQ(o.orbit->x, x0);

    o.input->TouchMove(1, {1010, 495});  // 0.4 degrees per pixel
    o.rt.Step();
    EXPECT_NEAR(o.orbit->x, x0 + 4.0f, 1e-4f);
    EXPECT_NEAR(o.orbit->y, y0 + 2.0f, 1e-4f);

    // The wheel finger moving alone turns nothing.
    o.input->TouchMove(5, {360, 340});
    o.rt.Step();
    EXPECT_NEAR(o.orbit->x, x0 + 4.0f, 1e-4f);

    // A second free finger: the two zoom, and nothing orbits.
    o.input->TouchDown(2, {1200, 500});
    o.rt.Step();
    const float x1 = o.orbit->x;
    o.input->TouchMove(2, {1300, 500});
    o.rt.Step();
    EXPECT_NEAR(o.orbit->distance, 5.7f, 1e-4f);
    EXPECT_FLOAT_EQ(o.orbit->scaleDirection, 1.0f);
    o.input->TouchMove(5, {400, 340});
    o.rt.Step();
    EXPECT_NEAR(o.orbit->distance, 5.7f, 1e-4f);
    for (int i = 0; i < 10; ++i) {
        o.input->TouchMove(2, {1310.0f + 10.0f * i, 500});
        o.rt.Step();
    }
    EXPECT_FLOAT_EQ(o.orbit->distance, 2.0f);
    EXPECT_FLOAT_EQ(o.orbit->x, x1);

    // Closer than where the gesture began: out again, up to the landscape limit.
    for (int i = 0; i < 10; ++i) {
        o.input->TouchMove(2, {1100.0f - i, 500});
        o.rt.Step();
    }
    EXPECT_FLOAT_EQ(o.orbit->scaleDirection, -1.0f);
    EXPECT_FLOAT_EQ(o.orbit->distance, 6.7f);
    EXPECT_NEAR(Vector3::Distance(o.orbit->transform()->position(), o.car->transform()->position()),
                6.7f, 1e-4f);
}

TEST(OrbitCamera, PitchStopsAtItsLimitsAndYawWraps) {
    Orbit o;
    o.input->TouchDown(1, {900, 500});
    o.rt.Step();
    o.input->TouchMove(1, {900, 100});  // dragged far down
    o.rt.Step();
    EXPECT_FLOAT_EQ(o.orbit->y, 50.0f);
    o.input->TouchMove(1, {900, 1000});  // and far up
    o.rt.Step();
    EXPECT_FLOAT_EQ(o.orbit->y, -50.0f);

    const float x0 = o.orbit->x;          // 30
    o.input->TouchMove(1, {1900, 1000});  // 400 degrees in one frame
    o.rt.Step();
    EXPECT_NEAR(o.orbit->x, x0 + 400.0f - 360.0f, 1e-3f);
}

TEST(OrbitCamera, ClosedItNeitherTurnsNorFollows) {
    Orbit o;
    o.orbit->isOpen = false;
    const Vector3 before = o.orbit->transform()->position();
    o.input->TouchDown(1, {900, 500});
    o.rt.Step();
    o.input->TouchMove(1, {950, 500});
    o.car->transform()->SetPosition({10, 0, 10});
    o.rt.Step();
    EXPECT_NEAR(o.orbit->x, 30.0f, 1e-3f);
    EXPECT_EQ(o.orbit->transform()->position(), before);
}

TEST(OrbitCamera, SetRotateTurnsAtOnce) {
    Orbit o;
    o.orbit->isOpen = false;
    o.orbit->SetRotate(-45.0f, 10.0f);
    EXPECT_FLOAT_EQ(o.orbit->x, -45.0f);
    EXPECT_FLOAT_EQ(o.orbit->y, 10.0f);
    const Vector3 e = o.orbit->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 10.0f, 1e-3f);
    EXPECT_NEAR(e.y, 315.0f, 1e-3f);
}

}  // namespace
}  // namespace rigtest
