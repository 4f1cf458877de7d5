#include "game/subject3/JunctionTurnDemo.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/course/AreaCollider.h"
#include "game/subject3/DemoArea.h"

using namespace engine;

namespace {

// The approach's lines, the same in both turns.
enum Line { kSpeedLine = 0, kSignalLine, kBrakeLine, kLookLeftLine, kLookRightLine, kLaneLine };
constexpr int kExitSpeedLine = 0, kLaneEntryLine = 1;
// The turn: the lock is put on in this time, the wheel straightened twice.
constexpr float kLockTime = 0.5f;
constexpr float kSettleTime = 0.1f;

RoadDemoFrame::Settings TurnSettings(std::string_view item, std::string title,
                                     std::vector<std::string> steps,
                                     std::vector<std::string> exitSteps) {
    RoadDemoFrame::Settings s;
    s.item = item;
    s.title = std::move(title);
    s.steps = {std::move(steps), std::move(exitSteps)};
    s.driveOff = 1;
    return s;
}

}  // namespace

JunctionTurnDemo::JunctionTurnDemo(std::string_view item, std::string title,
                                   std::vector<std::string> steps,
                                   std::vector<std::string> exitSteps, Turn turn)
    : RoadDemoFrame(TurnSettings(item, std::move(title), std::move(steps), std::move(exitSteps))),
      turn_(turn) {}

void JunctionTurnDemo::Start() {
    RoadDemoFrame::Start();
    // Switched on whatever its authored state: an area left off would never start the turn.
    Area1 = demo_area::SwitchOn(transform(), "Area1", settings().item);
    if (Area1) Area1->actionEnter_Car.Add([this] { InArea(); }, this);
}

void JunctionTurnDemo::InArea() {
    // A second entry would start a second turn fighting the first over the wheel.
    if (turning_) return;
    turning_ = true;
    StartCoroutine(PlayTurn());
}

Routine JunctionTurnDemo::PlaySteps() {
    co_await WaitForSeconds(0.2f);
    Tick(kSpeedLine);
    co_await WaitForSeconds(1);
    Signal(turn_.signal);
    co_await WaitForSeconds(0.2f);
    Tick(kSignalLine);
    co_await WaitForSeconds(3);
    Look(true);
    co_await WaitForSeconds(0.1f);
    Tick(kLookLeftLine);
    co_await WaitForSeconds(1.3f);
    Look(false);
    co_await WaitForSeconds(0.1f);
    Tick(kLookRightLine);
    co_await WaitForSeconds(2);
    co_await Brake();
    Tick(kBrakeLine);
    co_await WaitForSeconds(0.5f);
    Tick(kLaneLine);
}

Routine JunctionTurnDemo::PlayTurn() {
    co_await WaitForSeconds(1);
    NextChecklist(1);
    Tick(kExitSpeedLine);
    co_await WaitForSeconds(1.5f);
    co_await Steer(turn_.lock, kLockTime);
    co_await WaitHeading({true, turn_.pastHeading});
    co_await Steer(0, kStraightenTime);
    co_await WaitForSeconds(1);
    co_await Steer(0, kSettleTime);
    Tick(kLaneEntryLine);
    co_await WaitForSeconds(1.5f);
    Signal(0);
    co_await WaitForSeconds(2);
    EndTeacher();
}
