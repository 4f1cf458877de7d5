/*
 * Judges pulling over and stopping, with `partIndex` deciding which input counts. `CheckUpdate`
 * waits for both right wheels in the wider kerb band and starts `Part2`, the brake starts `Part3`,
 * and the gear lever ends the item. Each of the two routines adds its part's listener only after
 * the stage has changed, so a brake or gear event before that is not seen here.
 */
#include "game/subject3/Z_Exam_K316.h"

#include "game/course/AreaCollider.h"
#include "game/course/CarPosMsg.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/ItemPanels.h"

using namespace engine;
using item_panels::Show;

namespace {

constexpr int kArea1 = 0, kBand30 = 1, kBand50 = 2;
// The automatic brake slider fully down: the car held.
constexpr float kSliderDown = 0;

using BoolHandler = void (Z_Exam_K316::*)(bool);
using FloatHandler = void (Z_Exam_K316::*)(float);

RoadJudgeFrame::Settings K316Settings() {
    RoadJudgeFrame::Settings s;
    s.item = "K316";
    s.title = "请靠边停车";
    s.stages = {{{"右灯3秒", "右(回)看", "靠边"}, {}},
                {{"靠边", "关右灯", "停车"}, {}},
                {{"靠边", "关右灯", "停车", "挂空挡"}, {}}};
    s.errorStr = {"不使用或错误使用转向灯,扣100分",
                  "停车前，不通过内、外后视镜观察后方和右侧交通情况并回头观察确认安全,扣100分",
                  "发出靠边停车指令后，未能在规定的距离内停车扣100分",
                  "不按考试员指令驾驶,扣100分",
                  "停车后，车身距离道路右侧边缘线或者人行道边缘线超出30cm，未超出50cm,扣10分",
                  "停车后，车身距离道路右侧边缘线或者人行道边缘线超出50cm,扣100分",
                  "停车后,车辆再次移动,扣100分"};
    s.areaCount = 3;
    s.listeners = RoadJudgeFrame::kTurnLight | RoadJudgeFrame::kLooks;
    s.driveOff = 0.6f;
    s.showLooks = true;
    s.handsOver = false;
    return s;
}

}  // namespace

Z_Exam_K316::Z_Exam_K316() : RoadJudgeFrame(K316Settings()) {}

void Z_Exam_K316::Start() {
    RoadJudgeFrame::Start();
    if (AreaCollider* band = areas[kBand30].get())
        band->actionKeSan_WheelRight.Add([this](bool f, bool in) { In30CM(f, in); }, this);
    // This band supplies the two flags that `InBand()` reads.
    if (AreaCollider* band = areas[kBand50].get())
        band->actionKeSan_WheelRight.Add([this](bool f, bool in) { In50CM(f, in); }, this);
}

void Z_Exam_K316::In30CM(bool isFront, bool isIn) {
    (isFront ? In30_F : In30_B) = isIn;
}

// Each wheel has its own flag, so one wheel leaving the band does not clear the other.
void Z_Exam_K316::In50CM(bool isFront, bool isIn) {
    (isFront ? In50_F : In50_B) = isIn;
}

void Z_Exam_K316::CheckUpdate() {
    if (!bandsOn_) {
        // The bands go on with "Area1", when the start routine has begun checking.
        bandsOn_ = true;
        Show(areas[kBand30], true);
        Show(areas[kBand50], true);
    }
    if (partIndex == 0) {
        const CarPosMsg* lanes = LaneReading();
        if (lanes && lanes->carLineType == CarLineType::Left) {
            isCheck = false;
            errorStrList.push_back(errorStr[kNotStoppedText]);
            EndExam();
            return;
        }
        // `partIndex` stays 0 while `Part2` waits for the stage change; without `switching_`, each
        // check in that time would start another `Part2`.
        if (InBand() && !switching_) {
            switching_ = true;
            SetStep({0, kKerbLine}, true);
            StartCoroutine(Part2());
        }
    }
    // Follows the wheels live, so the line loses its tick if either one leaves the band.
    if (partIndex == 1) SetStep({1, kInBandLine}, InBand());
}

Routine Z_Exam_K316::Part2() {
    co_await NextStage(1, false);
    co_await WaitForFixedUpdate();
    // Until this point a right signal or right look still counts for part 0.
    partIndex = 1;
    EventCenter& bus = EventCenter::Instance();
    // The pedal event carries a bool and the slider event a float; the casts pick the matching
    // `BrakePedalEvent` overload.
    if (GameInfo::Instance()->isC1)
        bus.AddListener(EventKeys::BrakePedal, this,
                        static_cast<BoolHandler>(&Z_Exam_K316::BrakePedalEvent));
    else
        bus.AddListener(EventKeys::BrakeAutoSlider, this,
                        static_cast<FloatHandler>(&Z_Exam_K316::BrakePedalEvent));
}

Routine Z_Exam_K316::Part3() {
    co_await NextStage(2, false);
    // The last list repeats part 1's three lines; ticking them leaves only the gear open.
    for (int line : {kInBandLine, kSignalOffLine, kStopLine})
        SetStep({2, line}, true);
    partIndex = 2;
    EventCenter::Instance().AddListener(EventKeys::ShiftGears, this, &Z_Exam_K316::ShiftGearsEvent);
}

void Z_Exam_K316::TurnLightEvent(int index) {
    if (partIndex == 0 && index == 1) SetStep({0, kSignalLine}, true);
    // Here 0 means the signal is off and 1, above, the right signal.
    if (partIndex == 1 && index == 0) SetStep({1, kSignalOffLine}, true);
}

void Z_Exam_K316::CameraLookAt(bool isLeft) {
    if (partIndex == 0 && !isLeft) SetStep({0, kLookLine}, true);
}

void Z_Exam_K316::BrakePedalEvent(bool isDown) {
    if (partIndex != 1 || !isDown) return;
    SetStep({1, kStopLine}, true);
    // Raised here already, not just in `Part3`: a second press during the stage change then fails
    // the test above and cannot start another `Part3`.
    partIndex = 2;
    StartCoroutine(Part3());
}

void Z_Exam_K316::BrakePedalEvent(float value) {
    // An exact match with the end stop: a slider at 0.1 does nothing.
    if (value == kSliderDown) BrakePedalEvent(true);
}

void Z_Exam_K316::ShiftGearsEvent(CarGears gear) {
    // Other gears are ignored, so the lever may pass through them without ending the item.
    if (gear != CarGears::N && gear != CarGears::P) return;
    SetStep({2, kNeutralLine}, true);
    JudgePart0();
    // Tested again at the end because a wheel may have left the band since part 0. Faults add up:
    // no signal, a look made and one wheel outside give two texts.
    if (!InBand()) errorStrList.push_back(errorStr[kFarFromKerbText]);
    EndExam();
}

void Z_Exam_K316::InArea(int index) {
    // The bands' own contacts reach only the wheel handlers.
    if (index != kArea1) return;
    // Part 0's gaps are listed before the failure to stop, so with neither signal nor look the
    // list gains three texts.
    JudgePart0();
    errorStrList.push_back(errorStr[kNotStoppedText]);
    EndExam();
}

void Z_Exam_K316::JudgePart0() {
    if (!blStep[0][kSignalLine]) errorStrList.push_back(errorStr[kSignalText]);
    if (!blStep[0][kLookLine]) errorStrList.push_back(errorStr[kLookText]);
}
