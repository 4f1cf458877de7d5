/*
 * Plays the junction on a fixed timetable, with K308Settings supplying the two checklists. The
 * first look comes after 2 + 0.2 + 1 + 3 = 6.2 s. PlaySteps does not read the car's position, so
 * the waits alone keep the ticks in step with the road.
 */
#include "game/subject3/Z_Teacher_K308.h"

#include "game/subject3/Z_Exam_K308.h"

using namespace engine;

namespace {

using K308 = Z_Exam_K308;

RoadDemoFrame::Settings K308Settings() {
    RoadDemoFrame::Settings s;
    s.item = "K308";
    s.title = "前方路口直行";
    s.steps = {{"30码内", "轻踩刹车", "左(回)看", "右(回)看", "自行车道"}, {"30码内", "进入车道"}};
    s.driveOff = 1;
    return s;
}

}  // namespace

Z_Teacher_K308::Z_Teacher_K308() : RoadDemoFrame(K308Settings()) {}

Routine Z_Teacher_K308::PlaySteps() {
    co_await WaitForSeconds(2);
    co_await WaitForSeconds(0.2f);
    Tick(K308::kSpeedLine);
    co_await WaitForSeconds(1);
    co_await WaitForSeconds(3);
    Look(true);
    co_await WaitForSeconds(0.1f);
    Tick(K308::kLookLeftLine);
    co_await WaitForSeconds(1.3f);
    Look(false);
    co_await WaitForSeconds(0.1f);
    Tick(K308::kLookRightLine);
    co_await WaitForSeconds(1);
    co_await Brake();
    Tick(K308::kBrakeLine);
    co_await WaitForSeconds(0.5f);
    Tick(K308::kLaneLine);
    co_await WaitForSeconds(1);
    // Later ticks count against the second list, so the first list's lines must all be ticked
    // before this.
    NextChecklist(1);
    Tick(IntersectionJudge::kExitSpeedLine);
    co_await WaitForSeconds(6);
    Tick(IntersectionJudge::kLaneEntryLine);
    co_await WaitForSeconds(1.5f);
    Signal(0);
    co_await WaitForSeconds(2);
    EndTeacher();
}
