/*
 * Plays a timed progress bar as a coroutine. PlayIE hands a reference and the texts to the static
 * Play, which fills the bar in Steps(t) equal parts and then switches colours for the closing
 * blink. Because the component can go away during a wait, Play fetches its pointer again after
 * each one and ends quietly when it is gone.
 */
#include "game/cockpit/UI_Check.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr const char* kRunning = "#D04343";
constexpr const char* kDone = "#59C751";
constexpr const char* kDoneDark = "#3C7B37";
// Steps beyond this would only mean a nonsense time; the bar then fills over about 6 hours.
constexpr float kMaxSteps = 1e6f;
}  // namespace

int UI_Check::Steps(float t) {
    const float raw = t * kStepsPerSecond;
    // Written as a negation so that NaN, as well as zero, negative and very short times, gives one
    // step. A time of 3 s gives 3 * 50 = 150 steps.
    if (!(raw >= 1)) return 1;
    return static_cast<int>(std::lround(std::min(raw, kMaxSteps)));
}

void UI_Check::SetBar(float fill, const char* colour) {
    Image* bar = img_Slider.get();
    if (!bar) return;
    bar->SetFillAmount(fill);
    Color c;
    if (colour && Color::TryParseHtml(colour, c)) bar->SetColor(c);
}

Routine UI_Check::PlayIE(const std::string& title, const std::string& prompt,
                         const std::string& overText, float t) {
    return Play(Ref<UI_Check>(this), title, prompt, overText, t);
}

// The strings are taken by value because the coroutine outlives the call; references to the
// caller's texts could dangle after the first wait.
Routine UI_Check::Play(Ref<UI_Check> self, std::string title, std::string prompt,
                       std::string overText, float t) {
    UI_Check* c = self.get();
    if (!c) co_return;
    c->time = t;
    c->over = overText;
    if (c->text_Title) c->text_Title->SetText(title);
    if (c->text_Prompt) c->text_Prompt->SetText(prompt);
    c->SetBar(0, kRunning);
    const int n = Steps(t);
    float fill = 0;
    for (int i = 0; i < n; ++i) {
        if (!(c = self.get())) co_return;
        // The cap stops summed rounding errors from passing 1; too small a sum is made good by the
        // full bar set after the loop.
        fill = std::min(1.0f, fill + 1.0f / static_cast<float>(n));
        c->SetBar(fill, nullptr);
        co_await WaitForSeconds(kStepSeconds);
    }
    if (!(c = self.get())) co_return;
    c->SetBar(1, kDone);
    if (c->text_Prompt) c->text_Prompt->SetText(overText);
    co_await WaitForSeconds(kBlinkSeconds);
    if (!(c = self.get())) co_return;
    c->SetBar(1, kDoneDark);
    co_await WaitForSeconds(kBlinkSeconds);
    if (!(c = self.get())) co_return;
    c->SetBar(1, kDone);
    co_await WaitForSeconds(kDoneSeconds);
}
