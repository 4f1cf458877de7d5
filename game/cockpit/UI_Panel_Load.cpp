/*
 * Fills the briefing column with the texts of one item and lets the player pick a course side,
 * open the points sheet or close the panel. Awake fetches the store, finds the block around each
 * column text and binds the buttons; Start then shows the store's current item, and SetMessage can
 * replace it later. Left and right both raise ChooseLoad, told apart only by true or false.
 */
#include "game/cockpit/UI_Panel_Load.h"

#include "engine/core/Time.h"
#include "game/cockpit/TextColumn.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"

using namespace engine;

namespace {

// Gives null when the text is missing or has no parent, so a block can be absent from the layout
// call below.
RectTransform* ParentRect(Text* text) {
    Transform* parent = text ? text->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->transformAs<RectTransform>() : nullptr;
}

template <typename T>
void OnClick(const Ref<Button>& button, T* owner, void (T::*method)()) {
    if (button) button->onClick().AddListener(owner, method);
}

void Usable(const Ref<Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}

}  // namespace

void UI_Panel_Load::Awake() {
    gameInfo = GameInfo::Instance();
    parent_score = ParentRect(text_score.get());
    parent_yaoqiu = ParentRect(text_yaoqiu.get());
    parent_jiqiao = ParentRect(text_jiqiao.get());
    OnClick(btn_left, this, &UI_Panel_Load::OnClickBtn_Left);
    OnClick(btn_right, this, &UI_Panel_Load::OnClickBtn_Right);
    OnClick(btn_score, this, &UI_Panel_Load::OnClickBtn_Score);
    OnClick(btn_Scoreclose, this, &UI_Panel_Load::OnClickBtn_ScoreClose);
    OnClick(btn_close, this, &UI_Panel_Load::OnClickBtn_Close);
}

void UI_Panel_Load::Start() {
    if (gameInfo->isKeEr) {
        SetMessage(gameInfo->keErPos, true);
        Usable(btn_right, gameInfo->modes != Mode::Teacher);
    } else {
        // The text slots lie one below keSanPos: position 1 reads slot 0. Subject 3 has no course
        // side to choose, so both side buttons are switched off.
        SetMessage(gameInfo->keSanPos - 1, true);
        Usable(btn_left, false);
        Usable(btn_right, false);
    }
    if (panel_score) panel_score->SetActive(false);
}

void UI_Panel_Load::SetMessage(int numb, bool /*isLeft*/) {
    const ItemTexts texts =
        gameInfo->isKeEr ? gameInfo->KeErTexts(numb) : gameInfo->KeSanTexts(numb);
    if (text_score) text_score->SetText(std::string(texts.rules));
    if (text_score1) text_score1->SetText(std::string(texts.score));
    if (text_yaoqiu) text_yaoqiu->SetText(std::string(texts.yaoqiu));
    if (text_jiqiao) text_jiqiao->SetText(std::string(texts.jiqiao));
    // Fitting follows the SetText calls because it works on the new texts. Each returned size goes
    // to LayOut with the parent of its text; the result for text_score1 is dropped, as that text
    // is not one of the three column blocks.
    const float score = text_column::FitText(text_score.get(), string_score);
    text_column::FitText(text_score1.get(), string_score1);
    const float yaoqiu = text_column::FitText(text_yaoqiu.get(), string_yaoqiu);
    const float jiqiao = text_column::FitText(text_jiqiao.get(), string_jiqiao);
    text_column::LayOut(rectContent.get(), {{parent_score.get(), score},
                                            {parent_yaoqiu.get(), yaoqiu},
                                            {parent_jiqiao.get(), jiqiao}});
}

void UI_Panel_Load::OnClickBtn_Left() {
    EventTriggerExt::TriggerEvent(this, EventKeys::ChooseLoad, true);
}

void UI_Panel_Load::OnClickBtn_Right() {
    EventTriggerExt::TriggerEvent(this, EventKeys::ChooseLoad, false);
}

void UI_Panel_Load::OnClickBtn_Score() {
    if (panel_score) panel_score->SetActive(true);
}

void UI_Panel_Load::OnClickBtn_ScoreClose() {
    if (panel_score) panel_score->SetActive(false);
}

void UI_Panel_Load::OnClickBtn_Close() {
    // The time scale becomes 1 whatever it was before, so play runs at normal speed once the
    // briefing is gone.
    Time::SetTimeScale(1);
    gameObject()->SetActive(false);
}
