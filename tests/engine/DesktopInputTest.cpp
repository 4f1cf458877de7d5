// The desktop input source: window events (as the window's event pump makes them from SDL's)
// turned into touches, the mouse and key state, and fingers held on named controls.

#include <gtest/gtest.h>

#include <memory>

#include "UiTestKit.h"
#include "engine/platform/DesktopInputSource.h"

using namespace engine;

namespace {

using T = WindowEvent::Type;

constexpr KeyFinger kTable[] = {
    {.key = KeyCode::UpArrow, .control = "btn_go"},
    {.key = KeyCode::UpArrow, .control = "slider_go", .liftAt = Vector2{0.5f, 0}},
    {.key = KeyCode::LeftArrow, .control = "SteeringWheel/Wheel", .at = {0.5f, 1}, .turn = 90},
};

struct DesktopInput : ::testing::Test {
    Runtime rt;
    std::shared_ptr<DesktopInputSource> source = std::make_shared<DesktopInputSource>(kTable);
    Transform* canvas = nullptr;

    DesktopInput() {
        rt.System<InputSystem>().SetSource(source);
        UiSystem::Get();
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        go->AddComponent<Canvas>();
        canvas = go->transform();
    }

    // A rect over the whole screen.
    Transform* Group(const char* name) {
        auto* r = GameObject::CreateWith<RectTransform>(name, canvas)->transformAs<RectTransform>();
        r->SetAnchors({0, 0}, {1, 1});
        r->SetSizeDelta({0, 0});
        return r;
    }
    // A control centred at `centre` on the 1920 x 1080 screen.
    uitest::PressRecorder* Control(const char* name, Transform* parent, Vector2 centre,
                                   Vector2 size = {100, 160}) {
        auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(centre);
        r->gameObject()->AddComponent<Image>();
        return r->gameObject()->AddComponent<uitest::PressRecorder>();
    }
    void Mouse(T type, Vector2 at, int button = 0) {
        WindowEvent e;
        e.type = type;
        e.position = at;
        e.button = button;
        source->OnWindowEvent(e);
    }
    void Key(T type, KeyCode key) {
        WindowEvent e;
        e.type = type;
        e.key = key;
        source->OnWindowEvent(e);
    }
    static const Touch* Finger(int id) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
};

void ExpectTouch(const Touch* t, TouchPhase phase, Vector2 at) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, phase);
    EXPECT_NEAR(t->position.x, at.x, 1e-3f);
    EXPECT_NEAR(t->position.y, at.y, 1e-3f);
}

TEST_F(DesktopInput, LeftButtonIsFingerZeroAndTheRestIsTheMouse) {
    auto* target = Control("Target", canvas, {100, 100}, {200, 200});
    rt.Step();
    Mouse(T::MouseMove, {90, 90});
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);  // hovering is no touch
    EXPECT_EQ(Input::mousePosition(), (Vector2{90, 90}));

    Mouse(T::MouseDown, {90, 90});
    rt.Step();
    ExpectTouch(Finger(0), TouchPhase::Began, {90, 90});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Reported once, as the finger: the control is pressed once.
    EXPECT_FALSE(rt.System<InputSystem>().snapshot().mouseHeld[0]);
    Mouse(T::MouseMove, {120, 80});
    rt.Step();
    ExpectTouch(Finger(0), TouchPhase::Moved, {120, 80});
    EXPECT_EQ(Finger(0)->deltaPosition, (Vector2{30, -10}));
    Mouse(T::MouseUp, {125, 80});
    rt.Step();
    ExpectTouch(Finger(0), TouchPhase::Ended, {125, 80});
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(target->events, (std::vector<std::string>{"down:0", "up:0", "click:0"}));

    // Down and up within one frame: both are seen, one frame apart.
    Mouse(T::MouseDown, {50, 50});
    Mouse(T::MouseUp, {50, 50});
    rt.Step();
    ExpectTouch(Finger(0), TouchPhase::Began, {50, 50});
    rt.Step();
    ExpectTouch(Finger(0), TouchPhase::Ended, {50, 50});

    // The other buttons and the wheel are the mouse's only.
    Mouse(T::MouseDown, {50, 50}, 1);
    WindowEvent wheel;
    wheel.type = T::MouseWheel;
    wheel.wheel = 2;
    source->OnWindowEvent(wheel);
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 2);
}

TEST_F(DesktopInput, HeldKeyHoldsAFingerAtTheCentreOfItsControlUntilReleased) {
    Transform* pedals = Group("Pedals");
    auto* go = Control("btn_go", pedals, {1500, 300});
    auto* slider = Control("slider_go", pedals, {1700, 400}, {80, 300});
    slider->gameObject()->SetActive(false);
    rt.Step();
    const int goFinger = DesktopInputSource::FingerOf(0);

    Key(T::KeyDown, KeyCode::UpArrow);
    rt.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));  // keys are keys too
    ASSERT_EQ(Input::touchCount(), 1);
    ExpectTouch(Finger(goFinger), TouchPhase::Began, {1500, 300});
    EXPECT_EQ(go->events, (std::vector<std::string>{"down:" + std::to_string(goFinger)}));

    // The finger goes where the control goes while the key is held.
    dynamic_cast<RectTransform*>(go->transform())->SetAnchoredPosition({1500, 260});
    rt.Step();
    ExpectTouch(Finger(goFinger), TouchPhase::Moved, {1500, 260});
    rt.Step();
    ExpectTouch(Finger(goFinger), TouchPhase::Stationary, {1500, 260});

    Key(T::KeyUp, KeyCode::UpArrow);
    rt.Step();
    ExpectTouch(Finger(goFinger), TouchPhase::Ended, {1500, 260});
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(go->events.size(), 3u);  // down, up, click

    // A tap within one frame presses and lifts one frame apart; an unbound key holds nothing.
    Key(T::KeyDown, KeyCode::UpArrow);
    Key(T::KeyUp, KeyCode::UpArrow);
    Key(T::KeyDown, KeyCode::A);
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    ExpectTouch(Finger(goFinger), TouchPhase::Began, {1500, 260});
    rt.Step();
    ExpectTouch(Finger(goFinger), TouchPhase::Ended, {1500, 260});
    EXPECT_TRUE(Input::GetKey(KeyCode::A));

    // With the button hidden the same key works the slider shown instead; that row slides
    // the finger to the slider's bottom before lifting it.
    go->gameObject()->SetActive(false);
    slider->gameObject()->SetActive(true);
    rt.Step();
    const int sliderFinger = DesktopInputSource::FingerOf(1);
    Key(T::KeyDown, KeyCode::UpArrow);
    rt.Step();
    ExpectTouch(Finger(sliderFinger), TouchPhase::Began, {1700, 400});
    Key(T::KeyUp, KeyCode::UpArrow);
    rt.Step();
    ExpectTouch(Finger(sliderFinger), TouchPhase::Moved, {1700, 250});
    rt.Step();
    ExpectTouch(Finger(sliderFinger), TouchPhase::Ended, {1700, 250});
    EXPECT_EQ(slider->events.size(), 3u);
}

TEST_F(DesktopInput, WheelKeyCirclesTheCentreAndLosingFocusLetsEverythingGo) {
    // A decoy of the same name: the path picks the wheel of the steering wheel.
    Control("Wheel", Group("Other"), {1000, 800});
    Control("Wheel", Group("SteeringWheel"), {360, 240}, {200, 200});
    rt.Step();
    const int wheelFinger = DesktopInputSource::FingerOf(2);

    Key(T::KeyDown, KeyCode::LeftArrow);
    rt.Step();
    ExpectTouch(Finger(wheelFinger), TouchPhase::Began, {360, 340});  // the top of the rect
    rt.RunFrames(50);  // one second at 90 degrees a second, anticlockwise
    ExpectTouch(Finger(wheelFinger), TouchPhase::Moved, {260, 240});

    Mouse(T::MouseDown, {700, 700});
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    WindowEvent lost;
    lost.type = T::FocusLost;
    source->OnWindowEvent(lost);
    rt.Step();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(wheelFinger)->phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
