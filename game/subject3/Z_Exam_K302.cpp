/*
 * Opens with a spoken introduction under an orbit camera, then moves through the steps as a chain
 * of coroutines. Start sets the view and launches PlaySart, which asks question 0 through the
 * inherited SetQues. Part turns a step index into the routine that acts it out. The identity check
 * and the walk round finish with NextQuestion, so the next question waits for the acting to end,
 * while the dashboard check closes the item with PassEnd.
 */
#include "game/subject3/Z_Exam_K302.h"

#include "engine/core/GameObject.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/subject3/K302Steps.h"
#include "game/subject3/KeSanItem.h"
#include "game/subject3/KeSanStepTexts.h"

using namespace engine;

namespace {
// Labels passed to PlayClip beside the clip of the same index, so the order and length must match
// clipList.
constexpr const char* kClipNames[] = {"clipList[0]", "clipList[1]", "clipList[2]"};
// Clip 0 is the introduction.
constexpr int kRearClip = 1, kFrontClip = 2;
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
    kesan_item::FollowCamera(gameControl.get(), k302::kOpenYaw, k302::kOpenPitch,
                             kesan_item::OrbitTouch::On, ItemName());
}

// The clip is started but not awaited: it begins after 1 s and the first question comes 3 s later,
// at about 4 s, however long the clip runs.
Routine Z_Exam_K302::PlaySart() {
    co_await WaitForSeconds(kIntroLead);
    kesan_item::PlayClip(source.get(), clipList[0], kClipNames[0], ItemName());
    co_await WaitForSeconds(kIntroHold);
    kesan_item::SecondCamera(gameControl.get(), true, ItemName());
    currentIndex = 0;
    SetQues();
}

// Steps 2 to 6 differ only in the animation they pass on. Index 0 has no case of its own and, like
// any index outside 1 to 7, takes the default.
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
    UI_Panel_KeSanExam* exam = ExamOverlay();
    co_await k302::IdCheck(gameControl.get(), exam ? exam->ui_Check.get() : nullptr, ItemName());
    CloseBanner();
    NextQuestion();
}

// Any value other than kAtRear counts as the front. The rear, for example, picks kK302RearPrompt
// with clipList[1]. The caption runs in its own coroutine, so text and sound start together and
// the walk is not held up.
void Z_Exam_K302::Caption(int atRearOrFront) {
    const int prompt = atRearOrFront == k302::kAtRear ? kesan_steps::kK302RearPrompt
                                                      : kesan_steps::kK302FrontPrompt;
    const int clip = atRearOrFront == k302::kAtRear ? kRearClip : kFrontClip;
    if (UI_Panel_KeSanExam* exam = ExamOverlay())
        StartCoroutine(exam->PlayViewIE(kesan_steps::K302Prompts()[static_cast<size_t>(prompt)]));
    kesan_item::PlayClip(source.get(), clipList[static_cast<size_t>(clip)], kClipNames[clip],
                         ItemName());
}

void Z_Exam_K302::CloseBanner() {
    if (UI_Panel_KeSanExam* exam = ExamOverlay()) exam->CloseView();
}

Routine Z_Exam_K302::Part1() {
    co_await WaitForSeconds(kStepLead);
    ViewUI();
    // Both lambdas capture this and live until the awaited walk has finished, so the component
    // must outlast it.
    co_await k302::WalkRound(
        gameControl.get(), [this](int at) { Caption(at); }, [this] { CloseBanner(); }, ItemName());
    NextQuestion();
}

Routine Z_Exam_K302::Part7() {
    co_await WaitForSeconds(kStepLead);
    ViewUI();
    UI_Panel_KeSanExam* exam = ExamOverlay();
    co_await k302::DashboardCheck(exam ? exam->ui_Check.get() : nullptr, ItemName());
    co_await WaitForSeconds(kAfterDashboard);
    co_await WaitForSeconds(kAfterDashboard);
    PassEnd(false);
}
