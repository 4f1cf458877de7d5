/*
 * Judges what the car does on the road and ends the running item when a rule is broken. Bus events
 * reach OnRoadLine and OnExitTrafficLight, which call Fail with a rule; Fail asks the scene
 * controller's latch, fills the result panel and goes on to EndSteps, which pauses play and swaps
 * the panels. EndFalse takes the same way without filling the result, so its caller has to do that
 * first. Two lane-line flags carry state from one road event to the next.
 */
#include "game/cockpit/UI_Panel_KeSanExam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cockpit/OverlayBanner.h"
#include "game/cockpit/UI_Check.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_KeSanPause.h"
#include "game/cockpit/UI_StepQuestion.h"
#include "game/course/CarPosMsg.h"
#include "game/course/TrafficLight.h"
#include "game/course/TrafficLightGroup.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarController.h"

using namespace engine;

namespace {

constexpr std::string_view kOwner = "UI_Panel_KeSanExam";
constexpr const char* kClutchWarning = "警告:先踩下离合才能挂挡";

void Show(Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void Show(Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

// A head that the approach lacks reads as kNoLight, so callers can pass a null pointer.
int PhaseOf(const TrafficLight* light) {
    return light ? light->currentType : TrafficLight::kNoLight;
}

}  // namespace

void UI_Panel_KeSanExam::Awake() {
    // The RoadRule values index this array, so both must keep the same order: kSolidLine is 3 and
    // picks the fourth text.
    errorStrAll = {
        "不使用或错误使用转向灯(向右变道/转向未开启右转向灯),扣100分",
        "不使用或错误使用转向灯(向左变道/转向未开启左转向灯),扣100分",
        "连续变更两条或两条以上车道,扣100分",
        "车辆行驶中骑扎车道中心实线或者车道边缘实线、路牙、非机动车道线, 扣100分",
        "不按交通信号灯、标志、标线或者交通警察指挥信号行驶(闯红灯了),扣100分",
    };
    overlay_banner::Shut(tranText.get());
}

void UI_Panel_KeSanExam::Start() {
    Show(text_text.get(), false);
    Show(ui_Ques.get(), false);
    Show(ui_Check.get(), false);
    Show(tranTitle.get(), false);
    Show(text_numb.get(), false);
}

void UI_Panel_KeSanExam::OnEnable() {
    AddListeners();
}

void UI_Panel_KeSanExam::OnDisable() {
    RemoveListeners();
}

// The mode is read at each showing, and a change while the overlay is up counts from the next
// OnEnable. The two flags keep a repeated call from adding a handler twice.
void UI_Panel_KeSanExam::AddListeners() {
    const Mode mode = GameInfo::Instance()->modes;
    EventCenter& bus = EventCenter::Instance();
    if (mode != Mode::Tutorial && !listeningClutch_) {
        listeningClutch_ = true;
        bus.AddListener(EventKeys::KeSan_GearsFail, this, &UI_Panel_KeSanExam::OnGearsFail);
        bus.AddListener(EventKeys::ClutchSlider, this, &UI_Panel_KeSanExam::OnClutchSlider);
    }
    if (mode == Mode::Exam && !listeningRoad_) {
        listeningRoad_ = true;
        bus.AddListener(EventKeys::CarAtRoadLine_First, this, &UI_Panel_KeSanExam::OnRoadLine);
        bus.AddListener(EventKeys::CarExitTrafficLight, this,
                        &UI_Panel_KeSanExam::OnExitTrafficLight);
    }
}

// Goes by the flags and not by the mode, which may have changed since the listeners were added;
// testing the mode here could leave handlers on the bus.
void UI_Panel_KeSanExam::RemoveListeners() {
    EventCenter& bus = EventCenter::Instance();
    if (listeningClutch_) {
        listeningClutch_ = false;
        bus.RemoveListener(EventKeys::KeSan_GearsFail, this, &UI_Panel_KeSanExam::OnGearsFail);
        bus.RemoveListener(EventKeys::ClutchSlider, this, &UI_Panel_KeSanExam::OnClutchSlider);
    }
    if (listeningRoad_) {
        listeningRoad_ = false;
        bus.RemoveListener(EventKeys::CarAtRoadLine_First, this, &UI_Panel_KeSanExam::OnRoadLine);
        bus.RemoveListener(EventKeys::CarExitTrafficLight, this,
                           &UI_Panel_KeSanExam::OnExitTrafficLight);
    }
}

Routine UI_Panel_KeSanExam::PlayViewIE(const std::string& text) {
    return overlay_banner::Open(tranText, text_text, text);
}

void UI_Panel_KeSanExam::CloseView() {
    overlay_banner::Close(tranText.get(), text_text.get());
}

Routine UI_Panel_KeSanExam::DownTimeIE() {
    return overlay_banner::Countdown(text_numb);
}

// The result is a reference, so a rule out of range, such as -1 or 5, needs a string that outlives
// the call; the static empty one serves for that.
const std::string& UI_Panel_KeSanExam::RoadRuleText(int rule) const {
    static const std::string none;
    return rule >= 0 && rule < kRoadRuleCount ? errorStrAll[static_cast<size_t>(rule)] : none;
}

void UI_Panel_KeSanExam::EndFalse() {
    GameController_KeMuSan* gc = gameControl.get();
    // A refusal leaves everything as it is. With no controller there is no latch to ask, and the
    // end goes ahead.
    if (gc && !gc->TryEndItem("EndFalse")) return;
    EndSteps();
}

void UI_Panel_KeSanExam::Fail(int rule) {
    const std::string& text = RoadRuleText(rule);
    GameController_KeMuSan* gc = gameControl.get();
    // The latch comes before the result panel is written. In the other order, a second rule broken
    // by the same move would replace the text of the first.
    if (gc && !gc->TryEndItem(text)) return;
    GameInfo* info = GameInfo::Instance();
    // The store's numbers are one above the text slot: with isAllExam set, AllExamIndex 5 gives
    // slot 4; otherwise keSanNumb 3 gives slot 2.
    const int slot = (info->isAllExam ? info->AllExamIndex : info->keSanNumb) - 1;
    if (UI_Panel_ExamStop* result = uI_Control ? uI_Control->uiPanelExamStop.get() : nullptr)
        result->SetMessage_KeSan_Str(0, slot, text);
    else
        Log::Error("{0}: no result panel to show {1}", kOwner, text);
    EndSteps();
}

// Both callers have passed the latch by now. It must not be asked again here, since the item
// already counts as ended and the call would be refused.
void UI_Panel_KeSanExam::EndSteps() {
    if (GameController_KeMuSan* gc = gameControl.get())
        gc->Pause();
    else
        Log::Error("{0}: no scene controller to freeze play", kOwner);
    UI_Controller* ui = uI_Control.get();
    // Hiding the overlay also brings OnDisable, which takes its handlers off the bus.
    Show(this, false);
    if (!ui) {
        Log::Error("{0}: no in-drive interface", kOwner);
        return;
    }
    Show(ui->uiPanelKeSanPause.get(), false);
    Show(ui->uiPanelExamStop.get(), true);
    if (UI_Panel_Control_KeSan* hud = ui->uiPanelControl_KeSan.get())
        Show(hud->uI_ExamStep.get(), false);
}

// The warning appears in two places, the manual gearbox widget and the remind area, and either may
// be missing. Hiding leaves the remind text in its label; showing writes it again.
void UI_Panel_KeSanExam::ShowWarning(bool on) {
    UI_Controller* ui = uI_Control.get();
    if (!ui) return;
    UI_Panel_Control* hud = ui->uiPanelControl.get();
    if (UI_Power_Manual* manual = hud ? hud->uI_Power_Manual.get() : nullptr)
        if (GameObject* warning = manual->ui_tishi.get()) warning->SetActive(on);
    if (UI_Panel_Control_KeSan* keSan = ui->uiPanelControl_KeSan.get()) {
        Show(keSan->tranRemind.get(), on);
        if (on) keSan->SetRemindText(kClutchWarning);
    }
}

void UI_Panel_KeSanExam::OnGearsFail() {
    ShowWarning(true);
}

void UI_Panel_KeSanExam::OnClutchSlider(float value) {
    // Lower values mean a clutch further down: 0.2 or 0.1 clears the warning, 0.3 leaves it as it
    // is.
    if (value <= kClutchPressed) ShowWarning(false);
}

void UI_Panel_KeSanExam::OnRoadLine(bool isIn, RoadLineType type) {
    if (isIn) {
        Log::Info("hahahhaha{0}", ToString(type));
        switch (type) {
            case RoadLineType::OneToTwe:
            case RoadLineType::TweToThere: {
                CarController* car = gameControl ? gameControl->carControl.get() : nullptr;
                if (!car) {
                    Log::Error("{0}: no car to judge the lane change on", kOwner);
                    break;
                }
                // The sign of the wheel angle tells the side: positive needs the right signal,
                // negative the left. With the left signal on, an angle of 10 fails and -10 passes;
                // at exactly 0 neither test applies.
                if (car->carTurn != CarTurnLight::Right && car->wheelAngle > 0)
                    Fail(kNoRightSignal);
                if (car->carTurn != CarTurnLight::Left && car->wheelAngle < 0) Fail(kNoLeftSignal);
                break;
            }
            case RoadLineType::DoubleYellow:
            case RoadLineType::OutLine:
            case RoadLineType::OneToTwe_Shi:
            case RoadLineType::TweToThere_Shi:
                Fail(kSolidLine);
                break;
            // Touching the stop line is no fault by itself; a red light is judged in
            // OnExitTrafficLight.
            case RoadLineType::StopLine:
            case RoadLineType::None:
                break;
        }
        if (type == RoadLineType::OneToTwe) bl_OneToTwe = true;
        if (type == RoadLineType::TweToThere) bl_TweToThere = true;
    } else {
        if (type == RoadLineType::OneToTwe) bl_OneToTwe = false;
        if (type == RoadLineType::TweToThere) bl_TweToThere = false;
    }
    // Both flags are set when the car enters one line before it has left the other. OneToTwe in,
    // then TweToThere in, fails; with OneToTwe out in between it does not. If the signal test
    // above has already ended the item, the latch refuses this second failure.
    if (bl_OneToTwe && bl_TweToThere) Fail(kTwoLanes);
}

void UI_Panel_KeSanExam::OnExitTrafficLight(TrafficLightGroup* group) {
    CarController* car = gameControl ? gameControl->carControl.get() : nullptr;
    CarPosMsg* lanes = car ? car->carPosMsg.get() : nullptr;
    if (!group || !lanes) {
        Log::Error("{0}: a check line was reached without {1}", kOwner,
                   group ? "the car's lane tracker" : "its approach");
        return;
    }
    const CarLineType lane = lanes->carLineType;
    Log::Info("检测到路口信息{0}_{1}_{2}_{3}", ToString(lane), PhaseOf(group->left),
              PhaseOf(group->center), PhaseOf(group->right));
    // The car's lane at this moment picks the head that counts. Any lane type other than Center or
    // Right is judged by the left head.
    const TrafficLight* head = lane == CarLineType::Center  ? group->center
                               : lane == CarLineType::Right ? group->right
                                                            : group->left;
    if (PhaseOf(head) == TrafficLight::kRed) Fail(kRedLight);
}
