/*
 * Deals the options of a question onto the buttons in random order and judges the pick. Awake
 * builds the button list and sizes the two parallel lists, so it must run before SetQuesMsg fills
 * them. A pick is marked at once and locks out further picks; Report invokes the outcome after
 * kReportDelay. The lock opens only with the next SetQuesMsg, whichever way the pick went.
 */
#include "game/cockpit/UI_StepQuestion.h"

#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/PartLookup.h"

using namespace engine;

namespace {
constexpr std::string_view kOwner = "UI_StepQuestion";
}  // namespace

void UI_StepQuestion::Awake() {
    btnList.clear();
    if (Transform* parent = btnParent.get()) {
        for (Transform* child : parent->children()) {
            const int index = static_cast<int>(btnList.size());
            Button* b = child->gameObject()->GetComponent<Button>();
            if (b) b->onClick().AddListener([this, index] { OnClickBtn_Choose(index); }, this);
            // A child without a Button still takes a slot, so the index captured by each listener
            // stays equal to the child's position.
            btnList.emplace_back(b);
        }
    } else {
        Log::Error("{0}: no option buttons", kOwner);
    }
    bl_answerList.assign(btnList.size(), false);
    str_quesList.assign(btnList.size(), std::string());
    btnJump = part_lookup::Find<Button>(transform(), "BtnJump", kOwner);
    if (btnJump) {
        btnJump->onClick().AddListener(this, &UI_StepQuestion::OnClickBtn_Jump);
        btnJump->gameObject()->SetActive(false);
    }
}

// Text and right flag are stored together, so a later call for the same button fully replaces the
// option it held.
void UI_StepQuestion::ShowOption(size_t button, const std::string& text, bool right) {
    str_quesList[button] = text;
    bl_answerList[button] = right;
    if (Button* b = btnList[button].get()) {
        b->gameObject()->SetActive(true);
        if (Text* t = b->GetComponentInChildren<Text>(true)) t->SetText(text);
    }
}

void UI_StepQuestion::SetQuesMsg(const std::vector<std::string>& ques, int ansIndex) {
    answering_ = false;
    if (rightHint) rightHint->gameObject()->SetActive(false);
    const size_t n = ques.size();
    const size_t buttons = btnList.size();
    const bool hasAnswer = ansIndex >= 0 && static_cast<size_t>(ansIndex) < n;
    if (!hasAnswer)
        Log::Error("{0}: the right option {1} is not among the {2} options", kOwner, ansIndex,
                   static_cast<int>(n));
    if (n > buttons)
        Log::Error("{0}: {1} options for {2} buttons; the right one is kept", kOwner,
                   static_cast<int>(n), static_cast<int>(buttons));
    // The smaller of the two counts; it also bounds the picks OnClickBtn_Choose accepts.
    shown_ = n < buttons ? n : buttons;

    // Draws without replacement: from {0, 1, 2} a draw at position 1 takes option 1 and leaves {0,
    // 2}. Options are told apart by index, so two with equal text remain separate and only the one
    // at ansIndex counts as right.
    std::vector<int> pool(n);
    std::iota(pool.begin(), pool.end(), 0);
    bool answerShown = false;
    for (size_t i = 0; i < shown_; ++i) {
        const int k = Random::Shared().Range(0, static_cast<int>(pool.size()));
        const int a = pool[static_cast<size_t>(k)];
        pool.erase(pool.begin() + k);
        answerShown = answerShown || a == ansIndex;
        ShowOption(i, ques[static_cast<size_t>(a)], a == ansIndex);
    }
    // With more options than buttons the draw may leave the right one out: it then takes a
    // button at random, so the question can always be answered.
    if (hasAnswer && !answerShown && shown_ > 0) {
        // Overwrites one of the wrong options already dealt; the number of options shown stays the
        // same.
        const auto i = static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(shown_)));
        ShowOption(i, ques[static_cast<size_t>(ansIndex)], true);
    }
    // Buttons without an option of this question: hidden, and never a right answer.
    for (size_t i = shown_; i < buttons; ++i) {
        bl_answerList[i] = false;
        str_quesList[i].clear();
        if (Button* b = btnList[i].get()) b->gameObject()->SetActive(false);
    }
}

void UI_StepQuestion::OnClickBtn_Choose(int index) {
    // Tested against shown_ and not the number of buttons, so a pick before the first question is
    // ignored too.
    if (index < 0 || static_cast<size_t>(index) >= shown_) {
        Log::Warning("{0}: pick {1} ignored; {2} options are shown", kOwner, index,
                     static_cast<int>(shown_));
        return;
    }
    if (answering_) return;
    answering_ = true;
    if (btnJump) btnJump->SetInteractable(false);
    const auto i = static_cast<size_t>(index);
    // Kept in a member because Report runs later and takes no argument.
    pickRight_ = bl_answerList[i];
    if (Image* mark = rightHint.get()) {
        mark->gameObject()->SetActive(true);
        // Moved under the picked button first, so that the zero position set next is relative to
        // that button.
        if (Button* b = btnList[i].get()) mark->transform()->SetParent(b->transform(), false);
        if (auto* r = mark->gameObject()->transformAs<RectTransform>())
            r->SetAnchoredPosition({0, 0});
        mark->SetSprite(pickRight_ ? spr_true : spr_false);
    }
    Invoke(&UI_StepQuestion::Report, kReportDelay);
}

void UI_StepQuestion::Report() {
    if (pickRight_) {
        // Switched back on before the listeners run; after a wrong pick it stays off.
        if (btnJump) btnJump->SetInteractable(true);
        action_True.Invoke();
    } else {
        action_False.Invoke();
    }
}
