#pragma once
// The score badge of the Subject 3 driving screen: a number and a red overlay that blinks from
// the badge's first showing on. It knows nothing of how the score is reckoned.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

class UI_ExamScore : public engine::Component {
  public:
    // Game seconds the overlay stays on, and then off.
    static constexpr float kBlinkHalfPeriod = 0.35f;

    engine::Ref<engine::GameObject> obj_red;
    engine::Ref<engine::Text> text_Score;
    // Set in the scene; the badge does not use them.
    engine::Ref<engine::GameObject> obj_Remind;
    engine::Ref<engine::Text> text_Remind;

    void Start() override;

    // Blinks again; a blink already running starts over rather than running twice.
    void PlayFalsh();
    // The running blink ends at its next "on" step.
    void StopFalsh();
    void SetScore(float score);

    bool blinking() const { return isFalsh; }

  private:
    engine::Routine Falsh();

    bool isFalsh = false;
    engine::RoutineHandle falsh_;
};
