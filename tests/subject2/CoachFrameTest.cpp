// The coaching frame on the real Subject 2 scene in Teacher mode: the steps in order with
// their prompts, clips, areas and flashing marks, the flashing in real time while play is
// frozen, a mark named by two steps restarting lit, the end, and what a coach without its
// objects does.

#include <string>

#include "KeErCoachKit.h"
#include "engine/audio/AudioSource.h"
#include "game/subject2/Z_Teacher_KeEr_BPQB.h"
#include "game/subject2/Z_Teacher_KeEr_QXZW.h"
#include "game/subject2/Z_Teacher_KeEr_ZJZW.h"

using namespace keertest;

namespace {

std::vector<bool> AreasOn(const KeErTeacherFrame* c) {
    std::vector<bool> out;
    for (const auto& a : c->areas)
        out.push_back(a && a->gameObject()->activeSelf());
    return out;
}

std::vector<GameObject*> Flashing(const KeErTeacherFrame* c) {
    std::vector<GameObject*> out;
    for (const auto& g : c->flashList)
        out.push_back(g.get());
    return out;
}

}  // namespace

TEST(CoachFrame, StepsRunInOrderWithTheirPromptsClipsAreasAndMarks) {
    KeErCoachRig rig;
    rig.OpenCoached(0, true, content::kDefaultCarModel, false);
    auto* coach = static_cast<Z_Teacher_KeEr_BPQB*>(rig.Coach(0));
    ASSERT_NE(coach, nullptr);
    auto* source = rig.TeacherObject(0)->GetComponent<AudioSource>();
    GameObject* wiper = rig.CarMark(&KeEr_MarkPos::mark_yugua_L);
    GameObject* mirror = rig.CarMark(&KeEr_MarkPos::line_grass_L);

    // Step 0 when first enabled.
    EXPECT_TRUE(rig.HintShown());
    EXPECT_EQ(rig.Hint(), Z_Teacher_KeEr_BPQB::kPrompts[0]);
    EXPECT_EQ(source->clip(), coach->clips[0]);
    EXPECT_EQ(AreasOn(coach), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Flashing(coach), (std::vector<GameObject*>{wiper, coach->floot_lines[0].get()}));

    // Step 1: the old marks go dark, the new ones flash; the clip is cut for the next one.
    coach->areas[0]->actionEnter_Car.Invoke();
    EXPECT_TRUE(rig.log.Contains("ComeInArea1"));
    EXPECT_EQ(rig.Hint(), Z_Teacher_KeEr_BPQB::kPrompts[1]);
    EXPECT_EQ(source->clip(), coach->clips[1]);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AreasOn(coach), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(wiper->activeSelf());
    EXPECT_FALSE(coach->floot_lines[0]->activeSelf());
    EXPECT_EQ(Flashing(coach), (std::vector<GameObject*>{mirror, coach->floot_lines[1].get()}));
    EXPECT_TRUE(mirror->activeSelf());

    // Step 2 names no marks: the flashing stops and nothing flashes on.
    coach->areas[1]->actionEnter_Car.Invoke();
    EXPECT_EQ(rig.Hint(), Z_Teacher_KeEr_BPQB::kPrompts[2]);
    EXPECT_FALSE(coach->bl_flash);
    EXPECT_TRUE(coach->flashList.empty());
    rig.rt.RunFor(1.0);
    EXPECT_FALSE(mirror->activeSelf());
    EXPECT_FALSE(coach->floot_lines[1]->activeSelf());
    EXPECT_EQ(AreasOn(coach), (std::vector<bool>{false, false, true}));

    // The end: frozen, the end panel on, the last prompt stays; the last area stays on, so
    // entering it again shows the panel again.
    coach->areas[2]->actionEnter_Car.Invoke();
    EXPECT_TRUE(rig.log.Contains("ComeInArea3"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(rig.EndShown());
    EXPECT_EQ(rig.Hint(), Z_Teacher_KeEr_BPQB::kPrompts[2]);
    EXPECT_TRUE(coach->areas[2]->gameObject()->activeSelf());
    rig.Controller()->uI_Control->uiPanelTeacherStop->gameObject()->SetActive(false);
    coach->areas[2]->actionEnter_Car.Invoke();
    EXPECT_TRUE(rig.EndShown());
}

TEST(CoachFrame, MarksFlashInRealTimeAndAMarkOfTwoStepsRestartsLit) {
    KeErCoachRig rig;
    rig.OpenCoached(1, true, content::kDefaultCarModel, false);
    auto* coach = rig.Coach(1);
    GameObject* corner = rig.CarMark(&KeEr_MarkPos::mark_front_L);
    coach->areas[0]->actionEnter_Car.Invoke();
    ASSERT_TRUE(corner->activeSelf());
    // 0.3 s on, 0.3 s off.
    rig.rt.RunFor(0.32);
    EXPECT_FALSE(corner->activeSelf());
    EXPECT_FALSE(coach->floot_lines[1]->activeSelf());
    // Step 2 names the corner again: in its dark phase it lights at once, beside the new line.
    coach->areas[1]->actionEnter_Car.Invoke();
    EXPECT_TRUE(corner->activeSelf());
    EXPECT_TRUE(coach->floot_lines[2]->activeSelf());
    EXPECT_FALSE(coach->floot_lines[1]->activeSelf());

    // At the frozen end the last marks go on flashing.
    coach->areas[2]->actionEnter_Car.Invoke();
    ASSERT_EQ(Time::timeScale(), 0);
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(corner->activeSelf());
        rig.rt.RunFor(KeErTeacherFrame::kFlashPhase);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST(CoachFrame, TheCurveEndsAtItsFourthAreaStillFlashingTheWiperOnTheSecondLine) {
    KeErCoachRig rig;
    rig.OpenCoached(2, false, content::kDefaultCarModel, false);
    auto* coach = rig.Coach(2);
    for (int n = 0; n < 3; ++n)
        coach->areas[static_cast<size_t>(n)]->actionEnter_Car.Invoke();
    EXPECT_EQ(rig.Hint(), Z_Teacher_KeEr_QXZW::kPrompts[3]);
    EXPECT_EQ(Flashing(coach), (std::vector<GameObject*>{rig.CarMark(&KeEr_MarkPos::mark_yugua_L),
                                                         coach->floot_lines[2].get()}));
    coach->areas[3]->actionEnter_Car.Invoke();
    EXPECT_TRUE(rig.log.Contains("ComeInArea4"));
    EXPECT_TRUE(rig.EndShown());
    EXPECT_TRUE(coach->bl_flash);
}

TEST(CoachFrame, MissingObjectsAreLoggedOnceAndLeftOutOfTheirSteps) {
    KeErCoachRig rig;
    rig.OpenCoached(0, true, content::kDefaultCarModel, false);
    rig.log.Clear();
    GameObject* bare = GameObject::Create("BareCoach");
    bare->SetActive(false);
    bare->AddComponent<AudioSource>();
    auto* coach = bare->AddComponent<Z_Teacher_KeEr_BPQB>();
    coach->floot_lines = {nullptr, nullptr};
    bare->SetActive(true);
    rig.rt.Step();
    // No areas, no floor line, no clip: logged by name, the prompt still shows.
    EXPECT_EQ(rig.log.Count("BareCoach: no Area1"), 1);
    EXPECT_EQ(rig.log.Count("BareCoach: no Area3"), 1);
    EXPECT_EQ(rig.log.Count("BareCoach: no floot_line_1"), 1);
    EXPECT_EQ(rig.log.Count("BareCoach: no voice clip for step 0"), 1);
    EXPECT_EQ(rig.Hint(), Z_Teacher_KeEr_BPQB::kPrompts[0]);
    EXPECT_EQ(Flashing(coach),
              (std::vector<GameObject*>{rig.CarMark(&KeEr_MarkPos::mark_yugua_L)}));
    // A step past the prompts shows none and says so; a floor line missing twice is logged once.
    coach->strlist.resize(1);
    coach->ComeInArea1();
    coach->ComeInArea1();
    EXPECT_EQ(rig.log.Count("BareCoach: no prompt for step 1"), 2);
    EXPECT_EQ(rig.log.Count("BareCoach: no floot_line_2"), 1);
    EXPECT_EQ(rig.Hint(), "");
}
