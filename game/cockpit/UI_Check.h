#pragma once
// The timed check bar of the Subject 3 overlays, for checks that take a while (showing the
// identity card, checking the dashboard): a title, a prompt and a red bar that fills over the
// check's time, then turns green, blinks once and shows the closing prompt. The caller runs
// the routine and waits for it; it knows nothing of the checks.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_Check : public engine::Component {
  public:
    // The bar fills in steps of this long; the closing blink takes the times below.
    static constexpr float kStepSeconds = 0.02f;
    static constexpr float kStepsPerSecond = 50;
    static constexpr float kBlinkSeconds = 0.1f;
    static constexpr float kDoneSeconds = 0.5f;

    engine::Ref<engine::Text> text_Title, text_Prompt;
    // A filled image.
    engine::Ref<engine::Image> img_Slider;

    // Fills the bar over `time` seconds (at least one step), then shows `over`; about
    // time + 0.7 s in all.
    engine::Routine PlayIE(const std::string& title, const std::string& prompt,
                           const std::string& over, float time);
    // The steps a check of `time` seconds takes.
    static int Steps(float time);

  private:
    static engine::Routine Play(engine::Ref<UI_Check> self, std::string title, std::string prompt,
                                std::string over, float time);
    void SetBar(float fill, const char* colour);

    float time = 0;
    std::string over;
};
