#pragma once
// A path follower for scripted drives on the road course: it steers the real car through the
// real wheel's own timed turn along a polyline of the course (pure pursuit: it aims at the point
// a few metres ahead on the path), so a scripted learner can change lanes and turn at junctions.
// It knows only the wheel, the car and the points; nothing of items or of what they judge.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "game/cockpit/UI_SteeringWheel.h"
#include "game/vehicle/CarController.h"

namespace roaditemtest {

using namespace engine;

// Steers the car along `path` (points on the road, in driving order) once `on`.
struct PathFollower : Component {
    Ref<UI_SteeringWheel> wheel;
    Ref<CarController> car;
    std::vector<Vector3> path;
    bool on = false;
    // Metres ahead on the path the car aims at; the car's wheelbase for the aim, m.
    float lookahead = 5, wheelbase = 2.7f;
    static constexpr float kMaxFront = 35;
    static constexpr float kMinSegment = 0.1f;
    size_t segment = 0;
    RoutineHandle turning;

    void Follow(const std::vector<Vector3>& points) {
        // Points that repeat their neighbour make a segment without a direction.
        path.clear();
        for (const Vector3& p : points)
            if (path.empty() || (p - path.back()).magnitude() > kMinSegment) path.push_back(p);
        segment = 0;
        on = true;
    }

    void Update() override {
        if (!on || !wheel || !car || path.size() < 2) return;
        Transform* t = car->transform();
        const Vector3 p = t->position();
        // Move on while the car is past the end of its segment.
        while (segment + 2 < path.size()) {
            const Vector3 a = path[segment], b = path[segment + 1];
            const Vector3 ab{b.x - a.x, 0, b.z - a.z};
            const float along = ((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / ab.sqrMagnitude();
            if (along < 1) break;
            ++segment;
        }
        const Vector3 target = Ahead(p);
        const Vector3 f = t->forward();
        const Vector3 to{target.x - p.x, 0, target.z - p.z};
        const float cross = f.x * to.z - f.z * to.x;  // + target to the left
        const float dot = f.x * to.x + f.z * to.z;
        const float alpha = std::atan2(-cross, dot);  // + target to the right
        const float dist = std::max(to.magnitude(), 1.0f);
        const float front =
            std::clamp(std::atan(2 * wheelbase * std::sin(alpha) / dist) * Mathf::Rad2Deg,
                       -kMaxFront, kMaxFront);
        const float target_angle = front * car->ratio;
        if (std::fabs(target_angle - wheel->angle) < 1 || turning.running()) return;
        turning = StartCoroutine(wheel->MoveAngleIE(target_angle, Time::fixedDeltaTime()));
    }

  private:
    // The point `lookahead` metres on from the car's foot on its segment.
    Vector3 Ahead(Vector3 p) const {
        Vector3 a = path[segment], b = path[segment + 1];
        Vector3 ab{b.x - a.x, 0, b.z - a.z};
        float len = ab.magnitude();
        float s =
            std::clamp(((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / (len * len), 0.0f, 1.0f) * len;
        float left = lookahead;
        size_t i = segment;
        while (true) {
            if (s + left <= len || i + 2 >= path.size()) {
                const float u = std::min(s + left, len) / len;
                return {a.x + ab.x * u, 0, a.z + ab.z * u};
            }
            left -= len - s;
            ++i;
            a = path[i];
            b = path[i + 1];
            ab = {b.x - a.x, 0, b.z - a.z};
            len = ab.magnitude();
            s = 0;
        }
    }
};

inline Vector3 P(float x, float z) {
    return {x, 0, z};
}

// Points of an arc about `c` of radius `r` from compass angle `from` to `to` (degrees, the
// angle of a point seen from the centre: 0 north, 90 east), appended to `out`.
inline void Arc(std::vector<Vector3>& out, Vector3 c, float r, float from, float to) {
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * Mathf::Deg2Rad;
        out.push_back(P(c.x + r * std::sin(a), c.z + r * std::cos(a)));
    }
}

}  // namespace roaditemtest
