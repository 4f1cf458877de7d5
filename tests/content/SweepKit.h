#pragma once
// A kinematic sweep of a car over the test ground seen from above: the car as a body
// rectangle and four tyre rectangles, moved along paths of straights and arcs about the rear
// axle (bicycle model, Ackermann front wheels), and its clearance to the built line sensors
// (their boxes as rectangles on the ground). Clearance is the least distance between a part
// and a box, negative when they overlap.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "content/subject2/GroundKit.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/course/AreaCollider.h"

namespace sweep {

using engine::Vector3;

struct P2 {
    float x = 0, z = 0;
};
inline P2 operator+(P2 a, P2 b) {
    return {a.x + b.x, a.z + b.z};
}
inline P2 operator-(P2 a, P2 b) {
    return {a.x - b.x, a.z - b.z};
}
inline P2 operator*(P2 a, float s) {
    return {a.x * s, a.z * s};
}
inline float Dot(P2 a, P2 b) {
    return a.x * b.x + a.z * b.z;
}

// A rectangle on the ground: centre, half sizes across (u) and along (v), unit axes.
struct Rect {
    P2 c, u, v;
    float hu = 0, hv = 0;
    std::array<P2, 4> Corners() const {
        return {c + u * hu + v * hv, c - u * hu + v * hv, c - u * hu - v * hv, c + u * hu - v * hv};
    }
    float Reach() const { return std::sqrt(hu * hu + hv * hv); }
};

inline Rect RectAt(P2 c, float heading, float across, float along) {
    const float a = heading * engine::Mathf::Deg2Rad;
    return {
        c, {std::cos(a), -std::sin(a)}, {std::sin(a), std::cos(a)}, across * 0.5f, along * 0.5f};
}

inline float PointSegment(P2 p, P2 a, P2 b) {
    const P2 d = b - a;
    const float t = std::clamp(Dot(p - a, d) / std::max(Dot(d, d), 1e-12f), 0.0f, 1.0f);
    const P2 q = a + d * t - p;
    return std::sqrt(Dot(q, q));
}

// How deep the rectangles overlap (the least overlap along the axes of either), 0 when apart.
inline float Penetration(const Rect& a, const Rect& b) {
    float least = std::numeric_limits<float>::max();
    for (const Rect* r : {&a, &b})
        for (P2 axis : {r->u, r->v}) {
            float amin = 1e9f, amax = -1e9f, bmin = 1e9f, bmax = -1e9f;
            for (P2 p : a.Corners())
                amin = std::min(amin, Dot(p, axis)), amax = std::max(amax, Dot(p, axis));
            for (P2 p : b.Corners())
                bmin = std::min(bmin, Dot(p, axis)), bmax = std::max(bmax, Dot(p, axis));
            const float overlap = std::min(amax, bmax) - std::max(amin, bmin);
            if (overlap <= 0) return 0;
            least = std::min(least, overlap);
        }
    return least;
}

inline float Distance(const Rect& a, const Rect& b) {
    if (const float depth = Penetration(a, b); depth > 0) return -depth;
    const auto ca = a.Corners(), cb = b.Corners();
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            best = std::min(best, PointSegment(ca[i], cb[j], cb[(j + 1) % 4]));
            best = std::min(best, PointSegment(cb[i], ca[j], ca[(j + 1) % 4]));
        }
    return best;
}

// The boxes of the area at `t` (its own and its parts'), flattened onto the ground.
inline std::vector<Rect> Boxes(engine::Transform* t) {
    std::vector<Rect> out;
    std::vector<engine::BoxCollider*> boxes;
    t->gameObject()->GetComponentsInChildren(boxes, true);
    for (engine::BoxCollider* b : boxes) {
        engine::Transform* bt = b->transform();
        const Vector3 c = bt->TransformPoint(b->center());
        const Vector3 u = bt->TransformDirection({1, 0, 0}), v = bt->TransformDirection({0, 0, 1});
        P2 pu{u.x, u.z}, pv{v.x, v.z};
        const float lu = std::sqrt(Dot(pu, pu)), lv = std::sqrt(Dot(pv, pv));
        out.push_back({{c.x, c.z},
                       pu * (1 / lu),
                       pv * (1 / lv),
                       b->size().x * 0.5f,
                       b->size().z * 0.5f * lv});
    }
    return out;
}

// Tyres as the trigger volumes see them: 0.62 m across the ground, 0.19 m wide.
constexpr float kTyreLength = 0.62f, kTyreWidth = 0.19f;
constexpr float kLockDegrees = 38.0f;

struct CarShape {
    content::GroundCar car;
    float lockCurvature;  // at the rear axle's middle, inner front wheel at full lock

    explicit CarShape(const content::GroundCar& c, float lockDegrees = kLockDegrees,
                      float widerTurn = 1.0f)
        : car(c) {
        const float r =
            c.wheelBase / std::tan(lockDegrees * engine::Mathf::Deg2Rad) + c.track * 0.5f;
        lockCurvature = 1.0f / (r * widerTurn);
    }
};

// Where the car stands: rear axle's middle, heading (degrees), curvature (1/m, + right).
struct Pose {
    P2 rear;
    float heading = 0, curvature = 0;
    P2 Ahead() const {
        const float a = heading * engine::Mathf::Deg2Rad;
        return {std::sin(a), std::cos(a)};
    }
    P2 Right() const {
        const float a = heading * engine::Mathf::Deg2Rad;
        return {std::cos(a), -std::sin(a)};
    }
};

inline std::array<Rect, 4> Tyres(const CarShape& s, const Pose& p) {
    std::array<Rect, 4> out;
    const float b = s.car.wheelBase, t = s.car.track * 0.5f;
    int i = 0;
    for (float side : {-1.0f, 1.0f}) {
        for (bool front : {true, false}) {
            const float y = side * t;
            const P2 c = p.rear + p.Right() * y + p.Ahead() * (front ? b : 0);
            float steer = 0;
            if (front)
                steer = std::atan2(b * p.curvature, 1 - p.curvature * y) * engine::Mathf::Rad2Deg;
            out[static_cast<size_t>(i++)] = RectAt(c, p.heading + steer, kTyreWidth, kTyreLength);
        }
    }
    return out;
}

inline Rect Body(const CarShape& s, const Pose& p) {
    const float front = s.car.wheelBase + s.car.frontOverhang, rear = -s.car.rearOverhang;
    return RectAt(p.rear + p.Ahead() * ((front + rear) * 0.5f), p.heading, s.car.width,
                  s.car.length);
}

// Least clearance of `parts` to `boxes`, looking only as far as `cap`.
template <size_t N>
float Clearance(const std::array<Rect, N>& parts, const std::vector<Rect>& boxes, float cap) {
    float best = cap;
    for (const Rect& p : parts)
        for (const Rect& b : boxes) {
            const P2 d = p.c - b.c;
            const float reach = p.Reach() + b.Reach() + std::max(best, 0.0f);
            if (Dot(d, d) > reach * reach) continue;
            best = std::min(best, Distance(p, b));
        }
    return best;
}

// Drives a pose along, calling `watch` every `step` metres.
class Driver {
  public:
    Driver(const CarShape& s, Pose start, std::function<void(const Pose&)> watch)
        : shape_(s), pose_(start), watch_(std::move(watch)) {
        watch_(pose_);
    }
    float step = 0.04f;

    const Pose& pose() const { return pose_; }
    // Turns the wheel to `curvature` (as a share of full lock, + right) over `distance` metres
    // of travel in `dir` (+1 forward, -1 backward); 0 turns it at a standstill.
    void Steer(float lockShare, float distance, int dir) {
        const float target = lockShare * shape_.lockCurvature;
        if (distance <= 0) {
            pose_.curvature = target;
            watch_(pose_);
            return;
        }
        const float from = pose_.curvature;
        const int n = std::max(1, static_cast<int>(distance / step));
        for (int i = 1; i <= n; ++i) {
            pose_.curvature =
                from + (target - from) * static_cast<float>(i) / static_cast<float>(n);
            Move(distance / static_cast<float>(n), dir);
        }
    }
    void Go(float distance, int dir) {
        const int n = std::max(1, static_cast<int>(distance / step));
        for (int i = 0; i < n; ++i)
            Move(distance / static_cast<float>(n), dir);
    }
    // Goes on until the heading has turned by `degrees` (in the sense the wheel turns it).
    void GoTurning(float degrees, int dir) {
        float turned = 0;
        const float rate = std::fabs(pose_.curvature) * engine::Mathf::Rad2Deg;
        if (rate <= 0) return;
        while (turned + rate * step <= degrees) {
            Move(step, dir);
            turned += rate * step;
        }
        if (degrees > turned) Move((degrees - turned) / rate, dir);
    }

    // Goes on until the heading reaches `heading` (degrees, unwrapped as the pose keeps it).
    void GoToHeading(float heading, int dir) {
        const float rate = pose_.curvature * static_cast<float>(dir) * engine::Mathf::Rad2Deg;
        if (std::fabs(rate) < 1e-6f) return;
        const float need = (heading - pose_.heading) / rate;  // metres
        if (need > 0) GoTurning(need * std::fabs(rate), dir);
    }

  private:
    void Move(float ds, int dir) {
        const float signedDs = ds * static_cast<float>(dir);
        const P2 ahead = pose_.Ahead();
        pose_.heading += pose_.curvature * signedDs * engine::Mathf::Rad2Deg;
        const P2 after = pose_.Ahead();
        pose_.rear = pose_.rear + (ahead + after) * (0.5f * signedDs);
        watch_(pose_);
    }
    const CarShape& shape_;
    Pose pose_;
    std::function<void(const Pose&)> watch_;
};

// Maximises `score` over `x` by a pattern search from `steps`, halving them down to `finest`.
// Backs in on two full-lock arcs of `degrees` each, right lock then left, with `straight`
// metres between them: into a bay on the car's right.
inline void BackOnTwoArcs(Driver& d, float degrees, float straight) {
    d.Steer(1, 0, -1);
    d.GoTurning(degrees, -1);
    d.Steer(0, 0, -1);
    d.Go(std::max(straight, 0.0f), -1);
    d.Steer(-1, 0, -1);
    d.GoTurning(degrees, -1);
    d.Steer(0, 0, -1);
}

template <size_t N>
float Climb(std::array<float, N>& x, std::array<float, N> steps, float finest,
            const std::function<float(const std::array<float, N>&)>& score) {
    float best = score(x);
    while (*std::max_element(steps.begin(), steps.end()) > finest) {
        bool moved = false;
        for (size_t i = 0; i < N; ++i)
            for (float sign : {1.0f, -1.0f}) {
                auto y = x;
                y[i] += sign * steps[i];
                const float s = score(y);
                if (s > best + 1e-5f) best = s, x = y, moved = true;
            }
        if (!moved)
            for (float& s : steps)
                s *= 0.5f;
    }
    return best;
}

}  // namespace sweep
