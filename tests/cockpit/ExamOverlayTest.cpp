// The Subject 3 exam overlay in the running Subject 3 scene: the road-rule judge with the real
// car on a piece of road built by the course builder (three lanes with dashed and solid
// dividers and a signalled approach), signalled and steered through the real stalk and wheel;
// the clutch warning through the real gear lever; the countdown; and the item-end latch.

#include <cmath>
#include <functional>
#include <string>

#include "content/course/CourseBuilder.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_Panel_KeSanPause.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/course/CarPosMsg.h"
#include "game/course/TrafficLight.h"
#include "game/course/TrafficLightCrossingGroup.h"
#include "game/course/TrafficLightGroup.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

using namespace drivescenetest;

namespace {

// The piece of road, far from the scene's own course: three northbound lanes (Left west of
// Center west of Right), dashed dividers up to the approach, solid ones along it, the edge
// lines, and a signalled approach whose stop line lies at kStopZ.
constexpr float kPieceX = 1000;
// Lane centres lie at x = -3.5, 0 and 3.5 in the piece's own coordinates, which puts the dividers
// at -1.75 and 1.75 and the outer lines at -5.25 and 5.25.
constexpr float kLane = 3.5f;
// Below this z the dividers are dashed, from here to kStopZ solid. The drives use z = 10 for a
// dashed line and z = 45 for a solid one, so moving this bound past either changes what they test.
constexpr float kDashedEnd = 30;
constexpr float kStopZ = 60;
// The lanes run 30 beyond the stop line, so a car standing on that line is still within its lane.
constexpr float kLaneEnd = 90;
// The item whose slot a failure fills.
constexpr int kItem = 4;

// Kept apart from the gtest fixture so that a test can create several, each with a freshly loaded
// scene. The raw pointers belong to the scene that Open loaded; after a reload they must be
// fetched again.
struct ExamOverlayRig : DriveSceneRig {
    GameController_KeMuSan* controller = nullptr;
    UI_Controller* ui = nullptr;
    UI_Panel_KeSanExam* exam = nullptr;
    CarController* car = nullptr;
    TrafficLightGroup* approach = nullptr;

    // Mode and item number go into the shared info before the scene loads, so its start-up already
    // sees them. The pointers are taken only after the scene has started, and the piece of road is
    // added to the running scene last.
    void Open(Mode mode) {
        Info().modes = mode;
        Info().keSanNumb = kItem;
        Info().keSanPos = kItem;
        Info().isAllExam = false;
        Load(kKeMuSanLandscape);
        RunUntilStarted();
        controller = GameController_KeMuSan::GetInstance();
        ui = controller->uI_Control.get();
        exam = ui->uiPanelKeSanExam.get();
        car = controller->carControl.get();
        BuildPiece();
        rt.RunFrames(2);  // the junction's plan starts
        // Drops what loading and building wrote, so that the exact counts in the tests cover only
        // what the test itself causes.
        log.Clear();
    }

    // Turns piece coordinates into world ones: x is measured across the road from the middle of
    // the centre lane, z along the driving direction, and the height is the road's surface at 0.
    static Vector3 At(float x, float z) { return {kPieceX + x, 0, z}; }

    void BuildPiece() {
        content::CourseDesc d;
        d.name = "RulePiece";
        const char* lanes[] = {"Lane_L", "Lane_C", "Lane_R"};
        const CarLineType types[] = {CarLineType::Left, CarLineType::Center, CarLineType::Right};
        for (int i = 0; i < 3; ++i) {
            // i - 1 runs through -1, 0 and 1, giving x = -3.5 for Lane_L, 0 for Lane_C and 3.5 for
            // Lane_R.
            const float x = kLane * static_cast<float>(i - 1);
            d.lanes.push_back({lanes[i], types[i], At(x, 0), At(x, kLaneEnd)});
        }
        // Half a lane is 1.75, the distance from a lane's middle to its divider; three halves,
        // 5.25, reach the outer border of the outer lanes.
        const float half = kLane * 0.5f;
        d.lines.push_back(
            {"OneToTwe", RoadLineType::OneToTwe, At(-half, 0), At(-half, kDashedEnd)});
        d.lines.push_back(
            {"TweToThere", RoadLineType::TweToThere, At(half, 0), At(half, kDashedEnd)});
        // The solid dividers continue the dashed ones at the same x, so only the z of the car
        // decides which type it touches.
        d.lines.push_back(
            {"OneToTwe_Shi", RoadLineType::OneToTwe_Shi, At(-half, kDashedEnd), At(-half, kStopZ)});
        d.lines.push_back({"TweToThere_Shi", RoadLineType::TweToThere_Shi, At(half, kDashedEnd),
                           At(half, kStopZ)});
        d.lines.push_back({"Edge", RoadLineType::OutLine, At(3 * half, 0), At(3 * half, kLaneEnd)});
        d.lines.push_back(
            {"Centre", RoadLineType::DoubleYellow, At(-3 * half, 0), At(-3 * half, kLaneEnd)});
        // One stop line spans all three lanes from x = -5.25 to 5.25; which signal head counts
        // must therefore come from the car's lane, not from the line it reached.
        d.lines.push_back(
            {"StopLine", RoadLineType::StopLine, At(-3 * half, kStopZ), At(3 * half, kStopZ)});
        content::JunctionDesc j;
        j.name = "Junction";
        // Only the `down` approach is described, placed at the stop line and as wide as the three
        // lanes together, 10.5.
        j.down = content::ApproachDesc{At(0, kStopZ), 0, 3 * kLane, 20};
        d.junctions.push_back(j);
        content::BuiltCourse built = content::BuildCourse(d);
        approach = built.junctions.front().down;
        GameObject* ground = GameObject::Create("PieceGround");
        // The box is 1 high and its centre lies at -0.5, so its top face is level with the road at
        // 0. Centred on z = 45 with a length of 130, it reaches from -20 to 110 and carries the
        // car a little beyond both lane ends.
        ground->transform()->SetPosition(At(0, kLaneEnd * 0.5f) + Vector3{0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({60, 1, kLaneEnd + 40});
    }

    // Straight-on head red, left arrow green, right arrow green.
    void RedAheadGreenArrow() {
        const float now = Time::fixedTime();
        const int g = TrafficLightCrossingGroup::kGreenT, y = TrafficLightCrossingGroup::kYellowT,
                  r = TrafficLightCrossingGroup::kCrossingRedT;
        // The last argument is how far into its cycle a head starts. g + y + 1 lies one second
        // past the end of yellow, hence red; the arrows start at 0, hence green. All three share
        // the same `now`, so they keep these phases relative to each other.
        approach->center->StartLight_New(now, g, y, r, g + y + 1);
        approach->left->StartLight_New(now, g, y, r, 0);
        approach->right->StartLight_New(now, g, y, r, 0);
        rt.Step();
    }

    // The car stands at (x, z) of the piece facing `yaw`, and the sensors have seen it.
    void Place(float x, float z, float yaw = 0) {
        // Sets the car down directly instead of driving it, 0.05 above the ground's top face.
        // Signal and steering are untouched, so a test can set them first and then choose the
        // place.
        car->transform()->SetPositionAndRotation(At(x, z) + Vector3{0, 0.05f, 0},
                                                 Quaternion::Euler(0, yaw, 0));
        rt.RunFrames(3);
    }

    UI_SteeringWheel* Wheel() { return ui->uiPanelControl->uI_SteeringWheel.get(); }
    // The real stalk: -1 left, 0 off, 1 right.
    void Signal(int index) {
        UI_SteeringWheel* w = Wheel();
        // Any negative index picks the left button and any positive one the right; only 0 presses
        // the off button.
        Button* b = index < 0   ? w->btn_left.get()
                    : index > 0 ? w->btn_right.get()
                                : w->btn_off.get();
        Tap(0, Centre(b));
    }
    // Turns the real wheel by `degrees` (clockwise positive) with one finger on its rim.
    void Steer(float degrees) {
        // The wheel's own position is the centre of the finger's circle.
        Vector3 p = Wheel()->rectT->position();
        const Vector2 c{p.x, p.y};
        const float r = 150;
        // Angles count clockwise from the top of the rim: 0 gives a point 150 above the centre, 90
        // a point 150 to its right. Sine therefore goes with x and cosine with y.
        auto around = [&](float deg) {
            const float a = deg * Mathf::Deg2Rad;
            return Vector2{c.x + r * std::sin(a), c.y + r * std::cos(a)};
        };
        input->TouchDown(1, around(0));
        rt.Step();
        // The turn is spread over six frames, as a dragging finger would do it: 30 degrees become
        // 5 per frame, -20 about -3.3.
        const int steps = 6;
        for (int k = 1; k <= steps; ++k) {
            input->TouchMove(1, around(degrees * static_cast<float>(k) / steps));
            rt.Step();
        }
        input->TouchUp(1);
        rt.Step();
    }

    // Both a failed item and the open pause menu stop play by setting the time scale to 0, so this
    // alone does not tell which of them did it.
    bool Frozen() const { return Time::timeScale() == 0; }
    std::string Deduction() { return ui->uiPanelExamStop->text_score->text(); }
    bool ResultShown() { return ui->uiPanelExamStop->gameObject()->activeSelf(); }
    // The judging tests compare the shown deduction with the overlay's own text for a rule; the
    // wording itself is pinned down in KeepsTheRoadRulesTextsAsTheyStand.
    std::string Rule(int rule) { return exam->RoadRuleText(rule); }
};

// Tests that need one scene use the inherited rig directly; those that loop over cases or modes
// create a local ExamOverlayRig in each pass.
struct ExamOverlay : ::testing::Test, ExamOverlayRig {};

}  // namespace

// The comparison is exact, down to punctuation: rule 3 alone has a space after its last comma, and
// that space is part of the kept text.
TEST_F(ExamOverlay, KeepsTheRoadRulesTextsAsTheyStand) {
    Open(Mode::Exam);
    EXPECT_EQ(Rule(0), "不使用或错误使用转向灯(向右变道/转向未开启右转向灯),扣100分");
    EXPECT_EQ(Rule(1), "不使用或错误使用转向灯(向左变道/转向未开启左转向灯),扣100分");
    EXPECT_EQ(Rule(2), "连续变更两条或两条以上车道,扣100分");
    EXPECT_EQ(Rule(3), "车辆行驶中骑扎车道中心实线或者车道边缘实线、路牙、非机动车道线, 扣100分");
    EXPECT_EQ(Rule(4), "不按交通信号灯、标志、标线或者交通警察指挥信号行驶(闯红灯了),扣100分");
}

// Each case is one drive in a fresh scene: a failure freezes play for the rest of the load.
TEST_F(ExamOverlay, JudgesLaneChangesLinesAndLightsOfTheRealCar) {
    // A case sets the stalk, then the wheel, then runs `drive`; expectedRule is the index passed
    // to RoadRuleText.
    struct Case {
        const char* what;
        int signal;        // the stalk before the move
        float steer;       // wheel degrees before the move
        int expectedRule;  // -1: no failure
        std::function<void(ExamOverlayRig&)> drive;
    };
    // The car's middle stops 0.75 short of the divider at -1.75, near enough for its body to touch
    // the line. The same spot serves both steering directions, because the expected result depends
    // on stalk and wheel, not on the side to which the car was moved.
    const auto ontoFirstDivider = [](ExamOverlayRig& r) { r.Place(-1.0f, 10); };
    const auto crossTwoLanes = [](ExamOverlayRig& r) {
        // Turned by 90 degrees, the car lies with its length across the road. At x = -2.5 it
        // covers only the divider at -1.75; at 0 it reaches both dividers, which lie 3.5 apart.
        // The first must still be touched when the second is reached, or it would not count as one
        // move over two lanes.
        r.Place(-2.5f, 10, 90);  // across the road: on the first divider only
        EXPECT_TRUE(r.exam->onOneToTwe());
        EXPECT_FALSE(r.exam->onTweToThere());
        r.Place(0, 10, 90);  // still on it, and now on the second
    };
    // Returns a drive for the given lane. x is captured by value because the returned function
    // outlives this call. The lights are set first, then the car appears 8 before the line and
    // next on it, so it meets the line with the phases already fixed.
    const auto stopLineIn = [](float x) {
        return [x](ExamOverlayRig& r) {
            r.RedAheadGreenArrow();
            r.Place(x, kStopZ - 8);
            r.Place(x, kStopZ);
        };
    };
    // Each pair of cases differs in as little as possible. The solid divider is met with matching
    // signal and steering, so neither signal rule can be the cause; the two red-light cases differ
    // only in the lane, where the green left arrow decides for the left one.
    const Case cases[] = {
        {"right signal, steering right, onto the dashed line", 1, 30, -1, ontoFirstDivider},
        {"no signal, steering right", 0, 30, 0, ontoFirstDivider},
        {"left signal, steering left", -1, -20, -1, ontoFirstDivider},
        {"right signal, steering left", 1, -20, 1, ontoFirstDivider},
        {"the stop line itself", 0, 0, -1, [](ExamOverlayRig& r) { r.Place(0, kStopZ + 0.5f); }},
        {"two lanes in one move, signalled", 1, 30, 2, crossTwoLanes},
        {"a solid divider", 1, 30, 3, [](ExamOverlayRig& r) { r.Place(-1.0f, 45); }},
        {"red ahead in the centre lane", 0, 0, 4, stopLineIn(0)},
        {"red ahead, green arrow, in the left lane", 0, 0, -1, stopLineIn(-kLane)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExamOverlayRig r;
        r.Open(Mode::Exam);
        r.Place(0, 5);  // in the centre lane, touching nothing
        if (c.signal != 0) r.Signal(c.signal);
        if (c.steer != 0) r.Steer(c.steer);
        // The expected state of the car follows the sign of the signal, which proves that the tap
        // on the stalk arrived before the drive is judged.
        EXPECT_EQ(r.car->carTurn, c.signal > 0   ? CarTurnLight::Right
                                  : c.signal < 0 ? CarTurnLight::Left
                                                 : CarTurnLight::Off);
        // Compares only the direction of the wheel. With a steer of 0 both sides are false, so
        // such a case merely rules out a positive angle.
        EXPECT_EQ(r.car->wheelAngle > 0, c.steer > 0);
        c.drive(r);
        if (c.expectedRule < 0) {
            EXPECT_FALSE(r.Frozen());
            EXPECT_FALSE(r.ResultShown());
            EXPECT_FALSE(r.controller->itemEnded());
        } else {
            EXPECT_TRUE(r.Frozen());
            EXPECT_TRUE(r.ResultShown());
            EXPECT_EQ(r.Deduction(), r.Rule(c.expectedRule));
            // The rules tested here each deduct 100, so nothing remains of the score.
            EXPECT_EQ(r.ui->uiPanelExamStop->text_scoreNumb->text(), "0");
            // A failure also hides the overlay, the pause panel and the checklist, leaving the
            // result without controls around it that could resume play.
            EXPECT_FALSE(r.exam->gameObject()->activeSelf());
            EXPECT_FALSE(r.ui->uiPanelKeSanPause->gameObject()->activeSelf());
            EXPECT_FALSE(r.ui->uiPanelControl_KeSan->uI_ExamStep->gameObject()->activeSelf());
        }
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(r.log.errors().empty()) << r.log.errors().front();
    }
}

TEST_F(ExamOverlay, WritesWhatItHearsToTheLog) {
    Open(Mode::Exam);
    RedAheadGreenArrow();
    Place(-kLane, kStopZ - 8);
    Place(-kLane, kStopZ);
    // The logged text names the lane type and then the phases, where 0 is green and 2 red: the
    // arrows on the outside, the straight-on head in the middle, just as RedAheadGreenArrow set
    // them. A count of 1 shows that standing on the line does not report it again.
    EXPECT_EQ(log.Count("检测到路口信息Left_0_2_0"), 1);
    Place(-1.0f, 10);
    EXPECT_EQ(log.Count("hahahhahaOneToTwe"), 1);
}

TEST_F(ExamOverlay, OnlyExamModeJudgesTheRoadAndTutorialModeNotTheClutchEither) {
    // None of these modes may react to a solid divider, which in Exam mode ends the item with rule
    // 3.
    for (Mode mode : {Mode::Training, Mode::Teacher, Mode::Tutorial}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ExamOverlayRig r;
        r.Open(mode);
        r.Place(-1.0f, 45);  // on a solid divider
        EXPECT_FALSE(r.Frozen());
        EXPECT_FALSE(r.ResultShown());
        // No line text in the log means that the line was not even taken up, rather than taken up
        // and then forgiven.
        EXPECT_EQ(r.log.CountContaining("hahahhaha"), 0);
        // The event is raised directly because the lever itself refuses no shift in Tutorial mode;
        // a tap there could not show whether the panel listens. The reminder has to appear for
        // Training and Teacher and stay hidden for Tutorial.
        EventTriggerExt::TriggerEvent(&r, EventKeys::KeSan_GearsFail);
        EXPECT_EQ(r.ui->uiPanelControl_KeSan->tranRemind->gameObject()->activeSelf(),
                  mode != Mode::Tutorial);
    }
}

TEST_F(ExamOverlay, ShownAgainItStillJudgesOnceAndTheFirstEndStands) {
    Open(Mode::Exam);
    // Hides and shows the overlay twice before any judging. If a showing added its handlers
    // without the hiding having removed them, the line below would be logged more than once.
    for (int i = 0; i < 2; ++i) {
        exam->gameObject()->SetActive(false);
        exam->gameObject()->SetActive(true);
    }
    Place(-1.0f, 45);
    EXPECT_EQ(log.Count("hahahhahaOneToTwe_Shi"), 1);
    EXPECT_EQ(Deduction(), Rule(3));
    EXPECT_TRUE(controller->itemEnded());

    // Play is frozen, so no sensor reports any more; a handler left over (here the overlay
    // shown again and told of another line) cannot end the item a second time.
    exam->gameObject()->SetActive(true);
    // An edge line falls under rule 3 too, so the overlay tries to end the item again. The refusal
    // is visible in the log, which names the reason of the rejected attempt.
    EventTriggerExt::TriggerEvent(this, EventKeys::CarAtRoadLine_First, true,
                                  RoadLineType::OutLine);
    EXPECT_EQ(log.Count("item already ended: " + Rule(3)), 1);
    EXPECT_EQ(Deduction(), Rule(3));
    // TryEndItem returns false once the item has ended, so a caller can tell that its own end did
    // not take effect; the reason is still logged.
    EXPECT_FALSE(controller->TryEndItem("a judge's own end"));
    EXPECT_EQ(log.Count("item already ended: a judge's own end"), 1);
}

TEST_F(ExamOverlay, AJudgesEventsWithoutTheirPartsAreLoggedAndSkipped) {
    Open(Mode::Exam);
    // The cast gives the empty argument the same pointer type as the real group passed in the
    // second call.
    EventTriggerExt::TriggerEvent(this, EventKeys::CarExitTrafficLight,
                                  static_cast<TrafficLightGroup*>(nullptr));
    // Now the group is there but the car has no position message, so its lane is unknown. Each of
    // the two events must log its own line, hence the count of 2, and neither may end the item.
    car->carPosMsg = nullptr;
    EventTriggerExt::TriggerEvent(this, EventKeys::CarExitTrafficLight, approach);
    EXPECT_EQ(log.CountContaining("a check line was reached without"), 2);
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(controller->itemEnded());
}

TEST_F(ExamOverlay, ARefusedShiftWarnsUntilTheClutchIsPressedFarEnough) {
    Open(Mode::Exam);
    UI_Power_Manual* set = ui->uiPanelControl->uI_Power_Manual.get();
    Slider* clutch = set->clutch->slider.get();
    GameObject* remind = ui->uiPanelControl_KeSan->tranRemind->gameObject();
    // The slider runs from 1, pedal up, to 0, pedal fully down.
    clutch->SetValue(1);  // pedal up
    Tap(0, Centre(set->garsHand->btnList[0].get()));
    EXPECT_TRUE(set->ui_tishi->activeSelf());
    EXPECT_TRUE(remind->activeSelf());
    EXPECT_EQ(remind->GetComponentInChildren<Text>(true)->text(), "警告:先踩下离合才能挂挡");
    // 0.25 is not far enough and both warnings stay; at 0.2 they go, without another tap on the
    // lever.
    clutch->SetValue(0.25f);
    EXPECT_TRUE(set->ui_tishi->activeSelf());
    clutch->SetValue(0.2f);
    EXPECT_FALSE(set->ui_tishi->activeSelf());
    EXPECT_FALSE(remind->activeSelf());
}

namespace {
// Runs an overlay routine as an item does, as its own routine.
struct Item : Component {
    bool done = false;
    // The routine is taken by value and so lives in this coroutine's own frame for as long as it
    // is awaited; a reference to the caller's temporary would dangle after the first suspension.
    Routine Run(Routine r) {
        co_await std::move(r);
        done = true;
    }
};
}  // namespace

TEST_F(ExamOverlay, TheCountdownTakesThreeSecondsOfPlayAndStandsStillWhileFrozen) {
    Open(Mode::Exam);
    auto* item = GameObject::Create("Item")->AddComponent<Item>();
    Text* number = exam->text_numb.get();
    // The routine runs up to its first wait within this call, so the number is already visible as
    // 3 before a frame has passed.
    item->StartCoroutine(item->Run(exam->DownTimeIE()));
    EXPECT_TRUE(number->gameObject()->activeSelf());
    EXPECT_EQ(number->text(), "3");
    // A frame is 0.02 s. After 1.5 s the countdown is in its second second and shows 2.
    rt.RunFrames(75);  // 1.5 s
    EXPECT_EQ(number->text(), "2");
    Time::SetTimeScale(0);
    // 200 frames would be 4 s, enough to finish the countdown if it ran on real time instead of
    // scaled time.
    rt.RunFrames(200);
    EXPECT_EQ(number->text(), "2");
    EXPECT_FALSE(item->done);
    Time::SetTimeScale(1);
    // 72 frames add 1.44 s to the 1.5 s before the freeze. At 2.94 s the last digit still stands;
    // the next 6 frames lead to 3.06 s and finish it.
    rt.RunFrames(72);
    EXPECT_FALSE(item->done);
    EXPECT_EQ(number->text(), "1");
    rt.RunFrames(6);
    EXPECT_TRUE(item->done);
    EXPECT_FALSE(number->gameObject()->activeSelf());
}

TEST_F(ExamOverlay, ThePauseMenuFreezesResumesRestartsAndLeaves) {
    Open(Mode::Exam);
    UI_Panel_KeSanPause* pause = ui->uiPanelKeSanPause.get();
    ASSERT_FALSE(pause->panel->activeSelf());
    Tap(0, Centre(pause->btn_Pause.get()));
    EXPECT_TRUE(pause->panel->activeSelf());
    EXPECT_TRUE(Frozen());
    Tap(0, Centre(pause->btn_Close.get()));
    EXPECT_FALSE(pause->panel->activeSelf());
    EXPECT_FALSE(Frozen());

    // A marker object in the scene. Restarting leads to the same scene index, so only the loss of
    // this object, seen through the Ref turning empty, proves a real reload.
    Ref<GameObject> oldScene = GameObject::Create("InTheOldScene");
    Tap(0, Centre(pause->btn_Pause.get()));
    Tap(0, Centre(pause->btn_ReStart.get()));
    rt.RunFrames(3);
    EXPECT_EQ(SceneIndex(), kKeMuSanLandscape);
    EXPECT_FALSE(oldScene);  // the scene was loaded again
    // The menu had frozen play when the restart was tapped, so the reloaded scene must not inherit
    // a time scale of 0.
    EXPECT_FALSE(Frozen());

    RunUntilStarted();
    // The old panel went with the old scene, so the pointer has to be fetched again from the new
    // controller once that has started.
    pause = GameController_KeMuSan::GetInstance()->uI_Control->uiPanelKeSanPause.get();
    Tap(0, Centre(pause->btn_Pause.get()));
    Tap(0, Centre(pause->btn_Back.get()));
    rt.RunFrames(3);
    EXPECT_NE(SceneIndex(), kKeMuSanLandscape);
}

TEST_F(ExamOverlay, BothBannersGrowOpenOverHalfASecondAndShutAtOnce) {
    Open(Mode::Exam);
    UI_Panel_KeSanTeacher* teacher = ui->uiPanelKeSanTeacher.get();
    EXPECT_FALSE(teacher->btn_title->gameObject()->activeSelf());
    // Puts both panels behind the same pair of calls, so one sequence of checks holds for each
    // banner.
    struct Banner {
        const char* what;
        Transform* band;
        Text* text;
        std::function<Routine(const std::string&)> open;
        std::function<void()> close;
    };
    const Banner banners[] = {
        {"exam", exam->tranText.get(), exam->text_text.get(),
         [this](const std::string& w) { return exam->PlayViewIE(w); },
         [this] { exam->CloseView(); }},
        {"teaching", teacher->tranTitle.get(), teacher->text_title.get(),
         [teacher](const std::string& w) { return teacher->PlayViewIE(w); },
         [teacher] { teacher->CloseView(); }},
    };
    teacher->gameObject()->SetActive(true);
    for (const Banner& b : banners) {
        SCOPED_TRACE(b.what);
        // A shut banner is flat, with height scale 0, and its text is hidden separately.
        EXPECT_EQ(b.band->localScale().y, 0);
        EXPECT_FALSE(b.text->gameObject()->activeSelf());
        auto* item = GameObject::Create("Item")->AddComponent<Item>();
        item->StartCoroutine(item->Run(b.open("请靠边停车")));
        EXPECT_TRUE(b.band->gameObject()->activeSelf());
        EXPECT_EQ(b.text->text(), "请靠边停车");
        // About half of the opening time: the band must be between flat and full, which rules out
        // a jump to either end.
        rt.RunFrames(12);  // 0.24 s
        EXPECT_GT(b.band->localScale().y, 0);
        EXPECT_LT(b.band->localScale().y, 1);
        EXPECT_FALSE(item->done);
        // 26 frames in all make 0.52 s, just past the half second.
        rt.RunFrames(14);
        EXPECT_TRUE(item->done);
        EXPECT_EQ(b.band->localScale().y, 1);
        // No frame runs between the close and the checks, so closing may not rely on an animation.
        b.close();
        EXPECT_FALSE(b.band->gameObject()->activeSelf());
        EXPECT_FALSE(b.text->gameObject()->activeSelf());
    }
}
