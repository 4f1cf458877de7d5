/*
 * Alternates between a question and the step it asks for. `SetQues` builds the options for
 * `currentIndex`, the widget's answer arrives in `Action_True` or `Action_False`, and a right one
 * starts that step's routine, which either raises the index through `NextQuestion` or finishes the
 * item through `PassEnd`. A wrong one goes to `EndFalse`. Both ends must win the controller's
 * item-end latch before they show anything.
 */
#include "game/subject3/StepQuizExam.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_StepQuestion.h"
#include "game/frame/EventCenter.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/ItemPanels.h"
#include "game/subject3/KeSanItem.h"

using namespace engine;

namespace {

constexpr float kPass = 100, kFail = 0;

void Show(Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

}  // namespace

void StepQuizExam::Awake() {
    gameControl = GameController_KeMuSan::GetInstance();
    source = gameObject()->GetComponent<AudioSource>();
}

void StepQuizExam::OnDestroy() {
    StopAllCoroutines();
    EventCenter::Instance().Clear();
}

UI_Panel_KeSanExam* StepQuizExam::ExamOverlay() {
    UI_Controller* ui = gameControl ? gameControl->uI_Control.get() : nullptr;
    UI_Panel_KeSanExam* exam = ui ? ui->uiPanelKeSanExam.get() : nullptr;
    if (!exam) kesan_item::Missing(ItemName(), "uiPanelKeSanExam");
    return exam;
}

// Has to run before the first answer is expected, since these two callbacks are the only way a
// pick gets back to this class.
void StepQuizExam::HookQuestion() {
    UI_Panel_KeSanExam* exam = ExamOverlay();
    UI_StepQuestion* ques = exam ? exam->ui_Ques.get() : nullptr;
    if (!ques) {
        if (exam) kesan_item::Missing(ItemName(), "ui_Ques");
        return;
    }
    ques->action_True.Add(this, &StepQuizExam::Action_True);
    ques->action_False.Add(this, &StepQuizExam::Action_False);
}

void StepQuizExam::SetQues() {
    // Each question starts from a fresh copy, because the draw below erases what it uses and would
    // otherwise thin out later questions.
    stepList = Steps();
    options_.clear();
    const auto right = static_cast<size_t>(currentIndex);
    if (right < stepList.size()) {
        options_.push_back(stepList[right]);
        // Taking the right step out first keeps it from being drawn again as a wrong option. The
        // search is by text, so the first equal entry is the one removed.
        stepList.erase(std::find(stepList.begin(), stepList.end(), stepList[right]));
    }
    // The whole remaining list, its last entry included.
    for (int k = 0; k < kOtherOptions && !stepList.empty(); ++k) {
        const int i = Random::Shared().Range(0, static_cast<int>(stepList.size()));
        options_.push_back(stepList[static_cast<size_t>(i)]);
        // Erasing each drawn entry keeps the options distinct entries. With 6 steps, 5 remain
        // after the right one and the draws choose among 5, 4 and 3; with only 3 steps the list
        // runs dry and the question has 3 options.
        stepList.erase(stepList.begin() + i);
    }
    UI_Panel_KeSanExam* exam = ExamOverlay();
    if (!exam) return;
    Show(exam->tranTitle.get(), false);
    OnQuestion(options_.size());
    if (UI_StepQuestion* ques = exam->ui_Ques.get()) {
        ques->gameObject()->SetActive(true);
        // The 0 is the place of the right option, which was pushed first.
        ques->SetQuesMsg(options_, 0);
    } else {
        kesan_item::Missing(ItemName(), "ui_Ques");
    }
}

void StepQuizExam::Action_True() {
    StartCoroutine(ReturnIE(currentIndex));
}

void StepQuizExam::Action_False() {
    failing_ = true;
    StartCoroutine(EndFalse());
}

void StepQuizExam::ViewUI() {
    UI_Panel_KeSanExam* exam = ExamOverlay();
    if (!exam) return;
    Show(exam->tranTitle.get(), true);
    if (exam->ui_Ques) exam->ui_Ques->gameObject()->SetActive(false);
    const auto i = static_cast<size_t>(currentIndex);
    // Reads `currentIndex`, so it must run before `NextQuestion` raises it, or the title would
    // name the following step.
    if (exam->text_title && i < Steps().size()) exam->text_title->SetText(Steps()[i]);
}

Routine StepQuizExam::ReturnIE(int index) {
    const int steps = static_cast<int>(Steps().size());
    if (index < 0 || index >= steps) {
        Log::Warning("{0}: no step {1}; the first step runs", ItemName(), index);
        return Part(0);
    }
    return Part(index);
}

void StepQuizExam::NextQuestion() {
    // There is no upper bound here, so the last step's routine has to finish with `PassEnd`
    // instead; past the end, `SetQues` would have no right option to offer.
    ++currentIndex;
    SetQues();
}

Routine StepQuizExam::ActAndGoOn(AnimType action) {
    co_await WaitForSeconds(kStepLead);
    // The question widget stays up during the lead and gives way to the title only here.
    ViewUI();
    co_await kesan_item::WaitAvatar(gameControl.get(), action, ItemName());
    co_await WaitForSeconds(kAfterAction);
    NextQuestion();
}

bool StepQuizExam::PassEnd(bool hideDriving) {
    // The latch comes first, so a pass that arrives after another end changes nothing on screen
    // and returns false.
    if (!gameControl || !gameControl->TryEndItem(ItemName())) return false;
    if (UI_Controller* ui = gameControl->uI_Control.get(); ui && ui->uiPanelExamStop)
        ui->uiPanelExamStop->SetMessage_KeSan(kPass, item_panels::ResultSlot());
    kesan_item::ShowResult(gameControl.get(), hideDriving, ItemName());
    return true;
}

Routine StepQuizExam::EndFalse() {
    // Taken before the 3 s view rather than after it, so no other end can claim the item while the
    // camera is still above the car.
    if (!gameControl || !gameControl->TryEndItem(ItemName())) co_return;
    kesan_item::FollowCamera(gameControl.get(), kFailViewYaw, kFailViewPitch,
                             kesan_item::OrbitTouch::On, ItemName());
    co_await WaitForSeconds(kFailView);
    if (UI_Controller* ui = gameControl->uI_Control.get(); ui && ui->uiPanelExamStop)
        ui->uiPanelExamStop->SetMessage_KeSan(kFail, item_panels::ResultSlot());
    kesan_item::ShowResult(gameControl.get(), false, ItemName());
}
