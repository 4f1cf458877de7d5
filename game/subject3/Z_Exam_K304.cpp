/*
 * Describes the meeting judge as a settings table for RoadJudgeFrame and adds the rules that need
 * code. CheckUpdate lets the base judge first, then sets the keep-right line and drops the brake
 * listener once the brake line stands. CarAtRoadLineEvent works apart from those checks and fails
 * the item as soon as a divider is met with the wrong signal.
 */
#include "game/subject3/Z_Exam_K304.h"

#include "game/course/CarPosMsg.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/ItemPanels.h"
#include "game/vehicle/CarController.h"

using namespace item_panels;

namespace {

RoadJudgeFrame::Settings K304Settings() {
    RoadJudgeFrame::Settings s;
    s.item = "K304";
    s.title = "前方准备会车";
    s.stages = {{{"道内靠右", "轻踩刹车", "30码内"}, {}}};
    // The order matters: entries 0 to 2 belong to the three checklist lines, and entries 3 and 4
    // are read through kRightSignalText and kLeftSignalText.
    s.errorStr = {"会车时，不减速靠右行驶(未在车道内靠右行驶),扣100分",
                  "会车时，不减速靠右行驶(未在会车开始前踩刹车减速),扣100分",
                  "会车时，车辆速度超过30km/s,扣100分",
                  "不使用或错误使用转向灯(向右变道/转向未开启右转向灯),扣100分",
                  "不使用或错误使用转向灯(向左变道/转向未开启左转向灯),扣100分"};
    s.areaCount = 1;
    s.listeners = RoadJudgeFrame::kRoadLine | RoadJudgeFrame::kBrake;
    s.driveOff = 1;
    s.showLooks = false;
    s.brake = {0, Z_Exam_K304::kBrakeLine};
    s.speed = {0, Z_Exam_K304::kSpeedLine};
    return s;
}

bool IsDashedDivider(RoadLineType type) {
    return type == RoadLineType::OneToTwe || type == RoadLineType::TweToThere;
}

using BoolHandler = void (RoadJudgeFrame::*)(bool);
using FloatHandler = void (RoadJudgeFrame::*)(float);

}  // namespace

Z_Exam_K304::Z_Exam_K304() : RoadJudgeFrame(K304Settings()) {}

void Z_Exam_K304::CheckUpdate() {
    RoadJudgeFrame::CheckUpdate();
    const CarPosMsg* lanes = LaneReading();
    // The line is given the present state at each check, and having no lane reading counts as not
    // being on the right.
    SetStep({0, kKeepRightLine}, lanes && lanes->carLinePos == CarLinePos::Right);
    if (!brakeHeard_ && blStep[0][kBrakeLine]) {
        brakeHeard_ = true;
        EventCenter& bus = EventCenter::Instance();
        // BrakePedalEvent is overloaded, so the casts choose the bool form for a manual car's
        // pedal and the float form for an automatic's slider. brakeHeard_ keeps the removal to a
        // single time.
        if (GameInfo::Instance()->isC1)
            bus.RemoveListener(EventKeys::BrakePedal, this,
                               static_cast<BoolHandler>(&RoadJudgeFrame::BrakePedalEvent));
        else
            bus.RemoveListener(EventKeys::BrakeAutoSlider, this,
                               static_cast<FloatHandler>(&RoadJudgeFrame::BrakePedalEvent));
    }
}

// A positive wheelAngle means steering right. With an angle of 5 and the left signal on, for
// example, errorStr[3] is reported and the second test cannot apply; at exactly 0 neither does.
void Z_Exam_K304::CarAtRoadLineEvent(bool isIn, RoadLineType type) {
    if (!isIn || !IsDashedDivider(type)) return;
    const CarController* car = Car(gameControl.get());
    if (!car) return;
    if (car->carTurn != CarTurnLight::Right && car->wheelAngle > 0) {
        EndFalse(errorStr[kRightSignalText]);
        StopHearingLines();
    }
    if (car->carTurn != CarTurnLight::Left && car->wheelAngle < 0) {
        EndFalse(errorStr[kLeftSignalText]);
        StopHearingLines();
    }
}

void Z_Exam_K304::StopHearingLines() {
    EventCenter::Instance().RemoveListener(EventKeys::CarAtRoadLine, this,
                                           &RoadJudgeFrame::CarAtRoadLineEvent);
}
