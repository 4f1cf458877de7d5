#include "game/subject3/Z_Teacher_K313.h"

#include "game/subject3/Z_Exam_K313.h"

using namespace engine;

namespace {

using K313 = Z_Exam_K313;
// Out: left until the heading is below 155, right until it is back at the road's 180. Back:
// right until above 205, left until below 180 again.
constexpr RoadDemoFrame::Turn kOut{-180, {false, 155}, 155, {true, 180}, K313::kLaneLine};
constexpr RoadDemoFrame::Turn kBack{155, {true, 205}, -180, {false, 180}, K313::kLaneLine};

RoadDemoFrame::Settings K313Settings() {
    RoadDemoFrame::Settings s;
    s.item = "K313";
    s.title = "前方超车";
    s.steps = {
        {"左灯3秒", "左(回)看", "变至左道"}, {"往右看"}, {"右灯3秒", "右(回)看", "变至右道"}};
    s.orbitStart = true;
    s.yaw = 180;
    s.pitch = 30;
    s.driveOff = 0.6f;
    return s;
}

}  // namespace

Z_Teacher_K313::Z_Teacher_K313() : RoadDemoFrame(K313Settings()) {}

Routine Z_Teacher_K313::PlaySteps() {
    Signal(-1);
    co_await WaitForSeconds(1);
    Look(true);
    co_await WaitForSeconds(0.2f);
    Tick(K313::kLookLine);
    co_await WaitForSeconds(1.8f);
    Tick(K313::kSignalLine);
    co_await TurnWith(kOut);
    co_await WaitForSeconds(0.1f);
    Signal(0);
    co_await WaitForSeconds(0.3f);

    NextChecklist(1);
    Look(false);
    co_await WaitForSeconds(0.2f);
    Tick(K313::kRightLookLine);
    co_await WaitForSeconds(1);

    NextChecklist(2);
    Signal(1);
    co_await WaitForSeconds(1);
    Look(false);
    co_await WaitForSeconds(0.2f);
    Tick(K313::kLookLine);
    co_await WaitForSeconds(1.8f);
    Tick(K313::kSignalLine);
    co_await TurnWith(kBack);
    co_await WaitForSeconds(0.1f);
    Signal(0);
    co_await WaitForSeconds(0.5f);
    co_await WaitForSeconds(0.1f);
    // Switched off once more, as the step table has it.
    Signal(0);
    co_await WaitForSeconds(0.5f);
    EndTeacher();
}
