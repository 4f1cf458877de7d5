// The test ground's sizes against the cars that drive it: a kinematic sweep of each template
// (tyres 0.62 x 0.19 m, 38-degree lock, Ackermann, the wheel turned over a second at 1 km/h
// forwards and 2 km/h backwards) searches for the drive with the most room and checks the room
// left between the tyres, or the body, and the built line sensors.

#include <cstdio>

#include "SweepKit.h"
#include "TestGroundKit.h"

using namespace groundtest;
using sweep::P2;

namespace {

// The wheel goes from straight to full lock in one second of travel.
constexpr float kForwardRamp = 1.0f / 3.6f;
constexpr float kCap = 1.0f;  // room beyond this is not looked for

struct Ground {
    Skeleton s;
    content::BuiltTestGround built;
    content::GroundCar car;

    explicit Ground(int model) : s(Skeleton::Make()), car(Car(model)) {
        built = content::BuildTestGround(LoadDesc(), car, s.parents);
    }
    const content::CourseFrame& Frame(int k) const {
        return built.items[0][static_cast<size_t>(k)].frame;
    }
    std::vector<sweep::Rect> Lines(int k, std::initializer_list<const char*> names) const {
        std::vector<sweep::Rect> out;
        static const char* groups[] = {"line_bpqb", "line_zjzw", "line_qxzw", "line_cftc",
                                       "line_dcrk"};
        for (const char* n : names) {
            Transform* t = s.parents.exam[static_cast<size_t>(k)]->Find(std::string("left/") +
                                                                        groups[k] + "/" + n);
            EXPECT_TRUE(t) << n;
            if (!t) continue;
            for (const sweep::Rect& r : sweep::Boxes(t))
                out.push_back(r);
        }
        return out;
    }
};

// A pose in an item's frame: rear axle at local (x, z), local heading.
sweep::Pose At(const content::CourseFrame& f, float x, float z, float heading = 0) {
    const Vector3 p = f.Point(x, z);
    return {{p.x, p.z}, f.Heading(heading), 0};
}

// Axis-aligned extent of rectangles in an item's frame.
struct Span {
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
};
Span Local(const content::CourseFrame& f, const sweep::Rect& r) {
    Span s;
    for (P2 c : r.Corners()) {
        const Vector3 d = Vector3{c.x, 0, c.z} - f.origin;
        const float x = Vector3::Dot(d, f.Right()), z = Vector3::Dot(d, f.Ahead());
        s.x0 = std::min(s.x0, x), s.x1 = std::max(s.x1, x);
        s.z0 = std::min(s.z0, z), s.z1 = std::max(s.z1, z);
    }
    return s;
}

// Signed room of the body inside a local rectangle (negative when a corner is outside).
float Inside(const content::CourseFrame& f, const sweep::Rect& body, Span in) {
    const Span b = Local(f, body);
    return std::min({b.x0 - in.x0, in.x1 - b.x1, b.z0 - in.z0, in.z1 - b.z1});
}

float RightAngleRoom(const Ground& g, float widerTurn) {
    const sweep::CarShape shape(g.car, sweep::kLockDegrees, widerTurn);
    const auto lines = g.Lines(1, {"line_left", "line_right"});
    const auto& f = g.Frame(1);
    const float start = -g.car.wheelBase - g.car.frontOverhang - 0.5f;
    float step = 0.1f;
    // Straight on the line x0 until the rear axle is at z1, full left lock round, straight on.
    std::function<float(const std::array<float, 2>&)> score = [&](const std::array<float, 2>& p) {
        float room = kCap;
        sweep::Driver d(shape, At(f, p[0], start), [&](const sweep::Pose& pose) {
            room = std::min(room, sweep::Clearance(sweep::Tyres(shape, pose), lines, room));
        });
        d.step = step;
        d.Go(p[1] - start, 1);
        d.Steer(-1, kForwardRamp, 1);
        d.GoTurning(90 - shape.lockCurvature * kForwardRamp * Mathf::Rad2Deg, 1);
        d.Steer(0, kForwardRamp, 1);
        d.Go(1.5f * g.car.length + 1, 1);
        return room;
    };
    // A coarse grid, then a climb from its best at the fine step.
    const float leg = 1.5f * g.car.length, w = g.car.wheelBase + 1;
    std::array<float, 2> p{0, leg}, q;
    float best = -1e9f;
    for (q[0] = -0.8f; q[0] <= 0.81f; q[0] += 0.1f)
        for (q[1] = 0.5f * leg; q[1] <= leg + w; q[1] += 0.1f)
            if (const float s = score(q); s > best) best = s, p = q;
    step = 0.04f;
    return sweep::Climb(p, {0.05f, 0.05f}, 0.002f, score);
}

// Into the first arc at z1 (rear axle on the line x0) at a share of the lock; after turning
// by `turn` degrees the wheel goes over to the other side (over `blend` metres) at its own
// share until the car is straight again.
float SCurveRoom(const Ground& g) {
    // The learner keeps the inner wheel at 33 degrees or less.
    const sweep::CarShape shape(g.car, 33.0f);
    const auto lines = g.Lines(2, {"line_left", "line_right"});
    const auto& f = g.Frame(2);
    const auto& sc = LoadDesc().sCurve;
    const float start = -g.car.wheelBase - g.car.frontOverhang - 0.5f;
    const float straight = 1.5f * g.car.length;
    const float rate = shape.lockCurvature * Mathf::Rad2Deg;  // degrees per metre at full lock
    float step = 0.04f;
    std::function<float(const std::array<float, 6>&)> score = [&](const std::array<float, 6>& p) {
        const float share1 = std::clamp(p[2], 0.05f, 1.0f), share2 = std::clamp(p[5], 0.05f, 1.0f);
        float room = kCap;
        sweep::Driver d(shape, At(f, p[0], start), [&](const sweep::Pose& pose) {
            room = std::min(room, sweep::Clearance(sweep::Tyres(shape, pose), lines, room));
        });
        d.step = step;
        d.Go(std::max(p[1] - start, 0.0f), 1);
        d.Steer(-share1, kForwardRamp, 1);
        d.GoToHeading(f.heading - std::max(p[3], 0.0f), 1);
        d.Steer(share2, std::max(p[4], 0.0f), 1);
        d.GoToHeading(f.heading - share2 * rate * kForwardRamp * 0.5f, 1);
        d.Steer(0, kForwardRamp, 1);
        d.Go(straight + 1, 1);
        return room;
    };
    const float rc = (sc.innerRadius + sc.outerRadius) * 0.5f;
    std::array<float, 6> best{}, q{};
    float top = -1e9f;
    step = 0.1f;
    for (float r = rc - 0.9f; r <= rc + 0.31f; r += 0.3f)
        for (float blend : {0.5f, 1.5f, 3.0f}) {
            const float share = 1 / r / shape.lockCurvature;
            q = {r - rc, straight - kForwardRamp * 0.5f,
                 share,  sc.arc - share * rate * blend * 0.25f,
                 blend,  share};
            if (const float s = score(q); s > top) top = s, best = q;
        }
    step = 0.04f;
    return sweep::Climb(best, {0.1f, 0.2f, 0.02f, 3.0f, 0.5f, 0.02f}, 0.01f, score);
}

// Room of one body pose to the lines, and, when `in` is given, inside it.
float BodyRoom(const sweep::CarShape& shape, const sweep::Pose& pose,
               const std::vector<sweep::Rect>& lines, float cap) {
    return sweep::Clearance(std::array{sweep::Body(shape, pose)}, lines, cap);
}

struct ParkingRoom {
    float backing, parked, leaving;
};

// Backing into the bay: stop with the rear axle p1 past the bay, right lock back to an angle
// p2, straight back p3, left lock back to straight, then to the middle of the bay; p0 the line
// in the lane. Leaving: left lock forward to an angle, right lock back to straight.
ParkingRoom ParallelRoom(const Ground& g) {
    const sweep::CarShape shape(g.car);
    auto lines = g.Lines(3, {"line_right"});
    for (const sweep::Rect& r : g.Lines(3, {"line_left"}))
        lines.push_back(r);
    const auto& item = g.built.items[0][3];
    const auto& f = item.frame;
    const content::LocalRect in = item.inside;
    const Span inside{in.x0, in.x1, in.z0, in.z1};
    const float start = -g.car.wheelBase - g.car.frontOverhang - 0.5f;
    auto drive = [&](const std::array<float, 4>& p, float& backing, sweep::Pose& parked) {
        backing = kCap;
        bool reversing = false;
        sweep::Driver d(shape, At(f, p[0], start), [&](const sweep::Pose& pose) {
            if (reversing) backing = std::min(backing, BodyRoom(shape, pose, lines, backing));
        });
        const float angle = std::clamp(p[2], 5.0f, 80.0f);
        d.Go(in.z1 + p[1] - start, 1);
        reversing = true;
        sweep::BackOnTwoArcs(d, angle, p[3]);
        const Span body = Local(f, sweep::Body(shape, d.pose()));
        const float centre = (in.z0 + in.z1 - body.z0 - body.z1) * 0.5f;
        d.Go(std::fabs(centre), centre < 0 ? -1 : 1);
        parked = d.pose();
    };
    std::function<float(const std::array<float, 4>&)> score = [&](const std::array<float, 4>& p) {
        float backing;
        sweep::Pose parked;
        drive(p, backing, parked);
        return std::min(backing, Inside(f, sweep::Body(shape, parked), inside));
    };
    std::array<float, 4> p{}, q{};
    float top = -1e9f;
    const float lane = in.x0 - 0.15f;  // the lane's near edge, at the bay
    for (q[0] = lane - g.car.width * 0.5f - 1.0f; q[0] <= lane - g.car.width * 0.5f - 0.2f;
         q[0] += 0.2f)
        for (q[1] = 0.5f; q[1] <= 3.01f; q[1] += 0.5f)
            for (q[2] = 25; q[2] <= 60; q[2] += 5)
                for (q[3] = 0; q[3] <= 1.51f; q[3] += 0.5f)
                    if (const float s = score(q); s > top) top = s, p = q;
    sweep::Climb(p, {0.1f, 0.25f, 2.5f, 0.25f}, 0.01f, score);
    ParkingRoom out{};
    sweep::Pose parked;
    drive(p, out.backing, parked);
    out.parked = Inside(f, sweep::Body(shape, parked), inside);
    std::function<float(const std::array<float, 1>&)> leave = [&](const std::array<float, 1>& q1) {
        float room = kCap;
        sweep::Driver d(shape, parked, [&](const sweep::Pose& pose) {
            room = std::min(room, BodyRoom(shape, pose, lines, room));
        });
        const float angle = std::clamp(q1[0], 5.0f, 80.0f);
        d.Steer(-1, 0, 1);
        d.GoTurning(angle, 1);
        d.Steer(1, kForwardRamp, 1);
        d.GoTurning(angle - shape.lockCurvature * kForwardRamp * Mathf::Rad2Deg, 1);
        d.Steer(0, kForwardRamp, 1);
        return room;
    };
    std::array<float, 1> a{20};
    float leaveTop = -1e9f;
    for (float angle = 10; angle <= 60; angle += 5)
        if (const float s = leave({angle}); s > leaveTop) leaveTop = s, a = {angle};
    out.leaving = sweep::Climb(a, {2.5f}, 0.05f, leave);
    return out;
}

struct GarageRoom {
    float backing, parked;
};

// The first entry: stop in the lane with the rear axle at p1 on the line p0, right lock back
// until square to the lane, then straight back until the rear is p2 from the back line.
GarageRoom GarageRoomFor(const Ground& g, float widerTurn) {
    const sweep::CarShape shape(g.car, sweep::kLockDegrees, widerTurn);
    const auto lines = g.Lines(4, {"line_left", "line_right"});
    const auto& item = g.built.items[0][4];
    const auto& f = item.frame;
    const content::LocalRect in = item.inside;
    const Span inside{in.x0, in.x1, in.z0, in.z1};
    const float start = -g.car.wheelBase - g.car.frontOverhang - 0.5f;
    auto drive = [&](const std::array<float, 3>& p, float& backing, sweep::Pose& parked) {
        backing = kCap;
        bool reversing = false;
        sweep::Driver d(shape, At(f, p[0], start), [&](const sweep::Pose& pose) {
            if (reversing) backing = std::min(backing, BodyRoom(shape, pose, lines, backing));
        });
        d.Go(p[1] - start, 1);
        reversing = true;
        d.Steer(1, 0, -1);
        d.GoTurning(90, -1);
        d.Steer(0, 0, -1);
        // Facing out of the garage now: backing in moves the rear axle across the lane.
        const Vector3 rear{d.pose().rear.x, 0, d.pose().rear.z};
        const float x = Vector3::Dot(rear - f.origin, f.Right());
        const float go = in.x1 - std::max(p[2], 0.0f) - g.car.rearOverhang - x;
        d.Go(std::fabs(go), go > 0 ? -1 : 1);
        parked = d.pose();
    };
    std::function<float(const std::array<float, 3>&)> score = [&](const std::array<float, 3>& p) {
        float backing;
        sweep::Pose parked;
        drive(p, backing, parked);
        return std::min(backing, Inside(f, sweep::Body(shape, parked), inside));
    };
    std::array<float, 3> p{0.0f, in.z1 + 2.0f, 0.35f};
    sweep::Climb(p, {0.5f, 1.0f, 0.1f}, 0.01f, score);
    GarageRoom out{};
    sweep::Pose parked;
    drive(p, out.backing, parked);
    out.parked = Inside(f, sweep::Body(shape, parked), inside);
    return out;
}

}  // namespace

struct TestGroundSweep : ::testing::TestWithParam<int> {
    Runtime rt;
};

TEST_P(TestGroundSweep, EachItemIsDrivenWithRoomToTheLines) {
    const int model = GetParam();
    Ground g(model);
    const std::string name(content::CarModels()[static_cast<size_t>(model)].name);
    const float turn = RightAngleRoom(g, 1.0f), turnWide = RightAngleRoom(g, 1.05f);
    const float curve = SCurveRoom(g);
    const ParkingRoom bay = ParallelRoom(g);
    const GarageRoom garage = GarageRoomFor(g, 1.0f), garageWide = GarageRoomFor(g, 1.05f);
    std::printf(
        "%s: right angle %.3f (wider turn %.3f), S-curve %.3f, bay: in %.3f parked %.3f "
        "out %.3f, garage: in %.3f (wider turn %.3f) parked %.3f\n",
        name.c_str(), turn, turnWide, curve, bay.backing, bay.parked, bay.leaving, garage.backing,
        garageWide.backing, garage.parked);
    EXPECT_GE(turn, 0.32f);
    EXPECT_GE(turnWide, 0.29f);
    EXPECT_GE(curve, 0.33f);
    EXPECT_GE(bay.backing, 0.19f);
    EXPECT_GE(bay.parked, 0.19f);
    EXPECT_GE(bay.leaving, 0.21f);
    EXPECT_GE(garage.backing, 0.16f);
    EXPECT_GE(garageWide.backing, 0.09f);
    EXPECT_GE(garage.parked, 0.19f);
}

INSTANTIATE_TEST_SUITE_P(Models, TestGroundSweep, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(
                                 content::CarModels()[static_cast<size_t>(i.param)].name);
                         });

// The official sizes, measured between the built sensors' inner edges (or the pole line's
// zone), for every model and on the mirrored course as well.
TEST(TestGroundSizes, OfficialFiguresLieBetweenTheLinesInnerEdges) {
    Runtime rt;
    const content::TestGroundDesc desc = LoadDesc();
    for (int model = 0; model < content::kCarModelCount; ++model) {
        Ground g(model);
        const content::GroundCar& c = g.car;
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(std::to_string(model) + (side ? " right" : " left"));
            const char* sideName = side ? "right/" : "left/";
            auto lines = [&](int k, const char* path) {
                return sweep::Boxes(
                    g.s.parents.exam[static_cast<size_t>(k)]->Find(std::string(sideName) + path));
            };
            auto frame = [&](int k) -> const content::CourseFrame& {
                return g.built.items[static_cast<size_t>(side)][static_cast<size_t>(k)].frame;
            };
            // Right-angle turn: the entry leg's two lines.
            const Span inner = Local(frame(1), lines(1, "line_zjzw/line_left")[0]);
            const Span outer = Local(frame(1), lines(1, "line_zjzw/line_right")[0]);
            EXPECT_NEAR(outer.x0 - inner.x1, c.wheelBase + 1.0f, 1e-3f);
            EXPECT_NEAR(inner.z1 - inner.z0, 1.5f * c.length, 1e-3f);
            // Parallel parking: the bay, and the lane from its far edge to the bay.
            const auto& bay = g.built.items[static_cast<size_t>(side)][3].inside;
            EXPECT_NEAR(bay.x1 - bay.x0, c.width + 0.8f, 1e-3f);
            EXPECT_NEAR(bay.z1 - bay.z0, 1.5f * c.length + 1.0f, 1e-3f);
            const Span far = Local(frame(3), lines(3, "line_cftc/line_left")[0]);
            EXPECT_NEAR(bay.x0 - desc.lineWidth - far.x1, 1.5f * c.width + 0.8f, 1e-3f);
            // Reverse parking: the garage and the lane before it.
            const auto& garage = g.built.items[static_cast<size_t>(side)][4].inside;
            EXPECT_NEAR(garage.z1 - garage.z0, c.width + 0.6f, 1e-3f);
            EXPECT_NEAR(garage.x1 - garage.x0, c.length + 0.7f, 1e-3f);
            const Span laneFar = Local(frame(4), lines(4, "line_dcrk/line_left")[0]);
            EXPECT_NEAR(garage.x0 - desc.lineWidth - laneFar.x1, 1.5f * c.length, 1e-3f);
            // Hill: the pole line 1.5 car lengths up the slope from its foot.
            const Span pole = Local(frame(0), lines(0, "Area_stop30cm")[0]);
            const float up = (pole.z0 + pole.z1) * 0.5f - desc.hill.approach;
            EXPECT_NEAR(up * std::sqrt(1 + desc.hill.grade * desc.hill.grade), 1.5f * c.length,
                        1e-3f);
        }
    }
}
