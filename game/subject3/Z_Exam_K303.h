#pragma once
// The exam of item K303, moving off, as a step-order quiz: clutch, first gear, left signal,
// horn, look both ways, hand brake, then the hand-over. After the 3-2-1 countdown it asks for
// each step in turn and the driver acts each right one out; the last step hands the car over
// (left signal on, first gear or D, clutch or brake slider released over a second, the
// controls uncovered) and the learner drives into the check area "Area1", which passes the
// item, or in the full route hands over to the next road item without a result or a pause.
// Its one checklist line "进入车道" ticks on the first change of lane area, for guidance only.
//
// In the full route the question widget's jump button skips to the hand-over, once per run and
// never after a wrong pick.

#include "engine/core/Object.h"
#include "game/course/AreaCollider.h"
#include "game/course/CarLineType.h"
#include "game/subject3/StepQuizExam.h"

class Z_Exam_K303 : public StepQuizExam {
  public:
    // The step the jump goes to: the hand-over.
    static constexpr int kHandOverStep = 6;
    // The hand-over: the view changes 2 s after the title, then the controls go one by one.
    static constexpr float kBeforeHandOver = 2.0f;
    static constexpr float kControlGap = 0.2f;
    // The clutch (or automatic brake slider) is let up to this over this long.
    static constexpr float kReleasedPedal = 1.0f;
    static constexpr float kReleaseSeconds = 1.0f;

    engine::Ref<AreaCollider> Area1;
    bool isBtnOne = false;

    void Start() override;

    void GetArea();
    void SetUIView();
    // The full route's skip to the hand-over.
    void Action_Jump();
    // Bus "CarModeflyLine": the car entered another lane area.
    void CarModeflyLineEvent(CarLineType type);
    // The car's body entered "Area1".
    void EndExam();

  protected:
    std::string_view ItemName() const override { return "Z_Exam_K303"; }
    const std::vector<std::string>& Steps() const override;
    engine::Routine Part(int index) override;
    void OnQuestion(size_t optionCount) override;

  private:
    engine::Routine PlaySart();
    engine::Routine Part6();
};
