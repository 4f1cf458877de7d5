// Exact overlap of the convex shapes behind trigger reports, just inside and just outside.

#include <gtest/gtest.h>

#include "engine/physics/detail/ConvexShape.h"

using namespace engine;
using engine::detail::ConvexShape;

namespace {

// Two shapes and whether they should count as overlapping; most cases come in pairs that lie
// closely on either side of the limit.
struct OverlapCase {
    const char* name;
    ConvexShape a, b;
    // The largest gap that still counts as overlap. Boxes 1.005 apart leave a gap of 0.005, so a
    // margin of 0.01 accepts them.
    float margin;
    bool overlap;
};

const Quaternion kNone = Quaternion::identity();
// Half extents, so the boxes built from it have 1 m sides.
const Vector3 kHalf{0.5f, 0.5f, 0.5f};

ConvexShape UnitBox(Vector3 at, Quaternion q = kNone) {
    // Turned by 45 degrees about Y, such a box reaches 0.707 along X instead of 0.5. It therefore
    // meets an unturned one up to a distance of 1.207: 1.2 overlaps and 1.22 does not.
    return ConvexShape::Box(at, q, kHalf);
}
// A wheel of radius 0.33 and width 0.2 across X, as wheel colliders sense triggers.
ConvexShape Wheel(Vector3 at) {
    // Axis 0 is X, and the last argument is half the width. At a height of 0.37 the lowest point
    // is 0.04, inside a strip 0.05 high; at 0.39 it is 0.06 and clear.
    return ConvexShape::Cylinder(at, kNone, 0, 0.33f, 0.1f);
}
// A painted line strip: 1 m wide in X, 5 cm high, 10 m long.
ConvexShape Strip(float x) {
    // Lifted by half its height so the strip lies on y = 0. With x = 0 its edge is at -0.5: a
    // wheel at -0.59 reaches -0.49 and touches, one at -0.61 reaches only -0.51.
    return ConvexShape::Box({x, 0.025f, 0}, kNone, {0.5f, 0.025f, 5});
}

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

}  // namespace

TEST_P(OverlapTest, MatchesTheGeometry) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(detail::Overlap(c.a, c.b, c.margin), c.overlap);
    // The answer must not depend on the order of the shapes, so each case is also run swapped.
    EXPECT_EQ(detail::Overlap(c.b, c.a, c.margin), c.overlap);
}

// A sphere of radius 0.5 at 0.85 is 0.35 from the box edge on two axes, 0.495 in all, and touches;
// at 0.86 the distance is 0.509. The capsule's tip is at 0.5 + 0.25 = 0.75, between the box
// undersides at 0.74 and 0.76. The small balls at 10.02, 7.02, 5.02 and 2.02 leave gaps of 0.01 to
// surfaces at 10, 7, 5 and 2. The lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(
        OverlapCase{"BoxesJustTouching", UnitBox({}), UnitBox({0.999f, 0, 0}), 0, true},
        OverlapCase{"BoxesJustApart", UnitBox({}), UnitBox({1.001f, 0.3f, 0}), 0, false},
        OverlapCase{"WithinTheMargin", UnitBox({}), UnitBox({1.005f, 0, 0}), 0.01f, true},
        OverlapCase{"TurnedBoxCornerIn", UnitBox({}),
                    UnitBox({1.2f, 0, 0}, Quaternion::Euler(0, 45, 0)), 0, true},
        OverlapCase{"TurnedBoxCornerOut", UnitBox({}),
                    UnitBox({1.22f, 0, 0}, Quaternion::Euler(0, 45, 0)), 0, false},
        OverlapCase{"SphereAtACornerIn", UnitBox({}), ConvexShape::Sphere({0.85f, 0.85f, 0}, 0.5f),
                    0, true},
        OverlapCase{"SphereAtACornerOut", UnitBox({}), ConvexShape::Sphere({0.86f, 0.86f, 0}, 0.5f),
                    0, false},
        OverlapCase{"CapsuleCapIn", ConvexShape::Capsule({}, kNone, 1, 0.25f, 0.5f),
                    UnitBox({0.2f, 1.24f, 0}), 0, true},
        OverlapCase{"CapsuleCapOut", ConvexShape::Capsule({}, kNone, 1, 0.25f, 0.5f),
                    UnitBox({0.2f, 1.26f, 0}), 0, false},
        OverlapCase{"WheelOnTheStrip", Wheel({0, 0.37f, 0}), Strip(0), 0, true},
        OverlapCase{"WheelJustAboveTheStrip", Wheel({0, 0.39f, 0}), Strip(0), 0, false},
        OverlapCase{"TyreEdgeOnTheStrip", Wheel({-0.59f, 0.33f, 0}), Strip(0), 0, true},
        OverlapCase{"TyreEdgeBesideTheStrip", Wheel({-0.61f, 0.33f, 0}), Strip(0), 0, false},
        OverlapCase{"InsideABigBox", ConvexShape::Box({}, kNone, {10, 10, 10}), UnitBox({3, 2, 1}),
                    0, true},
        OverlapCase{"SameCentre", UnitBox({}), ConvexShape::Sphere({}, 0.1f), 0, true},
        // A small shape's centre just outside a big one's surface, where the deep-inside
        // shortcut must not answer.
        OverlapCase{"BallJustOffABigBox", ConvexShape::Box({}, kNone, {10, 10, 10}),
                    ConvexShape::Sphere({10.02f, 3, 0}, 0.01f), 0, false},
        OverlapCase{"BallJustOffABigBall", ConvexShape::Sphere({}, 10),
                    ConvexShape::Sphere({0, 10.02f, 0}, 0.01f), 0, false},
        OverlapCase{"BallJustOffACapsuleCap", ConvexShape::Capsule({}, kNone, 1, 2, 5),
                    ConvexShape::Sphere({0, 7.02f, 0}, 0.01f), 0, false},
        OverlapCase{"BallJustOffACylinderFace", ConvexShape::Cylinder({}, kNone, 1, 2, 5),
                    ConvexShape::Sphere({0, 5.02f, 0}, 0.01f), 0, false},
        OverlapCase{"BallJustOffACylinderSide", ConvexShape::Cylinder({}, kNone, 1, 2, 5),
                    ConvexShape::Sphere({2.02f, 0, 0}, 0.01f), 0, false},
        OverlapCase{"WheelDeepInAnArea", ConvexShape::Box({0, 0.5f, 0}, kNone, {5, 1, 5}),
                    Wheel({1, 0.33f, 1}), 0, true}),
    [](const auto& info) { return std::string(info.param.name); });
