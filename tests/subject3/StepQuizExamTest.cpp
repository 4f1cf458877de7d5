// The step-order quizzes K302 and K303 on the real Subject 3 scene: questions, picks as taps on
// the real buttons, the driver's steps, K303's hand-over for each car type and both ends.

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "game/subject3/KeSanStepTexts.h"
#include "game/subject3/Z_Exam_K302.h"
#include "game/subject3/Z_Exam_K303.h"
#include "subject3/KeSanQuizKit.h"

using namespace kesanquiztest;

namespace {

// Each test starts an item with StartItem, waits for a question and picks by tapping the centre of
// a real button, then reads the outcome from the scene: title, checklist, score and time scale.
// DriveOn takes over once K303's quiz is done, and Dealt reads the options on the buttons. The two
// constants serve both as StartItem's number and as positions in examList, while the texts sit one
// lower, so K302 reads KeSanTexts(0). A finished exam leaves the time scale at 0, so the loops
// that sit several put it back to 1.
constexpr int kK302 = 1, kK303 = 2;

struct Quiz : ::testing::Test, KeSanItemRig {
    // The learner takes over: a manual car goes up to third, then either car gets full
    // throttle, so that it reaches "Area1" in good time.
    void DriveOn(bool isC1) {
        if (isC1) {
            // The gate is tapped while the clutch slider is at 0, and the slider returns to 1 only
            // afterwards; the waits let each change take effect before the next.
            Manual()->clutch->slider->SetValue(0);
            Wait(0.5);
            Tap(0, Centre(Manual()->garsHand->btnList[kThirdGate].get()));
            Wait(0.6);
            Manual()->clutch->slider->SetValue(1);
        }
        UI_Slider* gas = isC1 ? Manual()->keSan_go.get() : Hud()->uI_Power_Auto->keSan_go.get();
        gas->slider->SetValue(1);
    }
    static constexpr size_t kThirdGate = 2;
};

// The options a question dealt onto the buttons.
std::vector<std::string> Dealt(UI_StepQuestion* q) {
    std::vector<std::string> out;
    // quesList() runs parallel to btnList, so index i gives the text of button i; hidden buttons
    // are skipped before their text is read.
    for (size_t i = 0; i < q->btnList.size(); ++i)
        if (q->btnList[i]->gameObject()->activeInHierarchy()) out.push_back(q->quesList()[i]);
    return out;
}

}  // namespace

TEST_F(Quiz, K302AllRightRunsEveryStepAndPassesAfterTheDashboardCheck) {
    StartItem(Mode::Exam, kK302, true);
    const auto& steps = kesan_steps::K302Steps();
    for (size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(RunUntil([&] { return QuestionShown(); }, 60));
        const std::vector<std::string> dealt = Dealt(Ques());
        ASSERT_EQ(dealt.size(), 4u);
        EXPECT_EQ(std::set<std::string>(dealt.begin(), dealt.end()).size(), 4u);
        for (const std::string& o : dealt)
            EXPECT_NE(std::find(steps.begin(), steps.end(), o), steps.end()) << o;
        Button* right = Option(true);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->GetComponentInChildren<Text>(true)->text(), steps[k]);
        Tap(0, Centre(right));
        ASSERT_TRUE(RunUntil([&] { return Exam()->tranTitle->gameObject()->activeSelf(); }, 3));
        EXPECT_EQ(Exam()->text_title->text(), steps[k]);
    }
    ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, 20));
    EXPECT_EQ(Score(), "100");
    EXPECT_EQ(Time::timeScale(), 0);
    // The streamed front() is evaluated only when the check fails, and then the list has an entry
    // to show.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(Quiz, EveryStepIncludingTheLastIsOfferedAsAWrongOption) {
    for (int numb : {kK302, kK303}) {
        SCOPED_TRACE(numb);
        StartItem(Mode::Exam, numb, true);
        ASSERT_TRUE(RunUntil([&] { return QuestionShown(); }, 10));
        StepQuizExam* exam = C()->examList[static_cast<size_t>(numb)]->GetComponent<StepQuizExam>();
        const auto& steps = numb == kK302 ? kesan_steps::K302Steps() : kesan_steps::K303Steps();
        std::set<std::string> offered;
        // The right answer sits at options[0] and the four must differ, so question 0 can never
        // offer step 0 as a wrong option, nor the last question the last step. Together the two
        // can cover the whole list, which neither could alone.
        for (int q : {0, static_cast<int>(steps.size()) - 1})
            for (uint64_t seed = 1; seed <= 40; ++seed) {
                // A fixed seed makes the draw repeatable, and setting currentIndex before SetQues
                // deals the question without answering those before it. Forty seeds with three
                // wrong options each give 120 draws per question.
                Random::Shared().Seed(seed);
                exam->currentIndex = q;
                exam->SetQues();
                const auto& options = exam->lastOptions();
                ASSERT_EQ(options.size(), 4u);
                EXPECT_EQ(options[0], steps[static_cast<size_t>(q)]);
                EXPECT_EQ(std::set<std::string>(options.begin(), options.end()).size(), 4u);
                offered.insert(options.begin() + 1, options.end());
            }
        EXPECT_EQ(offered, std::set<std::string>(steps.begin(), steps.end()));
    }
}

TEST_F(Quiz, AWrongPickAtAnyQuestionScoresZeroAfterThreeSecondsSeenFromAbove) {
    struct Row {
        int numb;
        int question;
    };
    // Questions count from 0, so Row{kK302, 7} gives seven right answers and fails the eighth.
    for (const Row& row : {Row{kK302, 0}, Row{kK302, 7}, Row{kK303, 0}, Row{kK303, 6}}) {
        SCOPED_TRACE(std::to_string(row.numb) + " question " + std::to_string(row.question));
        StartItem(Mode::Exam, row.numb, true);
        for (int q = 0; q < row.question; ++q)
            ASSERT_TRUE(Answer(true));
        ASSERT_TRUE(Answer(false));
        ASSERT_TRUE(RunUntil(
            [&] {
                return Cameras()->type == CarCameraType::Fllow &&
                       Cameras()->followRotation->x == 90;
            },
            2));
        // The two waits bracket the delay: no result may show 2.5 seconds on, and it has to arrive
        // within one more second.
        Wait(2.5);
        EXPECT_FALSE(ResultShown());
        ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, 1));
        EXPECT_EQ(Score(), "0");
        EXPECT_EQ(Deductions(), std::string(Info().KeSanTexts(row.numb - 1).rules));
        EXPECT_EQ(Time::timeScale(), 0);
        Time::SetTimeScale(1);
    }
}

TEST_F(Quiz, K303HandsTheCarOverForEachCarTypeAndPassesInArea1WithOrWithoutTheLaneTick) {
    for (bool isC1 : {true, false}) {
        SCOPED_TRACE(isC1 ? "manual" : "automatic");
        StartItem(Mode::Exam, kK303, isC1);
        for (size_t q = 0; q < kesan_steps::K303Steps().size(); ++q)
            ASSERT_TRUE(Answer(true));
        // The single checklist entry marks the hand-over; the wait after it lets the controls
        // settle before they are read.
        ASSERT_TRUE(RunUntil([&] { return Checklist()->bl_used.size() == 1; }, 10));
        Wait(1.2);
        EXPECT_EQ(Car()->carTurn, CarTurnLight::Left);
        EXPECT_TRUE(Car()->Handle_Flag);
        EXPECT_EQ(Exam()->text_title->text(), "慢松离合起步");
        if (isC1) {
            EXPECT_EQ(Car()->gears, CarGears::One);
            EXPECT_EQ(Manual()->clutch->value, 1);
            EXPECT_FALSE(Manual()->obj_collision->activeSelf());
        } else {
            EXPECT_EQ(Car()->gears, CarGears::D);
            EXPECT_EQ(Hud()->uI_Power_Auto->stop->value, 1);
            EXPECT_FALSE(Hud()->uI_Power_Auto->obj_collision->activeSelf());
        }
        EXPECT_FALSE(Hud()->uI_SteeringWheel->obj_collision->activeSelf());
        // The manual learner drives straight on in the kerb lane; the automatic one moves out
        // into the next lane, which ticks the line.
        DriveOn(isC1);
        if (!isC1) {
            // The wheel stays at -120 only until the line ticks, then returns to 0, or the car
            // would go on turning.
            StartCoroutineOn(Hud()->uI_SteeringWheel->MoveAngleIE(-120, 0.2f));
            ASSERT_TRUE(RunUntil([&] { return Checklist()->bl_used[0]; }, 15));
            StartCoroutineOn(Hud()->uI_SteeringWheel->MoveAngleIE(0, 0.2f));
        }
        // The automatic car crawls at full throttle in Exam mode.
        ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, isC1 ? 20 : 60));
        // The manual car scores 100 with its line unticked, so the tick is no condition for
        // passing.
        EXPECT_EQ(Checklist()->bl_used[0], !isC1);
        EXPECT_EQ(Score(), "100");
        EXPECT_FALSE(Ui()->uiPanelControl_KeSan->gameObject()->activeSelf());
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
        Time::SetTimeScale(1);
    }
}

TEST_F(Quiz, K303InTheRouteJumpsOnceNeverAfterAWrongPickAndHandsOverWithoutAPause) {
    StartItem(Mode::Exam, kK303, true, true);
    Z_Exam_K303* exam = C()->examList[kK303]->GetComponent<Z_Exam_K303>();
    ASSERT_NE(exam, nullptr);
    Button* jump = Ques()->btnJump.get();
    ASSERT_TRUE(RunUntil([&] { return QuestionShown(); }, 10));
    EXPECT_TRUE(jump->gameObject()->activeInHierarchy());
    Tap(0, Centre(jump));
    EXPECT_TRUE(exam->isBtnOne);
    EXPECT_EQ(exam->currentIndex, Z_Exam_K303::kHandOverStep);
    // The second tap must change nothing: the gear line counted below would be logged twice if the
    // hand-over ran again.
    Tap(0, Centre(jump));
    ASSERT_TRUE(RunUntil([&] { return Checklist()->bl_used.size() == 1; }, 10));
    Wait(1.2);
    EXPECT_EQ(log.Count("_gears:One__gears_old:N"), 1);
    DriveOn(true);
    // In the route, passing K303 moves the index on to the next entry of examList instead of
    // showing a result, with time running and the car still moving.
    ASSERT_TRUE(RunUntil([&] { return Info().AllExamIndex == 3; }, 40));
    EXPECT_FALSE(C()->examList[kK303]->activeSelf());
    EXPECT_TRUE(C()->examList[3]->activeSelf());
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_GT(Car()->speed, 0);

    // After a wrong pick the jump does nothing; the failure stands.
    StartItem(Mode::Exam, kK303, true, true);
    exam = C()->examList[kK303]->GetComponent<Z_Exam_K303>();
    ASSERT_TRUE(Answer(false));
    Tap(0, Centre(Ques()->btnJump.get()));
    EXPECT_FALSE(exam->isBtnOne);
    ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, 6));
    EXPECT_EQ(Score(), "0");
    // The index stays at K303's own 2, so a failure does not lead on to the next item.
    EXPECT_EQ(Info().AllExamIndex, 2);
    Time::SetTimeScale(1);
}

// A scene missing a part an item needs: one error naming the item and the part, the step that
// needs it skipped, nothing dereferenced.
TEST_F(Quiz, AMissingAreaClipOrDriverIsNamedOnceAndItsStepSkipped) {
    StartItem(Mode::Exam, kK303, true, false, [&] {
        GameObject* k303 = C()->examList[kK303].get();
        Destroy(k303->transform()->Find("Area1")->gameObject());
    });
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(RunUntil([&] { return QuestionShown(); }, 10));
    // Comparing the whole list also fails on a repeated or additional error.
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Z_Exam_K303: no Area1"});
    log.Clear();

    StartItem(Mode::Exam, kK302, true, false,
              [&] { C()->examList[kK302]->GetComponent<Z_Exam_K302>()->clipList[0] = nullptr; });
    C()->animControl = nullptr;
    ASSERT_TRUE(Answer(true));  // the identity check, whose driver action is skipped
    ASSERT_TRUE(Answer(true, 10));
    const std::vector<std::string> errors = log.errors();
    // This has to come first, as front() needs an entry and size() - 1 would wrap round on an
    // empty list. The first error names the clip and the rest must name animControl: of three
    // errors, two.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "Z_Exam_K302: no clipList[0]");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Z_Exam_K302: no animControl"),
              static_cast<long>(errors.size() - 1));
}
