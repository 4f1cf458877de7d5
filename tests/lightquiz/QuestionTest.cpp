// The question board: the judge of each item, the countdown and verdict texts, the exam's
// and practice's flows, worked through the board's buttons and the real controls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LightQuizTestKit.h"
#include "game/lightquiz/LightQuizTexts.h"

namespace lightquiztest {
namespace {

// Clips of a known length replace the spoken ones, so the waits are exact.
constexpr float kClipSeconds = 1;
// From the start of an item: its clip, then six one-second counts.
constexpr double kJudgedAfter = kClipSeconds + 6;

AudioClipPtr Silence(float seconds, const char* name) {
    const int rate = 22050;
    return std::make_shared<AudioClip>(name, 1, rate,
                                       std::vector<int16_t>(static_cast<size_t>(seconds * rate)));
}

struct Questions : QuizFixture {
    void SetUp() override {
        for (auto& clip : question().clips)
            clip = Silence(kClipSeconds, "item");
        question().clipFair = Silence(2, "fair");
    }
    // Opens an exam from the title bar's list, at item `index` (0 the introduction).
    void OpenExam(int index = 0) {
        Tap("TitleUp/btn_Exam");
        Tap("TitleUp/ImgExam/BtnList/Exam_3");
        question().index = index;
        Tap("Question/btnStart");
    }
    void OpenPractice(int index = 0) {
        Tap("TitleUp/btn_Practise");
        question().index = index;
        Tap("Question/btnStart");
    }
    bool Shown(const char* path) { return Find(path)->gameObject()->activeInHierarchy(); }
    // Steps until the board shows a verdict.
    void WaitForVerdict() {
        for (int i = 0; i < 1000 && Text().find("您的操作") == std::string::npos; ++i)
            rt.Step();
    }
    static std::string Q(int i) {
        return std::string(LightQuizTexts::kQuestions[static_cast<size_t>(i)]);
    }
};

// A light state, set straight into the controller.
struct Lights {
    int headlights = 0;
    bool hazard = false;
    int signal = 0;
    bool far = false;
    bool fog = false;
    int flashes = 0;
    void Apply(GameControl_LS& g) const {
        g.light_0_w_n_index = headlights;
        g.isDoudle = hazard;
        g.light_0_l_r = signal;
        g.isFar = far;
        g.isFog = fog;
        g.farNumb = flashes;
    }
};

TEST_F(Questions, EachItemIsJudgedOnTheLightsItNamesOnly) {
    const Lights off;
    const Lights dipped{2};
    struct Row {
        int index;
        Lights right, wrong;
    };
    const Row rows[] = {
        {1, dipped, Lights{1}},
        {2, Lights{2, true}, off},  // the hazard besides does not matter
        {3, Lights{2, false, 0, false, false, 2}, Lights{2, false, 0, false, false, 1}},
        {4, Lights{1, true}, Lights{2, true}},
        {5, dipped, Lights{0, true}},
        {6, dipped, Lights{1}},
        {7, Lights{1, true}, Lights{1}},
        {8, dipped, Lights{0, false, 0, true}},
        {9, Lights{2, true, 0, false, true}, Lights{2, false, 0, false, true}},
        {10, dipped, off},
        {11, Lights{2, false, 0, true}, Lights{0, false, 0, true}},
        {12, Lights{2, false, 1}, Lights{1, false, 1}},
        {13, Lights{2, false, 0, false, false, 3}, Lights{0, false, 0, false, false, 3}},
        {14, Lights{2, false, 1}, Lights{2, false, 2}},
        {15, Lights{2, false, 2}, Lights{2, false, 1}},
        {16, Lights{2, false, 0, false, false, 2}, dipped},
        {17, Lights{0, false, 0, false, false, 4}, Lights{0, false, 0, false, true}},
    };
    for (const Row& r : rows) {
        r.right.Apply(game());
        EXPECT_TRUE(IsLightStateRight(r.index, game())) << r.index;
        r.wrong.Apply(game());
        EXPECT_FALSE(IsLightStateRight(r.index, game())) << r.index;
    }
    for (const Lights& l : {off, dipped}) {
        l.Apply(game());
        for (int index : {-1, 0, 18})
            EXPECT_FALSE(IsLightStateRight(index, game())) << index;
    }
}

TEST_F(Questions, FlashesCountOnlySinceTheStalkWasLastAtNeutral) {
    OpenPractice(3);
    Seconds(kClipSeconds + 0.5);
    SwipeHeadlight(2);
    Flash();
    StalkTap(UI_LS_RightUp::kReturn);
    Flash();
    Seconds(kJudgedAfter);
    EXPECT_FALSE(question().isTrue);

    Tap("Question/Bg/btnDown");
    Tap("Question/Bg/btnUp");  // item 3 again
    Seconds(kClipSeconds + 0.5);
    SwipeHeadlight(2);
    Flash();
    Flash();
    Seconds(kJudgedAfter);
    EXPECT_TRUE(question().isTrue);
}

TEST_F(Questions, CountdownShowsEachSecondThenTheVerdictWithTheCorrectSteps) {
    OpenPractice(1);
    EXPECT_EQ(Text(), Q(1));
    // Halfway through each second of the count.
    Seconds(kClipSeconds + 0.5);
    for (int t = 5; t >= 0; --t) {
        EXPECT_EQ(Text(), Q(1) + "\n请在规定的时间内完成操作:" + std::to_string(t) + "S");
        Seconds(1);
    }
    EXPECT_EQ(Text(),
              " <color=#FFCC00>请开启前照灯。</color>\n您的操作: <color=#ff0000>错误 </color>\n"
              "正确步骤:开启近光灯");
    EXPECT_EQ(question().source->clip(), question().clipFair);
    EXPECT_TRUE(question().source->isPlaying());
    EXPECT_TRUE(Shown("Question/Bg/btnTiShi"));
    EXPECT_FALSE(Shown("Question/Bg/btnReTry"));  // practice offers no retry

    Tap("Question/Bg/btnUp");
    Tap("Question/Bg/btnDown");  // item 1 again
    Seconds(kClipSeconds + 0.5);
    SwipeHeadlight(2);
    Seconds(kJudgedAfter);
    EXPECT_EQ(Text(),
              " <color=#ffcc00> 请开启前照灯。</color>\n您的操作: <color=#00FF00>正确</color>\n"
              "正确步骤:开启近光灯");
    // Practice stays on the item after a right answer, with the hint on offer.
    Seconds(3);
    EXPECT_EQ(question().index, 1);
    EXPECT_TRUE(Shown("Question/Bg/btnTiShi"));
    EXPECT_FALSE(Shown("Question/Bg/btnReTry"));
}

TEST_F(Questions, ExamMovesOnTwoSecondsAfterARightAnswerAndHoldsAfterAWrongOne) {
    OpenExam();
    EXPECT_FALSE(Shown("Question/Bg/btnUp"));
    EXPECT_FALSE(Shown("Question/Bg/btnDown"));
    EXPECT_EQ(Text(), Q(0));
    Seconds(kClipSeconds + 0.1);
    EXPECT_EQ(question().index, 1);  // the introduction hands over by itself
    Seconds(0.5);
    SwipeHeadlight(2);
    WaitForVerdict();
    ASSERT_TRUE(question().isTrue);
    Seconds(1.9);
    EXPECT_EQ(question().index, 1);
    Seconds(0.2);
    EXPECT_EQ(question().index, 2);
    EXPECT_EQ(Text(), Q(2));
    EXPECT_EQ(game().light_0_w_n_index, 0);  // every item starts with the lights off

    Seconds(kJudgedAfter + 3);  // nothing switched on: wrong, and the exam waits
    EXPECT_FALSE(question().isTrue);
    EXPECT_EQ(question().index, 2);
    EXPECT_EQ(question().source->clip(), question().clipFair);
    EXPECT_TRUE(Shown("Question/Bg/btnReTry"));
    EXPECT_TRUE(Shown("Question/Bg/btnTiShi"));
    Tap("Question/Bg/btnReTry");
    EXPECT_EQ(Text(), Q(2));
    EXPECT_FALSE(Shown("Question/Bg/btnReTry"));
    EXPECT_EQ(game().lsType, LS_Type::Exam);
}

TEST_F(Questions, TheExamEndsOnTheLastItemsVerdict) {
    OpenExam(17);
    Seconds(kJudgedAfter + 0.1);
    ASSERT_TRUE(question().isTrue);  // nothing on: right
    const std::string verdict = Text();
    Seconds(5);
    EXPECT_EQ(question().index, 17);
    EXPECT_EQ(Text(), verdict);
    EXPECT_FALSE(question().questionRoutine().running());
}

TEST_F(Questions, PracticeStepsWrapThroughTheIntroduction) {
    OpenPractice();
    Seconds(kClipSeconds + 0.1);
    ASSERT_EQ(question().index, 1);
    Tap("Question/Bg/btnUp");
    EXPECT_EQ(question().index, 0);
    EXPECT_EQ(Text(), Q(0));
    Seconds(kClipSeconds + 0.1);
    EXPECT_EQ(question().index, 1);
    EXPECT_EQ(Text(), Q(1));

    question().index = 17;
    Tap("Question/Bg/btnDown");
    EXPECT_EQ(question().index, 0);
    Seconds(kClipSeconds + 0.1);
    EXPECT_EQ(question().index, 1);
    EXPECT_EQ(game().lsType, LS_Type::Practise);
}

TEST_F(Questions, AMissingClipIsNamedOnceAndNotWaitedFor) {
    QuizRig bare(false, false);
    {
        // The builder's clips come from the build; one is taken away before the board wakes.
        ConstructionBatch batch;
        bare.scene = content::BuildLightQuizScene(false);
        bare.scene.question->clips[5] = nullptr;
    }
    bare.rt.Step();
    EXPECT_EQ(bare.log.CountContaining("voice clip of item 5"), 1);
    bare.Tap("TitleUp/btn_Practise");
    bare.question().index = 5;
    bare.Tap("Question/btnStart");
    bare.rt.Step();
    EXPECT_EQ(bare.Text(), Q(5) + "\n请在规定的时间内完成操作:5S");
}

}  // namespace
}  // namespace lightquiztest
