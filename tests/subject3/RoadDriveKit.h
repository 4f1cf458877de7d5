#pragma once
// Driving the road items' courses in the tests: the course driver on a rig's item, and the
// helpers that bring an item into a full route.

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/subject3/Z_Exam_K317.h"
#include "subject3/CourseDriver.h"
#include "subject3/RoadItemKit.h"

namespace roaditemtest {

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

// The learner's hands on a path.
struct RoadDriver : CourseDriver {
    RoadItemRig& rig;
    ScriptedLearner learner;

    explicit RoadDriver(RoadItemRig& r) : CourseDriver(r.rt, learner), rig(r), learner(r) {}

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
    static constexpr int kThirdGate = CockpitHands::kThirdGate;
    // Puts check area `n` of the item `metres` ahead of the car's body (behind when
    // negative), turned across the car's way.
    void AreaAhead(int n, float metres) {
        Transform* t = rig.Car()->transform();
        rig.Area(n)->transform()->SetPositionAndRotation(t->position() + t->forward() * metres,
                                                         t->rotation());
    }
    bool RunToResult(const char* what = "the item's end") {
        return rig.RunUntil([&] { return rig.ResultShown(); }, kWatchdog, what);
    }

  protected:
    void Fail(const std::string& why) override { ADD_FAILURE() << why; }
};

}  // namespace roaditemtest
