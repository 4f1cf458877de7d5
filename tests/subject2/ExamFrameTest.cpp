// The Subject 2 exam frame on the real scene and test ground, its steps called as the areas
// and the bus call them: booking once and in order with the score floored at 0, the one voice
// routine and its queue, the stop check's limit, the item timer's text, the result step's
// order and the latch that ends a judge once.

#include <algorithm>
#include <string>
#include <vector>

#include "KeErExamKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/subject2/Z_Exam_BPQB.h"
#include "game/subject2/Z_Exam_CFTC.h"
#include "game/subject2/Z_Exam_QXZW.h"
#include "game/subject2/Z_Exam_ZJZW.h"

using namespace keertest;

namespace {

struct ExamFrame : ::testing::Test, KeErExamRig {
    AudioSource* Source(int k) { return ExamObject(k)->GetComponent<AudioSource>(); }
    // The clip the item's source plays now, as its rule number (-1 for none or another clip).
    int Speaking(int k) {
        KeErExamFrame* j = Judge(k);
        AudioSource* s = Source(k);
        if (!s->isPlaying()) return -1;
        for (size_t i = 0; i < j->rulesClips.size(); ++i)
            if (s->clip() == j->rulesClips[i]) return static_cast<int>(i);
        return -1;
    }
    // Frames until the item's source speaks a rule clip other than `from`, or `limit` seconds
    // of real time have passed; the rule spoken then.
    int NextSpoken(int k, int from, float limit = 10) {
        const float end = Time::realtimeSinceStartup() + limit;
        while (Time::realtimeSinceStartup() < end) {
            rt.Step();
            const int now = Speaking(k);
            if (now >= 0 && now != from) return now;
        }
        return -1;
    }
};

}  // namespace

TEST(ExamFrameTable, BooksEachRuleOnceInOrderAndFloorsTheScoreAtZero) {
    struct Case {
        int item;
        std::vector<int> book;
        std::vector<int> listed;
        float score;
    };
    const Case cases[] = {
        {1, {1, 2, 1, 2}, {1, 2}, 85},  // a rule that fires again is not booked again
        {1, {2, 0}, {2, 0}, 0},         // 100 after 5 floors at 0
        {2, {1, 0, 0}, {1, 0}, 0},      // the S-curve floors too
        {0, {2, 5}, {2, 5}, 0},         // the hill's two deductions of one stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        KeErExamRig rig;
        rig.Open(c.item, true, true);
        KeErExamFrame* j = rig.Judge(c.item);
        for (int n : c.book)
            j->AddSubScoreRule(n);
        std::vector<std::string> texts;
        for (int n : c.listed)
            texts.push_back(j->rules[static_cast<size_t>(n)]);
        EXPECT_EQ(j->demeritStrList, texts);
        EXPECT_EQ(j->score, c.score);
    }
}

TEST_F(ExamFrame, ARuleOutOfRangeIsLoggedAndIgnored) {
    Open(1, true, true);
    Judge(1)->AddSubScoreRule(3);
    Judge(1)->AddSubScoreRule(-1);
    EXPECT_EQ(log.CountContaining("Z_Exam_ZJZW: no rule 3"), 1);
    EXPECT_EQ(log.CountContaining("Z_Exam_ZJZW: no rule -1"), 1);
    EXPECT_TRUE(Judge(1)->demeritStrList.empty());
    EXPECT_EQ(Judge(1)->score, 100);
}

TEST_F(ExamFrame, OneVoiceRoutineSpeaksTheQueueAsItGrowsAlsoWhilePlayIsFrozen) {
    Open(1, true, true);
    KeErExamFrame* j = Judge(1);
    rt.RunFor(4.0);  // the ready prompt is over
    j->AddSubScoreRule(1);
    EXPECT_EQ(Speaking(1), 1);  // at once, on the item's own source
    j->AddSubScoreRule(2);      // booked while rule 1 is spoken: the same routine speaks it next
    Time::SetTimeScale(0);      // the routine runs on real time
    EXPECT_EQ(NextSpoken(1, 1), 2);
    const float end = Time::realtimeSinceStartup() + j->rulesClips[2]->length() + 0.1f;
    while (Time::realtimeSinceStartup() < end)
        rt.Step();
    EXPECT_FALSE(j->cor_Music.running());
    EXPECT_TRUE(j->demeritInt.empty());
    Time::SetTimeScale(1);
    // Booked after the routine has ended: a new one.
    j->AddSubScoreRule(0);
    EXPECT_EQ(Speaking(1), 0);
}

TEST_F(ExamFrame, AMissingRuleClipIsLoggedAndSkipped) {
    Open(1, true, true);
    KeErExamFrame* j = Judge(1);
    rt.RunFor(4.0);
    j->rulesClips[1] = nullptr;
    j->AddSubScoreRule(1);
    j->AddSubScoreRule(2);
    EXPECT_EQ(log.CountContaining("Z_Exam_ZJZW: no voice clip for rule 1"), 1);
    EXPECT_EQ(Speaking(1), 2);
}

TEST(ExamFrameTable, AStopOfExactlyTheLimitIsNotBookedOneFrameMoreIs) {
    // The car stands at its start pose with the hand brake on: speed exactly 0.
    for (int frames : {100, 101}) {
        SCOPED_TRACE(frames);
        KeErExamRig rig;
        rig.Open(1, true, true);
        auto* j = rig.Judge<Z_Exam_ZJZW>(1);
        rig.rt.RunFor(1.0);
        ASSERT_EQ(rig.Car()->speed, 0.0f);
        j->Part1();
        rig.rt.RunFrames(frames);
        EXPECT_EQ(j->bl_rules[Z_Exam_ZJZW::kStopRule], frames == 101) << j->time;
        EXPECT_EQ(j->score, frames == 101 ? 95 : 100);
    }
}

TEST_F(ExamFrame, TheTimerCountsDownInWholeSecondsWithTwoDigitsAndStopsAtZero) {
    Open(3, true, true);
    auto* j = Judge<Z_Exam_CFTC>(3);
    Text* text = Hud()->timeText.get();
    GameObject* display = text->transform()->parent()->gameObject();
    EXPECT_FALSE(display->activeSelf());
    j->Part1();
    j->Part2();
    EventTriggerExt::TriggerEvent(nullptr, EventKeys::ShiftGears, CarGears::R);
    EXPECT_TRUE(display->activeSelf());
    rt.Step();
    EXPECT_EQ(text->text(), "90S");
    rt.RunFor(80.58);  // 9.4 s left
    EXPECT_EQ(text->text(), "09S");
    rt.RunFor(9.4);
    EXPECT_EQ(text->text(), "00S");
    EXPECT_FALSE(j->bl_rules[Z_Exam_CFTC::kTimeRule]);  // exactly 90 s is not over
    rt.Step();
    EXPECT_TRUE(j->bl_rules[Z_Exam_CFTC::kTimeRule]);
    EXPECT_EQ(text->text(), "00S");  // never "-0S"
    // The time rule fails the item: the result hides the timer.
    rt.Step();
    EXPECT_TRUE(j->ended());
    EXPECT_FALSE(display->activeSelf());
}

TEST_F(ExamFrame, TheResultFillsThePanelThenTakesTheTopPictureThenPauses) {
    Open(2, true, true);
    auto* j = Judge<Z_Exam_QXZW>(2);
    j->Part1();
    j->AddSubScoreRule(Z_Exam_QXZW::kStopRule);
    j->Part2End();  // 95: passed
    UI_Panel_ExamStop* panel = Panel();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->text_scoreNumb->text(), "95");
    EXPECT_EQ(panel->text_score->text(), std::string(Z_Exam_QXZW::kRules[1].text) + "\n");
    EXPECT_TRUE(panel->bg_win->activeSelf());
    // The top-down picture replaced the panel's car picture; play is frozen.
    SceneCamera* cams = Controller()->sceneCamera.get();
    ASSERT_TRUE(cams->cameraTop_Rt);
    EXPECT_EQ(panel->rawImg_car->texture(), cams->cameraTop_Rt);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Source(2)->clip(), j->stopClip);
}

TEST_F(ExamFrame, AJudgeEndsOnceAndThenBooksSpeaksShowsAndPausesNothing) {
    Open(1, true, true);
    auto* j = Judge<Z_Exam_ZJZW>(1);
    j->Part1();
    j->AddSubScoreRule(Z_Exam_ZJZW::kLineRule);
    rt.Step();  // the fail check shows the result
    ASSERT_TRUE(j->ended());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Panel()->gameObject()->SetActive(false);
    Time::SetTimeScale(1);
    j->AddSubScoreRule(Z_Exam_ZJZW::kSignalRule);
    j->Part3End();
    j->Results();
    j->OpenNext();
    EXPECT_EQ(j->demeritStrList.size(), 1u);
    EXPECT_FALSE(Panel()->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(ExamObject(1)->activeSelf());  // no hand-over either
}

TEST(ExamFrameTable, OnTheRightCourseTheZonesComeFromTheRightGroupAndTheSignalMustBeRight) {
    for (int signal : {-1, 0, 1}) {
        SCOPED_TRACE(signal);
        KeErExamRig rig;
        rig.Open(1, false, true);
        auto* r = rig.Judge<Z_Exam_ZJZW>(1);
        EXPECT_EQ(r->lineParent->gameObject()->name(), "right");
        EXPECT_EQ(r->Area1.get(), rig.Area(1, "Area1"));
        EXPECT_EQ(r->line_left.get(), rig.Area(1, "line_zjzw/line_left"));
        EventTriggerExt::TriggerEvent(nullptr, EventKeys::TurnLight, signal);
        r->Part1();
        r->Part2Light();
        EXPECT_EQ(r->bl_rules[Z_Exam_ZJZW::kSignalRule], signal != 1);
    }
}

TEST(ExamFrameTable, MissingChildrenAreLoggedByPathAndSkipped) {
    for (bool withSide : {false, true}) {
        SCOPED_TRACE(withSide);
        KeErExamRig rig;
        rig.Info().modes = Mode::Exam;
        rig.Info().isLeftRoad = true;
        rig.Info().keErPos = 2;
        rig.Info().keErNumb = 2;
        rig.SaveSettings(true);
        rig.Build(drivescenetest::kKeMuErLandscape);
        // The S-curve's side group taken away, or emptied.
        Transform* item = rig.Controller()->examParent->GetChild(2);
        GameObject* side = item->Find("left")->gameObject();
        side->SetName("gone");
        if (withSide) GameObject::Create("left", item);
        rig.rt.Step();
        if (!withSide) {
            EXPECT_EQ(rig.log.CountContaining("Z_Exam_QXZW: no child left"), 1);
        } else {
            for (const char* path : {"left/line_qxzw/line_left", "left/line_qxzw/line_right",
                                     "left/Area1", "left/Area2", "left/Area3"})
                EXPECT_EQ(rig.log.CountContaining(std::string("Z_Exam_QXZW: no area ") + path), 1)
                    << path;
        }
        rig.rt.RunFrames(5);
        EXPECT_FALSE(rig.Judge(2)->ended());
    }
}
