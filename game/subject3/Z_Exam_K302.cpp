#include "game/subject3/Z_Exam_K302.h"

#include "engine/core/GameObject.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/subject3/KeSanItem.h"
#include "game/subject3/KeSanStepTexts.h"

using namespace engine;

namespace {
constexpr const char* kClipNames[] = {"clipList[0]", "clipList[1]", "clipList[2]"};
}  // namespace

void Z_Exam_K302::Start() {
    SetUIView();
    cor = StartCoroutine(PlaySart());
}

const std::vector<std::string>& Z_Exam_K302::Steps() const {
    return kesan_steps::K302Steps();
}

void Z_Exam_K302::SetUIView() {
    if (UI_Panel_Control* hud = kesan_item::Hud(gameControl.get(), ItemName()))
        hud->gameObject()->SetActive(false);
    HookQuestion();
    kesan_item::FollowCamera(gameControl.get(), kOpenYaw, kOpenPitch, kesan_item::OrbitTouch::On,
                             ItemName());
}

Routine Z_Exam_K302::PlaySart() {
    co_await WaitForSeconds(kIntroLead);
    kesan_item::PlayClip(source.get(), clipList[0], kClipNames[0], ItemName());
    co_await WaitForSeconds(kIntroHold);
    kesan_item::SecondCamera(gameControl.get(), true, ItemName());
    currentIndex = 0;
    SetQues();
}

Routine Z_Exam_K302::Part(int index) {
    switch (index) {
        case 1:
            return Part1();
        case 2:
            return ActAndGoOn(AnimType::MudiflyChair);
        case 3:
            return ActAndGoOn(AnimType::MudiflyGlass);
        case 4:
            return ActAndGoOn(AnimType::SafetyBelt);
        case 5:
            return ActAndGoOn(AnimType::ShiftGears);
        case 6:
            return ActAndGoOn(AnimType::DownClutch);
        case 7:
            return Part7();
        default:
            return Part0();
    }
}

Routine Z_Exam_K302::Part0() {
    co_await WaitForSeconds(kStepLead);
    ViewUI();
    kesan_item::StartAvatar(gameControl.get(), AnimType::CheckId, ItemName());
    UI_Panel_KeSanExam* exam = ExamOverlay();
    co_await kesan_item::RunCheck(exam ? exam->ui_Check.get() : nullptr, "核对身份准备考试",
                                  "核对身份中...", "核对完成", kCheckSeconds, ItemName());
    co_await WaitForSeconds(kAfterIdCheck);
    if (UI_Panel_KeSanExam* e = ExamOverlay()) e->CloseView();
    NextQuestion();
}

void Z_Exam_K302::Caption(int prompt, int clip) {
    if (UI_Panel_KeSanExam* exam = ExamOverlay())
        StartCoroutine(exam->PlayViewIE(kesan_steps::K302Prompts()[static_cast<size_t>(prompt)]));
    kesan_item::PlayClip(source.get(), clipList[static_cast<size_t>(clip)], kClipNames[clip],
                         ItemName());
}

Routine Z_Exam_K302::Part1() {
    co_await WaitForSeconds(kStepLead);
    ViewUI();
    kesan_item::StartAvatar(gameControl.get(), AnimType::LookAt_L, ItemName());
    co_await WaitForSeconds(kLookBeforeWalk);
    kesan_item::StartAvatar(gameControl.get(), AnimType::AroundCar, ItemName());
    kesan_item::FollowCamera(gameControl.get(), kAroundYaw, kAroundPitch,
                             kesan_item::OrbitTouch::On, ItemName());
    co_await WaitForSeconds(kWalkToRear);
    Caption(kesan_steps::kK302RearPrompt, 1);
    co_await WaitForSeconds(kRearToFront);
    Caption(kesan_steps::kK302FrontPrompt, 2);
    co_await WaitForSeconds(kFrontToSeat);
    if (UI_Panel_KeSanExam* exam = ExamOverlay()) exam->CloseView();
    kesan_item::SecondCamera(gameControl.get(), true, ItemName());
    NextQuestion();
}

Routine Z_Exam_K302::Part7() {
    co_await WaitForSeconds(kStepLead);
    ViewUI();
    UI_Panel_KeSanExam* exam = ExamOverlay();
    co_await kesan_item::RunCheck(exam ? exam->ui_Check.get() : nullptr, "检查仪表盘", "检查中...",
                                  "检查完成", kCheckSeconds, ItemName());
    co_await WaitForSeconds(kAfterDashboard);
    co_await WaitForSeconds(kAfterDashboard);
    PassEnd(false);
}
