// The UI tween shortcuts on the real widgets.

#include <vector>

#include "UiTestKit.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiTweens.h"

using namespace uitest;

// Both tests call MakeCanvas() before they place widgets under root.
struct TweenOnWidgets : UiFixture {};

TEST_F(TweenOnWidgets, SliderTweenNotifiesAndEndsExactlyOnTarget) {
    MakeCanvas();
    auto* slider =
        MakeRect("Throttle", root, {0, 0}, {400, 40})->gameObject()->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged().AddListener([&](float v) { heard.push_back(v); });
    DOValue(slider, 0.19f, 0.3f);
    rt.RunFor(0.5);
    ASSERT_FALSE(heard.empty());
    // The run of 0.5 s outlasts the 0.3 s tween, so the last value heard must be the target
    // itself, not a figure near it.
    EXPECT_EQ(heard.back(), 0.19f);
    EXPECT_EQ(slider->value(), 0.19f);
    for (size_t i = 1; i < heard.size(); ++i)
        EXPECT_NE(heard[i], heard[i - 1]);  // real changes only
}

TEST_F(TweenOnWidgets, AnchorAndColourTweensMoveTheWidgetAndDieWithIt) {
    MakeCanvas();
    Image* img = MakeImage("Knob", root, {0, 0}, {50, 50});
    auto* rect = img->gameObject()->transformAs<RectTransform>();
    DOAnchorPos(rect, {100, -40}, 0.2f);
    DOColor(img, Color::red(), 0.2f);
    rt.RunFor(0.3);
    ExpectNear(rect->anchoredPosition(), {100, -40});
    EXPECT_EQ(img->color(), Color::red());
    // This tween would last 1 s, so after 0.1 s only the loss of its target can have ended it.
    DOAnchorPos(rect, {0, 0}, 1.0f);
    Destroy(img->gameObject());
    rt.RunFor(0.1);
    EXPECT_EQ(rt.System<TweenSystem>().activeCount(), 0u);
}
