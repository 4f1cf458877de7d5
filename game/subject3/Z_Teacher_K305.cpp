/*
 * Runs a fixed timetable of gear changes for the learner to watch. Start sets the opening view and
 * launches PlaySart, which waits out the countdown, moves the car off and plays the stages in
 * order, each through StepIE_Add or StepIE_Sub. Those two share ShowStage for title, lines and
 * clip, Tick for the checklist, and Throttle, Clutch and Shift for the manual controls. The last
 * three do nothing on an automatic, while the waits and ticks stay in the step routines, so both
 * kinds of car keep the same timing.
 */
#include "game/subject3/Z_Teacher_K305.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Order.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/cockpit/UI_Slider.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/ItemPanels.h"
#include "game/subject3/KeSanItem.h"

using namespace engine;

namespace {

constexpr std::string_view kItem = "Z_Teacher_K305";

// The pedal set is reported missing only when the HUD was found, so an absent HUD is not also put
// down to the pedal set.
UI_Power_Manual* ManualSet(GameController_KeMuSan* gc) {
    UI_Panel_Control* hud = kesan_item::Hud(gc, kItem);
    UI_Power_Manual* set = hud ? item_panels::ManualSet(gc) : nullptr;
    if (hud && !set) kesan_item::Missing(kItem, "uI_Power_Manual");
    return set;
}

bool Manual() {
    return GameInfo::Instance()->isC1;
}

}  // namespace

void Z_Teacher_K305::Awake() {
    gameControl = GameController_KeMuSan::GetInstance();
    source = gameObject()->GetComponent<AudioSource>();
}

void Z_Teacher_K305::Start() {
    SetUIView();
    cor = StartCoroutine(PlaySart());
}

// The HUD is hidden here for the length of the countdown; PlaySart shows it again before the
// drive-off.
void Z_Teacher_K305::SetUIView() {
    UI_Controller* ui = gameControl ? gameControl->uI_Control.get() : nullptr;
    if (ui && ui->uiPanelKeSanTeacher)
        ui->uiPanelKeSanTeacher->gameObject()->SetActive(true);
    else
        kesan_item::Missing(kItem, "uiPanelKeSanTeacher");
    if (UI_Panel_Control* hud = kesan_item::Hud(gameControl.get(), kItem))
        hud->gameObject()->SetActive(false);
    kesan_item::FollowCamera(gameControl.get(), kOpenYaw, kOpenPitch, kesan_item::OrbitTouch::Keep,
                             kItem);
}

Routine Z_Teacher_K305::PlaySart() {
    GameController_KeMuSan* gc = gameControl.get();
    UI_Controller* ui = gc ? gc->uI_Control.get() : nullptr;
    UI_Panel_KeSanTeacher* teaching = ui ? ui->uiPanelKeSanTeacher.get() : nullptr;
    if (teaching) co_await teaching->DownTimeIE();

    if (teaching && teaching->ui_Order) teaching->ui_Order->gameObject()->SetActive(false);
    if (teaching && teaching->tranTitle) teaching->tranTitle->gameObject()->SetActive(false);
    UI_Panel_Control* hud = kesan_item::Hud(gc, kItem);
    if (hud && hud->btn_rotate) hud->btn_rotate->gameObject()->SetActive(false);
    if (hud) hud->gameObject()->SetActive(true);
    kesan_item::SetWheelBlocker(gc, true, kItem);
    kesan_item::SetPedalBlocker(gc, true, kItem);
    // The gear goes in a control gap before the pedal is released and the throttle opened, so the
    // car has a gear to pull away in.
    kesan_item::PutInGear(gc, kItem);
    co_await WaitForSeconds(kControlGap);

    kesan_item::TweenDriveOff(gc, kReleasedPedal, kPedalSeconds, kItem);
    kesan_item::TweenThrottle(gc, GameInfo::Instance()->kesanOffset_Teacher, kPedalSeconds, kItem);
    if (UI_Panel_Control* h = kesan_item::Hud(gc, kItem); h && h->btn_camera)
        h->btn_camera->SetInteractable(false);

    // Each stage but the first is preceded by a pause. Either kind of shift takes four gaps of 0.5
    // s and two settles of 1 s, 4 s in all, so four stages with three pauses last 19 s.
    for (int stage = 0; stage < k305::kStages; ++stage) {
        if (stage > 0) co_await WaitForSeconds(kBetweenStages);
        if (k305::IsUpShift(stage))
            co_await StepIE_Add(stage);
        else
            co_await StepIE_Sub(stage);
    }
    co_await WaitForSeconds(kBeforeEnd);
    EndTeacher();
}

// The index must lie in 0 to kStages - 1, as it is used directly as a subscript here and in
// PlayTextAndMusic.
void Z_Teacher_K305::ShowStage(int index) {
    PlayTextAndMusic(index);
    const k305::Stage& stage = k305::Stages()[static_cast<size_t>(index)];
    if (UI_ExamStep* steps = kesan_item::Checklist(gameControl.get(), kItem)) {
        if (steps->text_Title) steps->text_Title->SetText(stage.title);
        steps->SetUI(stage.lines);
        steps->gameObject()->SetActive(true);
    }
}

void Z_Teacher_K305::Tick(int line) {
    if (UI_ExamStep* steps = kesan_item::Checklist(gameControl.get(), kItem))
        steps->IsOver(line, true);
}

// The car type is tested before the lookup, so an automatic does not report the manual set as
// missing. The call only starts a 0.2 s tween; the caller's 0.5 s gap lets it finish before the
// next move.
void Z_Teacher_K305::Throttle(float value) {
    if (!Manual()) return;
    UI_Power_Manual* set = ManualSet(gameControl.get());
    kesan_item::TweenSlider(set ? set->keSan_go.get() : nullptr, value, kMoveSeconds, kItem,
                            "uI_Power_Manual.keSan_go");
}

void Z_Teacher_K305::Clutch(float value) {
    if (!Manual()) return;
    UI_Power_Manual* set = ManualSet(gameControl.get());
    kesan_item::TweenSlider(set ? set->clutch.get() : nullptr, value, kMoveSeconds, kItem,
                            "uI_Power_Manual.clutch");
}

void Z_Teacher_K305::Shift(int gate) {
    if (!Manual()) return;
    UI_Power_Manual* set = ManualSet(gameControl.get());
    if (UI_Gears_Hand* lever = set ? set->garsHand.get() : nullptr)
        lever->OnClickBtn_gears(gate);
    else
        kesan_item::Missing(kItem, "uI_Power_Manual.garsHand");
}

Routine Z_Teacher_K305::StepIE_Add(int index) {
    const int gate = k305::Stages()[static_cast<size_t>(index)].gate;
    ShowStage(index);
    Throttle(kFull);
    Tick(0);
    co_await WaitForSeconds(kMoveGap);
    Throttle(kNone);
    co_await WaitForSeconds(kMoveGap);
    Tick(1);
    Clutch(kNone);
    co_await WaitForSeconds(kMoveGap);
    Tick(2);
    Shift(gate);
    co_await WaitForSeconds(kMoveGap);
    Tick(3);
    Clutch(kFull);
    co_await WaitForSeconds(kSettle);
    Tick(4);
    co_await WaitForSeconds(kSettle);
    if (UI_ExamStep* steps = kesan_item::Checklist(gameControl.get(), kItem)) steps->Clear();
}

Routine Z_Teacher_K305::StepIE_Sub(int index) {
    const int gate = k305::Stages()[static_cast<size_t>(index)].gate;
    ShowStage(index);
    // Looked up once and kept over the wait, so the pedal pressed is also the one let up. It is
    // empty on an automatic, which gets no brake touch.
    UI_Power_Manual* set = Manual() ? ManualSet(gameControl.get()) : nullptr;
    Ref<UI_Power_Manual> brake = set;
    if (brake) brake->BrakePedal_Down(true);
    co_await WaitForSeconds(kMoveGap);
    Tick(0);
    if (brake) brake->BrakePedal_Up();
    co_await WaitForSeconds(kMoveGap);
    Clutch(kNone);
    co_await WaitForSeconds(kMoveGap);
    Tick(1);
    Shift(gate);
    co_await WaitForSeconds(kMoveGap);
    Tick(2);
    Clutch(kFull);
    co_await WaitForSeconds(kSettle);
    Tick(3);
    co_await WaitForSeconds(kSettle);
    if (UI_ExamStep* steps = kesan_item::Checklist(gameControl.get(), kItem)) steps->Clear();
}

// The label names the slot, for example clipList[2] for index 2.
void Z_Teacher_K305::PlayTextAndMusic(int index) {
    kesan_item::PlayClip(source.get(), clipList[static_cast<size_t>(index)],
                         "clipList[" + std::to_string(index) + "]", kItem);
}

void Z_Teacher_K305::EndTeacher() {
    kesan_item::EndTeaching(gameControl.get(), true, kItem);
}
