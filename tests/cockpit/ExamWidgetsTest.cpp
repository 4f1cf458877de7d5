// The checklist strip, the score badge, the traffic-light display and the hint panel as the
// Subject 3 and Subject 2 scenes build them; the lamps follow the real signal heads of the
// scene's junction.

#include <algorithm>
#include <string>
#include <vector>

#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_ExamScore.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Numb.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_TiShi.h"
#include "game/cockpit/UI_TrafficLlight.h"
#include "game/course/TrafficLight.h"
#include "game/course/TrafficLightGroup.h"

using namespace drivescenetest;

namespace {

// The scene is loaded in the constructor, so each test starts with a new strip, badge and lamp
// display.
struct WidgetFixture : ::testing::Test, DriveSceneRig {
    UI_Panel_Control_KeSan* hud = nullptr;
    WidgetFixture() {
        Info().modes = Mode::Training;
        Load(kKeMuSanLandscape);
        hud = GameController_KeMuSan::GetInstance()->uI_Control->uiPanelControl_KeSan.get();
    }
    UI_ExamStep* Strip() { return hud->uI_ExamStep.get(); }

    // A lamp is judged by its colour level, not by whether its object is active: an unlit lamp is
    // dimmed and stays visible.
    static bool Lit(const Ref<Image>& lamp) { return lamp->color().r == UI_Numb::kLitLevel; }
    // Which of green, yellow, red is lit.
    static std::vector<bool> Lamps(const UI_Numb* n) {
        // The order matches the phase numbers, 0 green, 1 yellow, 2 red, so a phase can serve as
        // an index into the result.
        return {Lit(n->img_green), Lit(n->img_yellow), Lit(n->img_red)};
    }
    // An approach of the road course's first junction.
    static TrafficLightGroup* Approach(const char* side) {
        GameObject* g = GameObject::Find(std::string("Course/KeSan/J1/") + side);
        // Gives null when the scene has no approach of that name; the test asserts on it before
        // using the heads.
        return g ? g->GetComponent<TrafficLightGroup>() : nullptr;
    }
};

const Sprite* SpriteOf(const Ref<GameObject>& cell) {
    return cell->GetComponentInChildren<Image>(true)->sprite().get();
}

}  // namespace

TEST_F(WidgetFixture, TheChecklistBuildsTicksAndClearsItsCells) {
    UI_ExamStep* strip = Strip();
    strip->Clear();  // a strip that never had cells is only hidden
    EXPECT_FALSE(strip->gameObject()->activeSelf());
    // Three cells of 120 take 360, and the strip's width of 390 leaves 30 beyond them. The cell
    // width is set before SetUI, so that the resulting width is known.
    strip->tranParent->gameObject()->GetComponent<GridLayoutGroup>()->cellSize.x = 120;
    strip->SetUI({"系安全带", "打左转向灯", "松手刹"});
    strip->gameObject()->SetActive(true);
    auto* rect = dynamic_cast<RectTransform*>(strip->transform());
    EXPECT_EQ(rect->rect().width, 390);
    ASSERT_EQ(strip->contentList.size(), 3u);
    EXPECT_EQ(strip->bl_used, std::vector<bool>(3, false));
    EXPECT_EQ(strip->contentList[1]->GetComponentInChildren<Text>(true)->text(), "打左转向灯");

    // Indexes count from 0. A tick changes both the flag and the picture of that one cell, and the
    // neighbours must keep theirs.
    strip->IsOver(1, true);
    EXPECT_EQ(strip->bl_used, (std::vector<bool>{false, true, false}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SpriteOf(strip->contentList[i]),
                  (i == 1 ? strip->spr_over : strip->spr_default).get());
    strip->IsOver(1, false);
    EXPECT_EQ(SpriteOf(strip->contentList[1]), strip->spr_default.get());

    // A clear takes the listed cells and empties the lists.
    strip->Clear();
    // The children are counted only after a step, which gives the removed cells time to leave
    // their parent.
    rt.Step();
    EXPECT_EQ(strip->tranParent->childCount(), 0);
    EXPECT_TRUE(strip->contentList.empty());
    EXPECT_TRUE(strip->bl_used.empty());
    EXPECT_FALSE(strip->gameObject()->activeSelf());
    // With empty lists index 0 is already out of range: the call must log and return rather than
    // reach into the list.
    strip->IsOver(0, true);
    EXPECT_EQ(log.CountContaining("UI_ExamStep.IsOver(0): the strip has 0 lines"), 1);

    // Filling again without a clear keeps the earlier cells, which no clear reaches then.
    strip->SetUI({"加档", "减档"});
    // The second filling replaces the lists, so only its one cell is still known to Clear. The two
    // cells of the first remain under the parent, hence the 2 below; callers must clear before
    // they fill again.
    strip->SetUI({"靠边停车"});
    strip->Clear();
    rt.Step();
    EXPECT_EQ(strip->tranParent->childCount(), 2);
}

TEST_F(WidgetFixture, TheBadgeBlinksFromItsFirstShowingAndABlinkRestartsRatherThanDoubling) {
    UI_ExamScore* badge = hud->uI_ExamScore.get();
    GameObject* red = badge->obj_red.get();
    // Showing the badge is enough to start the blink; no call to PlayFalsh comes before the first
    // check.
    badge->gameObject()->SetActive(true);
    rt.Step();
    EXPECT_TRUE(red->activeSelf());
    // Counts the red overlay's changes over `seconds`.
    auto changes = [&](double seconds) {
        int n = 0;
        bool last = red->activeSelf();
        const double end = Time::time() + seconds;
        while (Time::time() < end - 1e-6) {
            rt.Step();
            if (red->activeSelf() != last) ++n, last = red->activeSelf();
        }
        return n;
    };
    // Flips 0.35 s apart fall at about 0.35, 0.7, 1.05 and 1.4 s, which makes four. The same count
    // after the restart shows that no second blink runs beside the first.
    EXPECT_EQ(changes(1.5), 4);
    // A blink started while the red is on starts over: the red stays its full 0.35 s, which
    // the older blink, had it run on, would cut short.
    rt.RunFor(0.2);
    ASSERT_TRUE(red->activeSelf());
    badge->PlayFalsh();
    rt.RunFor(0.3);
    EXPECT_TRUE(red->activeSelf());
    // Now 0.4 s have passed since the restart, more than the 0.35 s of the red phase, so the
    // overlay has to be off.
    rt.RunFor(0.1);
    EXPECT_FALSE(red->activeSelf());
    EXPECT_EQ(changes(1.5), 4);
    // Stopping also leaves the red overlay hidden, so that the badge does not stay red.
    badge->StopFalsh();
    rt.RunFor(1.0);
    EXPECT_FALSE(red->activeSelf());
    EXPECT_FALSE(badge->blinking());

    badge->SetScore(72.5f);
    EXPECT_EQ(badge->text_Score->text(), "72.5");
}

TEST_F(WidgetFixture, LampsTakeTheirHeadsPhasesAtOnceAndFollowOnlyTheLastApproachBound) {
    UI_TrafficLlight* display = hud->uI_TrafficLlight.get();
    TrafficLightGroup* up = Approach("up");
    TrafficLightGroup* down = Approach("down");
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    // The phases are written straight into the heads without raising their events. The lamps can
    // therefore only be right if AddAction reads the current state when it binds.
    up->center->currentType = TrafficLight::kRed;
    up->left->currentType = TrafficLight::kGreen;
    display->AddAction(up);
    EXPECT_EQ(Lamps(display->light.get()), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Lamps(display->arraw_left.get()), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(log.Contains("AddAction"));
    EXPECT_TRUE(log.Contains("up"));

    // The same approach twice is heard once; another approach replaces it.
    display->AddAction(up);
    log.Clear();
    // One call on the head must lead to one ViewNumb line. Two would mean that binding the same
    // approach again had added a second listener.
    up->center->NumbAction.Invoke(0, 9, true);
    EXPECT_EQ(log.Count("ViewNumb"), 1);
    display->AddAction(down);
    const std::vector<bool> before = Lamps(display->light.get());
    // `up` is no longer bound, so its change to yellow must leave the lamps, which now show
    // `down`, as they were.
    up->center->SetTypeAction.Invoke(TrafficLight::kYellow);
    EXPECT_EQ(Lamps(display->light.get()), before);

    // On the running clock the lamps keep up with the bound heads.
    TrafficLight* head = down->center;
    const int start = head->currentType;
    // Waits for the next phase change, whatever its length. The limit of 3000 steps turns a head
    // that does not change into a failed assertion instead of an endless loop.
    for (int i = 0; i < 3000 && head->currentType == start; ++i)
        rt.Step();
    ASSERT_NE(head->currentType, start);
    std::vector<bool> expected(3, false);
    expected[static_cast<size_t>(head->currentType)] = true;
    EXPECT_EQ(Lamps(display->light.get()), expected);
}

TEST_F(WidgetFixture, DigitsShowTheCountdownInThePhasesColourAndBlinkOnlyInTheLastSeconds) {
    UI_Numb* lamp = hud->uI_TrafficLlight->light.get();
    struct Case {
        int type, time;
        bool isView;
        int tens, ones;
        Color colour;
        bool shown;
    };
    // 15 splits into the digits 1 and 5. 120 is held at 99 and -4 at 0, so the sprite index stays
    // within the ten digits. Of the cases with isView false, only green at 3 is hidden: green at
    // 7, yellow at 2 and red at 15 stay visible.
    const Case cases[] = {
        {0, 7, false, 0, 7, UI_Numb::kGreenDigits, true},
        {0, 3, false, 0, 3, UI_Numb::kGreenDigits, false},
        {0, 3, true, 0, 3, UI_Numb::kGreenDigits, true},
        {1, 2, false, 0, 2, UI_Numb::kYellowDigits, true},
        {2, 15, false, 1, 5, UI_Numb::kRedDigits, true},
        {2, 120, true, 9, 9, UI_Numb::kRedDigits, true},  // two digits show at most 99
        {0, -4, true, 0, 0, UI_Numb::kGreenDigits, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + " " + std::to_string(k.time));
        lamp->ViewNumb(k.type, k.time, k.isView);
        EXPECT_EQ(lamp->imgTen->sprite(), lamp->sprs[static_cast<size_t>(k.tens)]);
        EXPECT_EQ(lamp->imgOne->sprite(), lamp->sprs[static_cast<size_t>(k.ones)]);
        EXPECT_EQ(lamp->imgTen->color(), k.colour);
        // The lamps are switched together with the digits, so a hidden moment of the blink darkens
        // the whole signal.
        for (const Ref<Image>& part :
             {lamp->imgTen, lamp->imgOne, lamp->img_green, lamp->img_yellow, lamp->img_red})
            EXPECT_EQ(part->gameObject()->activeSelf(), k.shown);
    }
    lamp->CurrentLight(TrafficLight::kGreen);
    // 5 is not a phase. The call must leave the lamps as the one before set them, with green lit.
    lamp->CurrentLight(5);
    EXPECT_EQ(Lamps(lamp), (std::vector<bool>{true, false, false}));
}

// Needs its own rig, because the hint panel is taken from the Subject 2 scene while WidgetFixture
// loads that of Subject 3.
TEST(HintPanel, ShowsItsTextAndPicture) {
    DriveSceneRig rig;
    rig.Info().modes = Mode::Training;
    rig.Load(kKeMuErLandscape);
    UI_TiShi* hint = GameController_KeMuEr::GetInstance()->uI_Control->uiTiShi.get();
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    hint->ViewText("调整方向");
    hint->ViewImg(false);
    EXPECT_EQ(hint->text->text(), "调整方向");
    EXPECT_FALSE(hint->transImg->activeSelf());
}
