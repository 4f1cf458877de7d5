#pragma once
// Driving the road items' courses in the tests: a path follower that steers the real car
// through the real wheel along a polyline of the course (pure pursuit: it aims at the point a
// few metres ahead on the path), so a scripted learner can change lanes and turn at junctions;
// and the drive helpers the road-item tests share.

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/cockpit/UI_Handle.h"
#include "game/course/TrafficLight.h"
#include "game/course/TrafficLightGroup.h"
#include "game/subject3/Z_Exam_K317.h"
#include "subject3/RoadItemKit.h"

namespace roaditemtest {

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

// A manual car in a full route that has reached the item.
inline RoadItemRig::Options InRoute() {
    return RoadItemRig::Options{true, 1, false, [](RoadItemRig& r) {
                                    r.Info().isAllExam = true;
                                    r.Info().AllExamIndex = r.index;
                                }};
}
// The route's sequencer brought to the item, as a route that has passed every item before it
// would; true once the item checks.
inline bool StartInRoute(RoadItemRig& rig) {
    constexpr int kRouteEntry = 317 - kIndexOffset;
    GameObject* entry = rig.Controller()->examList[static_cast<size_t>(kRouteEntry)].get();
    Z_Exam_K317* route = entry ? entry->GetComponent<Z_Exam_K317>() : nullptr;
    if (!route) {
        ADD_FAILURE() << "no route sequencer";
        return false;
    }
    while (rig.Info().AllExamIndex < rig.index)
        route->NextPart();
    RoadJudgeFrame* judge = rig.Judge();
    return rig.RunUntil([judge] { return judge->isCheck; }, 1, "the route's start");
}

inline Vector3 P(float x, float z) {
    return {x, 0, z};
}

// The learner's hands on a path.
struct RoadDriver {
    RoadItemRig& rig;
    ScriptedLearner learner;
    PathFollower* follower;

    explicit RoadDriver(RoadItemRig& r) : rig(r), learner(r) {
        follower = GameObject::Create("PathFollower")->AddComponent<PathFollower>();
        follower->wheel = rig.Hud()->uI_SteeringWheel.get();
        follower->car = rig.Car();
    }

    void Follow(const std::vector<Vector3>& points) { follower->Follow(points); }
    Vector3 Position() { return rig.Car()->transform()->position(); }
    // Runs until the car's body has come to `done` (a test on its position).
    bool DriveUntil(const std::function<bool(Vector3)>& done, double limit = kWatchdog,
                    const char* what = "the drive") {
        return rig.RunUntil([&] { return done(Position()) || rig.ResultShown(); }, limit, what);
    }
    // Moves off after the item's start: a manual car in third gear with a light throttle at
    // about 10 km/h (the demonstrations' pace); an automatic one creeps in D.
    void MoveOff(float throttle = kPace) {
        learner.WaitForDriveOff();
        Pace(throttle);
    }
    // In a full route, where the item starts without a drive-off: first gear and the clutch
    // let up over a second, as the single item's start does.
    void MoveOffInRoute(float throttle = kPace) {
        learner.Gear(0);
        for (int i = 0; i <= 10; ++i) {
            learner.Clutch(0.1f * static_cast<float>(i));
            rig.rt.RunFor(0.1);
        }
        Pace(throttle);
    }
    void Pace(float throttle) {
        if (learner.manual())
            learner.Gear(kThirdGate);
        else
            learner.BrakeSlider(1);  // some items drive off with it part-way down
        learner.Throttle(throttle);
    }
    static constexpr float kPace = 0.3f;
    static constexpr int kThirdGate = 2;
    // Turns the wheel to `angle` (steering-wheel degrees) in a moment, the follower let go.
    void Wheel(float angle) {
        follower->on = false;
        follower->StartCoroutine(rig.Hud()->uI_SteeringWheel->MoveAngleIE(angle, 0.1f));
        rig.rt.RunFor(0.15);
    }
    // The car's heading less `base`, in -180..180.
    float HeadingOff(float base) {
        float d = std::fmod(rig.Car()->transform()->eulerAngles().y - base + 540.0f, 360.0f);
        return d - 180;
    }
    // A sharp turn of the wheel, so a move is turned in before the car has gone far sideways.
    static constexpr float kSharp = 300;
    // A lane change towards `side` (-1 left, 1 right) off a road heading `base` that crosses
    // the divider with the wheel straight: turned in until `angle` degrees off the road, the
    // wheel straight until `crossed` holds of the car's position, turned back onto the road.
    bool DriftAcross(int side, float base, float angle,
                     const std::function<bool(Vector3)>& crossed) {
        const float s = static_cast<float>(side);
        Wheel(kSharp * s);
        if (!rig.RunUntil([&] { return HeadingOff(base) * s >= angle || rig.ResultShown(); }, 20,
                          "turned in"))
            return false;
        Wheel(0);
        if (!DriveUntil(crossed, 30, "across")) return false;
        Wheel(-kSharp * s);
        if (!rig.RunUntil([&] { return HeadingOff(base) * s <= 0.5f || rig.ResultShown(); }, 20,
                          "back on the road"))
            return false;
        Wheel(0);
        return true;
    }
    // Puts check area `n` of the item `metres` ahead of the car's body (behind when
    // negative), turned across the car's way.
    void AreaAhead(int n, float metres) {
        Transform* t = rig.Car()->transform();
        rig.Area(n)->transform()->SetPositionAndRotation(t->position() + t->forward() * metres,
                                                         t->rotation());
    }
    // The light of junction `junction`'s approach `approach` ("up", "down", "left", "right")
    // that governs the car's lane, as the exam's red-light rule chooses it.
    TrafficLight* GoverningLight(const char* junction, const char* approach) {
        Transform* j =
            GameObject::Find(junction) ? GameObject::Find(junction)->transform() : nullptr;
        Transform* a = j ? j->Find(approach) : nullptr;
        auto* group = a ? a->gameObject()->GetComponent<TrafficLightGroup>() : nullptr;
        if (!group) return nullptr;
        const CarLineType lane = rig.Car()->carPosMsg->carLineType;
        return lane == CarLineType::Center  ? group->center
               : lane == CarLineType::Right ? group->right
                                            : group->left;
    }
    // Drives on until `atStop` holds, then, unless the car's light is green, holds it with the
    // hand brake (no brake pedal, which the items count) until it is, and drives on.
    bool StopForRed(const char* junction, const char* approach,
                    const std::function<bool(Vector3)>& atStop) {
        if (!DriveUntil(atStop, 60, "the stop line")) return false;
        TrafficLight* light = GoverningLight(junction, approach);
        if (!light) {
            ADD_FAILURE() << "no light at " << junction << " " << approach;
            return false;
        }
        if (light->currentType == TrafficLight::kGreen) return true;
        UI_Handle* lever = rig.Hud()->uI_Power_Manual->handle.get();
        lever->OnClickBtn_ChangeState();
        const bool green = rig.RunUntil([&] { return light->currentType == TrafficLight::kGreen; },
                                        90, "the green light");
        lever->OnClickBtn_ChangeState();
        return green;
    }
    bool RunToResult(const char* what = "the item's end") {
        return rig.RunUntil([&] { return rig.ResultShown(); }, kWatchdog, what);
    }
};

}  // namespace roaditemtest
