/*
 * Judges overtaking in three stages, with `stage()` as the marker that the event handlers test
 * first, so a signal or look made too early does not carry over. `CheckUpdate` follows the lane,
 * `TurnLightEvent` and `CameraLookAt` tick their lines, and `CarAtRoadLineEvent` fails a divider
 * entered without the signal.
 */
#include "game/subject3/Z_Exam_K313.h"

#include "game/course/CarPosMsg.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/subject3/ItemPanels.h"
#include "game/subject3/LaneChangeTexts.h"
#include "game/vehicle/CarController.h"

using namespace lane_change;

namespace {

constexpr int kOut = 0, kLookBack = 1, kBack = 2;  // the stages

RoadJudgeFrame::Settings K313Settings() {
    RoadJudgeFrame::Settings s;
    s.item = "K313";
    s.title = "请向左变更车道";
    s.stages = {{{"左灯3秒", "左(回)看", "变至左道"}, {}},
                {{"往右看"}, {kLookText}},
                {{"右灯3秒", "右(回)看", "变至右道"}, {}}};
    s.errorStr = Texts();
    s.areaCount = 3;
    s.listeners =
        RoadJudgeFrame::kRoadLineFirst | RoadJudgeFrame::kTurnLight | RoadJudgeFrame::kLooks;
    s.driveOff = 0.5f;
    s.showLooks = true;
    return s;
}

}  // namespace

Z_Exam_K313::Z_Exam_K313() : RoadJudgeFrame(K313Settings()) {}

void Z_Exam_K313::CheckUpdate() {
    const CarPosMsg* lanes = LaneReading();
    if (stage() == kOut) {
        const Move move = MoveOf(lanes);
        // Written from the live reading, so drifting out of the left lane clears the tick again.
        SetStep({kOut, kLaneLine}, move == Move::InLeft);
        if (move == Move::InRight) {
            isCheck = false;
            errorStrList.push_back(errorStr[kWrongWayText]);
            EndExam();
            return;
        }
    }
    // Unlike the first stage's lane line, this one is only ever set: once the centre lane has been
    // read, the tick stays.
    if (stage() == kBack && lanes && lanes->carLineType == CarLineType::Center)
        SetStep({kBack, kLaneLine}, true);
}

void Z_Exam_K313::TurnLightEvent(int index) {
    if (index == -1 && stage() == kOut) SetStep({kOut, kSignalLine}, true);
    if (index == 1 && stage() == kBack) SetStep({kBack, kSignalLine}, true);
}

void Z_Exam_K313::CameraLookAt(bool isLeft) {
    if (isLeft && stage() == kOut) SetStep({kOut, kLookLine}, true);
    if (!isLeft && stage() == kLookBack) SetStep({kLookBack, kRightLookLine}, true);
    // A right look made in the middle stage ticks only that stage's line; this stage needs
    // another.
    if (!isLeft && stage() == kBack) SetStep({kBack, kLookLine}, true);
}

void Z_Exam_K313::CarAtRoadLineEvent(bool isIn, RoadLineType type) {
    if (!isIn || (type != RoadLineType::OneToTwe && type != RoadLineType::TweToThere)) return;
    const CarController* car = item_panels::Car(gameControl.get());
    // With no car found the wheel counts as straight, so neither test below can fail the item.
    const float wheel = car ? car->wheelAngle : 0;
    // The sign of the wheel gives the direction, negative being left. Without the signal in the
    // first stage, a crossing at -20 fails and one at +20 does not.
    const bool unsignalledLeft = stage() == kOut && !blStep[kOut][kSignalLine] && wheel < 0;
    const bool unsignalledRight = stage() == kBack && !blStep[kBack][kSignalLine] && wheel > 0;
    if (!unsignalledLeft && !unsignalledRight) return;
    errorStrList.push_back(errorStr[kSignalText]);
    EndExam();
}
