// The basic touch widgets: hold button, stepped slider, hand-brake lever, the button with its
// own pointer events and the double-tap button.

#include <vector>

#include "cockpit/CockpitTestKit.h"
#include "game/cockpit/MyBtn.h"
#include "game/cockpit/MyButton.h"

using namespace cockpittest;

namespace {

// The tests build the cockpit, pick one of its widgets or put a button of their own under root,
// then work it with scripted touches or direct calls and compare what its callbacks reported with
// an exact expected record. A touch is only queued on the scripted input, so Frames has to run
// after it before any state is read. Callbacks are attached after the build and some records are
// cleared before the part under test, so reports from setting up do not count.
struct TouchWidgets : CockpitFixture {};

// Returns a rect that already carries its Image, so the tests only add the button component under
// test to the same object. The position is relative to the parent, which is why taps go to
// Centre(r) and not to pos.
RectTransform* MakeRect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    r->gameObject()->AddComponent<Image>();
    return r;
}

}  // namespace

TEST_F(TouchWidgets, HeldButtonReportsPressEveryHeldFrameAndRelease) {
    Build(false, true);
    UI_Button* brake = widgets.manual->stop.get();
    std::vector<std::string> calls;
    brake->ActionDown.Add([&](bool v) { calls.push_back(v ? "down:true" : "down:false"); });
    brake->ActionExam.Add([&] { calls.push_back("exam"); });
    brake->ActionEnter.Add([&] { calls.push_back("enter"); });
    brake->ActionUp.Add([&] { calls.push_back("up"); });

    input->TouchDown(1, Centre(brake));
    // Five held frames give the five "enter" entries, the first of them in the same frame as the
    // press. "down:true" and "exam" come once each, ahead of it.
    Frames(5);
    EXPECT_TRUE(brake->IsDown());
    input->TouchUp(1);
    // Three frames pass after the release, yet one "up" is expected: it must not repeat while the
    // button is idle.
    Frames(3);
    EXPECT_FALSE(brake->IsDown());
    EXPECT_EQ(calls, (std::vector<std::string>{"down:true", "exam", "enter", "enter", "enter",
                                               "enter", "enter", "up"}));
}

TEST_F(TouchWidgets, SliderStepsStayOnTheGridAndStopAtTheBounds) {
    Build(false, true);
    UI_Slider* clutch = widgets.manual->clutch.get();
    std::vector<float> reported;
    clutch->OnValueAction.Add([&](float v) { reported.push_back(v); });

    clutch->slider->SetValue(0.99f);
    // Drops whatever SetValue itself reported, so the list holds only the steps. From 0.99 a step
    // of 0.02 would reach 1.01; it is cut to 1, and the second step has nowhere to go and must
    // stay silent.
    reported.clear();
    clutch->MoveValue(true);
    clutch->MoveValue(true);
    EXPECT_EQ(reported, (std::vector<float>{1.0f}));

    // Down from 1: every step reads k / 50 exactly, the 40th 0.2, the 50th 0; no step below.
    reported.clear();
    // Five calls more than the 50 steps that fit between 1 and 0; the surplus ones at the bound
    // must add no report.
    for (int i = 0; i < 55; ++i)
        clutch->MoveValue(false);
    ASSERT_EQ(reported.size(), 50u);
    // Compared exactly, not within a tolerance: k = 0 reads 49/50 = 0.98, k = 39 reads 10/50 = 0.2
    // and k = 49 reads 0. Rounding error piling up over repeated 0.02 steps would fail here.
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(reported[static_cast<size_t>(k)], (49 - k) / 50.0f);
    EXPECT_EQ(reported[39], 0.2f);
    EXPECT_EQ(clutch->value, 0.0f);

    reported.clear();
    for (int i = 0; i < 55; ++i)
        clutch->MoveValue(true);
    ASSERT_EQ(reported.size(), 50u);
    EXPECT_EQ(reported.back(), 1.0f);

    // A value set off the grid by a finger steps by 0.02 from where it stands.
    clutch->slider->SetValue(0.503f);
    reported.clear();
    clutch->MoveValue(true);
    ASSERT_EQ(reported.size(), 1u);
    // 0.503 + 0.02 = 0.523; snapping to the grid would give 0.52 instead and fail the tolerance.
    EXPECT_NEAR(reported[0], 0.523f, 1e-6f);
}

TEST_F(TouchWidgets, SliderFollowsTheFingerAndReportsEachChange) {
    Build(false, true);
    UI_Slider* clutch = widgets.manual->clutch.get();
    auto* rect = dynamic_cast<RectTransform*>(clutch->transform());
    Rect area = rect->worldRect();
    // The handle travels between 24 px from the bottom and 24 px from the top.
    float bottom = area.y + 24, top = area.yMax() - 24;
    input->TouchDown(2, {area.center().x, bottom + (top - bottom) * 0.25f});
    Frames(1);
    EXPECT_NEAR(clutch->value, 0.25f, 1e-4f);
    input->TouchMove(2, {area.center().x, top + 40});
    Frames(1);
    input->TouchUp(2);
    Frames(1);
    EXPECT_EQ(clutch->value, 1.0f);
    std::vector<std::string> clutchLines;
    // The spy hears other cockpit events too, so only the slider's own key is counted. The release
    // changes no value and must add no third line.
    for (const auto& h : spy->heard)
        if (h.key == "ClutchSlider") clutchLines.push_back(h.value);
    ASSERT_EQ(clutchLines.size(), 2u);  // the press, then the drag past the top
    EXPECT_EQ(clutchLines[1], "1");
}

TEST_F(TouchWidgets, HandBrakeLeverFlipsOnATapAndReportsEveryForcedState) {
    Build(true, true);
    UI_Handle* lever = widgets.manual->handle.get();
    EXPECT_FALSE(lever->isDown);
    EXPECT_EQ(lever->img->sprite(), lever->spr_up);
    // Forgets what was heard up to here, so the four lines at the end are the whole record: tap
    // down, forced down, tap up, forced up.
    spy->Clear();

    Tap(1, Centre(lever));
    EXPECT_TRUE(lever->isDown);
    EXPECT_EQ(lever->img->sprite(), lever->spr_down);
    lever->SetDown();  // already down: still reported
    Tap(1, Centre(lever));
    EXPECT_FALSE(lever->isDown);
    EXPECT_EQ(lever->img->sprite(), lever->spr_up);
    lever->SetUp();
    EXPECT_EQ(spy->Lines(), (std::vector<std::string>{"HandleState:True", "HandleState:True",
                                                      "HandleState:False", "HandleState:False"}));
}

TEST_F(TouchWidgets, MyBtnReportsDownAndUpAfterItsOwnPressedLookAndStillClicks) {
    Build(false, true);
    RectTransform* r = MakeRect("btn_rotate", root, {0, 0}, {100, 100});
    auto* b = r->gameObject()->AddComponent<MyBtn>();
    std::vector<std::string> calls;
    // The listeners read isPointerDown at the moment they run. The flag must already be set when
    // the down event fires and already be cleared when the up event fires, and the click follows
    // last.
    b->MyPointerDown().AddListener(
        [&] { calls.push_back(b->isPointerDown() ? "down(pressed)" : "down"); });
    b->MyPointerUp().AddListener(
        [&] { calls.push_back(b->isPointerDown() ? "up(pressed)" : "up"); });
    b->onClick().AddListener([&] { calls.push_back("click"); });
    Tap(3, Centre(r));
    EXPECT_EQ(calls, (std::vector<std::string>{"down(pressed)", "up", "click"}));
}

TEST_F(TouchWidgets, MyButtonFiresOnTwoTapsWithinAQuarterSecondOfRealTime) {
    Build(false, true);
    RectTransform* r = MakeRect("Btn", root, {0, 0}, {100, 100});
    auto* b = r->gameObject()->AddComponent<MyButton>();
    int doubles = 0, clicks = 0;
    b->OnDoubleClick().AddListener([&] { ++doubles; });
    b->onClick().AddListener([&] { ++clicks; });
    Vector2 at = Centre(r);

    // Gaps between the taps' releases, in 0.02 s frames, and the double taps expected after
    // each tap.
    struct Case {
        const char* what;
        float timeScale;
        // A gap of 10 frames is 0.2 s, inside the quarter second, and 15 frames is 0.3 s, outside
        // it. In the third case the late second tap starts a new pair, which the third tap
        // completes. With the time scale at 0 the gap must still count.
        std::vector<int> gaps;
        std::vector<int> doublesAfter;
    };
    const Case cases[] = {
        {"0.2 s apart", 1, {10}, {0, 1}},
        {"0.3 s apart", 1, {15}, {0, 0}},
        {"0.3 s then 0.2 s", 1, {15, 10}, {0, 0, 1}},
        {"frozen play, 0.2 s apart", 0, {10}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time::SetTimeScale(c.timeScale);
        Frames(20);  // the previous case's taps are long past
        doubles = 0;
        // There is one tap more than there are gaps, so doublesAfter is one entry longer than
        // gaps.
        for (size_t i = 0; i <= c.gaps.size(); ++i) {
            input->TouchDown(4, at);
            Frames(1);
            input->TouchUp(4);
            Frames(1);
            EXPECT_EQ(doubles, c.doublesAfter[i]);
            // The next tap spends two frames itself, one for the press and one for the release, so
            // 10 frames from release to release leave 8 to wait here.
            if (i < c.gaps.size()) Frames(c.gaps[i] - 2);
        }
    }
    // The time scale is static state, so it is put back before the test ends.
    Time::SetTimeScale(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->isPointerDown());  // no pressed look
    EXPECT_GT(log.CountContaining("eventData:"), 0);
}
