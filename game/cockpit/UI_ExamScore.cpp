/*
 * Shows a score and blinks an overlay from a coroutine that runs while isFalsh is set; PlayFalsh
 * stops the previous coroutine before it starts another.
 */
#include "game/cockpit/UI_ExamScore.h"

#include "engine/core/Format.h"

using namespace engine;

void UI_ExamScore::Start() {
    PlayFalsh();
}

void UI_ExamScore::PlayFalsh() {
    isFalsh = true;
    StopCoroutine(falsh_);
    falsh_ = StartCoroutine(Falsh());
}

void UI_ExamScore::StopFalsh() {
    // The loop tests this flag only after its off half, so the overlay ends hidden.
    isFalsh = false;
}

void UI_ExamScore::SetScore(float score) {
    if (text_Score) text_Score->SetText(FormatFloat(score));
}

Routine UI_ExamScore::Falsh() {
    while (isFalsh) {
        if (obj_red) obj_red->SetActive(true);
        co_await WaitForSeconds(kBlinkHalfPeriod);
        if (obj_red) obj_red->SetActive(false);
        co_await WaitForSeconds(kBlinkHalfPeriod);
    }
}
