/*
 * Asks the moving-off steps after a countdown, then releases the controls one by one and lets the
 * learner drive into a check area. Start hooks that area and switches it off; Part6 switches it
 * on, so it is live only from the hand-over. The ordinary step chain and the full route's jump
 * both lead into Part6. From then on events drive the item: a lane event ticks the checklist and
 * the area's enter event calls EndExam.
 */
#include "game/subject3/Z_Exam_K303.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_StepQuestion.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/KeSanItem.h"
#include "game/subject3/KeSanStepTexts.h"

using namespace engine;

void Z_Exam_K303::Start() {
    GetArea();
    SetUIView();
    cor = StartCoroutine(PlaySart());
}

const std::vector<std::string>& Z_Exam_K303::Steps() const {
    return kesan_steps::K303Steps();
}

// A missing child is reported and leaves Area1 null, which is why Part6 tests it before switching
// it on.
void Z_Exam_K303::GetArea() {
    Transform* child = transform()->Find("Area1");
    Area1 = child ? child->gameObject()->GetComponent<AreaCollider>() : nullptr;
    if (!Area1) {
        kesan_item::Missing(ItemName(), "Area1");
        return;
    }
    Area1->actionEnter_Car.Add(this, &Z_Exam_K303::EndExam);
    Area1->gameObject()->SetActive(false);
}

void Z_Exam_K303::SetUIView() {
    if (UI_Panel_Control* hud = kesan_item::Hud(gameControl.get(), ItemName()))
        hud->gameObject()->SetActive(false);
    HookQuestion();
    kesan_item::SecondCamera(gameControl.get(), false, ItemName());
    // The jump is hooked and its button shown only in the full route; run alone, the item leaves
    // here.
    if (!GameInfo::Instance()->isAllExam) return;
    UI_Panel_KeSanExam* exam = ExamOverlay();
    if (UI_StepQuestion* ques = exam ? exam->ui_Ques.get() : nullptr) {
        ques->action_Jump.Add(this, &Z_Exam_K303::Action_Jump);
        if (ques->btnJump)
            ques->btnJump->gameObject()->SetActive(true);
        else
            kesan_item::Missing(ItemName(), "btnJump");
    }
}

Routine Z_Exam_K303::PlaySart() {
    // Without the overlay the countdown is skipped and the first question comes at once.
    if (UI_Panel_KeSanExam* exam = ExamOverlay()) co_await exam->DownTimeIE();
    currentIndex = 0;
    SetQues();
}

void Z_Exam_K303::OnQuestion(size_t optionCount) {
    Log::Info("{0}", static_cast<int>(optionCount));
}

// Case 6 must stay equal to kHandOverStep, since Action_Jump sets that index and starts Part6
// itself. Step 0, the clutch, is served by the default.
Routine Z_Exam_K303::Part(int index) {
    switch (index) {
        case 1:
            return ActAndGoOn(AnimType::ShiftGears);
        case 2:
            return ActAndGoOn(AnimType::MudiflyLight);
        case 3:
            return ActAndGoOn(AnimType::Horn);
        case 4:
            return ActAndGoOn(AnimType::LookAt_LR);
        case 5:
            return ActAndGoOn(AnimType::Handle);
        case 6:
            return Part6();
        default:
            return ActAndGoOn(AnimType::DownClutch);
    }
}

// isBtnOne refuses a second press, which would otherwise restart a hand-over already under way,
// and failing_ refuses the jump after a wrong pick.
void Z_Exam_K303::Action_Jump() {
    if (isBtnOne || failing_) return;
    isBtnOne = true;
    // Has to come before Part6 is started, or it would stop the hand-over too. It ends whatever
    // question or step routine is still running.
    StopAllCoroutines();
    currentIndex = kHandOverStep;
    StartCoroutine(Part6());
}

// Counted from ViewUI, the camera, HUD and wheel change at about 2.0 s, the signal at 2.2 s, the
// pedals and gear at 2.4 s, and the drive-off begins at 2.6 s. Each panel is looked up and tested
// where it is used, so a missing one skips its own step and the rest goes on.
Routine Z_Exam_K303::Part6() {
    const std::string_view item = ItemName();
    GameController_KeMuSan* gc = gameControl.get();
    co_await WaitForSeconds(kStepLead);
    ViewUI();
    co_await WaitForSeconds(kBeforeHandOver);
    kesan_item::FollowView(gc, item);
    if (UI_Panel_KeSanExam* exam = ExamOverlay(); exam && exam->ui_Ques)
        exam->ui_Ques->gameObject()->SetActive(false);
    if (UI_Panel_Control* hud = kesan_item::Hud(gc, item)) {
        hud->gameObject()->SetActive(true);
        hud->ViewCarUI_KeSan();
    }
    kesan_item::SetWheelBlocker(gc, false, item);
    co_await WaitForSeconds(kControlGap);

    if (UI_Panel_Control* hud = kesan_item::Hud(gc, item); hud && hud->uI_SteeringWheel)
        hud->uI_SteeringWheel->OnClickBtn_Light(-1);
    co_await WaitForSeconds(kControlGap);

    kesan_item::SetPedalBlocker(gc, false, item);
    // The gear goes in one gap before the pedal is let up, so the car already has a drive gear
    // when the release begins.
    kesan_item::PutInGear(gc, item);
    co_await WaitForSeconds(kControlGap);

    kesan_item::TweenDriveOff(gc, kReleasedPedal, kReleaseSeconds, item);
    if (Area1) Area1->gameObject()->SetActive(true);
    EventCenter::Instance().AddListener(EventKeys::CarModeflyLine, this,
                                        &Z_Exam_K303::CarModeflyLineEvent);
    Ref<UI_ExamStep> steps = kesan_item::Checklist(gc, item);
    if (UI_Panel_Control_KeSan* keSan = kesan_item::KeSanHud(gc, item))
        keSan->gameObject()->SetActive(true);
    if (steps) steps->gameObject()->SetActive(true);

    // The list is switched on first, cleared after one fixed update and filled after the next.
    // Filling must follow Clear, or the new line would be wiped.
    co_await WaitForFixedUpdate();
    if (steps) steps->Clear();
    co_await WaitForFixedUpdate();
    if (steps) steps->SetUI(kesan_steps::K303DriveOffLine());
}

void Z_Exam_K303::CarModeflyLineEvent(CarLineType /*type*/) {
    if (UI_ExamStep* steps = kesan_item::Checklist(gameControl.get(), ItemName()))
        steps->IsOver(0, true);
}

void Z_Exam_K303::EndExam() {
    // Entering the area again after the item has ended does nothing.
    if (!gameControl || gameControl->itemEnded()) return;
    if (GameInfo::Instance()->isAllExam) {
        if (UI_Panel_KeSanExam* exam = ExamOverlay(); exam && exam->tranTitle)
            exam->tranTitle->gameObject()->SetActive(false);
        gameControl->AllExamNext();
        EventCenter::Instance().RemoveListener(EventKeys::CarModeflyLine, this,
                                               &Z_Exam_K303::CarModeflyLineEvent);
        return;
    }
    PassEnd(true);
}
