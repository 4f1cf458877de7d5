// The step-queue demonstrations K302 and K303 on the real Subject 3 scene: the title skip, the
// queue of picks made by flinging the real step list, and K303's drive-off through the cockpit
// controls for each car type.

#include <string>
#include <vector>

#include "game/cockpit/UI_Order.h"
#include "game/course/CarPosMsg.h"
#include "game/subject3/StepQueueTeacher.h"
#include "game/subject3/Z_Teacher_K302.h"
#include "subject3/KeSanQuizKit.h"

using namespace kesanquiztest;

namespace {

// Indices into the teacher list, the item's number less 301.
constexpr int kK302 = 1, kK303 = 2;

// GoogleTest builds a new Demo, and with it a new rig, for each TEST_F. A test that starts a
// second item in the same rig has to reset the log and the time scale itself.
struct Demo : ::testing::Test, KeSanItemRig {
    UI_Order* Order() { return Teaching()->ui_Order.get(); }
    bool TeacherEndShown() { return Ui()->uiPanelTeacherStop->gameObject()->activeSelf(); }

    // A learner's fling that comes to rest on step `k`.
    void Pick(int k) {
        UI_Order* o = Order();
        // An ASSERT needs a void function and on failure leaves only Pick; the calling test
        // carries on.
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->scrollRect.get(), nullptr);
        ASSERT_NE(o->scrollRect->content(), nullptr);
        RectTransform* content = o->scrollRect->content();
        // The content is put at the step's own stored position before it gets its speed, so the
        // wait below must outlast kSnapSeconds for the pick to be made.
        content->SetAnchoredPosition(
            {content->anchoredPosition().x, o->posList[static_cast<size_t>(k)]});
        o->scrollRect->SetVelocity({0, UI_Order::kSnapSpeed + 5});
        Wait(UI_Order::kSnapSeconds + 0.2);
    }
    // Searches the lines already logged too, so a marker from an earlier step or pass would end
    // the wait at once.
    bool Logged(const std::string& line, double wait) {
        return RunUntil([&] { return log.Contains(line); }, wait);
    }
    // The queue's log lines, in order.
    std::vector<std::string> QueueLines() {
        std::vector<std::string> out;
        // rfind with position 0 tests for a prefix. Part_End is matched whole, which keeps lines
        // such as Part_2_Start out of the result.
        for (const std::string& l : log.lines())
            if (l.rfind("NextIE__", 0) == 0 || l.rfind("AddIE__", 0) == 0 ||
                l.rfind("Dequeue__", 0) == 0 || l.rfind("当前步骤", 0) == 0 || l == "Part_End")
                out.push_back(l);
        return out;
    }
};

}  // namespace

TEST_F(Demo, K302SkipsItsIntroductionAndPlaysPicksAfterTheStepPlaying) {
    StartItem(Mode::Teacher, kK302, true);
    ASSERT_TRUE(
        RunUntil([&] { return Teaching()->btn_title->gameObject()->activeInHierarchy(); }, 3));
    Z_Teacher_K302* demo = C()->teacherList[kK302]->GetComponent<Z_Teacher_K302>();
    ASSERT_TRUE(demo->source->isPlaying());
    Wait(0.6);  // the banner opens
    Tap(0, Centre(Teaching()->btn_title.get()));
    EXPECT_TRUE(log.Contains("NextIE__0"));
    // Another clip may already be playing for the next step; only the introduction's clip still
    // sounding is a failure.
    EXPECT_FALSE(demo->source->isPlaying() && demo->source->clip() == demo->clipList[0]);

    ASSERT_TRUE(Logged("Part_2_Start", 60));
    Pick(5);
    Pick(2);  // the step playing
    Pick(4);  // replaces the pick of 5
    ASSERT_TRUE(Logged("Part_6_Start", 60));
    Pick(0);
    ASSERT_TRUE(RunUntil([&] { return TeacherEndShown(); }, 200));
    // Picks wait for the playing step to finish: 5 is queued during step 2, 2 is refused, and 4
    // takes the place of 5, so only Dequeue__4 appears. Play then runs on from the picked step, 4
    // to 5 and 6. The pick of 0 during step 6 replays everything, and index 7, past the last step,
    // brings Part_End.
    EXPECT_EQ(QueueLines(),
              (std::vector<std::string>{
                  "NextIE__0", "NextIE__1", "NextIE__2", "AddIE__5",
                  "当前步骤正在播放,不能重复添加到队列__2", "AddIE__4", "Dequeue__4", "NextIE__5",
                  "NextIE__6", "AddIE__0", "Dequeue__0", "NextIE__1", "NextIE__2", "NextIE__3",
                  "NextIE__4", "NextIE__5", "NextIE__6", "NextIE__7", "Part_End"}));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(Demo, K303DrivesOffThroughTheControlsIntoTheCentreLaneForEachCarType) {
    for (bool isC1 : {true, false}) {
        SCOPED_TRACE(isC1 ? "manual" : "automatic");
        StartItem(Mode::Teacher, kK303, isC1);
        // The learner's setting that springs the wheel back does not undo the scripted turns.
        Hud()->uI_SteeringWheel->isAutoReleased = true;
        float headingAtSignalOff = -1;
        bool tickedInCentre = false;
        CarTurnLight lastTurn = CarTurnLight::Off;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Catches the frame on which the signal goes from on to off. If that never happens
                // the heading stays at -1 and fails the check against 90.
                if (lastTurn != CarTurnLight::Off && Car()->carTurn == CarTurnLight::Off)
                    headingAtSignalOff = Car()->transform()->eulerAngles().y;
                lastTurn = Car()->carTurn;
                if (!Checklist()->bl_used.empty() && Checklist()->bl_used[0] &&
                    Car()->carPosMsg->carLineType == CarLineType::Center)
                    tickedInCentre = true;
                return TeacherEndShown();
            },
            120));
        EXPECT_EQ(log.Count("Part_End"), 1);
        EXPECT_NEAR(headingAtSignalOff, 90, 3);
        EXPECT_TRUE(tickedInCentre);
        EXPECT_EQ(Car()->carPosMsg->carLineType, CarLineType::Center);
        const float throttle = Info().kesanOffset_Teacher;
        if (isC1) {
            EXPECT_EQ(Car()->gears, CarGears::One);
            EXPECT_EQ(Manual()->clutch->value, 1);
            EXPECT_FLOAT_EQ(Manual()->keSan_go->value, throttle);
        } else {
            EXPECT_EQ(Car()->gears, CarGears::D);
            EXPECT_EQ(Hud()->uI_Power_Auto->stop->value, 1);
            EXPECT_FLOAT_EQ(Hud()->uI_Power_Auto->keSan_go->value, throttle);
        }
        EXPECT_FALSE(Ui()->uiPanelControl_KeSan->gameObject()->activeSelf());
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
        // Without this the second car type would count two Part_End lines.
        log.Clear();
        // The end of a demonstration leaves the time scale at 0, which would hold up the next
        // pass.
        Time::SetTimeScale(1);
    }
}

TEST_F(Demo, APickOutsideTheStepsRunsTheFirstStepAndIsLogged) {
    StartItem(Mode::Teacher, kK303, true);
    ASSERT_TRUE(Logged("NextIE__0", 10));
    auto* demo = C()->teacherList[kK303]->GetComponent<StepQueueTeacher>();
    // Called directly because Pick could not reach it: 42 has no entry in the list's positions.
    demo->AddIE(42);
    ASSERT_TRUE(Logged("Dequeue__42", 20));
    EXPECT_EQ(log.CountContaining("no step 42; the first step runs"), 1);
    // The first step's routine ran for it; its index is past the last step, so the end follows.
    ASSERT_TRUE(RunUntil([&] { return TeacherEndShown(); }, 20));
    // The count goes on from 42, not from the step that ran in its place; otherwise step 1 would
    // follow.
    EXPECT_EQ(log.Count("NextIE__1"), 0);
    EXPECT_EQ(log.Count("Part_End"), 1);
}
