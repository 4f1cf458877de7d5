/*
 * Plays the pre-drive demonstration as a chain of coroutines. `PlaySart` speaks the introduction
 * and lets the driver get in; its end, or a click on the banner, leads to `PlayViewStep0`, which
 * starts the steps. `Part` picks the routine for a step, and each routine waits for its caption's
 * lead, acts, and finishes with `RunQueueIE()` to hand control back to the step queue.
 */
#include "game/subject3/Z_Teacher_K302.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cockpit/UI_Order.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/subject3/K302Steps.h"
#include "game/subject3/KeSanItem.h"
#include "game/subject3/KeSanStepTexts.h"

using namespace engine;

namespace {
// The caption each of the steps 2 to 6 speaks.
constexpr int kFirstActPrompt = 5;
// Subtracted from the step number to give the index into the action table and the offset from the
// first caption.
constexpr int kFirstActStep = 2;
}  // namespace

const std::vector<std::string>& Z_Teacher_K302::Steps() const {
    return kesan_steps::K302Steps();
}

const std::vector<std::string>& Z_Teacher_K302::Prompts() const {
    return kesan_steps::K302Prompts();
}

void Z_Teacher_K302::ItemView() {
    kesan_item::FollowCamera(gameControl.get(), k302::kOpenYaw, k302::kOpenPitch,
                             kesan_item::OrbitTouch::On, ItemName());
}

Routine Z_Teacher_K302::PlaySart() {
    kesan_item::StartAvatar(gameControl.get(), AnimType::StandLoop, ItemName());
    co_await WaitForSeconds(kIntroLead);
    // Without the overlay the introduction still plays, only with no banner to skip it.
    if (UI_Panel_KeSanTeacher* teaching = Overlay()) {
        if (teaching->tranTitle) teaching->tranTitle->gameObject()->SetActive(true);
        if (teaching->btn_title) {
            teaching->btn_title->gameObject()->SetActive(true);
            teaching->btn_title->onClick().AddListener(this, &Z_Teacher_K302::OnClickBtn_Title);
        } else {
            kesan_item::Missing(ItemName(), "btn_title");
        }
    }
    PlayTextAndMusic(0);
    co_await WaitForSeconds(kIntroHold);
    co_await kesan_item::WaitAvatar(gameControl.get(), AnimType::GetInCar, ItemName());
    PlayViewStep0();
}

void Z_Teacher_K302::OnClickBtn_Title() {
    if (introOver_) return;
    // Stops the introduction, so that its remaining waits do not run on beside the steps.
    if (cor.running()) StopCoroutine(cor);
    PlayViewStep0();
}

void Z_Teacher_K302::PlayViewStep0() {
    // Both the end of the introduction and a click arrive here; the flag lets only the first
    // through, so the steps start once.
    if (introOver_) return;
    introOver_ = true;
    // A skip can come in the middle of the spoken clip, which must not talk over the first step.
    if (source) source->Stop();
    if (UI_Panel_KeSanTeacher* teaching = Overlay()) teaching->CloseView();
    kesan_item::SecondCamera(gameControl.get(), true, ItemName());
    StartSteps();
}

Routine Z_Teacher_K302::Part(int index) {
    switch (index) {
        case 1:
            return Part1();
        case 2:
        case 3:
        case 5:
        case 6: {
            static constexpr AnimType kActions[] = {AnimType::MudiflyChair, AnimType::MudiflyGlass,
                                                    AnimType::SafetyBelt, AnimType::ShiftGears,
                                                    AnimType::DownClutch};
            // Step 5 gives k = 3, so `ShiftGears` with caption 8. Step 4 has its own case, yet its
            // belt entry must stay in the table to keep steps 5 and 6 in place.
            const int k = index - kFirstActStep;
            return ActDuringClip(kActions[k], kFirstActPrompt + k, 0);
        }
        case 4:
            // Caption 7, just what the rule above would give for step 4; only the extra time
            // differs.
            return ActDuringClip(AnimType::SafetyBelt, kFirstActPrompt + 2, kBeltExtra);
        case 7:
            return Part7();
        default:
            // Step 0 comes here, as does any index outside 1 to 7.
            return Part0();
    }
}

void Z_Teacher_K302::CloseBanner() {
    if (UI_Panel_KeSanTeacher* t = Overlay()) t->CloseView();
}

Routine Z_Teacher_K302::Part0() {
    co_await StepLead(1);
    co_await WaitForSeconds(kBeforeIdCheck);
    UI_Panel_KeSanTeacher* teaching = Overlay();
    // With no overlay the check bar is passed as null.
    co_await k302::IdCheck(gameControl.get(), teaching ? teaching->ui_Check.get() : nullptr,
                           ItemName());
    CloseBanner();
    RunQueueIE();
}

Routine Z_Teacher_K302::Part1() {
    co_await StepLead(2);
    // The walk calls back at its stops: the rear has its own caption, and any other position gets
    // the front one. The second callback closes the banner.
    co_await k302::WalkRound(
        gameControl.get(),
        [this](int at) {
            PlayTextAndMusic(at == k302::kAtRear ? kesan_steps::kK302RearPrompt
                                                 : kesan_steps::kK302FrontPrompt);
        },
        [this] { CloseBanner(); }, ItemName());
    RunQueueIE();
}

Routine Z_Teacher_K302::ActDuringClip(AnimType action, int prompt, float extra) {
    co_await StepLead(prompt);
    // Copied before the wait, so both log lines carry the same number even if `currentIndex`
    // changes meanwhile.
    const int step = currentIndex;
    kesan_item::StartAvatar(gameControl.get(), action, ItemName());
    Log::Info("Part_{0}_Start", step);
    // The hold follows the length of the spoken clip: a belt clip of 4 s would hold for 4 + 3 = 7
    // s.
    co_await WaitForSeconds(ClipLength(prompt) + extra);
    Log::Info("Part_{0}_Stop", step);
    RunQueueIE();
}

Routine Z_Teacher_K302::Part7() {
    // Caption 10 comes straight after step 6's, which is 5 + 4 = 9.
    co_await StepLead(10);
    co_await WaitForSeconds(kBeforeDashboard);
    UI_Panel_KeSanTeacher* teaching = Overlay();
    co_await k302::DashboardCheck(teaching ? teaching->ui_Check.get() : nullptr, ItemName());
    // Together with the hold below, this leaves 2 + 3 = 5 s between the dashboard check and the
    // end of the step.
    co_await WaitForSeconds(kAfterDashboard);
    const int step = currentIndex;
    Log::Info("Part_{0}_Start", step);
    co_await WaitForSeconds(kDashboardHold);
    Log::Info("Part_{0}_Stop", step);
    RunQueueIE();
}
