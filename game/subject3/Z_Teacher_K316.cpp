/*
 * Plays a pull-over as a timed coroutine that steers, signals and ticks checklist lines, while
 * area callbacks record which right wheels are inside each band. The flags link the two: PlaySteps
 * polls In30_F before its last left lock, and both 50 cm flags together start ViewPart2, a second
 * coroutine that changes the checklist while the steering goes on. Start has to find the areas and
 * subscribe to them before either flag can change through a callback.
 */
#include "game/subject3/Z_Teacher_K316.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "game/cockpit/UI_Gears_Auto.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Handle.h"
#include "game/cockpit/UI_Power_Auto.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/course/AreaCollider.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/DemoArea.h"
#include "game/subject3/ItemPanels.h"
#include "game/subject3/Z_Exam_K316.h"

using namespace engine;

namespace {

using K316 = Z_Exam_K316;
// The lever gates: neutral on the manual H, park on the automatic lever.
constexpr int kNeutralGate = 6;
constexpr int kParkGate = 0;
// The automatic brake slider fully down, in this time.
constexpr float kSliderDown = 0;
constexpr float kPressTime = 0.2f;
constexpr float kLockTime = 0.5f;
// The second checklist follows the kerb tick after this, s.
constexpr float kListDelay = 0.5f;

// The second and third lists share their first three lines, so the same line constants serve for
// both.
RoadDemoFrame::Settings K316Settings() {
    RoadDemoFrame::Settings s;
    s.item = "K316";
    s.title = "请靠边停车";
    s.steps = {{"右灯3秒", "右(回)看", "靠边"},
               {"靠边", "关右灯", "停车"},
               {"靠边", "关右灯", "停车", "挂空挡"}};
    s.driveOff = 0.5f;
    return s;
}

}  // namespace

Z_Teacher_K316::Z_Teacher_K316() : RoadDemoFrame(K316Settings()) {}

void Z_Teacher_K316::Start() {
    RoadDemoFrame::Start();
    Area1 = demo_area::SwitchOn(transform(), "Area1", settings().item);
    Area2 = demo_area::SwitchOn(transform(), "Area2", settings().item);
    if (Area1) Area1->actionKeSan_WheelRight.Add([this](bool f, bool in) { In30CM(f, in); }, this);
    if (Area2) Area2->actionKeSan_WheelRight.Add([this](bool f, bool in) { In50CM(f, in); }, this);
}

void Z_Teacher_K316::In30CM(bool isFront, bool isIn) {
    (isFront ? In30_F : In30_B) = isIn;
}

void Z_Teacher_K316::In50CM(bool isFront, bool isIn) {
    (isFront ? In50_F : In50_B) = isIn;
    // The check is made when the front wheel enters, or on a rear-wheel event while the front is
    // inside. Front in first sets In50_F alone; the rear wheel's entry then completes the pair.
    // isViewPart2 keeps a wheel that leaves and returns from starting the coroutine again.
    const bool asks = (isFront && isIn) || (!isFront && In50_F);
    if (asks && In50_F && In50_B && !isViewPart2) {
        isViewPart2 = true;
        StartCoroutine(ViewPart2());
    }
}

// Runs beside PlaySteps: the kerb line is ticked on the list still in view, and half a second
// later the next list opens with its band line ticked.
Routine Z_Teacher_K316::ViewPart2() {
    Tick(K316::kKerbLine);
    co_await WaitForSeconds(kListDelay);
    NextChecklist(1);
    Tick(K316::kInBandLine);
}

Routine Z_Teacher_K316::PlaySteps() {
    co_await WaitForSeconds(0.2f);
    Signal(1);
    co_await WaitForSeconds(0.2f);
    Tick(K316::kSignalLine);
    co_await WaitForSeconds(3);
    Look(false);
    co_await WaitForSeconds(0.1f);
    Tick(K316::kLookLine);
    co_await WaitForSeconds(2);

    // Towards the kerb and back onto the road's heading, 270.
    co_await Steer(180, kLockTime);
    // The right lock is held until heading 280, 10 degrees off the road's 270. The left lock takes
    // back 5 of them, to 275, and the last 5 are left until the front wheel is in the 30 cm band.
    co_await WaitHeading({true, 280});
    co_await WaitForSeconds(1);
    co_await Steer(-150, kLockTime);
    co_await WaitHeading({false, 275});
    co_await Steer(0, kStraightenTime);
    // The wheel is straight, so the car keeps closing on the kerb at a slant until Area1's
    // callback sets the flag.
    while (!In30_F)
        co_await WaitForFixedUpdate();
    co_await Steer(-100, kLockTime);
    co_await WaitHeading({false, 270});
    co_await Steer(0, kStraightenTime);
    co_await WaitForSeconds(1);

    Signal(0);
    co_await WaitForSeconds(0.2f);
    Tick(K316::kSignalOffLine);
    co_await WaitForSeconds(1);
    const bool manual = GameInfo::Instance()->isC1;
    UI_Power_Manual* hand = item_panels::ManualSet(gameControl.get());
    UI_Power_Auto* automatic = item_panels::AutoSet(gameControl.get());
    if (manual && hand) hand->BrakePedal_Down(true);  // held to the end
    // Fully down: let up, the car would roll on past the judge's stop.
    if (!manual && automatic && automatic->stop && automatic->stop->slider)
        DOValue(automatic->stop->slider.get(), kSliderDown, kPressTime);
    Tick(K316::kStopLine);
    co_await WaitForSeconds(1);

    NextChecklist(2);
    // The third list repeats these lines, so they are ticked again at once; only the neutral line
    // is left for the lever below.
    for (int line : {K316::kInBandLine, K316::kSignalOffLine, K316::kStopLine})
        Tick(line);
    co_await WaitForSeconds(0.2f);
    if (manual && hand && hand->garsHand) hand->garsHand->OnClickBtn_gears(kNeutralGate);
    if (!manual && automatic && automatic->garsAuto)
        automatic->garsAuto->OnClickBtn_gears(kParkGate);
    UI_Handle* lever = manual ? (hand ? hand->handle.get() : nullptr)
                              : (automatic ? automatic->handle.get() : nullptr);
    if (lever) lever->SetUp();
    co_await WaitForSeconds(0.2f);
    Tick(K316::kNeutralLine);
    co_await WaitForSeconds(2);
    EndTeacher();
}
