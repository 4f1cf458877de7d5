/*
 * Judges a junction in two stages, with `isPart1` choosing which checks run each frame.
 * StartNextStage starts Part2, which turns the checks to the way out, brings up its list and later
 * may open the lane-entry check through `isCkeckLoad`.
 */
#include "game/subject3/IntersectionJudge.h"

#include <utility>

#include "game/course/CarPosMsg.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/subject3/ItemPanels.h"
#include "game/vehicle/CarController.h"

using namespace engine;

namespace {

constexpr int kApproach = 0, kWayOut = 1;  // the stages

bool IsDrivingLane(CarLineType t) {
    return t == CarLineType::Left || t == CarLineType::Center || t == CarLineType::Right;
}

}  // namespace

std::vector<std::string> IntersectionJudge::Texts() {
    return {"转弯车辆速度超过30km/s,扣100分", "不使用或错误使用转向灯,扣100分",
            "不按规定减速或停车瞭望,扣100分",
            "不观察左、右交通情况，转弯通过路口时未观察侧前方交通情况,扣100分",
            "车辆偏离正确行驶路线,扣100分"};
}

std::vector<RoadJudgeFrame::Stage> IntersectionJudge::Stages(std::vector<std::string> steps,
                                                             std::vector<int> texts,
                                                             std::vector<std::string> exitSteps) {
    return {{std::move(steps), std::move(texts)}, {std::move(exitSteps), {kSpeedText, kLaneText}}};
}

IntersectionJudge::IntersectionJudge(Item item)
    : RoadJudgeFrame(std::move(item.settings)),
      hasLaneLine_(item.hasLaneLine),
      lane_(item.lane),
      laneLine_(item.laneLine),
      opensEntryCheck_(item.opensEntryCheck),
      switchesAreas_(item.switchesAreas) {}

void IntersectionJudge::CheckUpdate() {
    if (isPart1)
        CheckUpdate1();
    else
        CheckUpdate2();
}

void IntersectionJudge::CheckUpdate1() {
    RoadJudgeFrame::CheckUpdate();  // the speed
    // An item that keeps `hasLaneLine` must also set `laneLine`, whose default of -1 is no line.
    if (!hasLaneLine_) return;
    const CarPosMsg* lanes = LaneReading();
    // Set anew each frame, so the tick goes again when the car leaves the lane or there is no
    // reading.
    SetStep({kApproach, laneLine_}, lanes && lanes->carLineType == lane_);
}

void IntersectionJudge::CheckUpdate2() {
    const CarController* car = item_panels::Car(gameControl.get());
    const float v = car ? car->speed : 0;
    SetStep({kWayOut, kExitSpeedLine}, kMinSpeed < v && v < kMaxSpeed);
    // Once ticked, the line is not looked at again, so leaving the lane later cannot clear it.
    if (!isCkeckLoad || blStep[kWayOut][kLaneEntryLine]) return;
    const CarPosMsg* lanes = LaneReading();
    if (lanes && IsDrivingLane(lanes->carLineType)) SetStep({kWayOut, kLaneEntryLine}, true);
}

void IntersectionJudge::StartNextStage(int) {
    StartCoroutine(Part2());
}

Routine IntersectionJudge::Part2() {
    // Cleared before the first wait, so frames that pass during NextStage are already checked as
    // stage 2.
    isPart1 = false;
    co_await NextStage(kWayOut, switchesAreas_);
    co_await WaitForSeconds(kLaneEntryDelay);
    // Otherwise the flag stays as it is and the item has to open the check itself.
    if (opensEntryCheck_) isCkeckLoad = true;
}
