// The question, step-list and check-bar widgets of the Subject 3 overlays as the content
// builds them, driven through real taps, flings and routines.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cockpit/CockpitTestKit.h"
#include "content/cockpit/ExamOverlays.h"
#include "engine/core/DevFlags.h"
#include "engine/core/Random.h"
#include "game/cockpit/UI_Check.h"
#include "game/cockpit/UI_Order.h"
#include "game/cockpit/UI_StepQuestion.h"

using namespace cockpittest;

namespace {

// Checks the question, step-list and check-bar widgets one at a time, outside any overlay. A test
// has the fixture build its widget under the shared root, feeds it texts, and moves it on with
// taps, list speeds or frames of 0.02 s. The widgets answer through callbacks, which the fixture
// turns into counters and a list of steps, so a test can tell a late, missing or repeated report.
// Draws are made repeatable by seeding the shared random source before a question is set.
const std::vector<std::string> kFour = {"A", "B", "C", "D"};

struct Widgets : CockpitFixture {
    content::OverlaySprites sprites = content::OverlaySprites::Make();
    int rights = 0, wrongs = 0, jumps = 0;
    std::vector<int> reported;

    // Build comes first because the widget is placed under the root. The listeners are added
    // before the first frame, so nothing raised from then on is missed.
    UI_StepQuestion* Question() {
        Build(false, true);
        UI_StepQuestion* q = content::BuildStepQuestion(root, sprites);
        q->action_True.Add([this] { ++rights; });
        q->action_False.Add([this] { ++wrongs; });
        q->action_Jump.Add([this] { ++jumps; });
        Frames(1);
        return q;
    }
    UI_Order* Order() {
        Build(false, true);
        UI_Order* o = content::BuildOrder(root, sprites);
        o->actionStep.Add([this](int step) { reported.push_back(step); });
        Frames(1);
        return o;
    }
    static std::string ButtonText(UI_StepQuestion* q, size_t i) {
        return q->btnList[i]->GetComponentInChildren<Text>(true)->text();
    }
};

// Runs a widget routine as an overlay's caller does.
struct Caller : Component {
    bool done = false;
    // Takes over the routine and sets done only after it has run to its end, which lets a test
    // measure how long it took.
    Routine Run(Routine r) {
        co_await std::move(r);
        done = true;
    }
};

}  // namespace

TEST_F(Widgets, AQuestionDealsEveryOptionOnceAndFlagsTheRightOneWhereverItLands) {
    UI_StepQuestion* q = Question();
    ASSERT_EQ(q->btnList.size(), 4u);
    std::set<size_t> rightLandedOn, lastLandedOn;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::Shared().Seed(seed);
        q->SetQuesMsg(kFour, 0);
        std::vector<std::string> dealt(q->quesList().begin(), q->quesList().begin() + 4);
        std::vector<std::string> sorted = dealt;
        std::sort(sorted.begin(), sorted.end());
        // Sorting removes the order and keeps the content: C, A, D, B passes, while a repeated or
        // lost option would not.
        EXPECT_EQ(sorted, kFour) << "seed " << seed;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(ButtonText(q, i), dealt[i]);
            // The right index 0 refers to the list as passed in, so the flag must follow "A" to
            // whichever button it was dealt.
            EXPECT_EQ(q->answerList()[i], dealt[i] == "A");
            if (dealt[i] == "A") rightLandedOn.insert(i);
            if (dealt[i] == "D") lastLandedOn.insert(i);
        }
    }
    // The draw covers the whole pool: no option is bound to one button.
    EXPECT_EQ(rightLandedOn.size(), 4u);
    EXPECT_EQ(lastLandedOn.size(), 4u);
}

TEST_F(Widgets, APickIsMarkedAtOnceAndReportedOnceASecondLater) {
    UI_StepQuestion* q = Question();
    Random::Shared().Seed(7);
    q->SetQuesMsg(kFour, 0);
    const auto right = static_cast<size_t>(
        std::find(q->answerList().begin(), q->answerList().end(), true) - q->answerList().begin());
    // The neighbour wraps round: with the right option on button 3, the wrong one is button 0.
    const size_t wrong = (right + 1) % 4;
    q->btnJump->gameObject()->SetActive(true);

    Tap(0, Centre(q->btnList[right].get()));
    // The second tap comes while the first pick is pending and must change nothing: the hint stays
    // on the right button, and wrongs is still 0 after the report.
    Tap(0, Centre(q->btnList[wrong].get()));
    EXPECT_TRUE(q->rightHint->gameObject()->activeSelf());
    EXPECT_EQ(q->rightHint->transform()->parent(), q->btnList[right]->transform());
    EXPECT_EQ(q->rightHint->sprite(), q->spr_true);
    EXPECT_FALSE(q->btnJump->interactable());
    Frames(44);  // 0.92 s after the pick
    EXPECT_EQ(rights + wrongs, 0);
    // Six more frames bring the time from 0.92 s to 1.04 s, just past the one-second wait.
    Frames(6);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(wrongs, 0);
    EXPECT_TRUE(q->btnJump->interactable());
    Frames(100);
    EXPECT_EQ(rights + wrongs, 1);

    q->SetQuesMsg(kFour, 0);
    EXPECT_FALSE(q->rightHint->gameObject()->activeSelf());
    const auto wrongNow = static_cast<size_t>(
        std::find(q->answerList().begin(), q->answerList().end(), false) - q->answerList().begin());
    Tap(0, Centre(q->btnList[wrongNow].get()));
    EXPECT_EQ(q->rightHint->sprite(), q->spr_false);
    Frames(60);
    EXPECT_EQ(wrongs, 1);
    EXPECT_FALSE(q->btnJump->interactable());
    Tap(0, Centre(q->btnJump.get()));
    EXPECT_EQ(jumps, 0);  // the skip stays off after a wrong pick
    // The block sits on the button, which ignores taps while not interactable; calling the handler
    // directly still raises the jump.
    q->OnClickBtn_Jump();
    EXPECT_EQ(jumps, 1);
}

TEST_F(Widgets, AShorterQuestionHidesTheSpareButtonsAndTheirOldAnswers) {
    UI_StepQuestion* q = Question();
    // A first question whose right option sits on the last button.
    for (uint64_t seed = 1; !q->answerList()[3]; ++seed) {
        // The loop condition reads slot 3 before any question is set, so the answer list must
        // already have four entries after the widget's first frame.
        Random::Shared().Seed(seed);
        q->SetQuesMsg(kFour, 0);
    }
    q->SetQuesMsg({"X", "Y", "Z"}, 1);
    EXPECT_FALSE(q->btnList[3]->gameObject()->activeSelf());
    EXPECT_FALSE(q->answerList()[3]);
    // The last slot was true from the question before. If it were not cleared, there would be two
    // right answers here.
    EXPECT_EQ(std::count(q->answerList().begin(), q->answerList().end(), true), 1);
    q->OnClickBtn_Choose(3);
    // Index 3 is a button that exists but is hidden, 9 is past the end; neither may start an
    // answer.
    q->OnClickBtn_Choose(9);
    EXPECT_FALSE(q->answering());
    EXPECT_EQ(log.CountContaining("pick 3 ignored"), 1);
    q->SetQuesMsg(kFour, 0);
    EXPECT_TRUE(q->btnList[3]->gameObject()->activeSelf());
}

TEST_F(Widgets, MoreOptionsThanButtonsStillShowTheRightOneAndAMissingAnswerIsLogged) {
    UI_StepQuestion* q = Question();
    const std::vector<std::string> six = {"A", "B", "C", "D", "E", "F"};
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Random::Shared().Seed(seed);
        q->SetQuesMsg(six, 0);
        EXPECT_EQ(std::count(q->answerList().begin(), q->answerList().end(), true), 1)
            << "seed " << seed;
        // With six options for four buttons two are left out, and "A" must not be one of them.
        EXPECT_NE(std::find(q->quesList().begin(), q->quesList().end(), "A"), q->quesList().end());
    }
    EXPECT_EQ(log.CountContaining("6 options for 4 buttons"), 30);
    // Four options have indexes 0 to 3, so 4 names none of them: no button is flagged and the log
    // says so.
    q->SetQuesMsg(kFour, 4);
    EXPECT_EQ(std::count(q->answerList().begin(), q->answerList().end(), true), 0);
    EXPECT_EQ(log.CountContaining("the right option 4 is not among the 4 options"), 1);
}

TEST_F(Widgets, TheStepListSizesItselfFromItsGridAndReplacesEarlierSteps) {
    UI_Order* o = Order();
    o->SetRectMsg({"a", "b", "c", "d", "e"});
    // The second call must replace the five steps, not add to them, hence three buttons and three
    // children below.
    o->SetRectMsg({"x", "y", "z"});
    Frames(1);
    ASSERT_EQ(o->buttons().size(), 3u);
    // Cells 90 high, 14 apart: a step every 104.
    EXPECT_EQ(o->posList, (std::vector<float>{0, 104, 208}));
    // Each range ends half a step past its position: 0 + 52, 104 + 52, 208 + 52.
    EXPECT_EQ(o->rangeList, (std::vector<float>{52, 156, 260}));
    auto* content = o->scrollRect->content();
    auto* group = dynamic_cast<RectTransform*>(content->Find("Group"));
    auto* view = dynamic_cast<RectTransform*>(o->scrollRect->transform());
    EXPECT_FLOAT_EQ(group->rect().height, 104 * 3 - 14);
    // The extra height lets the last step scroll to the top: content less view is 298 - 90 = 208,
    // which is the last position.
    EXPECT_FLOAT_EQ(content->rect().height, 104 * 3 - 14 + view->rect().height - 90);
    EXPECT_EQ(group->childCount(), 3);
    EXPECT_EQ(o->buttons()[1]->GetComponentInChildren<Text>(true)->text(), "y");
    EXPECT_EQ(o->highlighted(), 0);
}

TEST_F(Widgets, TheStepUnderTheListFollowsTheRanges) {
    UI_Order* o = Order();
    o->SetRectMsg({"a", "b", "c", "d"});  // ranges 52, 156, 260, 364
    // A range includes its upper end: 52 is still step 0 and 53 is step 1. Positions before the
    // start or past the last range, such as -40 and 900, fall to the first or last step.
    const std::pair<float, int> table[] = {{-40, 0}, {52, 0},  {53, 1}, {156, 1},
                                           {200, 2}, {261, 3}, {900, 3}};
    for (const auto& [y, step] : table)
        EXPECT_EQ(o->StepAt(y), step) << y;
    o->SetRectMsg({"only"});
    EXPECT_EQ(o->StepAt(500), 0);
    o->SetRectMsg({});
    // An empty list has no step, and -1 says so.
    EXPECT_EQ(o->StepAt(0), -1);
    o->OnClickBtn_Choose(0);  // nothing to choose: logged, nothing breaks
    EXPECT_EQ(log.CountContaining("no step 0 among 0"), 2);
}

TEST_F(Widgets, AFlingThatSlowsDownSnapsToItsStepAndReportsItOnce) {
    UI_Order* o = Order();
    o->SetRectMsg({"a", "b", "c", "d", "e", "f"});
    o->scrollRect->SetVelocity({0, 200});
    bool snapped = false;
    for (int i = 0; i < 200 && !snapped; ++i) {
        Frames(1);
        snapped = o->isMoving;
    }
    ASSERT_TRUE(snapped);
    // Read as the snap begins, since this is the step that the list must settle on and report.
    const int step = o->currentIndex;
    EXPECT_GT(step, 0);
    EXPECT_TRUE(reported.empty());
    // The report comes only with the end of the snap, which fits in these 0.24 s.
    Frames(12);
    EXPECT_EQ(reported, std::vector<int>{step});
    EXPECT_FALSE(o->isMoving);
    EXPECT_EQ(o->scrollRect->velocity().y, 0);
    EXPECT_FLOAT_EQ(o->scrollRect->content()->anchoredPosition().y,
                    o->posList[static_cast<size_t>(step)]);
    EXPECT_EQ(o->highlighted(), step);
    Frames(100);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(Widgets, AFingerOnTheScreenNeverSnapsAndAChosenStepIsNotReported) {
    UI_Order* o = Order();
    o->SetRectMsg({"a", "b", "c", "d", "e", "f"});
    input->TouchDown(3, {10, 10});
    for (int i = 0; i < 100; ++i) {
        // The speed is put back every frame so the list keeps drifting slowly, leaving the finger
        // as the thing that holds off the snap.
        o->scrollRect->SetVelocity({0, 30});
        Frames(1);
        EXPECT_FALSE(o->isMoving);
    }
    input->TouchUp(3);
    Frames(1);
    o->scrollRect->StopMovement();
    // Cleared so that a report from the release cannot be taken for one from the choice below.
    reported.clear();

    o->OnClickBtn_Choose(3);
    Frames(30);
    EXPECT_FLOAT_EQ(o->scrollRect->content()->anchoredPosition().y, o->posList[3]);
    EXPECT_EQ(o->highlighted(), 3);
    EXPECT_TRUE(reported.empty());

    // A step left while it still grows shrinks back: one step stands out at a time.
    o->OnClickBtn_Choose(1);
    // Two frames, 0.04 s, leave step 1 still growing when step 2 is chosen.
    Frames(2);
    o->OnClickBtn_Choose(2);
    Frames(30);
    for (size_t i = 0; i < o->buttons().size(); ++i)
        EXPECT_FLOAT_EQ(o->buttons()[i]->transform()->localScale().x, i == 2 ? 1.1f : 1.0f) << i;
}

TEST_F(Widgets, SpaceRefillsTheListOnlyForDevelopers) {
    UI_Order* o = Order();
    o->SetRectMsg({"a", "b"});
    input->KeyDown(KeyCode::Space);
    Frames(1);
    input->KeyUp(KeyCode::Space);
    Frames(1);
    EXPECT_EQ(o->buttons().size(), 2u);
    DevFlags::SetEnabled(true);
    input->KeyDown(KeyCode::Space);
    Frames(1);
    input->KeyUp(KeyCode::Space);
    // The flag is shared by the whole process, so it is switched off again before the check and
    // later tests start without it.
    DevFlags::SetEnabled(false);
    EXPECT_EQ(o->buttons().size(), 11u);
}

TEST_F(Widgets, TheCheckBarFillsInEqualStepsAndEndsWithItsClosingPrompt) {
    EXPECT_EQ(UI_Check::Steps(2), 100);
    // 0.333 s is 16.65 frames of 0.02 s and becomes 17 steps. Zero and negative times still give
    // one step.
    EXPECT_EQ(UI_Check::Steps(0.333f), 17);
    EXPECT_EQ(UI_Check::Steps(0.01f), 1);
    EXPECT_EQ(UI_Check::Steps(0), 1);
    EXPECT_EQ(UI_Check::Steps(-3), 1);

    Build(false, true);
    UI_Check* bar = content::BuildCheck(root);
    auto* caller = GameObject::Create("Caller")->AddComponent<Caller>();
    Frames(1);
    Image* fill = bar->img_Slider.get();
    // The same bar plays twice, so the second run also shows that title, prompt and colour are set
    // anew after a finished check.
    for (float time : {2.0f, 0.333f}) {
        SCOPED_TRACE(time);
        caller->done = false;
        caller->StartCoroutine(
            caller->Run(bar->PlayIE("检查仪表盘", "检查中...", "检查完成", time)));
        // No frame has run yet: the routine sets its texts and colour before its first wait.
        EXPECT_EQ(bar->text_Title->text(), "检查仪表盘");
        EXPECT_EQ(bar->text_Prompt->text(), "检查中...");
        Color red;
        Color::TryParseHtml("#D04343", red);
        EXPECT_EQ(fill->color(), red);
        float highest = 0;
        int frames = 0;
        // The cap of 500 frames, 10 s, ends the loop if the routine never finishes; the longer run
        // needs about 2.7 s.
        while (!caller->done && frames < 500) {
            Frames(1);
            ++frames;
            highest = std::max(highest, fill->fillAmount());
        }
        EXPECT_LE(highest, 1.0f);
        EXPECT_EQ(fill->fillAmount(), 1.0f);
        EXPECT_EQ(bar->text_Prompt->text(), "检查完成");
        // The steps take the time, the closing blink 0.7 s more.
        const float expected = static_cast<float>(UI_Check::Steps(time)) * 0.02f + 0.7f;
        // For 2 s that is 100 steps, 2.0 + 0.7 = 2.7 s; for 0.333 s it is 17 steps, 0.34 + 0.7 =
        // 1.04 s. The tolerance allows two frames either way.
        EXPECT_NEAR(frames * 0.02f, expected, 0.05f);
    }
}
