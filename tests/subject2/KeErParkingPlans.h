#pragma once
// The parking manoeuvres the scripted learner drives, found with the ground's kinematic sweep
// (content/SweepKit.h) on the scene's own line sensors: the lane line, where to stop, how far
// to turn at full lock and how far to back straight, searched for the most room to the lines
// as the ground's own sweep test does. The learner then drives them by heading: the wheel
// turned at a standstill, backing until the car has turned so far.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "KeErDrives.h"
#include "content/SweepKit.h"
#include "content/subject2/TestGroundDesc.h"

namespace keertest {

struct SweepSpan {
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
};
inline SweepSpan LocalSpan(const content::CourseFrame& f, const sweep::Rect& r) {
    SweepSpan s;
    for (sweep::P2 c : r.Corners()) {
        const Vector3 d = Vector3{c.x, 0, c.z} - f.origin;
        const float x = Vector3::Dot(d, f.Right()), z = Vector3::Dot(d, f.Ahead());
        s.x0 = std::min(s.x0, x), s.x1 = std::max(s.x1, x);
        s.z0 = std::min(s.z0, z), s.z1 = std::max(s.z1, z);
    }
    return s;
}
inline float InsideRoom(const content::CourseFrame& f, const sweep::Rect& body,
                        content::LocalRect in) {
    const SweepSpan b = LocalSpan(f, body);
    return std::min({b.x0 - in.x0, in.x1 - b.x1, b.z0 - in.z0, in.z1 - b.z1});
}
inline sweep::Pose SweepAt(const content::CourseFrame& f, float x, float z) {
    const Vector3 p = f.Point(x, z);
    return {{p.x, p.z}, f.Heading(0), 0};
}
inline std::vector<sweep::Rect> LineBoxes(KeErExamRig& rig, int k,
                                          std::initializer_list<const char*> paths) {
    std::vector<sweep::Rect> out;
    for (const char* p : paths)
        if (AreaCollider* a = rig.Area(k, p))
            for (const sweep::Rect& r : sweep::Boxes(a->transform()))
                out.push_back(r);
    return out;
}

// The body's room to the lines at `pose`, capped at `cap`.
inline float BodyRoom(const sweep::CarShape& shape, const sweep::Pose& pose,
                      const std::vector<sweep::Rect>& lines, float cap) {
    return sweep::Clearance(std::array{sweep::Body(shape, pose)}, lines, cap);
}
// A plan's score: the least room to the lines while backing, or inside the bay or garage
// when parked. `drive(p, backing, parked)` drives the plan `p`.
template <size_t N, typename Drive>
std::function<float(const std::array<float, N>&)> ParkedRoom(Drive& drive,
                                                             const content::CourseFrame& f,
                                                             const sweep::CarShape& shape,
                                                             content::LocalRect in) {
    return [&drive, &f, &shape, in](const std::array<float, N>& p) {
        float backing;
        sweep::Pose parked;
        drive(p, backing, parked);
        return std::min(backing, InsideRoom(f, sweep::Body(shape, parked), in));
    };
}

// A plan searched once per car model and run, on a left-course scene (the right course's
// items mirror the left's).
template <typename Plan>
Plan PlanOnce(KeErExamRig& rig, const content::GroundCar& car) {
    static std::map<int, Plan> found;
    const int model = rig.Info().carNumb;
    if (auto it = found.find(model); it != found.end()) return it->second;
    if (!rig.Info().isLeftRoad) ADD_FAILURE() << "plan on the left course first";
    return found[model] = Plan::Search(rig, car);
}

// Parallel parking: the lane line x, the stop (rear axle this far past the bay's front
// edge), the angle of each full-lock arc, the straight between them; out: the angle of the
// left-lock arc.
struct BayPlan {
    // The stop must take the car into Area2: its rear axle half a metre past the bay's front
    // line (0.15 m wide), with some to spare.
    static constexpr float kMinStop = 0.15f + 0.5f + 0.1f;
    std::array<float, 4> p{};
    float outAngle = 20;

    static BayPlan For(KeErExamRig& rig, const content::GroundCar& car) {
        return PlanOnce<BayPlan>(rig, car);
    }
    static BayPlan Search(KeErExamRig& rig, const content::GroundCar& car) {
        const content::ItemBuild& item = rig.ground.items[0][3];
        const content::CourseFrame& f = item.frame;
        const content::LocalRect in = item.inside;
        const sweep::CarShape shape(car);
        auto lines = LineBoxes(rig, 3, {"line_cftc/line_right", "line_cftc/line_left"});
        const float start = -car.wheelBase - car.frontOverhang - 0.5f;
        auto drive = [&](const std::array<float, 4>& p, float& backing, sweep::Pose& parked) {
            backing = 1;
            bool reversing = false;
            sweep::Driver d(shape, SweepAt(f, p[0], start), [&](const sweep::Pose& pose) {
                if (reversing) backing = BodyRoom(shape, pose, lines, backing);
            });
            const float angle = std::clamp(p[2], 5.0f, 80.0f);
            d.Go(in.z1 + std::max(p[1], kMinStop) - start, 1);
            reversing = true;
            sweep::BackOnTwoArcs(d, angle, p[3]);
            parked = d.pose();
        };
        const auto score = ParkedRoom<4>(drive, f, shape, in);
        BayPlan plan;
        std::array<float, 4> q{};
        float top = -1e9f;
        const float lane = in.x0 - 0.15f;
        for (q[0] = lane - car.width * 0.5f - 1.0f; q[0] <= lane - car.width * 0.5f - 0.2f;
             q[0] += 0.2f)
            for (q[1] = 0.5f; q[1] <= 3.01f; q[1] += 0.5f)
                for (q[2] = 25; q[2] <= 60; q[2] += 5)
                    for (q[3] = 0; q[3] <= 1.51f; q[3] += 0.5f)
                        if (const float s = score(q); s > top) top = s, plan.p = q;
        sweep::Climb(plan.p, {0.1f, 0.25f, 2.5f, 0.25f}, 0.01f, score);
        plan.p[1] = std::max(plan.p[1], kMinStop);
        float b;
        sweep::Pose parked;
        drive(plan.p, b, parked);
        std::function<float(const std::array<float, 1>&)> leave =
            [&](const std::array<float, 1>& a) {
                float room = 1;
                sweep::Driver d(shape, parked, [&](const sweep::Pose& pose) {
                    room = BodyRoom(shape, pose, lines, room);
                });
                const float angle = std::clamp(a[0], 5.0f, 80.0f);
                d.Steer(-1, 0, 1);
                d.GoTurning(angle, 1);
                d.Steer(1, 1 / 3.6f, 1);
                d.GoTurning(angle - shape.lockCurvature / 3.6f * Mathf::Rad2Deg, 1);
                d.Steer(0, 1 / 3.6f, 1);
                return room;
            };
        std::array<float, 1> a{20};
        float best = -1e9f;
        for (float angle = 10; angle <= 60; angle += 5)
            if (const float s = leave({angle}); s > best) best = s, a = {angle};
        sweep::Climb(a, {2.5f}, 0.05f, leave);
        plan.outAngle = a[0];
        return plan;
    }
};

// Reverse parking, first entry: the lane line x, the rear axle's z where the learner, backing
// from the stop past the east control line, turns to full lock, and the room left behind the
// parked car to the garage's back line. The second entry is the first mirrored about the
// garage's middle.
struct GaragePlan {
    std::array<float, 3> p{};
    float stopZ = 0;  // the rear axle's z at the stop past the east control line

    // Where the item's lines lie along the lane (local z).
    struct Lines {
        float zWest, zEast, zMid, lw;
    };
    static Lines LinesOf(const content::ItemBuild& item, const content::GroundCar& car) {
        const content::LocalRect in = item.inside;
        const float lw = content::TestGroundDesc().lineWidth;
        const float tc = content::GarageItem::SizesFor(car).toControlLine;
        return {in.z0 - lw - tc - lw, in.z1 + lw + tc, (in.z0 + in.z1) * 0.5f, lw};
    }
    // Both front contact points this far past the east control line, which leaves the body
    // well short of the lane's east end area.
    static constexpr float kPastControl = 0.6f;
    static constexpr float kWiderTurn = 1.04f;
    static float StopZ(const content::ItemBuild& item, const content::GroundCar& car) {
        const Lines l = LinesOf(item, car);
        return l.zEast + l.lw + kPastControl - car.wheelBase;
    }

    static GaragePlan For(KeErExamRig& rig, const content::GroundCar& car) {
        return PlanOnce<GaragePlan>(rig, car);
    }
    static GaragePlan Search(KeErExamRig& rig, const content::GroundCar& car) {
        const content::ItemBuild& item = rig.ground.items[0][4];
        const content::CourseFrame& f = item.frame;
        const content::LocalRect in = item.inside;
        // The real car backs round a little wider than the kinematic full lock.
        const sweep::CarShape shape(car, sweep::kLockDegrees, kWiderTurn);
        auto lines = LineBoxes(rig, 4, {"line_dcrk/line_left", "line_dcrk/line_right"});
        const float start = -car.wheelBase - car.frontOverhang - 0.5f;
        const float stop = StopZ(item, car);
        auto drive = [&](const std::array<float, 3>& p, float& backing, sweep::Pose& parked) {
            backing = 1;
            bool reversing = false;
            sweep::Driver d(shape, SweepAt(f, p[0], start), [&](const sweep::Pose& pose) {
                if (reversing) backing = BodyRoom(shape, pose, lines, backing);
            });
            d.Go(stop - start, 1);
            reversing = true;
            d.Go(std::max(stop - p[1], 0.0f), -1);
            d.Steer(1, 0, -1);
            d.GoTurning(90, -1);
            d.Steer(0, 0, -1);
            const Vector3 rear{d.pose().rear.x, 0, d.pose().rear.z};
            const float x = Vector3::Dot(rear - f.origin, f.Right());
            const float go = in.x1 - std::max(p[2], 0.0f) - car.rearOverhang - x;
            d.Go(std::fabs(go), go > 0 ? -1 : 1);
            parked = d.pose();
        };
        const auto score = ParkedRoom<3>(drive, f, shape, in);
        GaragePlan plan;
        plan.stopZ = stop;
        const float r = 1.0f / shape.lockCurvature;
        const float mid = (in.z0 + in.z1) * 0.5f;
        plan.p = {0.0f, mid + r, 0.35f};
        sweep::Climb(plan.p, {0.5f, 1.0f, 0.1f}, 0.01f, score);
        return plan;
    }
};

// The car's heading in the item's frame, degrees in (-180, 180].
inline float LocalHeading(const content::CourseFrame& f, CarController* car) {
    float h = car->transform()->eulerAngles().y - f.heading;
    if (f.mirror) h = -h;
    h = std::fmod(h, 360.0f);
    if (h > 180) h -= 360;
    if (h <= -180) h += 360;
    return h;
}

}  // namespace keertest
