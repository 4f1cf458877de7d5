/*
 * Plays two looks on fixed waits while the car drives on, with a single checklist from
 * K312Settings. The left line is ticked 3 s after its look begins, the right one only 0.2 s after.
 * The straight line comes last, at 3.2 + 3 + 0.2 + 0.2 + 2.5 = 9.1 s, and the end follows 2 s
 * later.
 */
#include "game/subject3/Z_Teacher_K312.h"

#include "game/subject3/Z_Exam_K312.h"

using namespace engine;

namespace {

constexpr float kSettle = 3.2f;  // after the drive-off, before the first look
constexpr float kLookLeftHeld = 3;
constexpr float kShort = 0.2f;
constexpr float kLookRightHeld = 2.5f;
constexpr float kBeforeEnd = 2;

RoadDemoFrame::Settings K312Settings() {
    RoadDemoFrame::Settings s;
    s.item = "K312";
    s.title = "前方直线行驶";
    s.steps = {{"左(回)看", "右(回)看", "直线行驶"}};
    s.orbitStart = true;
    s.yaw = 180;
    s.pitch = 30;
    s.driveOff = 1;
    return s;
}

}  // namespace

Z_Teacher_K312::Z_Teacher_K312() : RoadDemoFrame(K312Settings()) {}

Routine Z_Teacher_K312::PlaySteps() {
    co_await WaitForSeconds(kSettle);
    Look(true);
    co_await WaitForSeconds(kLookLeftHeld);
    Tick(Z_Exam_K312::kLookLeftLine);
    co_await WaitForSeconds(kShort);
    Look(false);
    co_await WaitForSeconds(kShort);
    Tick(Z_Exam_K312::kLookRightLine);
    co_await WaitForSeconds(kLookRightHeld);
    Tick(Z_Exam_K312::kStraightLine);
    co_await WaitForSeconds(kBeforeEnd);
    EndTeacher();
}
