/*
 * Checks the guide ribbon of a car as pure geometry first and then on a built car. Car() makes the
 * steering input, ComputeRibbon turns it into 40 points, and the tests measure these against
 * straight lines or circles about the turn centre with Flat and AngleAbout. The points form two
 * rows of 20, one per edge, so points i and 20 + i face each other across the ribbon. DrawRing is
 * tested apart from that, on six hand-made points. The fixture tests at the end share one line per
 * test and look at its ribbon objects, axle markers and visibility.
 */
#include <cmath>

#include "CarRigTestKit.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/CarLine.h"

namespace rigtest {
namespace {

constexpr float kPi = 3.14159265358979f;
// Multiplying by this turns degrees into radians, dividing turns radians into degrees; both uses
// occur below.
constexpr float kDeg = kPi / 180.0f;

// A car 2.6 m between the axles and 1.5 m between the front wheels, axles 0.3 m up, its
// axle midpoint at the origin facing +Z, steered by `wheelAngle` as the car's steering
// geometry does it (turn centre on the rear axle line, beside the inner rear wheel).
CarLine::RibbonInput Car(float wheelAngle, bool isD, float radiusFactor = 1.01f) {
    CarLine::RibbonInput in;
    in.frontPos = {0, 0.3f, 1.3f};
    in.backPos = {0, 0.3f, -1.3f};
    in.forward = {0, 0, 1};
    in.right = {1, 0, 0};
    in.wheelAngle = wheelAngle;
    in.isD = isD;
    // The angles and radius are worked out from the size of the steering angle; its sign comes
    // back only in the side of the turn centre.
    const float inner = std::fabs(wheelAngle);
    in.innerAngle = inner;
    if (inner > 0) {
        // The outer wheel runs on a circle wider by the 1.5 m track, so it turns less. For 30
        // degrees the cotangent 1.732 grows by 0.577 to 2.309, which gives about 23.4 degrees.
        in.outerAngle = std::atan(1.0f / (1.0f / std::tan(inner * kDeg) + 1.5f / 2.6f)) / kDeg;
        in.innerRadius = 2.6f / std::tan(inner * kDeg) * radiusFactor;
        const float side = wheelAngle > 0 ? 1.0f : -1.0f;
        // The radius is counted from the inner rear wheel, so half the track, 0.75 m, is added to
        // reach the car's middle line. At 30 degrees the radius is about 4.55 m and the centre
        // lies about 5.30 m to the side.
        in.center = {side * (0.75f + in.innerRadius), 0.3f, -1.3f};
    } else {
        // Driving straight there is no turn centre: the radius is infinite, and the centre and
        // outer angle are not set here.
        in.innerRadius = INFINITY;
    }
    return in;
}

float Flat(Vector3 a, Vector3 b) {
    // Height is left out because the centre and axles lie at 0.3 m while the ribbon points lie at
    // 0; a full distance would come out too long.
    return Vector2(b.x - a.x, b.z - a.z).magnitude();
}

// Signed angle of b about the centre c seen from a, about the vertical. From the cross and dot
// products by atan2, which keeps its precision near 0 and 180 degrees where an arc cosine
// loses it (one rounding step of a cosine near 1 is 0.02 degrees).
float AngleAbout(Vector3 c, Vector3 a, Vector3 b) {
    const Vector3 from(a.x - c.x, 0, a.z - c.z), to(b.x - c.x, 0, b.z - c.z);
    // The sign is positive when turning from +Z towards +X. So a car driving forward round a
    // centre on its right gives positive angles, and reversing round it gives negative ones.
    const float sine = Vector3::Dot(Vector3::up(), Vector3::Cross(from, to));
    return std::atan2(sine, Vector3::Dot(from, to)) * Mathf::Rad2Deg;
}

void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST(CarLineRibbon, StraightRibbonsRunFromTheAxleTheWidthOfTheCar) {
    for (bool isD : {true, false}) {
        std::vector<Vector3> v;
        // With a wheel angle of 0 the result has to come from the axle positions and directions
        // alone, since Car() sets no turn centre for it.
        const auto result = CarLine::ComputeRibbon(Car(0, isD), v);
        ASSERT_EQ(v.size(), 40u);
        EXPECT_FLOAT_EQ(result.y, 0.0f);
        const float dir = isD ? 1.0f : -1.0f;
        const float axle = isD ? 1.3f : -1.3f;
        for (int i = 0; i < 20; ++i) {
            const Vector3 a = v[static_cast<size_t>(i)], b = v[static_cast<size_t>(20 + i)];
            // Averaging the two facing edge points gives the middle line, which should advance 6 /
            // 20 = 0.3 m per step from the axle the car is moving towards.
            const Vector3 mid = (a + b) * 0.5f;
            ExpectNear(mid, {0, 0, axle + dir * 0.3f * static_cast<float>(i)}, 1e-5f,
                       Format("mid {0}", i));
            EXPECT_NEAR(Vector3::Distance(a, b), 1.8f, 1e-5f);
            EXPECT_FLOAT_EQ(a.y, 0.0f);
            EXPECT_FLOAT_EQ(b.y, 0.0f);
            // Row 0 on the right going forward, on the left in reverse; turned by 1 degree.
            EXPECT_NEAR(a.x, dir * 0.9f * std::cos(kDeg), 1e-5f);
            // The 1 degree turn puts the first row about 0.016 m ahead in z in both directions,
            // because that row changes sides when the direction does.
            EXPECT_NEAR(a.z - mid.z, 0.9f * std::sin(kDeg), 1e-5f);
        }
        // 6 × 19 / 20 = 5.7 m from the axle.
        EXPECT_NEAR(((v[19] + v[39]) * 0.5f).z, axle + dir * 5.7f, 1e-5f);
    }
}

TEST(CarLineRibbon, ForwardCurveFollowsArcsRoundTheTurnCentreFromTheFrontAxle) {
    const auto in = Car(30, true);
    std::vector<Vector3> v;
    const auto result = CarLine::ComputeRibbon(in, v);
    ASSERT_EQ(v.size(), 40u);
    // The front axle is 2.6 m ahead of the line the centre lies on, so this radius, about 5.90 m,
    // is larger than the 5.30 m at the rear axle.
    const float R = Flat(in.frontPos, in.center);
    EXPECT_NEAR(result.allRadius, R, 1e-4f);
    // 90 minus the angle at the front axle between the rear axle and the turn centre.
    const float between = std::atan2(in.center.x, 2.6f) / kDeg;
    EXPECT_NEAR(result.angleOffset, 90.0f - between, 1e-3f);

    // The 6 m length is laid along the circle of the inner radius, not along the ribbon's own. At
    // 4.55 m that is about 75.6 degrees, or 3.8 per step; the last point stands at 19 steps.
    const float sweep = 6.0f / (2 * kPi * in.innerRadius) * 360.0f;
    // Each edge is offset by the half width of 0.9 m times the cosine of its own wheel's angle, so
    // the two offsets differ: about 0.78 m inwards and 0.83 m outwards.
    const float rIn = R - 0.9f * std::cos(30 * kDeg);
    const float rOut = R + 0.9f * std::cos(in.outerAngle * kDeg);
    // Turning right: the inner (right-hand) edge first.
    for (int i = 0; i < 20; ++i) {
        const Vector3 a = v[static_cast<size_t>(i)], b = v[static_cast<size_t>(20 + i)];
        EXPECT_NEAR(Flat(in.center, a), rIn, 1e-3f) << i;
        EXPECT_NEAR(Flat(in.center, b), rOut, 1e-3f) << i;
        EXPECT_FLOAT_EQ(a.y, 0.0f);
        EXPECT_NEAR(AngleAbout(in.center, in.frontPos, a), static_cast<float>(i) * sweep / 20,
                    1e-2f)
            << i;
        EXPECT_NEAR(AngleAbout(in.center, in.frontPos, b), static_cast<float>(i) * sweep / 20,
                    1e-2f)
            << i;
    }
    // The first points lie on the line from the turn centre through the front axle.
    EXPECT_NEAR(AngleAbout(in.center, in.frontPos, v[0]), 0.0f, 1e-3f);
    EXPECT_GT(v[1].z, v[0].z);
    EXPECT_GT(v[19].x, v[0].x);
}

TEST(CarLineRibbon, ReverseCurveStartsAtTheRearAxleAndRunsBackwards) {
    const auto in = Car(30, false);
    std::vector<Vector3> v;
    CarLine::ComputeRibbon(in, v);
    // The rear axle lies on the same line as the turn centre, so the edges are a plain 0.9 m to
    // either side of this radius, without the cosines of the forward case.
    const float R = Flat(in.backPos, in.center);
    const float sweep = 6.0f / (2 * kPi * in.innerRadius) * 360.0f;
    // Reverse to the right: the outer (left-hand) edge first.
    ExpectNear(v[0], {-0.9f, 0, -1.3f}, 1e-4f, "outer start");
    ExpectNear(v[20], {0.9f, 0, -1.3f}, 1e-4f, "inner start");
    for (int i = 0; i < 20; ++i) {
        EXPECT_NEAR(Flat(in.center, v[static_cast<size_t>(i)]), R + 0.9f, 1e-3f);
        EXPECT_NEAR(Flat(in.center, v[static_cast<size_t>(20 + i)]), R - 0.9f, 1e-3f);
        EXPECT_NEAR(AngleAbout(in.center, in.backPos, v[static_cast<size_t>(i)]),
                    -static_cast<float>(i) * sweep / 20, 1e-2f);
    }
    EXPECT_LT(v[1].z, v[0].z);
}

TEST(CarLineRibbon, LeftTurnsMirrorRightTurnsWithTheRowsSwapped) {
    for (bool isD : {true, false}) {
        std::vector<Vector3> right, left;
        const auto r = CarLine::ComputeRibbon(Car(20, isD), right);
        const auto l = CarLine::ComputeRibbon(Car(-20, isD), left);
        EXPECT_NEAR(l.angleOffset, -r.angleOffset, 1e-4f);
        for (int i = 0; i < 40; ++i) {
            // Shifting by 20 modulo 40 picks the facing point in the other row: left point 0 is
            // compared with right point 20, and left point 20 with right point 0. The mirroring
            // then only flips x.
            const Vector3 m = right[static_cast<size_t>((i + 20) % 40)];
            ExpectNear(left[static_cast<size_t>(i)], {-m.x, m.y, m.z}, 1e-3f,
                       Format("isD {0}, vertex {1}", FormatBool(isD), i));
        }
    }
}

TEST(CarLineRibbon, ATurnedCarGetsTheSameRibbonTurned) {
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    for (float angle : {0.0f, 25.0f, -25.0f}) {
        for (bool isD : {true, false}) {
            auto in = Car(angle, isD);
            std::vector<Vector3> straight, turned;
            CarLine::ComputeRibbon(in, straight);
            // Positions, directions and the centre turn together; the angles and the radius stay
            // as they are, since a turn about the vertical does not change them.
            in.frontPos = turn * in.frontPos;
            in.backPos = turn * in.backPos;
            in.forward = turn * in.forward;
            in.right = turn * in.right;
            in.center = turn * in.center;
            CarLine::ComputeRibbon(in, turned);
            for (size_t i = 0; i < 40; ++i)
                ExpectNear(turned[i], turn * straight[i], 1e-3f,
                           Format("angle {0}, isD {1}, vertex {2}", angle, FormatBool(isD), i));
        }
    }
}

TEST(CarLineRibbon, TinyWheelAnglesAreDrawnAsTheDeadBandAngle) {
    for (float sign : {1.0f, -1.0f}) {
        for (bool isD : {true, false}) {
            // The same car geometry; only the angle handed to the ribbon differs.
            auto tiny = Car(sign * 0.033f, isD);
            auto band = tiny;
            tiny.wheelAngle = sign * 0.01f;
            std::vector<Vector3> a, b;
            const auto ra = CarLine::ComputeRibbon(tiny, a);
            const auto rb = CarLine::ComputeRibbon(band, b);
            // Exact equality is meant here: the replaced angle has to lead through the same
            // arithmetic, so no tolerance is needed.
            EXPECT_EQ(a, b);
            EXPECT_EQ(ra.angleOffset, rb.angleOffset);
            for (const Vector3& p : a)
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
        }
    }
}

TEST(CarLineRibbon, ASweepBeyondAFullCircleIsCutAtOne) {
    auto in = Car(40, true);
    in.innerRadius = 0.5f;  // 6 m round a 0.5 m radius would be 687 degrees
    std::vector<Vector3> v;
    // Neighbouring points are 360 / 20 = 18 degrees apart when the sweep is cut; uncut they would
    // be about 34. The centre is unchanged, so the points do not shrink onto the 0.5 m circle.
    CarLine::ComputeRibbon(in, v);
    for (int i = 1; i < 20; ++i)
        EXPECT_NEAR(AngleAbout(in.center, v[static_cast<size_t>(i - 1)], v[static_cast<size_t>(i)]),
                    18.0f, 1e-2f);
    // The size is taken because half a turn can come out as plus or minus 180 after rounding.
    EXPECT_NEAR(std::fabs(AngleAbout(in.center, v[0], v[10])), 180.0f, 1e-2f);

    in.innerRadius = 0.0f;  // no radius at all: a full circle, not a division by zero
    CarLine::ComputeRibbon(in, v);
    EXPECT_NEAR(AngleAbout(in.center, v[0], v[1]), 18.0f, 1e-2f);
}

TEST(CarLineRibbon, DrawRingLaysOutIndicesAndTextureCoordinates) {
    const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 1}, {0, 0, 2},
                                      {1, 0, 0}, {1, 0, 1}, {1, 0, 2}};
    Mesh mesh("ribbon");
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    CarLine::DrawRing(mesh, points, 3, triangles, uv);
    EXPECT_EQ(mesh.vertices(), points);
    // Each step along the rows gives two triangles, here 0, 1, 4 and 0, 4, 3. Three points per row
    // make only two steps, yet the list has room for three, and the zeros left at the end are
    // triangles without area.
    const std::vector<int> expected{0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(mesh.GetTriangles(), expected);
    // The second coordinate is the index divided by the number of points per row, so it ends at
    // 2/3 and does not reach 1.
    const std::vector<Vector2> expectedUv{{0, 0}, {0, 1.0f / 3}, {0, 2.0f / 3},
                                          {1, 0}, {1, 1.0f / 3}, {1, 2.0f / 3}};
    EXPECT_EQ(mesh.uv(), expectedUv);

    // Redrawn with new points, the layout is the same.
    std::vector<Vector3> moved = points;
    for (Vector3& p : moved)
        p.z += 5;
    // The same index and coordinate lists are passed in again, so this also shows that a second
    // drawing does not lengthen the triangle list.
    CarLine::DrawRing(mesh, moved, 3, triangles, uv);
    EXPECT_EQ(mesh.vertices(), moved);
    EXPECT_EQ(mesh.GetTriangles(), expected);
}

}  // namespace
}  // namespace rigtest

namespace rigtest {
namespace {

struct CarLineTest : RigFixture {
    CarLine* line = nullptr;
    CarLineTest() {
        line = content::BuildCarLine(car->transform());
        // One frame runs before the test body, so each test starts from a line that has already
        // been through a step.
        rt.Step();
    }
};

TEST_F(CarLineTest, MakesTwoHiddenRibbonsAtTheWorldOrigin) {
    EXPECT_FLOAT_EQ(line->length, 6.0f);
    for (GameObject* ribbon : {line->obj_front.get(), line->obj_back.get()}) {
        ASSERT_TRUE(ribbon);
        EXPECT_FALSE(ribbon->activeSelf());
        // Without a parent and at the origin, the ribbon does not move along with the car, so its
        // points can be given in world space.
        EXPECT_EQ(ribbon->transform()->parent(), nullptr);
        EXPECT_EQ(ribbon->transform()->position(), Vector3::zero());
        auto* renderer = ribbon->GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer);
        EXPECT_EQ(renderer->sharedMaterial(), line->_mat);
        EXPECT_TRUE(ribbon->GetComponent<MeshFilter>()->sharedMesh());
    }
    EXPECT_EQ(line->obj_front->name(), "obj_front");
    EXPECT_EQ(line->obj_back->name(), "obj_back");
}

TEST_F(CarLineTest, AxleMarkersSitOnTheCarAtTheAxleMidpoints) {
    // The car is moved off the origin first, so that world and local positions differ; the markers
    // must keep the world positions given even though they are the car's children.
    car->transform()->SetPosition({5, 0, 5});
    line->SetMessage({5, 0.3f, 6.3f}, {5, 0.3f, 3.7f}, 38.0f);
    ASSERT_TRUE(line->frontPos);
    ASSERT_TRUE(line->backPos);
    EXPECT_EQ(line->frontPos->gameObject()->name(), "_frontPos");
    EXPECT_EQ(line->backPos->gameObject()->name(), "_backPos");
    EXPECT_EQ(line->frontPos->parent(), car->transform());
    EXPECT_EQ(line->frontPos->position(), Vector3(5, 0.3f, 6.3f));
    EXPECT_EQ(line->backPos->position(), Vector3(5, 0.3f, 3.7f));
    EXPECT_EQ(line->frontPos->localScale(), Vector3::one() * 0.2f);
    EXPECT_EQ(line->startPos_Start, line->frontPos);
    EXPECT_EQ(line->startPos_Stop, line->backPos);
    // The wheelbase is not passed in but follows from the two axle points: 6.3 - 3.7 = 2.6 m.
    EXPECT_NEAR(line->carWheelbase, 2.6f, 1e-5f);
    EXPECT_FLOAT_EQ(line->maxAngle, 38.0f);
}

TEST_F(CarLineTest, OnlyTheRibbonOfTheDirectionShowsAndOnlyWhenOpen) {
    struct Case {
        bool open, isD;
        bool front, back;
    };
    // The cases run on the same line, so each starts from the state the one before left. The third
    // closes it while the rear ribbon is showing, and the fourth changes direction while it is
    // closed.
    for (const Case& c : {Case{true, true, true, false}, Case{true, false, false, true},
                          Case{false, false, false, false}, Case{false, true, false, false}}) {
        line->SetOpen(c.open);
        line->SetDorR(c.isD);
        EXPECT_EQ(line->obj_front->activeSelf(), c.front) << c.open << c.isD;
        EXPECT_EQ(line->obj_back->activeSelf(), c.back) << c.open << c.isD;
    }
    // Opening keeps the direction last set.
    line->SetDorR(false);
    // The loop ends closed and set to forward. The direction is changed while nothing shows, so
    // opening has to use the stored value, the opposite call order to the one in the loop.
    line->SetOpen(true);
    EXPECT_FALSE(line->obj_front->activeSelf());
    EXPECT_TRUE(line->obj_back->activeSelf());
}

}  // namespace
}  // namespace rigtest
