#pragma once
// The exam of item K302, pre-drive preparation, as a step-order quiz: identity check, walk
// round the car, seat, mirrors, belt, gear in neutral, clutch and ignition, dashboard. It
// opens with a spoken introduction seen from the orbit view, then asks for each step in turn;
// the driver acts each right step out (the walk round with its two spoken prompts at the rear
// and the front), and the item passes with 100 points after the dashboard check. K302 is never
// part of the full route.

#include <array>

#include "engine/audio/AudioClip.h"
#include "game/subject3/StepQuizExam.h"
#include "game/vehicle/AnimType.h"

class Z_Exam_K302 : public StepQuizExam {
  public:
    static constexpr float kIntroLead = 1.0f;
    static constexpr float kIntroHold = 3.0f;
    // The dashboard result stands 2 s and then 2 s more.
    static constexpr float kAfterDashboard = 2.0f;

    // 0 the introduction, 1 passing the rear, 2 passing the front.
    std::array<engine::AudioClipPtr, 3> clipList;

    void Start() override;

    void SetUIView();

  protected:
    std::string_view ItemName() const override { return "Z_Exam_K302"; }
    const std::vector<std::string>& Steps() const override;
    engine::Routine Part(int index) override;

  private:
    engine::Routine PlaySart();
    engine::Routine Part0();
    engine::Routine Part1();
    engine::Routine Part7();
    // The walk round's prompt at the rear or the front: caption and clip.
    void Caption(int atRearOrFront);
    void CloseBanner();
};
