/*
 * Plays a fixed sequence of two looks and one brake, ticking the checklist line that belongs to
 * each. The constructor packs item, title and drive-off value into the base settings and keeps the
 * two item-specific waits in timing_ for PlaySteps. Line texts and numbers both come from
 * ZoneJudge, so they stay in step with the judge.
 */
#include "game/subject3/ZoneDemo.h"

#include <utility>

#include "game/subject3/ZoneJudge.h"

using namespace engine;

namespace {

constexpr float kAfterDriveOff = 0.2f;
constexpr float kLookToTick = 0.1f;
constexpr float kBetweenLooks = 1.3f;
constexpr float kAfterLooks = 2.0f;

RoadDemoFrame::Settings ZoneSettings(std::string_view item, std::string title, float driveOff) {
    RoadDemoFrame::Settings s;
    s.item = item;
    s.title = std::move(title);
    s.steps = {ZoneJudge::Steps()};
    s.driveOff = driveOff;
    return s;
}

}  // namespace

ZoneDemo::ZoneDemo(std::string_view item, std::string title, float driveOff, Timing timing)
    : RoadDemoFrame(ZoneSettings(item, std::move(title), driveOff)), timing_(timing) {}

Routine ZoneDemo::PlaySteps() {
    co_await WaitForSeconds(kAfterDriveOff);
    Tick(ZoneJudge::kSpeedLine);
    co_await WaitForSeconds(timing_.afterSpeedTick);
    Look(true);
    co_await WaitForSeconds(kLookToTick);
    Tick(ZoneJudge::kLookLeftLine);
    co_await WaitForSeconds(kBetweenLooks);
    Look(false);
    co_await WaitForSeconds(kLookToTick);
    Tick(ZoneJudge::kLookRightLine);
    co_await WaitForSeconds(kAfterLooks);
    // The brake routine is awaited, so its line is ticked only after it has finished.
    co_await Brake();
    Tick(ZoneJudge::kBrakeLine);
    co_await WaitForSeconds(timing_.afterBrake);
    EndTeacher();
}
