/*
 * Drives a slider, two buttons, a scroll view and an animator on one canvas, by touches and by
 * calls from code, and checks their values, notifications, looks and movement. The fixture builds
 * the canvas before a test body runs, so widgets can be hung under root at once. Touches given to
 * input are followed by a frame through rt.Step() before a result is read, because the widgets
 * answer them during a frame. The sums for gliding and animation count 0.02 s to a frame.
 */
#include <cmath>

#include "engine/UiTestKit.h"

using namespace engine;
using namespace uitest;

namespace {
struct UiWidgetTest : UiFixture {
    UiWidgetTest() { MakeCanvas(); }
};
}  // namespace

TEST_F(UiWidgetTest, SliderNotifiesOnlyOnARealChange) {
    auto* slider = MakeRect("slider", root, {}, {200, 20})->gameObject()->AddComponent<Slider>();
    std::vector<float> seen;
    slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
    struct Step {
        enum { Set, Silent } how;
        float value;
        // The value after clamping to the starting range of 0 to 1, so setting 2 expects 1.
        float expect;
        bool notifies;
    };
    // The rows run in order on one slider and each starts from the value the row before it left.
    // Setting 1.5 after 2 reports nothing, since both clamp to 1. The silent 0.2 still stores its
    // value, so the plain 0.2 after it is no change either.
    const Step steps[] = {
        {Step::Set, 0.5f, 0.5f, true},
        {Step::Set, 0.5f, 0.5f, false},
        {Step::Set, 2, 1, true},
        {Step::Set, 1.5f, 1, false},
        {Step::Silent, 0.2f, 0.2f, false},
        {Step::Set, 0.2f, 0.2f, false},
        {Step::Set, -1, 0, true},
        {Step::Set, 0.99f, 0.99f, true},
        {Step::Set, 0.99f + 0.02f, 1, true},
        {Step::Set, 1 + 0.02f, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        size_t before = seen.size();
        if (s.how == Step::Set)
            slider->SetValue(s.value);
        else
            slider->SetValueWithoutNotify(s.value);
        EXPECT_EQ(slider->value(), s.expect);
        // This has to stop the test on failure, because the next check reads seen.back(), which
        // needs an entry.
        ASSERT_EQ(seen.size(), before + (s.notifies ? 1 : 0));
        if (s.notifies) {
            EXPECT_EQ(seen.back(), s.expect);
        }
    }
    // Stepping down by 0.02 in single precision ends exactly on 0.
    float v = 1;
    int reports = 0;
    seen.clear();
    for (int i = 0; i < 60; ++i) {
        // Fifty exact steps of 0.02 would reach 0, but rounding leaves a small positive rest after
        // the 50th. The 51st step goes below 0 and is clamped, and the nine after that repeat 0
        // without a report, hence 51 reports.
        v = Mathf::Clamp(v - 0.02f, 0.0f, 1.0f);
        slider->SetValue(v);
    }
    reports = static_cast<int>(seen.size());
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(reports, 51);

    // Whole numbers over a range.
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // Cleared after the range is set up, so that only the two calls below are counted. Both 3.4
    // and 3.2 round to 3, so the second one is no change.
    seen.clear();
    slider->SetValue(3.4f);
    slider->SetValue(3.2f);
    EXPECT_EQ(slider->value(), 3.0f);
    EXPECT_EQ(seen, (std::vector<float>{3}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
}

TEST_F(UiWidgetTest, SliderFollowsTheFingerAndMovesItsFill) {
    RectTransform* body = MakeRect("slider", root, {}, {200, 20});
    Image* bg = body->gameObject()->AddComponent<Image>();
    (void)bg;
    auto* slider = body->gameObject()->AddComponent<Slider>();
    RectTransform* area = MakeRect("fillArea", body, {}, {});
    // Anchored to both corners with no extra size, the area takes the full 200 px of the slider,
    // and the fill's anchors then work as fractions of that width.
    area->SetAnchors({0, 0}, {1, 1});
    RectTransform* fill = MakeRect("fill", area, {}, {});
    slider->SetFillRect(fill);
    std::vector<float> seen;
    slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });

    // The slider is centred at x = 960 and 200 px wide, so its left edge is at 860. A touch 50 px
    // further in gives 50 / 200 = 0.25, and the press alone already moves the value.
    input->TouchDown(0, {860 + 50, 540});
    rt.Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    input->TouchMove(0, {860 + 150, 545});
    rt.Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    input->TouchMove(0, {2000, 545});  // past the end: clamped
    rt.Step();
    input->TouchUp(0);
    rt.Step();
    // One report for each of the three positions; lifting the finger adds none.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_EQ(fill->anchorMax(), (Vector2{1, 1}));
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.4f);
    // 0.4 of the 200 px area is 80 px.
    EXPECT_NEAR(fill->worldRect().width, 80, 1e-3f);
}

TEST_F(UiWidgetTest, ButtonClickEventCanBeSharedAndIsGatedByInteractable) {
    Image* realImg = MakeImage("real", root, {-300, 0}, {100, 100});
    auto* real = realImg->gameObject()->AddComponent<Button>();
    Image* handImg = MakeImage("hand", root, {300, 0}, {100, 100});
    auto* hand = handImg->gameObject()->AddComponent<Button>();
    int action = 0, advance = 0, authored = 0;
    real->onClick().AddPersistentListener([&] { ++authored; });
    real->onClick().AddListener([&] { ++action; });

    // The hand takes the real control's event object and adds its own listener to it.
    hand->onClick().RemoveAllListeners();
    // The hand's own event is cleared before this swap. Clearing after it would empty the shared
    // object and drop the action listener of the real control.
    hand->SetOnClick(real->onClickEvent());
    hand->onClick().AddListener([&] { ++advance; });
    Tap(0, Centre(handImg->rectTransform()));
    Tap(0, Centre(realImg->rectTransform()));
    // Each tap, on either button, runs all three listeners of the one event, so two taps give 2
    // everywhere.
    EXPECT_EQ(action, 2);
    EXPECT_EQ(advance, 2);
    EXPECT_EQ(authored, 2);

    // Clearing through the hand clears the shared object: the real control loses its
    // run-time listeners, keeps the authored one.
    hand->onClick().RemoveAllListeners();
    Tap(0, Centre(realImg->rectTransform()));
    EXPECT_EQ(action, 2);
    EXPECT_EQ(authored, 3);

    // Not interactable: no click and the disabled look; held: the pressed look.
    real->SetInteractable(false);
    Tap(0, Centre(realImg->rectTransform()));
    EXPECT_EQ(authored, 3);
    EXPECT_EQ(realImg->tint(), real->colors().disabledColor);
    real->SetInteractable(true);
    // Held with a frame in between, so the pressed look can be read before the release counts as a
    // click.
    input->TouchDown(1, Centre(realImg->rectTransform()));
    rt.Step();
    EXPECT_EQ(realImg->tint(), real->colors().pressedColor);
    EXPECT_EQ(realImg->drawColor(), real->colors().pressedColor);
    input->TouchUp(1);
    rt.Step();
    EXPECT_EQ(realImg->tint(), real->colors().normalColor);
    EXPECT_EQ(authored, 4);
}

TEST_F(UiWidgetTest, ScrollViewGlidesWithDecayingVelocityAndSpringsBack) {
    RectTransform* view = MakeRect("view", root, {}, {400, 300});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Only vertical scrolling is left, so the checks below look at y alone.
    scroll->horizontal = false;
    RectTransform* content = MakeRect("content", view, {}, {0, 1000});
    // Stretched across the view's top edge with the pivot at its own top, the content rests at y =
    // 0, and a positive y scrolls it up. With 1000 px in a 300 px view it can travel 700 px,
    // enough room for the glides below.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    scroll->SetContent(content);
    // Without a threshold the first move already begins the drag, which the 180 px below depend
    // on: ten moves of 20 px, less the one that starts it.
    rt.System<EventSystem>().SetDragThreshold(0);
    rt.Step();

    // A fling upwards: 20 px a frame, released while moving.
    input->TouchDown(0, {960, 500});
    rt.Step();
    for (int i = 1; i <= 10; ++i) {
        input->TouchMove(0, {960, 500.0f + 20 * i});
        rt.Step();
    }
    // The content follows from where the drag began (the first move), not from the press.
    EXPECT_NEAR(content->anchoredPosition().y, 180, 1e-3f);
    input->TouchUp(0);
    rt.Step();
    float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 400);
    float y0 = content->anchoredPosition().y;
    rt.RunFor(0.5);
    // Speed falls to 0.135 of itself in each second, so after half a second about 0.37 of v0 is
    // left.
    EXPECT_NEAR(scroll->velocity().y, v0 * std::pow(0.135f, 0.5f), v0 * 0.02f);
    EXPECT_GT(content->anchoredPosition().y, y0);

    // Velocity set by code glides the same way, decaying below 50 after ln(50/200)/ln(0.135) s,
    // and reads exactly 0 once below 1.
    scroll->SetVelocity({0, 200});
    float t = 0;
    // The limit on t keeps the test from hanging if the velocity never decays.
    while (scroll->velocity().y >= 50 && t < 5) {
        rt.Step();
        t += 0.02f;
    }
    // The quotient is about 0.69 s, or some 35 frames. The tolerance is wider than one frame
    // because t grows in whole frames.
    EXPECT_NEAR(t, std::log(0.25f) / std::log(0.135f), 0.03f);
    // From 200 the speed needs about 2.65 s to sink below 1; the loop and these 3 s together
    // exceed that.
    rt.RunFor(3);
    EXPECT_EQ(scroll->velocity().y, 0.0f);

    // Pulled past the top, the elastic content springs back inside.
    scroll->SetVelocity({});
    content->SetAnchoredPosition({0, -150});
    rt.RunFor(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    // A disabled scroll view keeps still.
    scroll->SetEnabled(false);
    scroll->SetVelocity({0, 300});
    float y = content->anchoredPosition().y;
    rt.RunFor(0.2);
    EXPECT_EQ(content->anchoredPosition().y, y);
}

TEST_F(UiWidgetTest, AnimatorCrossFadesBetweenNamedStates) {
    Image* hand = MakeImage("hand", root, {}, {50, 50});
    auto* anim = hand->gameObject()->AddComponent<UiAnimator>();
    UiAnimationClip still;
    still.positionX = AnimationCurve::Linear(0, 0, 1, 0);
    UiAnimationClip sweep;
    sweep.length = 1;
    // The sweep covers 200 px in a second, so its x gives away how far the clip has played.
    sweep.positionX = AnimationCurve::Linear(0, -100, 1, 100);
    anim->AddState("default", still);
    anim->AddState("L_to_R", sweep);
    anim->Play("default");
    EXPECT_TRUE(anim->IsInState("default"));
    anim->CrossFade("L_to_R", 0.1f);
    rt.Step();
    EXPECT_TRUE(anim->inTransition());
    rt.RunFor(0.1);
    EXPECT_FALSE(anim->inTransition());
    EXPECT_EQ(anim->currentState(), "L_to_R");
    rt.RunFor(0.38);
    // One step, 0.1 s and 0.38 s make 0.5 s, the middle of the sweep, where x is 0. The clip's
    // time therefore counts from the start of the cross-fade, not from its end.
    EXPECT_NEAR(hand->rectTransform()->anchoredPosition().x, 0, 2.5f);
    LogCapture log;
    anim->Play("nope");
    EXPECT_EQ(log.CountContaining("nope"), 1);
    // An unknown state name is logged once and leaves the running state in place.
    EXPECT_EQ(anim->currentState(), "L_to_R");
}
