#pragma once
// The item briefing: the item's deduction rules with their points, its requirements and its
// technique, in a scrolling column with a points sheet, and in Subject 2 the choice between
// the left and the right course. It fills itself at its first showing and again whenever a
// Subject 2 training area names an item. The texts come from the store's built-in tables.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class GameInfo;
class UI_Controller;

class UI_Panel_Load : public engine::Component {
  public:
    engine::Ref<UI_Controller> uI_Control;
    engine::Ref<engine::Button> btn_left, btn_right, btn_score, btn_close, btn_Scoreclose;
    engine::Ref<engine::GameObject> panel_score;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> rectContent;
    engine::Ref<engine::Text> text_score, text_score1, text_yaoqiu, text_jiqiao;
    std::string string_score, string_score1, string_yaoqiu, string_jiqiao;

    void Awake() override;
    void Start() override;

    // The briefing of item `numb` (Subject 2 item index, or Subject 3 text slot); `isLeft` is
    // the course side of the training area that calls it, not used.
    void SetMessage(int numb, bool isLeft);

  private:
    void OnClickBtn_Left();
    void OnClickBtn_Right();
    void OnClickBtn_Score();
    void OnClickBtn_ScoreClose();
    void OnClickBtn_Close();

    engine::Ref<engine::RectTransform> parent_score, parent_yaoqiu, parent_jiqiao;
    engine::Ref<GameInfo> gameInfo;
};
