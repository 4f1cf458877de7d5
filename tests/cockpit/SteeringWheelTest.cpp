// The on-screen steering wheel: drag maths, dead zone, lock, spring-back, turn-count pictures,
// timed turns, signal stalk and horn.

#include <cmath>
#include <vector>

#include "cockpit/CockpitTestKit.h"

using namespace cockpittest;

namespace {

struct SteeringWheel : CockpitFixture {
    UI_SteeringWheel* wheel = nullptr;

    // This has to run before the other helpers, since they all reach through wheel, which is null
    // until then.
    void BuildWheel(Vector2 screen = {1920, 1080}) {
        Build(false, true, Mode::Exam, screen);
        wheel = widgets.wheel;
    }
    Vector2 WheelCentre() const {
        // The position is read afresh on each call, so the helpers stay right after a test has
        // moved the wheel.
        Vector3 p = wheel->rectT->position();
        return {p.x, p.y};
    }
    // A point `radius` px from the centre, `degrees` clockwise from straight up.
    Vector2 Around(Vector2 centre, double degrees, float radius) const {
        // Sine goes to x and cosine to y, the reverse of the usual circle, so that 0 degrees
        // points up and the angle grows clockwise. At 90 degrees the point is straight to the
        // right of the centre.
        double r = degrees * 3.14159265358979323846 / 180.0;
        return {centre.x + static_cast<float>(radius * std::sin(r)),
                centre.y + static_cast<float>(radius * std::cos(r))};
    }
    // Presses at the top of the rim, circles `turns` times in `steps` moves per turn and
    // lifts the finger where it stands.
    void Circle(int finger, int steps, double turns, bool clockwise, float radius = 150) {
        Vector2 c = WheelCentre();
        input->TouchDown(finger, Around(c, 0, radius));
        Frames(1);
        // Rounded to whole moves: 36 steps and 3.5 turns give 126 moves, the last one at 1260
        // degrees.
        int moves = static_cast<int>(std::lround(steps * turns));
        for (int k = 1; k <= moves; ++k) {
            double deg = 360.0 * k / steps;
            // A frame follows every move, so the wheel handles each sample by itself. Several
            // moves within one frame could be seen as a single jump across the circle.
            input->TouchMove(finger, Around(c, clockwise ? deg : -deg, radius));
            Frames(1);
        }
        input->TouchUp(finger);
        Frames(1);
    }
    // Returns the position of the one visible picture in the list, -1 when none is visible and -2
    // when several are.
    int ShownTurnPicture() const {
        Transform* list = wheel->numbObject->transform()->Find("list_img");
        int shown = -1, count = 0;
        for (int i = 0; i < list->childCount(); ++i) {
            if (list->GetChild(i)->gameObject()->activeSelf()) {
                shown = i;
                ++count;
            }
        }
        return count > 1 ? -2 : shown;
    }
};

// Runs a timed turn of the wheel the way a demonstration does, as its own routine.
struct Driver : Component {
    // Set when the awaited turn has run to its end, so it stays false if the routine is stopped on
    // the way.
    bool done = false;
    Routine Turn(UI_SteeringWheel* w, float target, float time) {
        co_await w->MoveAngleIE(target, time);
        done = true;
    }
};

}  // namespace

TEST_F(SteeringWheel, AFullCircleTurnsTheWheelOnceRoundEitherWay) {
    BuildWheel();
    // Coarse steps cross the vertical through the centre between two samples.
    for (int steps : {7, 36, 360}) {
        for (bool clockwise : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << steps << (clockwise ? " clockwise" : " anticlockwise"));
            // The finished circle leaves the wheel a full turn off, so the angle is set back, or
            // the opposite circle would end at 0 instead of -360.
            wheel->angle = 0;
            spy->Clear();
            Circle(1, steps, 1, clockwise);
            // With 7 steps each move spans about 51 degrees, and the parts still have to add up to
            // one whole turn. The tolerance allows for rounding in the summed steps.
            EXPECT_NEAR(wheel->angle, clockwise ? 360.0f : -360.0f, 0.1f);
            ASSERT_FALSE(spy->angles.empty());
            // The last value reported equals the wheel's own angle, so listeners are not left
            // behind by the final move.
            EXPECT_EQ(spy->angles.back(), wheel->angle);
            EXPECT_FALSE(wheel->beingHeld);
        }
    }
}

TEST_F(SteeringWheel, HoldingPublishesTheFingerAndReleaseClearsIt) {
    BuildWheel();
    Vector2 c = WheelCentre();
    input->TouchDown(7, Around(c, 30, 150));
    Frames(1);
    EXPECT_TRUE(wheel->beingHeld);
    EXPECT_TRUE(Info().isWheelDown);
    EXPECT_EQ(Info().wheelTochFingerId, 7);
    EXPECT_EQ(wheel->angle, 0.0f);  // a press alone does not turn
    input->TouchUp(7);
    Frames(1);
    EXPECT_FALSE(Info().isWheelDown);
    // An id of -1 stands for no finger on the wheel, as 0 could be a real finger.
    EXPECT_EQ(Info().wheelTochFingerId, -1);
}

TEST_F(SteeringWheel, DragsNearTheCentreDoNotTurnButSetTheBearingForTheNextDrag) {
    BuildWheel();
    Vector2 c = WheelCentre();
    input->TouchDown(1, Around(c, 0, 150));
    Frames(1);
    input->TouchMove(1, {c.x + 10, c.y + 10});  // 14 px out, bearing 45
    Frames(1);
    EXPECT_EQ(wheel->angle, 0.0f);
    input->TouchMove(1, {c.x + 150, c.y});  // bearing 90
    Frames(1);
    // The turn is measured from the bearing of the skipped drag, 90 - 45 = 45. Had the dead zone
    // kept the bearing of the press, the wheel would jump to 90.
    EXPECT_NEAR(wheel->angle, 45.0f, 1e-3f);
    input->TouchUp(1);
    Frames(1);
    ASSERT_EQ(spy->angles.size(), 3u);
    EXPECT_EQ(spy->angles[0], 0.0f);
    EXPECT_NEAR(spy->angles[2], 45.0f, 1e-3f);
}

TEST_F(SteeringWheel, TheLockHoldsAt540AndItsActionFiresOnce) {
    BuildWheel();
    int front = 0, left = 0, right = 0;
    wheel->action_front.Add([&] { ++front; });
    wheel->action_left.Add([&] { ++left; });
    wheel->action_right.Add([&] { ++right; });

    // Two turns ask for 720 degrees. At 10 degrees a move the lock is reached on move 54, and the
    // remaining 18 moves push against it without firing the action again.
    Circle(1, 36, 2, true);
    EXPECT_EQ(wheel->angle, 540.0f);
    EXPECT_EQ(right, 1);
    // Starting out from the centre does not count as arriving there, so the front action stays
    // silent.
    EXPECT_EQ(front, 0);
    Frames(5);
    EXPECT_EQ(right, 1);

    // From 540 this drag would end at 540 - 1260 = -720, so it passes the centre once and presses
    // on against the other lock.
    Circle(1, 36, 3.5, false);
    EXPECT_EQ(wheel->angle, -540.0f);
    EXPECT_EQ(front, 1);  // through the centre
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_NEAR(wheel->rectT->localEulerAngles().z, 180.0f, 1e-3f);  // -(-540) mod 360
}

TEST_F(SteeringWheel, SpringBackReturnsAt700DegreesPerSecondAndReportsEveryFrame) {
    BuildWheel();
    // The spy is cleared before the angle is set by hand, so an idle wheel that reported its
    // position would show up below.
    spy->Clear();
    wheel->angle = 350;
    Frames(10);
    EXPECT_EQ(wheel->angle, 350.0f);
    EXPECT_TRUE(spy->angles.empty());  // off: nothing while idle

    wheel->SetAutoReleased(true);
    // At 700 degrees a second a frame of 0.02 s takes off 14, so 24 frames bring 350 down to 14
    // and the 25th reaches 0.
    Frames(24);
    EXPECT_EQ(wheel->angle, 14.0f);
    Frames(1);  // 0.5 s
    EXPECT_EQ(wheel->angle, 0.0f);
    Frames(5);
    // 25 frames of return and 5 at rest give 30 reports. The first zero has index 24, and the
    // reports go on after the wheel has stopped.
    ASSERT_EQ(spy->angles.size(), 30u);
    EXPECT_EQ(spy->angles[24], 0.0f);
    EXPECT_EQ(spy->angles.back(), 0.0f);

    // Held, the wheel stays where the finger has it and still reports every frame.
    Vector2 c = WheelCentre();
    input->TouchDown(1, Around(c, 0, 150));
    Frames(1);
    input->TouchMove(1, Around(c, 90, 150));
    Frames(1);
    spy->Clear();
    Frames(3);
    EXPECT_NEAR(wheel->angle, 90.0f, 1e-3f);
    // Spring-back is still on here, so the finger is what holds the wheel at 90.
    EXPECT_EQ(spy->angles.size(), 3u);
}

TEST_F(SteeringWheel, TurnCountPictureAndMarkerFollowTheAngleBands) {
    BuildWheel();
    wheel->SetViewNumber(true);
    EXPECT_EQ(wheel->obj_line->transform()->parent(), wheel->transform());
    EXPECT_EQ(wheel->obj_line->transform()->GetSiblingIndex() + 1,
              wheel->numbObject->transform()->GetSiblingIndex());
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(wheel->numbObject->transform()->Find("list_img/img_" + std::to_string(i)),
                  nullptr);

    struct Case {
        float angle;
        int picture;
    };
    // The values stand on both sides of each band's edge, and -1 marks the gaps where no picture
    // shows. The edges are not mirrored everywhere: 120 already lights picture 4, while -120 is
    // still in the gap below picture 2.
    const Case cases[] = {
        {-540, 0}, {-480, 0}, {-479, -1}, {-420, -1}, {-419, 1}, {-300, 1}, {-299, -1}, {-240, -1},
        {-239, 2}, {-121, 2}, {-120, -1}, {-60, -1},  {-50, 3},  {0, 3},    {50, 3},    {60, -1},
        {90, -1},  {119, -1}, {120, 4},   {239, 4},   {240, -1}, {250, -1}, {300, -1},  {301, 5},
        {419, 5},  {420, -1}, {479, -1},  {480, 6},   {540, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        wheel->angle = c.angle;
        Frames(1);
        EXPECT_EQ(ShownTurnPicture(), c.picture);
        // The marker turns a ninth as far as the wheel and against its sign, so the lock at 540
        // puts it at -60 degrees.
        Quaternion expected = Quaternion::Euler(0, 0, -c.angle / 9.0f);
        // A rotation and its negated quaternion are the same turn, so the size of the product is
        // compared and not its sign.
        EXPECT_GT(
            std::fabs(Quaternion::Dot(wheel->obj_line->transform()->localRotation(), expected)),
            0.99999f);
    }
    wheel->SetViewNumber(false);
    EXPECT_FALSE(wheel->numbObject->activeSelf());
    EXPECT_FALSE(wheel->obj_line->activeSelf());
}

TEST_F(SteeringWheel, TimedTurnsEndExactlyOnTheTargetWithoutOvershoot) {
    BuildWheel();
    auto* driver = GameObject::Create("Demo")->AddComponent<Driver>();
    struct Case {
        float from, to, time;
        int steps;
    };
    // A step takes 0.02 s and a part of one counts as a whole: 0.25 s is 12.5 steps and gives 13,
    // while 0.01 s gives 1. The list covers both directions, lock to lock, and a turn to the place
    // where the wheel already stands.
    const Case cases[] = {
        {0, 150, 0.2f, 10},
        {-540, 0, 0.01f, 1},
        {0, 100, 0.3f, 15},
        {0, 90, 0.03f, 2},
        {540, -540, 0.05f, 3},
        {30, 30, 0.1f, 5},
        {0, 100, 0.25f, 13},
        {0, 500, 1.0f, 50},
        // No time: one raise of the target, at once.
        {10, 20, 0, 0},
        {10, -20, -0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to << " in " << c.time);
        // The frame runs before the spy is cleared, so nothing from setting the start angle is
        // counted as part of the turn.
        wheel->angle = c.from;
        Frames(1);
        spy->Clear();
        driver->done = false;
        float t0 = Time::time();
        driver->StartCoroutine(driver->Turn(wheel, c.to, c.time));
        // The two extra frames leave room for the closing report and for the routine to finish.
        Frames(c.steps + 2);
        EXPECT_TRUE(driver->done);
        // Every step reports once and the target is reported once more at the end, so 10 steps
        // give 11 entries. With no steps that closing report is the only one.
        ASSERT_EQ(spy->heard.size(), static_cast<size_t>(c.steps + 1));
        float lo = std::min(c.from, c.to), hi = std::max(c.from, c.to);
        for (size_t i = 0; i < spy->heard.size(); ++i) {
            float a = spy->angles[i];
            EXPECT_GE(a, lo);
            EXPECT_LE(a, hi);
            if (i > 0) {
                // The angle may stand still but not turn back, which holds a turn to its direction
                // as well as to its bounds.
                EXPECT_TRUE(c.to >= c.from ? a >= spy->angles[i - 1] : a <= spy->angles[i - 1]);
            }
            // The first report comes in the moment of the start and each later one a step after
            // it, so entry 10 of a 0.2 s turn falls at 0.2 s.
            EXPECT_NEAR(spy->heard[i].time - t0, 0.02f * static_cast<float>(i), 1e-4f);
            float expected = i < static_cast<size_t>(c.steps)
                                 ? c.from + (c.to - c.from) * static_cast<float>(i + 1) /
                                                static_cast<float>(c.steps)
                                 : c.to;
            EXPECT_NEAR(a, expected, 1e-3f);
        }
        // Without steps the index would be 0 - 1, which wraps to a huge number for an unsigned
        // type. With steps, the last of them must hit the target exactly, before the closing
        // report repeats it.
        if (c.steps > 0) {
            EXPECT_EQ(spy->angles[static_cast<size_t>(c.steps) - 1], c.to);
        }
        EXPECT_EQ(spy->angles.back(), c.to);
        EXPECT_EQ(wheel->angle, c.to);
    }
    // The documented example, value by value.
    wheel->angle = 0;
    spy->Clear();
    // The wheel's routine is started directly on the driver, so done keeps the value from the last
    // case and is not checked here.
    driver->StartCoroutine(wheel->MoveAngleIE(150, 0.2f));
    Frames(12);
    EXPECT_EQ(spy->angles, (std::vector<float>{15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 150}));
}

TEST_F(SteeringWheel, ATimedTurnStopsWithItsCaller) {
    BuildWheel();
    auto* driver = GameObject::Create("Demo")->AddComponent<Driver>();
    driver->StartCoroutine(driver->Turn(wheel, 150, 0.2f));
    Frames(2);
    // The start itself turns to 15 and the two frames add 15 each.
    EXPECT_EQ(wheel->angle, 45.0f);
    // The turn runs as the driver's routine, so switching off the driver's object ends it while
    // the wheel stays active. The wheel keeps the 45 it had reached and does not finish the turn.
    driver->gameObject()->SetActive(false);
    Frames(20);
    EXPECT_EQ(wheel->angle, 45.0f);
    EXPECT_FALSE(driver->done);
    EXPECT_EQ(spy->angles.size(), 3u);

    // A wheel destroyed under a running turn ends it quietly.
    auto* other = GameObject::Create("Demo2")->AddComponent<Driver>();
    other->StartCoroutine(wheel->MoveAngleIE(-300, 0.2f));
    // The driver lives on here and the wheel goes, so the routine has to notice the loss by
    // itself. Any access to the destroyed wheel would show up as an error in the log.
    Destroy(wheel->gameObject());
    Frames(15);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(SteeringWheel, SpringBackPullsATimedTurnBackBetweenItsSteps) {
    BuildWheel();
    wheel->SetAutoReleased(true);
    auto* driver = GameObject::Create("Demo")->AddComponent<Driver>();
    driver->StartCoroutine(driver->Turn(wheel, 150, 0.2f));
    Frames(8);
    // Nine steps have been added by now, one at the start and one in each of 8 frames, and the
    // spring has acted 8 times: 9 * 15 - 8 * 14 = 23.
    EXPECT_EQ(wheel->angle, 23.0f);  // each 15 degree step loses 14 to the spring
    Frames(2);
    EXPECT_TRUE(driver->done);
    // The closing report puts the wheel on the target whatever the spring has taken off, and comes
    // after the spring's turn in that frame. The next frame then pulls it back by 14 to 136.
    EXPECT_EQ(spy->Last("CarWheelAngle")->value, "150");
    Frames(1);
    EXPECT_EQ(wheel->angle, 136.0f);
}

TEST_F(SteeringWheel, SignalStalkTiltsReportsAndLightsOneButton) {
    BuildWheel();
    // The buttons are in the order left, off, right, which is the order of the three values in
    // every list of alphas below.
    Button* buttons[3] = {wheel->btn_left.get(), wheel->btn_off.get(), wheel->btn_right.get()};
    auto alphas = [&] {
        std::vector<float> a;
        for (Button* b : buttons)
            a.push_back(b->GetComponent<Image>()->color().a);
        return a;
    };
    EXPECT_EQ(alphas(), (std::vector<float>{0, 1, 0}));

    struct Case {
        int index;
        float tilt;  // world z of the stalk, degrees in [0, 360)
        std::vector<float> alphas;
    };
    // Right tilts the stalk to 350, which is 10 degrees the other way from left. Index 2 names no
    // side: it is still reported, but the stalk stays where the step before left it.
    const Case cases[] = {
        {1, 350, {0, 0, 1}}, {-1, 10, {1, 0, 0}}, {0, 0, {0, 1, 0}},
        {1, 350, {0, 0, 1}}, {2, 350, {0, 0, 0}},  // tilt left as it was, every button dark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        spy->Clear();
        wheel->OnClickBtn_Light(c.index);
        float z = Mathf::NormalizeAngle(wheel->tran_lightUI->eulerAngles().z);
        // The difference is taken round the circle, so a reading just past 0 is close to one just
        // below 360.
        EXPECT_NEAR(Mathf::DeltaAngle(z, c.tilt), 0.0f, 1e-3f);
        EXPECT_EQ(spy->Lines(), (std::vector<std::string>{"TurnLight:" + std::to_string(c.index)}));
        EXPECT_EQ(alphas(), c.alphas);
    }

    spy->Clear();
    // The same reports have to come from real taps, and they start from the state in which index 2
    // has left every button dark.
    Tap(2, Centre(wheel->btn_left.get()));
    Tap(2, Centre(wheel->btn_off.get()));
    EXPECT_EQ(spy->Lines(), (std::vector<std::string>{"TurnLight:-1", "TurnLight:0"}));
}

TEST_F(SteeringWheel, HornSoundsWithoutTakingTheWheel) {
    BuildWheel();
    // The horn is a child of the wheel's own rectangle, so its tap has to be kept from counting as
    // a grip on the wheel.
    Transform* horn = wheel->rectT->Find("btn_horn");
    spy->Clear();
    Tap(1, Centre(horn));
    EXPECT_EQ(spy->Lines(), (std::vector<std::string>{"CarHorns"}));
    EXPECT_FALSE(wheel->beingHeld);
    EXPECT_FALSE(Info().isWheelDown);
    // No angle may be reported either, as a listener would take that for steering.
    EXPECT_TRUE(spy->angles.empty());
}

TEST_F(SteeringWheel, TheWheelFingerIsFoundByTheWheelsSizeOnScreen) {
    // Half the reference size: the wheel is 200 px wide on screen, a finger counts within 110.
    BuildWheel({960, 540});
    Vector2 c = WheelCentre();
    // Both fingers land in one frame; the one beside the wheel is later in the touch list.
    input->TouchDown(5, {c.x, c.y + 60});
    // This finger is 150 px from the centre and beyond the 110 that count, while the other is 60
    // px away. Taking simply the latest touch would pick the wrong one.
    input->TouchDown(3, {c.x + 150, c.y});
    Frames(1);
    EXPECT_TRUE(wheel->beingHeld);
    EXPECT_EQ(Info().wheelTochFingerId, 5);
    // The first finger is still down when this one lands, and the wheel passes to the newcomer
    // without waiting for a release.
    input->TouchDown(6, {c.x, c.y - 60});
    Frames(1);
    EXPECT_EQ(Info().wheelTochFingerId, 6);  // the later finger on the wheel
}

TEST_F(SteeringWheel, TheCentreIsTakenAtEveryPress) {
    BuildWheel();
    auto* rect = dynamic_cast<RectTransform*>(wheel->transform());
    // The wheel is moved after it has been built. A centre remembered from the start would lie 250
    // px to the side, outside the circle of 150 px drawn below, and the drag would not add up to a
    // full turn.
    rect->SetAnchoredPosition(rect->anchoredPosition() + Vector2{250, 120});
    Frames(1);
    Circle(1, 36, 1, true);
    EXPECT_NEAR(wheel->angle, 360.0f, 0.1f);
}
