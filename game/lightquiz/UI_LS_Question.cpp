/*
 * Runs the quiz as a chain of routines. PlayQues resets the lights, speaks the item, counts down,
 * has IsLightStateRight judge the result, and then either ends on the verdict or starts its
 * successor through StartQuestion. The shared state is `index`, which selects the text, the clip,
 * the judgement and the hint. The buttons step it, replay it or hand it to the tutorial panel.
 * Parts that GetUI cannot find are logged there and skipped by null checks later on.
 */
#include "game/lightquiz/UI_LS_Question.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/lightquiz/GameControl_LS.h"
#include "game/lightquiz/LightJudge.h"
#include "game/lightquiz/UI_Control_LS.h"
#include "game/lightquiz/UI_LS_Tutorial.h"

using engine::Log;
using engine::Transform;

namespace {

void Show(engine::Component* c, bool visible) {
    if (c) c->gameObject()->SetActive(visible);
}

template <typename T>
T* FindPart(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    T* part = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!part) Log::Error("UI_LS_Question: the question panel has no \"{0}\"", path);
    return part;
}

}  // namespace

// Copies the views of the text tables into owned strings, entry by entry, so a panel's texts can
// be changed without touching the tables.
std::array<std::string, LightQuizTexts::kCount> UI_LS_Question::Texts(
    const std::array<std::string_view, LightQuizTexts::kCount>& from) {
    std::array<std::string, LightQuizTexts::kCount> out;
    for (size_t i = 0; i < from.size(); ++i)
        out[i] = std::string(from[i]);
    return out;
}

void UI_LS_Question::Awake() {
    GetUI();
}

void UI_LS_Question::GetUI() {
    index = 0;
    source = GetComponent<engine::AudioSource>();
    if (!source) Log::Error("UI_LS_Question: the question panel has no sound source");
    // The clips are only checked here, not loaded. PlayQues skips the speech of a missing one, so
    // the quiz still runs.
    for (int i = 0; i < LightQuizTexts::kCount; ++i)
        if (!clips[static_cast<size_t>(i)])
            Log::Error("UI_LS_Question: the voice clip of item {0} is missing", i);
    if (!clipFair) Log::Error("UI_LS_Question: the wrong-answer sound is missing");
    btnStart = FindPart<engine::Button>(transform(), "btnStart");
    tranBg = FindPart<engine::RectTransform>(transform(), "Bg");
    textQues = FindPart<engine::Text>(transform(), "Bg/textQues");
    btnTiShi = FindPart<engine::Button>(transform(), "Bg/btnTiShi");
    btnReTry = FindPart<engine::Button>(transform(), "Bg/btnReTry");
    btnUp = FindPart<engine::Button>(transform(), "Bg/btnUp");
    btnDown = FindPart<engine::Button>(transform(), "Bg/btnDown");
    if (btnStart) btnStart->onClick().AddListener(this, &UI_LS_Question::OnClickBtn_Start);
    if (btnTiShi) btnTiShi->onClick().AddListener(this, &UI_LS_Question::OnClickBtn_btnTiShi);
    if (btnReTry) btnReTry->onClick().AddListener(this, &UI_LS_Question::OnClickBtn_btnReTry);
    if (btnUp) btnUp->onClick().AddListener(this, &UI_LS_Question::OnClickBtn_btnUp);
    if (btnDown) btnDown->onClick().AddListener(this, &UI_LS_Question::OnClickBtn_btnDown);
    Show(tranBg.get(), false);
}

// Brings the panel back to its start button from any point of a question. The routines are stopped
// so that an old countdown cannot judge later. btnUp and btnDown need no line of their own, as
// they lie under Bg and vanish with it. isExam is left as it is.
void UI_LS_Question::ReSet() {
    index = 0;
    if (source) source->Stop();
    StopAllCoroutines();
    routine_.reset();
    Show(btnReTry.get(), false);
    Show(btnTiShi.get(), false);
    Show(tranBg.get(), false);
    Show(btnStart.get(), true);
    Show(textQues.get(), false);
}

void UI_LS_Question::OnClickBtn_Start() {
    Show(tranBg.get(), true);
    Show(textQues.get(), true);
    Show(btnStart.get(), false);
    // An exam cannot be stepped through by hand, so these two belong to practice alone.
    Show(btnUp.get(), !isExam);
    Show(btnDown.get(), !isExam);
    StartQuestion();
    if (uiControl) uiControl->PlayClick();
}

void UI_LS_Question::Step(int by) {
    GameControl_LS* gc = uiControl ? uiControl->gameControl.get() : nullptr;
    if (gc) gc->lsType = LS_Type::Practise;
    if (uiControl && uiControl->uI_TutorialsLight)
        uiControl->uI_TutorialsLight->gameObject()->SetActive(false);
    // The old countdown has to end before the index moves, or it would run on and judge the new
    // item.
    if (routine_) StopCoroutine(routine_);
    // Adding kCount keeps the dividend from going negative: from 0 a step of -1 gives kCount - 1,
    // and from kCount - 1 a step of +1 gives 0.
    index = (index + by + LightQuizTexts::kCount) % LightQuizTexts::kCount;
    StartQuestion();
    if (uiControl) uiControl->PlayClick();
}

void UI_LS_Question::OnClickBtn_btnUp() {
    Step(-1);
}

void UI_LS_Question::OnClickBtn_btnDown() {
    Step(+1);
}

// Asks the same item again, as `index` is unchanged. No routine has to be stopped here, because
// PlayQues shows this button in its last steps and hides it when it starts.
void UI_LS_Question::OnClickBtn_btnReTry() {
    GameControl_LS* gc = uiControl ? uiControl->gameControl.get() : nullptr;
    // Only a running hint has a mode to go back to.
    if (gc && gc->lsType == LS_Type::TiShi) gc->lsType = gc->oldType;
    if (uiControl && uiControl->uI_TutorialsLight)
        uiControl->uI_TutorialsLight->gameObject()->SetActive(false);
    StartQuestion();
    if (uiControl) uiControl->PlayClick();
}

void UI_LS_Question::OnClickBtn_btnTiShi() {
    if (uiControl && uiControl->uI_TutorialsLight) {
        uiControl->uI_TutorialsLight->gameObject()->SetActive(true);
        uiControl->uI_TutorialsLight->SetTiShi(index);
    }
    if (GameControl_LS* gc = uiControl ? uiControl->gameControl.get() : nullptr) {
        // A second press during a hint must not store TiShi as the mode to return to, or closing
        // the hint would not leave it.
        if (gc->lsType != LS_Type::TiShi) gc->oldType = gc->lsType;
        gc->lsType = LS_Type::TiShi;
    }
    if (uiControl) uiControl->PlayClick();
}

// Keeps the handle of the newest routine, which Step needs to stop it. It does not stop the one
// before, so that one must be stopped or about to return, as PlayQues is when it calls this.
void UI_LS_Question::StartQuestion() {
    routine_ = StartCoroutine(PlayQues());
}

void UI_LS_Question::SetText(const std::string& text) {
    if (textQues) textQues->SetText(text);
}

// Joins the question, the judgement and the correct answer into one text. `index` must be below
// kCount, as both arrays are read unchecked.
std::string UI_LS_Question::Verdict(bool right) const {
    using namespace LightQuizTexts;
    const auto i = static_cast<size_t>(index);
    std::string text(right ? kRightPrefix : kWrongPrefix);
    text.append(strQues[i]).append(kYourAnswer).append(right ? kRightVerdict : kWrongVerdict);
    text.append(kCorrectSteps).append(str_Truess[i]);
    return text;
}

engine::Routine UI_LS_Question::PlayQues() {
    // Comes first, so that what was set for the item before does not count for this one.
    if (uiControl) uiControl->ReSetAllLight();
    Show(btnReTry.get(), false);
    Show(btnTiShi.get(), false);
    const auto i = static_cast<size_t>(index);
    SetText(strQues[i]);
    float speech = 0;  // a missing clip is not waited for
    if (source && clips[i]) {
        source->SetClip(clips[i]);
        source->Play();
        speech = clips[i]->length();
    }
    co_await engine::WaitForSeconds(speech);

    // The introduction has nothing to judge. Once it is spoken, a new routine takes over at
    // kFirstItem, with no countdown or verdict for item 0.
    if (index == 0) {
        index = LightQuizTexts::kFirstItem;
        StartQuestion();
        co_return;
    }
    // Shows 5, 4, 3, 2, 1 and 0 for a second each, so the judgement falls six seconds after the
    // speech.
    for (int t = kCountdownFrom; t >= 0; --t) {
        SetText(engine::Format(LightQuizTexts::kCountdown, strQues[i], t));
        co_await engine::WaitForSeconds(1);
    }

    GameControl_LS* gc = uiControl ? uiControl->gameControl.get() : nullptr;
    // Without a controller the answer counts as wrong.
    isTrue = gc && IsLightStateRight(index, *gc);
    SetText(Verdict(isTrue));
    if (isTrue) {
        if (!isExam) {
            Show(btnTiShi.get(), true);
            co_return;
        }
        if (index == LightQuizTexts::kLastItem) co_return;  // the exam ends on this verdict
        co_await engine::WaitForSeconds(kNextAfterSeconds);
        ++index;
        StartQuestion();
        co_return;
    }
    if (source && clipFair) {
        source->SetClip(clipFair);
        source->Play();
    }
    // A wrong answer leaves `index` alone. An exam waits here for the retry button, while practice
    // has its step buttons.
    if (isExam) Show(btnReTry.get(), true);
    Show(btnTiShi.get(), true);
}
