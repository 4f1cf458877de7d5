#pragma once
// The light-use quiz's question panel: it speaks the introduction and then the 17 items one
// at a time, counts 5 down to 0 after each, judges the light state when the count has run
// out and shows the verdict with the correct answer. An exam moves on by itself after a
// right answer and offers a retry after a wrong one; practice steps back and forth at the
// learner's will. After a verdict the hint button opens the item's hint. No score is kept.

#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/lightquiz/LightQuizTexts.h"

class UI_Control_LS;

class UI_LS_Question : public engine::Component {
  public:
    static constexpr int kCountdownFrom = 5;
    // An exam's right answer stays this long before the next item.
    static constexpr float kNextAfterSeconds = 2;

    engine::Ref<UI_Control_LS> uiControl;
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Text> textQues;
    engine::Ref<engine::RectTransform> tranBg;
    engine::Ref<engine::Button> btnTiShi, btnReTry, btnUp, btnDown;
    std::array<std::string, LightQuizTexts::kCount> strQues = Texts(LightQuizTexts::kQuestions);
    std::array<std::string, LightQuizTexts::kCount> str_Truess = Texts(LightQuizTexts::kAnswers);
    engine::AudioClipPtr clipFair;
    std::array<engine::AudioClipPtr, LightQuizTexts::kCount> clips;
    engine::Ref<engine::AudioSource> source;
    bool isExam = false;
    int index = 0;
    bool isTrue = false;

    void Awake() override;

    void ReSet();
    void OnClickBtn_Start();
    void OnClickBtn_btnUp();
    void OnClickBtn_btnDown();
    void OnClickBtn_btnReTry();
    void OnClickBtn_btnTiShi();

    // The running question routine, if any.
    const engine::RoutineHandle& questionRoutine() const { return routine_; }

  private:
    static std::array<std::string, LightQuizTexts::kCount> Texts(
        const std::array<std::string_view, LightQuizTexts::kCount>& from);
    void GetUI();
    engine::Routine PlayQues();
    void StartQuestion();
    void Step(int by);
    void SetText(const std::string& text);
    std::string Verdict(bool right) const;

    engine::RoutineHandle routine_;
};
