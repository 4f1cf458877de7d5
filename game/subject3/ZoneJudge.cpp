/*
 * Fills in the settings for a one-stage, one-area road judge, binding brake, looks and speed to
 * their checklist lines.
 */
#include "game/subject3/ZoneJudge.h"

#include <utility>

namespace {

RoadJudgeFrame::Settings ZoneSettings(std::string_view item, std::string title,
                                      std::string speedText) {
    RoadJudgeFrame::Settings s;
    s.item = item;
    s.title = std::move(title);
    // Both looks report text 1, the speed text 2.
    s.stages = {{ZoneJudge::Steps(), {0, 1, 1, 2}}};
    s.errorStr = {"不按规定减速或停车瞭望,扣100分",
                  "不观察左、右交通情况，转弯通过路口时未观察侧前方交通情况,扣100分",
                  std::move(speedText)};
    s.areaCount = 1;
    s.listeners = RoadJudgeFrame::kBrake | RoadJudgeFrame::kLooks;
    s.driveOff = 1;
    s.showLooks = true;
    s.brake = {0, ZoneJudge::kBrakeLine};
    s.lookLeft = {0, ZoneJudge::kLookLeftLine};
    s.lookRight = {0, ZoneJudge::kLookRightLine};
    s.speed = {0, ZoneJudge::kSpeedLine};
    return s;
}

}  // namespace

// The texts must stand in the order of Line. The stage's {0, 1, 1, 2} follows that order too:
// kSpeedLine, 3, gets error text 2, the one the item passes in.
std::vector<std::string> ZoneJudge::Steps() {
    return {"轻踩刹车", "左(回)看", "右(回)看", "30码内"};
}

ZoneJudge::ZoneJudge(std::string_view item, std::string title, std::string speedText)
    : RoadJudgeFrame(ZoneSettings(item, std::move(title), std::move(speedText))) {}
