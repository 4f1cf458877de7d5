#pragma once
// A scripted learner who sits the whole full-route exam, K303 to K316, on the real Subject 3
// scene: the moving-off questions answered right by taps on the real question buttons, then
// every road item driven through the real cockpit in route order along the course's lanes,
// each item's actions (signals, looks, brake, gear stages, stops) given once its judge has
// started, and the route ended by pulling over. A run stops at the first thing that does not
// come (an item that never starts, a result that shows early), saying where in `failure`.
//
// It knows the course's lanes, junctions and where each item begins and ends; what a judge
// decides it only reads off the exam list and the panels. Used by the end-to-end test and by
// the benchmark, so it reports through `failure` rather than a test framework.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_StepQuestion.h"
#include "game/frame/ConfigController.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/K305Stages.h"
#include "game/subject3/RoadJudgeFrame.h"
#include "game/subject3/Z_Exam_K305.h"
#include "game/subject3/Z_Exam_K316.h"
#include "tests/subject3/CourseDriver.h"

namespace roaditemtest {

class FullRouteDriver : public CourseDriver {
  public:
    // The route's items by their exam-list index (item number less 301).
    enum Item : int {
        kMovingOff = 2,
        kMeeting,
        kGears,
        kLaneChange,
        kLeftTurn,
        kStraightOn,
        kSchoolZone,
        kBusStop,
        kUTurn,
        kStraightLine,
        kOvertaking,
        kCrossing,
        kRightTurn,
        kPullOver,
    };
    static constexpr int kFirst = kMovingOff, kLast = kPullOver;
    // The landscape Subject 3 scene's build index.
    static constexpr int kScene = 5;

    // The store as the menu leaves it for the full route in Exam mode with the car type
    // given, saved, and the scene built and run until its driver is ready; `built` runs on the
    // built scene before its first frame.
    static void Open(Runtime& rt, bool isC1, const std::function<void()>& built = {}) {
        GameInfo& info = *GameInfo::Instance();
        info.isC1 = isC1;
        info.carNumb = 1;
        // The mirror and look angles a learner's settings hold; the looks count from them.
        info.right_x = 3;
        info.right_y = 4;
        info.left_x = -3;
        info.left_y = 4;
        ConfigController::Instance()->Save();
        info.modes = Mode::Exam;
        info.isAllExam = true;
        info.AllExamIndex = kFirst;
        info.keSanNumb = kFirst;
        info.keSanPos = kFirst;
        rt.scenes().LoadNow(kScene);
        if (built) built();
        rt.Step();
        auto* gc = GameController_KeMuSan::GetInstance();
        for (int i = 0;
             i < kStartFrames && gc && gc->uiPanel_wait && gc->uiPanel_wait->activeSelf(); ++i)
            rt.Step();
    }

    FullRouteDriver(Runtime& rt, ScriptedInputSource& input)
        : CourseDriver(rt, hands_), hands_(rt, input) {}

    std::string failure;
    // The item running after each hand-over, in order.
    std::vector<int> handOvers;

    // Sits the route from the first question to K316's result; false at the first thing that
    // did not come.
    bool Run() {
        return Quiz() && MovingOff() && Meeting() && GearShifting() && LaneChange() && LeftTurn() &&
               StraightOn() && Zone(kSchoolZone) && Zone(kBusStop) && UTurn() && StraightLine() &&
               Overtaking() && Zone(kCrossing, true) && RightTurn() && PullOver();
    }

    GameController_KeMuSan* Controller() { return GameController_KeMuSan::GetInstance(); }
    bool manual() const { return hands_.manual(); }
    int Index() const { return GameInfo::Instance()->AllExamIndex; }
    RoadJudgeFrame* Judge(int index) {
        GameObject* item = Controller()->examList[static_cast<size_t>(index)].get();
        return item ? item->GetComponent<RoadJudgeFrame>() : nullptr;
    }

  protected:
    void Fail(const std::string& why) override {
        if (!failure.empty()) return;
        failure = "item " + std::to_string(Index()) + ": " + why;
        if (ResultShown()) {
            UI_Panel_ExamStop* r = Controller()->uI_Control->uiPanelExamStop.get();
            failure += " (result " + r->text_scoreNumb->text() + ": " + r->text_score->text() + ")";
        }
    }

  private:
    // Frames the scene may take to have its driver ready.
    static constexpr int kStartFrames = 200;
    // Longest wait for an item to start after the last one was passed, game s.
    static constexpr double kItemStart = 2;
    // Lane centre lines, m. Eastbound on the first road (z): the centre lane and a line in it
    // kept to the right for the meeting, the left lane. Northbound and southbound on the
    // north-south road before the middle junction and after it (x; past the middle junction
    // a median moves the lanes half a metre).
    static constexpr float kEastCentre = -5.25f, kEastKeepRight = -5.85f, kEastLeft = -1.75f;
    static constexpr float kNorthLeft = 1.75f, kNorthCentre = 5.25f, kNorthCentreOn = 5.75f,
                           kNorthLeftOn = 2.25f;
    static constexpr float kSouthCentreOn = -5.75f, kSouthLeftOn = -2.25f, kSouthCentre = -5.25f,
                           kSouthKerb = -8.75f;
    // Westbound after the right turn (z): the start lane and the kerb line where both right
    // wheels stand in the pull-over's band.
    static constexpr float kWestCentre = 5.25f, kWestKerbLine = 9.35f;
    // How far off the lane line a drift counts as across, m.
    static constexpr float kAcross = 0.8f;
    // Degrees off the road a lane change turns in; the automatic car, at a crawl, turns in
    // further so as to be across within the drift's time.
    static constexpr float kDriftAngle = 10, kCrawlDriftAngle = 20;
    // Throttle on the open road and for manoeuvres: in fourth gear 24 and about 10 km/h. An
    // automatic car's D crawls at 3 km/h in an exam at full throttle, which it always keeps.
    static constexpr float kCruise = 1, kManoeuvre = 0.1f;
    // Stop lines of the approaches the route takes: the first junction from the west (x) and
    // from the north (z), the middle one from the south and the north, the far one from the
    // south (z).
    static constexpr float kJ1Up = -17.65f, kJ1Left = 17.65f, kJ2Up = 235.35f, kJ2Down = 264.65f,
                           kJ3Up = 785.85f;
    // Metres before a stop line where the car slows to the manoeuvring pace, and where the
    // learner, there at red, waits for green.
    static constexpr float kSlowDown = 70, kWaitBefore = 8.35f;
    // After the moving-off hand-over the controls stay the script's this long, s.
    static constexpr double kHandOverTween = 1.2;
    // Brake held at the kerb before neutral or park, s.
    static constexpr double kParkBrake = 3;
    // A look or signal after a stage shows waits for its listeners, s.
    static constexpr double kStageListen = 0.1;

    bool Until(const std::function<bool()>& done, double limit, const char* what) {
        return RunUntil(
                   [&] {
                       if (done()) return true;
                       if (ResultShown() && failure.empty())
                           Fail(std::string(what) + ": ended early");
                       return !failure.empty();
                   },
                   limit, what) &&
               failure.empty();
    }
    bool DriveTo(const std::function<bool(Vector3)>& done, double limit, const char* what) {
        return Until([&] { return done(Position()); }, limit, what);
    }
    // Until item `index` has taken over from the one before and its judge checks.
    bool Starts(int index, const char* what) {
        if (!Until([&] { return Index() == index; }, Watch(), what)) return false;
        handOvers.push_back(index);
        RoadJudgeFrame* judge = Judge(index);
        if (!judge) return true;  // the gear-shifting item has a judge of its own
        return Until([judge] { return judge->isCheck; }, kItemStart, what);
    }
    // Longest drive from one item's start to its end, game s; the automatic car crawls at an
    // eighth of the manual car's cruise.
    double Watch() const { return manual() ? kWatch : kWatch * kCrawlFactor; }
    static constexpr double kWatch = 400, kCrawlFactor = 8;

    // The cruising throttle or the manoeuvring one; the automatic car's crawl wants it full.
    void Pace(float throttle) { hands_.Throttle(manual() ? throttle : 1); }
    void Drift(int side, float base, const std::function<bool(Vector3)>& crossed) {
        if (!DriftAcross(side, base, manual() ? kDriftAngle : kCrawlDriftAngle, crossed) &&
            failure.empty())
            Fail("lane change");
    }

    // ---- K303: the questions, then moving off into the centre lane -------------------------

    UI_StepQuestion* Question() {
        return Controller()->uI_Control->uiPanelKeSanExam->ui_Ques.get();
    }
    bool Quiz() {
        const size_t steps = 7;
        for (size_t q = 0; q < steps; ++q) {
            UI_StepQuestion* ques = Question();
            if (!Until(
                    [&] { return ques->gameObject()->activeInHierarchy() && !ques->answering(); },
                    kQuestionWait, "a question"))
                return false;
            Button* right = nullptr;
            for (size_t i = 0; i < ques->btnList.size() && !right; ++i)
                if (ques->btnList[i]->gameObject()->activeInHierarchy() && ques->answerList()[i])
                    right = ques->btnList[i].get();
            if (!right) {
                Fail("a question without its right step");
                return false;
            }
            hands_.Tap(right, 0);
        }
        return true;
    }
    static constexpr double kQuestionWait = 60;

    bool MovingOff() {
        UI_ExamStep* list = Controller()->uI_Control->uiPanelControl_KeSan->uI_ExamStep.get();
        if (!Until([list] { return list->bl_used.size() == 1; }, 20, "the moving-off hand-over"))
            return false;
        rt_.RunFor(kHandOverTween);
        // Handed over in first gear (or D) with the left signal on: second gear, out into the
        // centre lane.
        if (manual()) hands_.Gear(CockpitHands::kSecondGate);
        Pace(kCruise);
        Drift(-1, 90, [](Vector3 p) { return p.z > kEastCentre - kAcross; });
        if (!failure.empty()) return false;
        hands_.Signal(0);
        Follow({Position(), P(Position().x + 8, kEastKeepRight), P(-700, kEastKeepRight)});
        return true;
    }

    // ---- K304: kept to the right of the centre lane, braking ---------------------------------

    bool Meeting() {
        if (!Starts(kMeeting, "the meeting")) return false;
        hands_.TapBrake();
        return true;
    }

    // ---- K305: each stage's pedal work and shift once the stage shows ------------------------

    bool GearShifting() {
        if (!Until([&] { return Index() == kGears; }, Watch(), "the gear shifting")) return false;
        handOvers.push_back(kGears);
        auto* judge = Controller()->examList[kGears]->GetComponent<Z_Exam_K305>();
        UI_ExamStep* list = Controller()->uI_Control->uiPanelControl_KeSan->uI_ExamStep.get();
        Follow({Position(), P(Position().x + 8, kEastCentre), P(-600, kEastCentre)});
        // Off the throttle, so that the first stage's press is one.
        if (manual()) hands_.Throttle(0);
        for (int k = 0; k < k305::kStages; ++k) {
            const k305::Stage& stage = k305::Stages()[static_cast<size_t>(k)];
            if (!Until(
                    [&] {
                        return judge->stepIndex == k && list->text_Title->text() == stage.title;
                    },
                    Watch(), "a gear stage"))
                return false;
            rt_.RunFor(Z_Exam_K305::kListenLead + kStageListen);
            if (manual()) Stage(k);
        }
        return true;
    }
    // The demonstration's timetable for a stage: the throttle pressed and let go (or a light
    // brake), then the clutch down, the gear, the clutch up.
    void Stage(int k) {
        if (k305::IsUpShift(k)) {
            hands_.Throttle(1);
            rt_.RunFor(kStagePart);
            hands_.Throttle(0);
        } else {
            hands_.TapBrake(kStagePart);
        }
        rt_.RunFor(kStagePart);
        hands_.Gear(k305::Stages()[static_cast<size_t>(k)].gate);
        // On to the next area at a walk after the first shift, which ends far before it.
        if (k == 0) hands_.Throttle(kManoeuvre * 3);
        if (k == k305::kStages - 1) hands_.Throttle(0);
    }
    static constexpr double kStagePart = 0.5;

    // ---- K306: signal, look, into the left lane ----------------------------------------------

    bool LaneChange() {
        if (!Starts(kLaneChange, "the lane change")) return false;
        if (manual()) hands_.Gear(CockpitHands::kFourthGate);
        Pace(kManoeuvre);
        hands_.Signal(-1);
        hands_.LookLeft();
        Drift(-1, 90, [](Vector3 p) { return p.z > kEastLeft - kAcross; });
        if (!failure.empty()) return false;
        Follow({Position(), P(Position().x + 3, kEastLeft), P(-20, kEastLeft)});
        return true;
    }

    // ---- K307: the left turn at the first junction -------------------------------------------

    bool LeftTurn() {
        if (!Starts(kLeftTurn, "the left turn")) return false;
        hands_.Signal(0);
        Pace(kCruise);
        if (!DriveTo([](Vector3 p) { return p.x > kJ1Up - kSlowDown; }, Watch(),
                     "the left-turn approach"))
            return false;
        Pace(kManoeuvre);
        hands_.Signal(-1);
        hands_.LookLeft();
        hands_.LookRight();
        hands_.TapBrake();
        std::vector<Vector3> path{Position(), P(-7.25f, kEastLeft)};
        Arc(path, P(-7.25f, 8.25f), 10, 180, 90);
        path.push_back(P(2.75f, 16));
        path.push_back(P(kNorthLeft, 30));
        path.push_back(P(kNorthLeft, 120));
        Follow(path);
        return StopForRed("J1", "up", [](Vector3 p) { return p.x > kJ1Up - kWaitBefore; }) &&
               failure.empty();
    }

    // ---- K308: into the centre lane, straight over the middle junction ----------------------

    bool StraightOn() {
        if (!Starts(kStraightOn, "the straight-on")) return false;
        hands_.Signal(0);
        if (!DriveTo([](Vector3 p) { return p.z > 40; }, Watch(), "out of the junction"))
            return false;
        hands_.Signal(1);
        Drift(1, 0, [](Vector3 p) { return p.x > kNorthCentre - kAcross; });
        if (!failure.empty()) return false;
        hands_.Signal(0);
        Follow({Position(), P(kNorthCentre, Position().z + 3), P(kNorthCentre, 242),
                P(kNorthCentreOn, 258), P(kNorthCentreOn, 760)});
        Pace(kCruise);
        hands_.LookLeft();
        hands_.LookRight();
        if (!DriveTo([](Vector3 p) { return p.z > kJ2Up - kSlowDown; }, Watch(),
                     "the middle junction"))
            return false;
        Pace(kManoeuvre);
        hands_.TapBrake();
        return StopForRed("J2", "up", [](Vector3 p) { return p.z > kJ2Up - kWaitBefore; }) &&
               failure.empty();
    }

    // ---- K309, K310, K314: the zones, looked into and braked for ------------------------------

    // `signalOff`: the overtaking's signal is switched off once back in the lane.
    bool Zone(int index, bool signalOff = false) {
        if (!Starts(index, "a zone")) return false;
        Pace(kCruise);
        if (signalOff) {
            if (!DriveTo([](Vector3 p) { return p.z < kBackAt - 20; }, Watch(), "back in the lane"))
                return false;
            hands_.Signal(0);
        }
        hands_.LookLeft();
        hands_.LookRight();
        hands_.TapBrake();
        return true;
    }

    // ---- K311: into the left lane, the U-turn at the far junction ---------------------------

    bool UTurn() {
        if (!Starts(kUTurn, "the U-turn")) return false;
        Pace(kManoeuvre);
        hands_.Signal(-1);
        hands_.LookLeft();
        hands_.TapBrake();
        Drift(-1, 0, [](Vector3 p) { return p.x < kNorthLeftOn + kAcross; });
        if (!failure.empty()) return false;
        Pace(kCruise);
        std::vector<Vector3> path{Position(), P(kNorthLeftOn, Position().z + 3),
                                  P(kNorthLeftOn, kUTurnAt)};
        // Over the top of a half circle, east to west.
        Arc(path, P(kNorthLeftOn - kUTurnRadius, kUTurnAt), kUTurnRadius, 90, -90);
        path.push_back(P(kUTurnBack, 780));
        path.push_back(P(kSouthCentreOn, 760));
        path.push_back(P(kSouthCentreOn, 300));
        Follow(path);
        if (!DriveTo([](Vector3 p) { return p.z > kJ3Up - kSlowDown; }, Watch(),
                     "the far junction"))
            return false;
        Pace(kManoeuvre);
        return StopForRed("J3", "up", [](Vector3 p) { return p.z > kJ3Up - kWaitBefore; }) &&
               failure.empty();
    }
    static constexpr float kUTurnAt = 795, kUTurnRadius = 4.5f, kUTurnBack = -6.75f;

    // ---- K312: straight on, both mirrors -----------------------------------------------------

    bool StraightLine() {
        if (!Starts(kStraightLine, "the straight line")) return false;
        hands_.Signal(0);
        Pace(kCruise);
        hands_.LookLeft();
        hands_.LookRight();
        return true;
    }

    // ---- K313: out to the left lane and back, each stage's look and signal ------------------

    bool Overtaking() {
        if (!Starts(kOvertaking, "the overtaking")) return false;
        RoadJudgeFrame* judge = Judge(kOvertaking);
        if (!DriveTo([](Vector3 p) { return p.z < 700; }, Watch(), "the overtaking's start"))
            return false;
        Pace(kManoeuvre);
        hands_.Signal(-1);
        hands_.LookLeft();
        Follow({Position(), P(kSouthCentreOn, kOutAt), P(kSouthLeftOn, kOutAt - 8),
                P(kSouthLeftOn, kBackAt), P(kSouthCentreOn, kBackAt - 8), P(kSouthCentreOn, 300)});
        if (!Until([&] { return judge->stage() == 1; }, Watch(), "overtaking stage 1"))
            return false;
        rt_.RunFor(kStageListen);
        hands_.LookRight();
        if (!Until([&] { return judge->stage() == 2; }, Watch(), "overtaking stage 2"))
            return false;
        rt_.RunFor(kStageListen);
        hands_.Signal(1);
        hands_.LookRight();
        return true;
    }
    static constexpr float kOutAt = 676, kBackAt = 652;

    // ---- K315: over the middle junction, into the kerb lane, the right turn -----------------

    bool RightTurn() {
        if (!Starts(kRightTurn, "the right turn")) return false;
        hands_.Signal(0);
        Follow({Position(), P(kSouthCentreOn, 264), P(kSouthCentre, 242), P(kSouthCentre, 20)});
        if (!DriveTo([](Vector3 p) { return p.z < kJ2Down + kSlowDown; }, Watch(),
                     "the middle junction"))
            return false;
        Pace(kManoeuvre);
        if (!StopForRed("J2", "down", [](Vector3 p) { return p.z < kJ2Down + kWaitBefore; }) ||
            !failure.empty())
            return false;
        Pace(kCruise);
        if (!DriveTo([](Vector3 p) { return p.z < 200; }, Watch(), "past the middle junction"))
            return false;
        Pace(kManoeuvre);
        hands_.Signal(1);
        Drift(1, 180, [](Vector3 p) { return p.x < kSouthKerb + kAcross; });
        if (!failure.empty()) return false;
        Follow({Position(), P(kSouthKerb, Position().z - 3), P(kSouthKerb, 20)});
        Pace(kCruise);
        if (!DriveTo([](Vector3 p) { return p.z < kJ1Left + kSlowDown; }, Watch(),
                     "the right-turn approach"))
            return false;
        Pace(kManoeuvre);
        hands_.LookLeft();
        hands_.LookRight();
        hands_.TapBrake();
        std::vector<Vector3> path{Position(), P(kSouthKerb, Position().z - 3),
                                  P(kSouthKerb, 11.5f)};
        Arc(path, P(-15.25f, 11.5f), 6.5f, 90, 180);
        path.push_back(P(-30, kWestCentre));
        path.push_back(P(-80, kWestCentre));
        Follow(path);
        return StopForRed("J1", "left", [](Vector3 p) { return p.z < kJ1Left + kWaitBefore; }) &&
               failure.empty();
    }

    // ---- K316: signal, look, to the kerb, stop and park -------------------------------------

    bool PullOver() {
        if (!Starts(kPullOver, "the pull-over")) return false;
        auto* judge = static_cast<Z_Exam_K316*>(Judge(kPullOver));
        hands_.Signal(0);
        hands_.Signal(1);
        hands_.LookRight();
        Follow({Position(), P(-100, kWestCentre), P(-118, kWestKerbLine), P(-400, kWestKerbLine)});
        if (!Until([&] { return judge->partIndex == 1; }, Watch(), "the kerb band")) return false;
        hands_.Signal(0);
        hands_.HoldBrake();
        rt_.RunFor(kParkBrake);
        hands_.Gear(manual() ? CockpitHands::kNeutralGate : CockpitHands::kParkGate);
        return RunUntil([&] { return ResultShown(); }, Watch(), "the route's result");
    }

    CockpitHands hands_;
};

}  // namespace roaditemtest
