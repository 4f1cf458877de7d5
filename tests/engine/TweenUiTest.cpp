/*
 * Drives the UI tween shortcuts against small components that only store a value, a colour or a
 * position. A test starts a tween, lets the runtime run for a time or a number of frames, then
 * reads the component and the tween's handle. Targets are compared exactly, so a tween has to land
 * on its end value and not merely near it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/UiTweens.h"

using namespace engine;

namespace {

// Elements with the UI's method names.
class TestSlider : public Component {
  public:
    // Grows only in SetValue, and only when the clamped value differs from the stored one, so its
    // size counts real changes.
    std::vector<float> notified;
    float value() const { return value_; }
    void SetValue(float v) {
        v = Mathf::Clamp01(v);
        if (v == value_) return;
        value_ = v;
        notified.push_back(v);
    }
    void SetValueWithoutNotify(float v) { value_ = v; }

  private:
    float value_ = 0;
};

class TestGraphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

  private:
    Color color_ = Color::white();
};

class TestRect : public Component {
  public:
    Vector2 anchoredPosition() const { return pos_; }
    void SetAnchoredPosition(Vector2 p) { pos_ = p; }

  private:
    Vector2 pos_;
};

// The three classes share no base but Component, so the concepts must tell them apart by their
// methods.
static_assert(ValueElement<TestSlider> && ColoredElement<TestGraphic> && AnchoredElement<TestRect>);
static_assert(!ValueElement<TestGraphic> && !AnchoredElement<TestSlider>);

struct UiTweenTest : ::testing::Test {
    Runtime rt;
    // Declared after rt because members are initialised in order: the Runtime exists before the
    // object is created.
    GameObject* go = GameObject::Create("panel");
};

}  // namespace

TEST_F(UiTweenTest, SliderTweenNotifiesEveryChangeAndEndsExactlyOnItsTarget) {
    auto* s = go->AddComponent<TestSlider>();
    // From 0.7 to 0.1, where 0.7 + (0.1 - 0.7) x 1 is not 0.1 in floats.
    s->SetValueWithoutNotify(0.7f);
    Tween t = DOValue(s, 0.1f, 1.0f);
    rt.RunFor(1.0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(s->value(), 0.1f);
    ASSERT_FALSE(s->notified.empty());
    EXPECT_EQ(s->notified.back(), 0.1f);
    EXPECT_LE(s->notified.size(), 50u);  // at most once a frame, and only for a real change
    for (size_t i = 1; i < s->notified.size(); ++i)
        EXPECT_LT(s->notified[i], s->notified[i - 1]);

    // A slider already at the target is not notified at all.
    s->notified.clear();
    DOValue(s, 0.1f, 0.2f);
    rt.RunFor(0.3);
    EXPECT_TRUE(s->notified.empty());
}

TEST_F(UiTweenTest, ColourAndAnchoredPositionShortcuts) {
    auto* g = go->AddComponent<TestGraphic>();
    auto* r = go->AddComponent<TestRect>();
    r->SetAnchoredPosition({30, 0});
    DOColor(g, Color(0, 0.4f, 0.7f, 0.5f), 0.2f);
    Tween first = DOAnchorPos(r, {30, 100}, 0.2f);
    rt.RunFrames(5);
    Tween snap = DOAnchorPosY(r, 250, 0.2f).SetEase(Ease::Linear);
    rt.Step();
    EXPECT_FALSE(first.IsActive());                         // the same element and property
    // The element only has a setter for both axes, so the y tween must pair its value with the x
    // it finds; a remembered 30 would undo this 40.
    r->SetAnchoredPosition({40, r->anchoredPosition().y});  // x stays free while y is tweened
    rt.RunFor(0.2);
    EXPECT_EQ(g->color(), Color(0, 0.4f, 0.7f, 0.5f));
    EXPECT_EQ(r->anchoredPosition(), Vector2(40, 250));
    EXPECT_FALSE(snap.IsActive());
}

TEST_F(UiTweenTest, DiesWithItsElement) {
    auto* s = go->AddComponent<TestSlider>();
    Tween t = DOValue(s, 1.0f, 1.0f);
    rt.RunFrames(5);
    // Only the component goes, a few frames into a one-second tween. Afterwards the handle is
    // asked, since s must not be used any more.
    Destroy(s);
    rt.RunFrames(5);
    EXPECT_FALSE(t.IsActive());
}
