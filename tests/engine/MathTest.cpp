/*
 * Pins down the conventions of the engine's maths types: which way yaw and pitch turn, the order
 * Euler angles are applied in, the range they are read back in, and where results are clamped.
 * Rotations are mostly compared by what they do to a vector, because different Euler angles can
 * describe the same rotation. The tests share no state.
 */
#include <gtest/gtest.h>

#include "ExpectNear.h"

#include "engine/core/Math.h"

using namespace engine;

namespace {}  // namespace

TEST(Math, YawOf90FacesEast) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // Clockwise seen from above: east turns to south.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::right(), Vector3::back());
}

TEST(Math, PositivePitchLooksDown) {
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
}

TEST(Math, EulerIsAppliedZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts first: roll 50, then pitch 30, then yaw 40. The three angles
    // differ, so a swapped order would show.
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) *
                        Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
    ExpectNear(q * Vector3(1, 2, 3), manual * Vector3(1, 2, 3));
}

TEST(Math, EulerRoundTripsIntoZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {80, 190, 350},
                             {0, 359, 0},  {45, 0, 270},    {0, -90, 0}};
    for (Vector3 e : cases) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        ExpectNear(Quaternion::Euler(back) * Vector3(1, 2, 3),
                   Quaternion::Euler(e) * Vector3(1, 2, 3), 1e-3f);
    }
    // Negative angles wrap by 360, so -10 reads back as 350.
    Vector3 e = Quaternion::Euler(-10, -20, -30).eulerAngles();
    EXPECT_NEAR(e.x, 350, 1e-3);
    EXPECT_NEAR(e.y, 340, 1e-3);
    EXPECT_NEAR(e.z, 330, 1e-3);
}

TEST(Math, EulerAtGimbalLockStillRoundTrips) {
    // At pitch 90, yaw and roll turn about the same axis, so the angles read back need not be 30
    // and 0; only the rotation is compared.
    Quaternion q = Quaternion::Euler(90, 30, 0);
    ExpectNear(Quaternion::Euler(q.eulerAngles()) * Vector3(1, 2, 3), q * Vector3(1, 2, 3), 1e-3f);
}

TEST(Math, AnglesAndSignedAngles) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90, 1e-4);
    // Turning from north to east is clockwise seen from above: positive about +Y.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90,
                1e-4);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90,
                1e-4);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90, 1e-4);
    // The short way across zero: 350 to 10 is 20, not -340.
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4);
    EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20, 1e-4);
}

TEST(Math, LookRotationAndInverse) {
    Quaternion q = Quaternion::LookRotation(Vector3(1, 0, 0));
    EXPECT_NEAR(q.eulerAngles().y, 90, 1e-3);
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(3, -1, 2)), Vector3(3, -1, 2));
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(),
               Vector3::right());
}

TEST(Math, ClampLerpAndMatrices) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    // The factor 2 is clamped to 1, so the result stops at 10 instead of reaching 20.
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scale, then rotate, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 2, 3).
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    ExpectNear(m.inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1});
    Color c;
    ASSERT_TRUE(Color::TryParseHtml("#003F75", c));
    // Green is the middle pair, 3F, which is 63 of 255.
    EXPECT_NEAR(c.g, 63 / 255.0f, 1e-6);
    EXPECT_FALSE(Color::TryParseHtml("#00GF75", c));
}
