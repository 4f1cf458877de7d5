#pragma once
// The exam loop the two step-order quizzes share (pre-drive preparation K302, moving off
// K303): before each step the learner picks which step comes next from four options on the
// exam overlay's question widget; a right pick runs the step (the driver acts while the step's
// name stands as the title) and then asks the next question, a wrong one fails the item with
// 0 points after a 3 s view from above. The items give their steps and step routines; the
// result depends on nothing but the answers.
//
// Options are the right step and three others drawn from the whole of the item's own list, so
// the last step is offered too. A pick of a step without a routine runs the first step's
// routine and is logged. Every end passes the scene controller's item-end latch.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/vehicle/AnimType.h"

class GameController_KeMuSan;
class UI_Panel_KeSanExam;

class StepQuizExam : public engine::Component {
  public:
    // Options of a question: the right step and this many others.
    static constexpr int kOtherOptions = 3;
    // Every step routine waits this long before it shows its title.
    static constexpr float kStepLead = 1.0f;
    // After a wrong pick the car is seen from above for this long before the result.
    static constexpr float kFailView = 3.0f;
    static constexpr float kFailViewYaw = 90, kFailViewPitch = 90;
    // A step the driver acts out goes on this long after the action.
    static constexpr float kAfterAction = 1.0f;

    engine::Ref<GameController_KeMuSan> gameControl;
    engine::RoutineHandle cor;
    engine::Ref<engine::AudioSource> source;
    int currentIndex = 0;
    // The working copy of the steps the options of a question are drawn from.
    std::vector<std::string> stepList;

    void Awake() override;
    void OnDestroy() override;

    // Asks the question of step `currentIndex`.
    void SetQues();
    // The question widget's reports, a second after the pick.
    void Action_True();
    void Action_False();
    // Shows the running step's text as the overlay's title.
    void ViewUI();

    // The options of the last question, the right one first.
    const std::vector<std::string>& lastOptions() const { return options_; }

  protected:
    virtual std::string_view ItemName() const = 0;
    virtual const std::vector<std::string>& Steps() const = 0;
    // The routine of step `index` (1 .. steps - 1), the first step's for any other index.
    virtual engine::Routine Part(int index) = 0;
    // After the draw, before the widget shows the options.
    virtual void OnQuestion(size_t optionCount) { (void)optionCount; }

    // Adds the widget's callbacks; the caller chooses the camera.
    void HookQuestion();
    // The step routine of `index`; an index outside the steps is logged and runs step 0.
    engine::Routine ReturnIE(int index);
    // Goes on to the next question.
    void NextQuestion();
    // A step the driver only acts out: title, the action to its end, a second, next question.
    engine::Routine ActAndGoOn(AnimType action);
    // The pass: 100 points, the result shown; false when the item had ended already.
    bool PassEnd(bool hideDriving);
    engine::Routine EndFalse();
    UI_Panel_KeSanExam* ExamOverlay();

    bool failing_ = false;

  private:
    std::vector<std::string> options_;
};
