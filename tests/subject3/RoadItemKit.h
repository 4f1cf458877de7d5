#pragma once
// The road-item tests' rig and scripted learner. The rig opens the real Subject 3 scene on the
// real road course for one item (mode, car type and model chosen through a saved settings
// file, as a learner's choices reach the scene), waits for the item to start, and reads the
// item's judge and demonstration and the result off the panels. Every run is bounded by a
// watchdog of game time, so a heading or an area that is never reached fails the test instead
// of hanging it.
//
// The learner works the real widgets as a finger would: taps on the gear gates, the look and
// signal buttons and the brake button (held for a while), the clutch, automatic brake and
// throttle sliders set like a drag, and the steering wheel through its own timed turn, by which
// it keeps the car on a lane's centre line while it drives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Gears_Auto.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_Panel_KeSanPause.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"
#include "game/cockpit/UI_Power_Auto.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/cockpit/UI_SteeringWheel.h"
#include "game/course/AreaCollider.h"
#include "game/course/CarPosMsg.h"
#include "game/subject3/RoadDemoFrame.h"
#include "game/subject3/RoadJudgeFrame.h"
#include "subject3/CourseDriver.h"

namespace roaditemtest {

using namespace drivescenetest;

// Exam and teacher objects and start poses of item K-n stand at index n - 301.
inline constexpr int kIndexOffset = 301;
// Game seconds any single run may take before the watchdog fails it.
inline constexpr double kWatchdog = 120;

// "K309" for 309.
inline std::string ItemName(int number) {
    std::string name = "K";
    name += std::to_string(number);
    return name;
}

struct RoadItemRig : DriveSceneRig {
    int item;
    int index;

    struct Options {
        bool isC1 = true;
        int carNumb = 1;
        bool portrait = false;
        // Runs on the built scene before its first frame (to take a part away, say).
        std::function<void(RoadItemRig&)> beforeStart;
    };

    // The scene for item K-`number` in `mode`, car type and model saved as a learner's; on
    // return the mode's item object is on.
    RoadItemRig(int number, Mode mode, bool isC1, int carNumb = 1)
        : RoadItemRig(number, mode, Options{isC1, carNumb, false, nullptr}) {}
    RoadItemRig(int number, Mode mode, const Options& o)
        : item(number), index(number - kIndexOffset) {
        SaveSettings(o.isC1, o.carNumb);
        Info().modes = mode;
        Info().isAllExam = false;
        Info().keSanNumb = index;
        Info().keSanPos = index;
        Build(o.portrait ? kKeMuSanPortrait : kKeMuSanLandscape);
        if (o.beforeStart) o.beforeStart(*this);
        rt.Step();
        RunUntilStarted();
    }

    GameController_KeMuSan* Controller() { return GameController_KeMuSan::GetInstance(); }
    CarController* Car() { return Controller()->carControl.get(); }
    UI_Controller* Ui() { return Controller()->uI_Control.get(); }
    UI_Panel_Control* Hud() { return Ui()->uiPanelControl.get(); }
    UI_Panel_Control_KeSan* HudKeSan() { return Ui()->uiPanelControl_KeSan.get(); }
    UI_ExamStep* Checklist() { return HudKeSan()->uI_ExamStep.get(); }
    GameObject* ExamObject() { return Controller()->examList[static_cast<size_t>(index)].get(); }
    GameObject* TeacherObject() {
        return Controller()->teacherList[static_cast<size_t>(index)].get();
    }
    RoadJudgeFrame* Judge() { return ExamObject()->GetComponent<RoadJudgeFrame>(); }
    RoadDemoFrame* Demo() { return TeacherObject()->GetComponent<RoadDemoFrame>(); }
    Transform* Pose() { return Controller()->posList[static_cast<size_t>(index)].get(); }
    AreaCollider* Area(int n) {
        Transform* t = ExamObject()->transform()->Find("Area" + std::to_string(n));
        return t ? t->gameObject()->GetComponent<AreaCollider>() : nullptr;
    }

    // In a Teacher scene: the item's judge switched on beside the demonstration.
    RoadJudgeFrame* WatchWithJudge() {
        Controller()->examParent->gameObject()->SetActive(true);
        ExamObject()->SetActive(true);
        return Judge();
    }

    // Steps frames until `done` holds; false (and a test failure) when the watchdog runs out.
    bool RunUntil(const std::function<bool()>& done, double limit = kWatchdog,
                  const char* what = "the run") {
        return RunFramesUntil(rt, done, limit, what,
                              [](const std::string& why) { ADD_FAILURE() << why; });
    }
    bool Frozen() const { return Time::timeScale() == 0; }

    // The result panel: shown, its score and its deduction text.
    UI_Panel_ExamStop* Result() { return Ui()->uiPanelExamStop.get(); }
    bool ResultShown() { return Result()->gameObject()->activeSelf(); }
    std::string Score() { return Result()->text_scoreNumb->text(); }
    std::string Deductions() { return Result()->text_score->text(); }
    bool TeacherEndShown() { return Ui()->uiPanelTeacherStop->gameObject()->activeSelf(); }
};

// What a demonstration did: each heading wait with its threshold and the car's heading when
// it was first seen waiting and when it passed, and where the car stood at the end.
struct HeadingRecord {
    RoadDemoFrame::Heading threshold;
    float begin;
    float passed = 0;
};
struct DemoRecord {
    std::vector<HeadingRecord> waits;
    int waitsBegun = 0;  // waits the demonstration began, seen or not
    bool ended = false;
    CarLineType lane = CarLineType::Left;
    bool crimping = false;
    Vector3 end;
};

// Runs the rig's demonstration to its end (or the watchdog), recording its heading waits.
inline DemoRecord RecordDemonstration(RoadItemRig& rig) {
    DemoRecord r;
    RoadDemoFrame* demo = rig.Demo();
    int seen = 0;
    bool inWait = false;
    rig.RunUntil(
        [&] {
            const RoadDemoFrame::HeadingWait& w = demo->headingWait();
            const float h = demo->CarHeading();
            if (inWait && (!w.active || w.number != seen)) {
                r.waits.back().passed = h;
                inWait = false;
            }
            if (w.active && w.number != seen) {
                seen = w.number;
                r.waits.push_back({w.threshold, h});
                inWait = true;
            }
            return demo->ended();
        },
        kWatchdog, "the demonstration");
    r.waitsBegun = demo->headingWait().number;
    r.ended = demo->ended();
    const CarPosMsg* lanes = rig.Car()->carPosMsg.get();
    r.lane = lanes->carLineType;
    r.crimping = lanes->isCrimping;
    r.end = rig.Car()->transform()->position();
    return r;
}

// Keeps the car on a straight lane line by turning the wheel with its own timed turn.
struct LaneKeeper : Component {
    Ref<UI_SteeringWheel> wheel;
    Ref<CarController> car;
    Vector3 origin, along;  // a point of the line and its direction, flat
    bool on = false;
    // Front-wheel degrees per metre off the line and per degree of heading off it.
    float perMetre = 6, perDegree = 1.2f;
    static constexpr float kMaxFront = 20;
    RoutineHandle turning;

    void Update() override {
        if (!on || !wheel || !car) return;
        Transform* t = car->transform();
        const Vector3 right{along.z, 0, -along.x};
        const Vector3 p = t->position() - origin;
        const float off = p.x * right.x + p.z * right.z;  // + right of the line
        const Vector3 f = t->forward();
        const float cross = along.x * f.z - along.z * f.x;  // + heading left of the line
        const float dot = along.x * f.x + along.z * f.z;
        const float headingOff = std::atan2(-cross, dot) * Mathf::Rad2Deg;  // + right
        const float front =
            std::clamp(-perMetre * off - perDegree * headingOff, -kMaxFront, kMaxFront);
        const float target = front * car->ratio;
        if (std::fabs(target - wheel->angle) < 1 || turning.running()) return;
        turning = StartCoroutine(wheel->MoveAngleIE(target, Time::fixedDeltaTime()));
    }
};

// The learner of the road-item tests: the cockpit's hands on the rig's item.
class ScriptedLearner : public CockpitHands {
  public:
    explicit ScriptedLearner(RoadItemRig& rig) : CockpitHands(rig.rt, *rig.input), rig_(rig) {
        keeper_ = GameObject::Create("ScriptedLearner")->AddComponent<LaneKeeper>();
        keeper_->wheel = wheel_;
        keeper_->car = rig.Car();
    }

    // Until a single item's judge checks and its drive-off has ended, the pedals the
    // learner's own again.
    void WaitForDriveOff() {
        RoadJudgeFrame* judge = rig_.Judge();
        rig_.RunUntil([judge] { return judge->isCheck; }, 10, "the item's start");
        rig_.rt.RunFor(RoadJudgeFrame::kDriveOffTime);
    }

    // The manual car beyond 30 km/h: the throttle under the demonstrations' scale, which the
    // car reads at every throttle change (the exam's fifth gear tops out at 29.99 km/h).
    void ThrottleBeyondExamScale() {
        rig_.Info().modes = Mode::Teacher;
        Throttle(0.9f);
        Throttle(1);
    }
    void ThrottleAtExamScale() {
        rig_.Info().modes = Mode::Exam;
        Throttle(0.9f);
        Throttle(1);
    }

    // Keeps to the lane line through the start pose, along its heading.
    void KeepLane() {
        Transform* pose = rig_.Pose();
        keeper_->origin = pose->position();
        const Vector3 f = pose->forward();
        keeper_->along = Vector3{f.x, 0, f.z}.normalized();
        keeper_->on = true;
    }

    // Moves check area `n` of the item `metres` behind the car's body, across its lane.
    void AreaBehindCar(int n, float metres) {
        Transform* area = rig_.Area(n)->transform();
        Transform* t = Car()->transform();
        area->SetPosition(t->position() - t->forward() * metres);
    }

  private:
    RoadItemRig& rig_;
    LaneKeeper* keeper_ = nullptr;
};

}  // namespace roaditemtest
