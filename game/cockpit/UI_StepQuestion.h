#pragma once
// The multiple-choice question of the Subject 3 step-order quizzes: which step comes next.
// It shuffles the options onto its buttons, marks a pick right or wrong at once and reports
// it a second later (`action_True` / `action_False`); further picks wait for the next
// question. Its skip button (`action_Jump`), shown only in the full route, is off while a
// wrong pick stands. It knows nothing of the steps themselves.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

class UI_StepQuestion : public engine::Component {
  public:
    // A pick is reported this long after it is marked.
    static constexpr float kReportDelay = 1.0f;

    // The right / wrong mark, moved onto the picked button.
    engine::Ref<engine::Image> rightHint;
    engine::Ref<engine::Transform> btnParent;
    // The option buttons, in child order of `btnParent`; each shows its option in its text.
    std::vector<engine::Ref<engine::Button>> btnList;
    engine::Ref<engine::Button> btnJump;
    std::shared_ptr<engine::Sprite> spr_true, spr_false;
    engine::Signal<> action_True, action_False, action_Jump;

    void Awake() override;

    // A new question: `ques` are the options, `ansIndex` the right one's index among them.
    void SetQuesMsg(const std::vector<std::string>& ques, int ansIndex);
    void OnClickBtn_Choose(int index);
    void OnClickBtn_Jump() { action_Jump.Invoke(); }

    bool answering() const { return answering_; }
    // Per button: it holds the right answer / the option it shows.
    const std::vector<bool>& answerList() const { return bl_answerList; }
    const std::vector<std::string>& quesList() const { return str_quesList; }

  private:
    void ShowOption(size_t button, const std::string& text, bool right);
    void Report();

    std::vector<bool> bl_answerList;
    std::vector<std::string> str_quesList;
    // Buttons showing an option of the current question.
    size_t shown_ = 0;
    bool answering_ = false;
    bool pickRight_ = false;
};
