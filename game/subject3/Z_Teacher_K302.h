#pragma once
// The demonstration of item K302, pre-drive preparation: the driver stands by the car while
// the introduction is spoken, gets in, and then acts out the eight steps with their spoken
// captions (the walk round the car seen from the orbit view, the identity and dashboard checks
// on the check bar). A press on the title banner during the introduction skips the rest of it.

#include "game/subject3/StepQueueTeacher.h"
#include "game/vehicle/AnimType.h"

class Z_Teacher_K302 : public StepQueueTeacher {
  public:
    // The introduction: the banner comes up, the clip plays 3 s, the driver gets in.
    static constexpr float kIntroLead = 1.5f;
    static constexpr float kIntroHold = 3.0f;
    static constexpr float kBeforeIdCheck = 2.0f;
    // The belt takes its clip and this much more.
    static constexpr float kBeltExtra = 3.0f;
    static constexpr float kBeforeDashboard = 2.0f;
    static constexpr float kAfterDashboard = 2.0f;
    static constexpr float kDashboardHold = 3.0f;

    // The skip of the introduction, on the banner's button.
    void OnClickBtn_Title();
    void PlayViewStep0();

  protected:
    std::string_view ItemName() const override { return "Z_Teacher_K302"; }
    const std::vector<std::string>& Steps() const override;
    const std::vector<std::string>& Prompts() const override;
    engine::Routine Part(int index) override;
    void ItemView() override;
    engine::Routine PlaySart() override;

  private:
    engine::Routine Part0();
    engine::Routine Part1();
    // Steps 2 to 6: the action started, held for its clip (and `extra`).
    engine::Routine ActDuringClip(AnimType action, int prompt, float extra);
    engine::Routine Part7();
    void CloseBanner();

    bool introOver_ = false;
};
