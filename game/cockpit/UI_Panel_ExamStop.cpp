/*
 * Looks up the panel's parts once and lets one of three SetMessage calls fill them. Each call runs
 * SetLook for the score and the colours, then SetTexts, which writes the three texts and lays
 * their boxes out again; the two Subject 3 calls also copy the minimap's texture. Awake must have
 * run before, because the item texts are read through the store reference it takes. The buttons
 * send bus events and leave the panel as it is.
 */
#include "game/cockpit/UI_Panel_ExamStop.h"

#include "engine/core/Format.h"
#include "game/cockpit/TextColumn.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/frame/PartLookup.h"

using namespace engine;

namespace {

constexpr std::string_view kOwner = "UI_Panel_ExamStop";

// Two lookups in a row: the part at the path, then a Text within it. Either miss gives null, which
// the caller stores; a part that has no text is logged here.
Text* TextUnder(Transform* content, std::string_view path) {
    Transform* t = part_lookup::Find(content, path, kOwner);
    Text* text = t ? t->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
    if (t && !text) Log::Error("{0}: no text under {1}", kOwner, path);
    return text;
}

RectTransform* ParentRect(Text* text) {
    Transform* parent = text ? text->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->transformAs<RectTransform>() : nullptr;
}

void Tint(Graphic* g, Color c) {
    if (g) g->SetColor(c);
}

}  // namespace

void UI_Panel_ExamStop::Awake() {
    gameInfo = GameInfo::Instance();
    Transform* bg = part_lookup::Find(transform(), "ImgBg", kOwner);
    // Without the background no part is bound and the buttons get no handlers. The store reference
    // is already set by then, so a later SetMessage call can still read its texts.
    if (!bg) return;
    if (Transform* t = part_lookup::Find(bg, "Bg_win", kOwner)) bg_win = t->gameObject();
    if (Transform* t = part_lookup::Find(bg, "Bg_lost", kOwner)) bg_lost = t->gameObject();
    rawImg_car = part_lookup::Find<RawImage>(bg, "maskCar/img_car", kOwner);
    img_carLine = part_lookup::Find<Image>(bg, "maskCar/img_carLine", kOwner);
    scrollRect = part_lookup::Find<ScrollRect>(bg, "maskRect", kOwner);
    if (scrollRect) rectContent = scrollRect->content();
    if (Transform* content = rectContent.get()) {
        text_title1 = TextUnder(content, "Img_Title1");
        text_title2 = TextUnder(content, "Img_Title2");
        text_title3 = TextUnder(content, "Img_Title3");
        text_score = part_lookup::Find<Text>(content, "Img_1/Text", kOwner);
        text_yaoqiu = TextUnder(content, "Img_2");
        text_jiqiao = TextUnder(content, "Img_3");
    } else {
        Log::Error("{0}: the scroll view has no content", kOwner);
    }
    // Must follow the text lookups, since each box is found as the parent of its text. A missing
    // text leaves its box null.
    parent_score = ParentRect(text_score.get());
    parent_yaoqiu = ParentRect(text_yaoqiu.get());
    parent_jiqiao = ParentRect(text_jiqiao.get());
    btn_restart = part_lookup::Find<Button>(bg, "btn_restart", kOwner);
    btn_back = part_lookup::Find<Button>(bg, "btn_back", kOwner);
    text_scoreTitle = part_lookup::Find<Text>(bg, "text_scoreTitle", kOwner);
    text_scoreNumb = part_lookup::Find<Text>(bg, "text_scoreNumb", kOwner);
    if (btn_restart)
        btn_restart->onClick().AddListener(this, &UI_Panel_ExamStop::OnClickBtn_Restart);
    if (btn_back) btn_back->onClick().AddListener(this, &UI_Panel_ExamStop::OnClickBtn_Back);
}

void UI_Panel_ExamStop::SetMessage_KeEr(float score, int numb,
                                        const std::vector<std::string>& msgList) {
    SetLook(score);
    std::string deductions;
    // Two deductions give two lines, each closed by a line break; an empty list gives an empty
    // text.
    for (const std::string& m : msgList) {
        deductions += m;
        deductions += '\n';
    }
    SetTexts(deductions, gameInfo->KeErTexts(numb));
}

void UI_Panel_ExamStop::SetMessage_KeSan(float score, int numb) {
    SetLook(score);
    const ItemTexts texts = gameInfo->KeSanTexts(numb);
    // The pass mark itself is a pass: 80 leaves the deductions empty, 79.5 shows the item's rules.
    // SetLook makes the same comparison, so the colours and the text agree.
    SetTexts(score >= kPassScore ? std::string() : std::string(texts.rules), texts);
    CopyMinimap();
}

// The caller supplies the deduction text whatever the score is. The road-rule judge uses this to
// show the one rule that was broken, with a score of 0.
void UI_Panel_ExamStop::SetMessage_KeSan_Str(float score, int numb, const std::string& str) {
    SetLook(score);
    SetTexts(str, gameInfo->KeSanTexts(numb));
    CopyMinimap();
}

// Sets both backgrounds and all the tints on each call, so nothing of an earlier result remains:
// 100 followed by 0 ends with bg_lost shown, bg_win hidden and the parts in col_lost.
void UI_Panel_ExamStop::SetLook(float score) {
    if (text_scoreNumb) text_scoreNumb->SetText(FormatFloat(score));
    const bool pass = score >= kPassScore;
    if (bg_win) bg_win->SetActive(pass);
    if (bg_lost) bg_lost->SetActive(!pass);
    const Color c = pass ? col_win : col_lost;
    Tint(text_title1.get(), c);
    Tint(text_title2.get(), c);
    Tint(text_title3.get(), c);
    Tint(img_carLine.get(), c);
    Tint(text_scoreTitle.get(), c);
    Tint(text_scoreNumb.get(), c);
}

void UI_Panel_ExamStop::SetTexts(const std::string& deductions, const ItemTexts& texts) {
    if (text_score) text_score->SetText(deductions);
    if (text_yaoqiu) text_yaoqiu->SetText(std::string(texts.yaoqiu));
    if (text_jiqiao) text_jiqiao->SetText(std::string(texts.jiqiao));
    // Fitting comes after the texts are set, so the values passed to LayOut belong to the new
    // texts and not to those of an earlier result.
    const float score = text_column::FitText(text_score.get(), string_score);
    const float yaoqiu = text_column::FitText(text_yaoqiu.get(), string_yaoqiu);
    const float jiqiao = text_column::FitText(text_jiqiao.get(), string_jiqiao);
    text_column::LayOut(rectContent.get(), {{parent_score.get(), score},
                                            {parent_yaoqiu.get(), yaoqiu},
                                            {parent_jiqiao.get(), jiqiao}});
}

// Hands over the texture the minimap has at this moment. If the HUD, its map or the picture is
// missing, the picture keeps what it had.
void UI_Panel_ExamStop::CopyMinimap() {
    UI_Panel_Control* hud = uI_Control ? uI_Control->uiPanelControl.get() : nullptr;
    if (rawImg_car && hud && hud->rawImg_minMap)
        rawImg_car->SetTexture(hud->rawImg_minMap->texture());
}

void UI_Panel_ExamStop::OnClickBtn_Restart() {
    EventTriggerExt::TriggerEvent(this, EventKeys::ReStart);
}

void UI_Panel_ExamStop::OnClickBtn_Back() {
    EventTriggerExt::TriggerEvent(this, EventKeys::BackScene);
}
