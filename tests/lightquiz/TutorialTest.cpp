// The guided tutorial, the hints and the title bar's modes, worked through the real tabs,
// panels and controls.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LightQuizTestKit.h"
#include "game/lightquiz/LightQuizTexts.h"

namespace lightquiztest {
namespace {

// QuizFixture builds the landscape scene anew for each test, so lights, modes and panels left by
// one test do not reach the next. Within a test they do carry over, and later lines often rely on
// that.
struct Tutorial : QuizFixture {
    GameInfo& info() { return *GameInfo::Instance(); }
    std::vector<Ref<GameObject>>& Pointers(bool levers) {
        return levers ? tutorial().btnList_0_1_2 : tutorial().btnList_3_4;
    }
    // The pointers shown in a list, by number (empty when the list itself is hidden).
    std::vector<int> Visible(bool levers) {
        // Numbers start at 0, while tutorial steps start at 1: step n shows pointer n - 1. Hints
        // draw on the same lists, so pointer 1 means dipped beam in both.
        std::vector<int> shown;
        auto& list = Pointers(levers);
        for (int k = 0; k < static_cast<int>(list.size()); ++k)
            if (list[static_cast<size_t>(k)]->activeInHierarchy()) shown.push_back(k);
        return shown;
    }
    bool Shown(const std::string& path) { return Find(path)->gameObject()->activeInHierarchy(); }
    // A wrong answer in practice, so that the hint button shows.
    void PracticeVerdict(int index) {
        // With no clip there is nothing to wait for, so the countdown begins at once.
        for (auto& clip : question().clips)
            clip = nullptr;
        Tap("TitleUp/btn_Practise");
        // Must come before the start button, which opens the item that index holds at that moment.
        question().index = index;
        Tap("Question/btnStart");
        // The count takes six seconds, so half a second more is past the verdict. No control is
        // touched, which is wrong for items 3 and 14 but right for 17; practice offers the hint
        // after either verdict.
        Seconds(6.5);
        ASSERT_TRUE(Shown("Question/Bg/btnTiShi"));
    }
};

TEST_F(Tutorial, StepsAdvanceOnlyOnTheExpectedActionInBothLayouts) {
    // Both passes share one scene. The second starts from the practice mode in which the first
    // ends, then changes to car type 3 for the rotary switch.
    for (const bool levers : {true, false}) {
        SCOPED_TRACE(levers ? "levers" : "rotary switch");
        if (!levers) ChooseCar(3);
        Tap("TitleUp/btn_Teacher");
        EXPECT_EQ(game().lsType, LS_Type::Tutorial);
        EXPECT_TRUE(info().isTutorials);
        EXPECT_FALSE(question().gameObject()->activeSelf());
        EXPECT_EQ(info().lightTutorialsStep, 1);
        EXPECT_EQ(Visible(levers), std::vector<int>{0});
        EXPECT_TRUE(Visible(!levers).empty());

        // Entry step - 1 is the action that step waits for. The rotary switch has one fog button,
        // so steps 3 and 4 tap it twice, where the levers swipe up for fog on and down for fog
        // off.
        const std::function<void()> actions[] = {
            [&] { levers ? SwipeHeadlight(1) : Rotary(UI_LS_RotateLeft::kWidth); },
            [&] { levers ? SwipeHeadlight(1) : Rotary(UI_LS_RotateLeft::kNear); },
            [&] { levers ? Swipe(FogLever(), kSwipe) : Rotary(UI_LS_RotateLeft::kNearFog); },
            [&] { levers ? Swipe(FogLever(), -kSwipe) : Rotary(UI_LS_RotateLeft::kNearFog); },
            [&] { StalkTap(UI_LS_RightUp::kUp); },
            [&] { Flash(); },
            [&] { StalkTap(UI_LS_RightUp::kDown); },
            [&] { StalkTap(UI_LS_RightUp::kPush); },
            [&] { StalkTap(UI_LS_RightUp::kReturn); },
            [&] { Hazard(); },
        };
        // The wrong action must differ from the awaited one. Returning the stalk to neutral serves
        // except at step 9, which waits for just that, so there the stalk is pushed instead.
        for (int step = 1; step <= 10; ++step) {
            // Another action first: it changes the lights, not the tutorial.
            if (step == 3 && levers)
                Swipe(FogLever(), -kSwipe);  // fog off while fog on is wanted
            else if (step == 9)
                StalkTap(UI_LS_RightUp::kPush);
            else
                StalkTap(UI_LS_RightUp::kReturn);
            EXPECT_EQ(info().lightTutorialsStep, step);
            actions[step - 1]();
            // After step 10 the counter stands at 11, for which there is no pointer; hence the
            // pointer check below stops at step 9.
            EXPECT_EQ(info().lightTutorialsStep, step + 1) << "step " << step;
            if (step < 10) {
                EXPECT_EQ(Visible(levers), std::vector<int>{step}) << "step " << step;
            }
        }
        EXPECT_TRUE(Visible(levers).empty());  // every pointer hidden at the end
        EXPECT_TRUE(Shown("Tutorial/EndPanel"));

        Tap("Tutorial/EndPanel/Btn");
        EXPECT_EQ(game().lsType, LS_Type::Practise);
        EXPECT_FALSE(info().isTutorials);
        EXPECT_FALSE(tutorial().gameObject()->activeSelf());
        EXPECT_TRUE(Shown("Question/Bg"));
        EXPECT_EQ(question().index, 0);  // practice begins at the introduction
        EXPECT_EQ(game().light_0_w_n_index, 0);
    }
}

TEST_F(Tutorial, ACarChangeAtTheNeutralStepCountsAsThatStep) {
    Tap("TitleUp/btn_Teacher");
    // This call and the seven in the loop make eight, taking the counter from 1 to 9 without
    // working any light.
    tutorial().Step(0);
    for (int k = 2; k < 9; ++k)
        tutorial().Step(0);
    ASSERT_EQ(info().lightTutorialsStep, 9);
    ChooseCar(2);
    EXPECT_EQ(info().lightTutorialsStep, 10);
}

TEST_F(Tutorial, HintForAnAlternatingItemWaitsForDippedBeamThenTwoFlashes) {
    PracticeVerdict(3);
    Tap("Question/Bg/btnTiShi");
    EXPECT_TRUE(log.Contains("IDDDK:3"));
    EXPECT_EQ(game().lsType, LS_Type::TiShi);
    // The mode to go back to when the hint closes; the end panel's button restores it below.
    EXPECT_EQ(game().oldType, LS_Type::Practise);
    EXPECT_EQ(Visible(true), std::vector<int>{1});
    EXPECT_TRUE(Visible(false).empty());
    Flash();
    rt.Step();
    EXPECT_EQ(Visible(true), std::vector<int>{1});  // a flash is not the dipped beam
    // Without this the flash above could still count, and a single flash after the dipped beam
    // would make two.
    StalkTap(UI_LS_RightUp::kReturn);               // and neutral counts the flashes anew
    SwipeHeadlight(2);
    EXPECT_EQ(Visible(true), std::vector<int>{5});
    Flash();
    EXPECT_EQ(Visible(true), std::vector<int>{5});
    Flash();
    EXPECT_TRUE(Visible(true).empty());
    EXPECT_TRUE(Shown("Tutorial/EndPanelTishi"));
    // The type is written engine::Text because the rig's own Text() method hides the name inside
    // the fixture.
    EXPECT_EQ(tutorial()
                  .gameObject()
                  ->transform()
                  ->Find("EndPanelTishi/Text")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text(),
              LightQuizTexts::kHintDone);

    Tap("Tutorial/EndPanelTishi/Btn");
    EXPECT_EQ(game().lsType, LS_Type::Practise);
    EXPECT_FALSE(tutorial().gameObject()->activeSelf());
}

TEST_F(Tutorial, HintForTheLastItemShowsOnlyItsPanel) {
    PracticeVerdict(17);
    SwipeHeadlight(1);  // the hint begins from every light off
    Tap("Question/Bg/btnTiShi");
    EXPECT_EQ(game().light_0_w_n_index, 0);
    // Item 17 asks for no light at all, so there is nothing to point at and the panel comes up at
    // once.
    EXPECT_TRUE(Visible(true).empty());
    EXPECT_TRUE(Shown("Tutorial/EndPanelTishi"));
    EXPECT_EQ(tutorial()
                  .transform()
                  ->Find("EndPanelTishi/Text")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text(),
              LightQuizTexts::kAllLightsOff);
}

TEST_F(Tutorial, ASecondHintTakesThePointersOverFromTheFirst) {
    // Item 14 wants dipped beam, then the left indicator: pointer 1, then pointer 6.
    PracticeVerdict(14);
    Tap("Question/Bg/btnTiShi");
    SwipeHeadlight(2);
    ASSERT_EQ(Visible(true), std::vector<int>{6});
    Tap("Question/Bg/btnTiShi");
    // Had the second hint saved the current mode, this would be TiShi and closing the hint would
    // lead back into a hint.
    EXPECT_EQ(game().oldType, LS_Type::Practise);
    // Several frames, because a first hint still running would bring pointer 6 back on a later
    // one.
    for (int i = 0; i < 5; ++i) {
        rt.Step();
        EXPECT_EQ(Visible(true), std::vector<int>{1});
    }
    // Two swipes are needed again, since the second hint also began from every light off.
    SwipeHeadlight(2);
    StalkTap(UI_LS_RightUp::kDown);
    EXPECT_TRUE(Visible(true).empty());
    EXPECT_TRUE(Shown("Tutorial/EndPanelTishi"));
}

TEST_F(Tutorial, RetryRestoresTheModeOnlyFromAHint) {
    for (auto& clip : question().clips)
        clip = nullptr;
    Tap("TitleUp/btn_Exam");
    Tap("TitleUp/ImgExam/BtnList/Exam_1");
    Tap("Question/btnStart");
    // The introduction has no clip either and passes straight on, so this time covers item 1's six
    // counts.
    Seconds(6.5);  // item 1, nothing on: wrong
    ASSERT_TRUE(Shown("Question/Bg/btnReTry"));
    Tap("Question/Bg/btnReTry");
    EXPECT_EQ(game().lsType, LS_Type::Exam);
    // Step 1 waits for the side lights, exactly what the next swipe switches on, so the counter
    // would move to 2 if exam actions were counted.
    info().lightTutorialsStep = 1;
    SwipeHeadlight(1);  // an exam action is no tutorial step
    EXPECT_EQ(info().lightTutorialsStep, 1);

    // Side lights alone do not satisfy item 1, which wants dipped beam, so this verdict is wrong
    // too and the exam holds there with the hint on offer.
    Seconds(6.5);
    Tap("Question/Bg/btnTiShi");
    EXPECT_EQ(game().lsType, LS_Type::TiShi);
    // This time the retry comes from within a hint, so it has to bring back the exam mode and
    // close the tutorial panel.
    Tap("Question/Bg/btnReTry");
    EXPECT_EQ(game().lsType, LS_Type::Exam);
    EXPECT_FALSE(tutorial().gameObject()->activeSelf());
}

TEST_F(Tutorial, TitleBarTabsSwitchModesAndPanels) {
    // The scene opens in practice with car type 0 and the start button.
    EXPECT_EQ(game().lsType, LS_Type::Practise);
    EXPECT_EQ(game().carType, 0);
    EXPECT_TRUE(Shown("Question/btnStart"));
    EXPECT_FALSE(Shown("Question/Bg"));
    EXPECT_EQ(title().btn_Practise->targetGraphic()->color(), UI_LS_TitleUp::kHighlight);
    EXPECT_FALSE(Shown("TitleUp/ImgExam"));
    EXPECT_FALSE(tutorial().gameObject()->activeSelf());

    Tap("TitleUp/btn_Exam");
    ASSERT_TRUE(Shown("TitleUp/ImgExam"));
    ASSERT_EQ(title().btnList_Exam.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        char name[16];
        // Two digits with a leading zero: i = 0 gives 01 and i = 9 gives 10.
        std::snprintf(name, sizeof name, "%02d", i + 1);
        EXPECT_EQ(title()
                      .btnList_Exam[static_cast<size_t>(i)]
                      ->GetComponentInChildren<engine::Text>()
                      ->text(),
                  std::string(LightQuizTexts::kExamName) + name);
    }
    // The same tab opens the list and closes it again.
    Tap("TitleUp/btn_Exam");
    EXPECT_FALSE(Shown("TitleUp/ImgExam"));
    Tap("TitleUp/btn_Exam");
    Tap("TitleUp/ImgExam/BtnList/Exam_10");
    EXPECT_EQ(game().lsType, LS_Type::Exam);
    EXPECT_TRUE(question().isExam);
    EXPECT_FALSE(Shown("TitleUp/btn_Teacher"));  // no tutorial during an exam
    EXPECT_EQ(title().btn_Exam->targetGraphic()->color(), UI_LS_TitleUp::kHighlight);
    EXPECT_EQ(title().btn_Practise->targetGraphic()->color(), UI_LS_TitleUp::kPlain);

    Tap("TitleUp/btn_Practise");
    EXPECT_EQ(game().lsType, LS_Type::Practise);
    EXPECT_FALSE(question().isExam);
    EXPECT_TRUE(Shown("TitleUp/btn_Teacher"));

    Tap("TitleUp/btn_Light");
    ASSERT_TRUE(scene.rules->activeSelf());
    auto* page = dynamic_cast<RectTransform*>(scene.rules->transform()->Find("Image"));
    // Moves the page away from its top, so that the reopening below has something to reset.
    page->SetAnchoredPosition({0, 500});
    Tap("Obj_Rules/Btn_Close");
    EXPECT_FALSE(scene.rules->activeSelf());
    Tap("TitleUp/btn_Light");
    EXPECT_EQ(page->anchoredPosition(), (Vector2{0, 0}));  // back at the top of the rules
    Tap("Obj_Rules/Btn_Close");

    Tap("TitleUp/btn_Car");
    ASSERT_TRUE(Shown("CarChange"));
    // The chosen car, type 0 here, is drawn larger than the others.
    EXPECT_GT(Find("CarChange/BtnList/Car_0")->localScale().x,
              Find("CarChange/BtnList/Car_1")->localScale().x);
    Tap("CarChange/Img_Up/Btn_back");
    EXPECT_FALSE(Shown("CarChange"));
    EXPECT_EQ(game().carType, 0);
}

TEST_F(Tutorial, BackLeadsThroughTheLoadingSceneToTheMenu) {
    // An empty scene under the number the back button loads, holding one object to stand for the
    // real content.
    rt.scenes().Register(1, "Loading", [] { GameObject::Create("LoadingStandIn"); });
    // Play may be frozen when the player leaves; the tap has to set time running again or the next
    // scene would start frozen.
    Time::SetTimeScale(0);
    Tap("TitleUp/btn_Back");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(info().sceneID, 0);
    EXPECT_TRUE(info().isBackMain);
    EXPECT_FALSE(info().isKeEr);
    // One more frame for the requested scene to become the active one.
    rt.Step();
    EXPECT_EQ(rt.scenes().activeScene().name, "Loading");
}

}  // namespace
}  // namespace lightquiztest
