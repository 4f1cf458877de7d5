/*
 * Plays the lane change on RoadDemoFrame: K306Settings supplies the opening view, title and
 * checklist, and PlaySteps the timetable. The signal and look lines are ticked on waits, but the
 * lane line travels with kToLeftLane, since the turn ends on headings rather than on time.
 */
#include "game/subject3/Z_Teacher_K306.h"

#include "game/subject3/Z_Exam_K306.h"

using namespace engine;

namespace {

// Left until the heading is below 65, then right until it is back past the road's 90.
constexpr RoadDemoFrame::Turn kToLeftLane{
    -180, {false, 65}, 155, {true, 90}, Z_Exam_K306::kLaneLine};
constexpr float kSignalHeld = 3;
constexpr float kShort = 0.2f;
constexpr float kBeforeTurn = 3.5f;
constexpr float kAfterTurn = 1.5f;
constexpr float kBeforeEnd = 2;

RoadDemoFrame::Settings K306Settings() {
    RoadDemoFrame::Settings s;
    s.item = "K306";
    s.title = "请向左变更车道";
    s.steps = {{"左灯3秒", "左(回)看", "向左变道"}};
    s.orbitStart = true;
    s.yaw = 90;
    s.pitch = 30;
    s.driveOff = 0.6f;
    s.lockCamera = true;
    return s;
}

}  // namespace

Z_Teacher_K306::Z_Teacher_K306() : RoadDemoFrame(K306Settings()) {}

Routine Z_Teacher_K306::PlaySteps() {
    Signal(-1);
    co_await WaitForSeconds(kSignalHeld);
    Tick(Z_Exam_K306::kSignalLine);
    co_await WaitForSeconds(kShort);
    Camera(CarCameraType::Default);
    co_await WaitForSeconds(kShort);
    Look(true);
    co_await WaitForSeconds(kShort);
    Tick(Z_Exam_K306::kLookLine);
    co_await WaitForSeconds(kBeforeTurn);
    // By now the signal has been on for 3 + 3 x 0.2 + 3.5 = 7.1 s, more than the three seconds its
    // line asks for.
    Camera(CarCameraType::Fllow);
    co_await TurnWith(kToLeftLane);
    co_await WaitForSeconds(kAfterTurn);
    Signal(0);
    co_await WaitForSeconds(kBeforeEnd);
    EndTeacher();
}
