#pragma once
// A scripted learner's drive on the Subject 3 road course: the cockpit's hands and a path
// follower on the wheel, with the manoeuvres the road tests share: a lane change that crosses
// the divider with the wheel straight (so no road rule reads a turn towards an unsignalled
// side), a stop for a red light on the hand brake, and runs of frames bounded by a watchdog of
// game time. How a failed run is reported is the user's: a test fails, a benchmark stops.
// It knows the course's junction names, nothing of any item.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/course/CarPosMsg.h"
#include "game/course/TrafficLight.h"
#include "game/course/TrafficLightGroup.h"
#include "tests/subject3/CockpitHands.h"
#include "tests/subject3/PathFollower.h"

namespace roaditemtest {

// Steps frames until `done` holds; false, with `fail` told why, when `limit` game seconds run
// out or play freezes first.
inline bool RunFramesUntil(Runtime& rt, const std::function<bool()>& done, double limit,
                           const char* what, const std::function<void(const std::string&)>& fail) {
    const double end = Time::time() + limit;
    while (!done()) {
        if (Time::timeScale() == 0) {
            fail(std::string(what) + ": play froze first");
            return false;
        }
        if (Time::time() >= end) {
            fail(std::string(what) + ": not done after " + std::to_string(limit) +
                 " s of game time");
            return false;
        }
        rt.Step();
    }
    return true;
}

class CourseDriver {
  public:
    CourseDriver(Runtime& rt, CockpitHands& hands) : rt_(rt), hands_(hands) {
        follower = GameObject::Create("PathFollower")->AddComponent<PathFollower>();
        auto* gc = GameController_KeMuSan::GetInstance();
        follower->wheel = gc->uI_Control->uiPanelControl->uI_SteeringWheel.get();
        follower->car = gc->carControl.get();
    }
    virtual ~CourseDriver() = default;
    CourseDriver(const CourseDriver&) = delete;
    CourseDriver& operator=(const CourseDriver&) = delete;

    PathFollower* follower = nullptr;

    bool RunUntil(const std::function<bool()>& done, double limit, const char* what) {
        return RunFramesUntil(rt_, done, limit, what, [this](const std::string& m) { Fail(m); });
    }
    bool ResultShown() {
        UI_Panel_ExamStop* r =
            GameController_KeMuSan::GetInstance()->uI_Control->uiPanelExamStop.get();
        return r && r->gameObject()->activeSelf();
    }

    void Follow(const std::vector<Vector3>& points) { follower->Follow(points); }
    Vector3 Position() { return hands_.Car()->transform()->position(); }
    // Runs until the car's body has come to `done` (a test on its position) or a result shows.
    bool DriveUntil(const std::function<bool(Vector3)>& done, double limit = kDriveWatchdog,
                    const char* what = "the drive") {
        return RunUntil([&] { return done(Position()) || ResultShown(); }, limit, what);
    }
    // Turns the wheel to `angle` (steering-wheel degrees) in a moment, the follower let go.
    void Wheel(float angle) {
        follower->on = false;
        follower->StartCoroutine(hands_.Wheel()->MoveAngleIE(angle, kQuickTurn));
        rt_.RunFor(kQuickTurn + kSettle);
    }
    // The car's heading less `base`, in -180..180.
    float HeadingOff(float base) {
        float d = std::fmod(hands_.Car()->transform()->eulerAngles().y - base + 540.0f, 360.0f);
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
        if (!RunUntil([&] { return HeadingOff(base) * s >= angle || ResultShown(); }, 20,
                      "turned in"))
            return false;
        Wheel(0);
        if (!DriveUntil(crossed, 30, "across")) return false;
        Wheel(-kSharp * s);
        if (!RunUntil([&] { return HeadingOff(base) * s <= 0.5f || ResultShown(); }, 20,
                      "back on the road"))
            return false;
        Wheel(0);
        return true;
    }
    // The light of junction `junction`'s approach `approach` ("up", "down", "left", "right")
    // that governs the car's lane, as the exam's red-light rule chooses it.
    TrafficLight* GoverningLight(const char* junction, const char* approach) {
        Transform* j =
            GameObject::Find(junction) ? GameObject::Find(junction)->transform() : nullptr;
        Transform* a = j ? j->Find(approach) : nullptr;
        auto* group = a ? a->gameObject()->GetComponent<TrafficLightGroup>() : nullptr;
        if (!group) return nullptr;
        const CarLineType lane = hands_.Car()->carPosMsg->carLineType;
        return lane == CarLineType::Center  ? group->center
               : lane == CarLineType::Right ? group->right
                                            : group->left;
    }
    // Drives on until `atStop` holds, then, unless the car's light is green, holds it with the
    // hand brake (no brake pedal, which the items count) until it is, and drives on.
    bool StopForRed(const char* junction, const char* approach,
                    const std::function<bool(Vector3)>& atStop) {
        if (!DriveUntil(atStop, kLightWatchdog, "the stop line")) return false;
        TrafficLight* light = GoverningLight(junction, approach);
        if (!light) {
            Fail(std::string("no light at ") + junction + " " + approach);
            return false;
        }
        if (light->currentType == TrafficLight::kGreen) return true;
        hands_.HandBrake();
        const bool green = RunUntil([&] { return light->currentType == TrafficLight::kGreen; },
                                    kLightWatchdog, "the green light");
        hands_.HandBrake();
        return green;
    }

  protected:
    virtual void Fail(const std::string& why) = 0;

    // The wheel's quick turn and the frames after it, s.
    static constexpr float kQuickTurn = 0.1f;
    static constexpr double kSettle = 0.05;
    // Longest drive to a place, game s.
    static constexpr double kDriveWatchdog = 120;
    // Longest wait for a stop line or a green light, game s.
    static constexpr double kLightWatchdog = 90;

    Runtime& rt_;
    CockpitHands& hands_;
};

}  // namespace roaditemtest
