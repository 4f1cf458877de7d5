/*
 * Drives the input system from a scripted source and checks what the static Input calls report
 * frame by frame. A test queues events on the source, then calls Step, which turns them into the
 * state of one frame; events queued later show up no earlier than the next Step. Presses and
 * releases that fall into the same frame are spread over two, so that game code polling once a
 * frame sees both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {
// The source is fetched through rt, so rt has to be declared first: members are initialised in the
// order of declaration.
struct InputTest : ::testing::Test {
    Runtime rt;
    ScriptedInputSource& in = rt.System<InputSystem>().UseScriptedSource();
};
}  // namespace

TEST_F(InputTest, TouchesCarryIdsPhasesAndDeltas) {
    in.TouchDown(7, {100, 100});
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{}));

    in.TouchDown(2, {500, 500});
    // From (100, 100) to (110, 95) gives a delta of (10, -5), while rawPosition keeps the point
    // where the finger went down.
    in.TouchMove(7, {110, 95});
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -5}));
    EXPECT_EQ(Input::GetTouch(0).rawPosition, (Vector2{100, 100}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    in.TouchUp(7);
    rt.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    // An ended touch is reported for one frame and then dropped, so finger 2 moves from index 1 to
    // index 0.
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch

    // Down and up within one frame: both phases are seen, one frame apart.
    in.TouchDown(4, {1, 1});
    in.TouchUp(4);
    rt.Step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    rt.Step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    in.TouchCancel(2);
    rt.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A finger lifted and put down elsewhere within one frame: the first touch ends before the
// second begins, and no frame reports the id twice.
TEST_F(InputTest, AnIdReusedWithinAFrameEndsTheFirstTouchBeforeTheSecondBegins) {
    in.TouchDown(1, {100, 100});
    in.TouchUp(1);
    in.TouchDown(1, {900, 700});
    in.TouchMove(1, {910, 700});  // moves the new finger
    // Each entry is the finger id, the phase letter and x. The letters are picked by the enum's
    // value, so "BMSEC" depends on the order Began, Moved, Stationary, Ended, Canceled.
    std::vector<std::string> seen;
    for (int frame = 0; frame < 4; ++frame) {
        // Lifted before the fourth step only. The third frame is the second touch's first, and it
        // begins at 910 rather than 900: the move queued behind it is already folded in.
        if (frame == 3) in.TouchUp(1);
        rt.Step();
        std::string line;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            line += std::to_string(t.fingerId) + "BMSEC"[static_cast<int>(t.phase)] +
                    std::to_string(static_cast<int>(t.position.x)) + " ";
        }
        seen.push_back(line);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1B100 ", "1E100 ", "1B910 ", "1E910 "}));
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FirstTouchDrivesThePrimaryPointerAndItsAxes) {
    in.TouchDown(3, {200, 300});
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{200, 300}));
    in.TouchMove(3, {192, 320});
    rt.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The axes are a tenth of the movement in pixels: 192 - 200 gives -0.8 and 320 - 300 gives 2.
    // They describe one frame's movement, so the next step without a move reads 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -0.8f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);
    rt.Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    in.TouchUp(3);
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // A real mouse, with simulation off for touches.
    rt.System<InputSystem>().SetSimulateMouseWithTouches(false);
    // This frame only sets the starting point, so that the next one measures 30 - 10 = 20 pixels,
    // an axis value of 2. The finger put down in that same frame must neither press button 0 nor
    // move the pointer.
    in.MouseMove({10, 10});
    rt.Step();
    in.MouseMove({30, 10});
    in.MouseDown(1);
    in.TouchDown(0, {500, 500});
    rt.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{30, 10}));
}

TEST_F(InputTest, KeysReportHeldDownAndUpPerFrame) {
    in.KeyDown(KeyCode::Space);
    in.KeyDown(KeyCode::D);
    rt.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    rt.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    in.KeyUp(KeyCode::Space);
    // D is still held and counts +1, the left arrow counts -1, so the axis reads 0.
    in.KeyDown(KeyCode::LeftArrow);
    rt.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);  // both ways at once

    // A tap within one frame: held and down now, up the next frame.
    in.KeyDown(KeyCode::P);
    in.KeyUp(KeyCode::P);
    rt.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::P));
    rt.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::P));
    EXPECT_FALSE(Input::GetKey(KeyCode::P));

    LogCapture log;
    // An unknown axis name reads as 0 and logs one error.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(InputFacadeTest, NeutralWithoutAnInputSystemAndScreenFromTheSource) {
    // No input system has been asked for yet, so the calls must answer with neutral values and the
    // default screen width.
    Runtime rt;
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Screen::width(), 1920);
    auto& in = rt.System<InputSystem>().UseScriptedSource();
    in.SetScreenSize(1080, 2340);
    rt.Step();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);
}
