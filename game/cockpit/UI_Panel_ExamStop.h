#pragma once
// The exam result panel: the score with the pass look (80 points or more) or the fail look,
// the deductions, the item's requirements and driving technique in a scrolling column, a
// picture of the car's track, and the restart and back buttons. Judges fill it, then show it;
// it never shows itself. The texts come from the store's built-in tables.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/ItemTexts.h"

class GameInfo;
class UI_Controller;

class UI_Panel_ExamStop : public engine::Component {
  public:
    static constexpr float kPassScore = 80;

    engine::Ref<UI_Controller> uI_Control;
    engine::Ref<engine::GameObject> bg_win, bg_lost;
    engine::Ref<engine::RawImage> rawImg_car;
    engine::Ref<engine::Image> img_carLine;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> rectContent;
    engine::Ref<engine::Text> text_title1, text_title2, text_title3;
    engine::Ref<engine::Text> text_score, text_yaoqiu, text_jiqiao;
    engine::Ref<engine::Button> btn_restart, btn_back;
    engine::Ref<engine::Text> text_scoreTitle, text_scoreNumb;
    std::string string_score, string_yaoqiu, string_jiqiao;

    void Awake() override;

    // Subject 2: `numb` is the item index (the hill start outside 1..4), `msgList` the
    // deduction texts.
    void SetMessage_KeEr(float score, int numb, const std::vector<std::string>& msgList);
    // Subject 3: `numb` is the item's text slot; the deduction text is the item's rules on a
    // fail and empty on a pass.
    void SetMessage_KeSan(float score, int numb);
    void SetMessage_KeSan_Str(float score, int numb, const std::string& str);

  private:
    void SetLook(float score);
    void SetTexts(const std::string& deductions, const ItemTexts& texts);
    void CopyMinimap();
    void OnClickBtn_Restart();
    void OnClickBtn_Back();

    engine::Color col_win{1, 0.91f, 0.27f, 1};
    engine::Color col_lost{0.269f, 0.76f, 1, 1};
    engine::Ref<engine::RectTransform> parent_score, parent_yaoqiu, parent_jiqiao;
    engine::Ref<GameInfo> gameInfo;
};
