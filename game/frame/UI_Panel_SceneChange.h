#pragma once
// The menu's subject panel: two tabs (Subject 2, Subject 3), each with its grid of item
// buttons, a title bar per orientation with the back, tutorial, car-choice and car-settings
// buttons. A grid button opens the item panel for its item (or the light-use quiz); the
// tutorial button opens the chosen subject's controls tutorial. It writes the choices into
// the store; what the items are is the item panel's and the drive scenes' business.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

class GameInfo;
class UICotroller_Main;

class UI_Panel_SceneChange : public engine::Component {
  public:
    // Subject 2 button → item index (0 S-curve ... 5 all five); any other button gives 2.
    static constexpr int kKeErItemOfButton[] = {2, 1, 4, 3, 0, 5};
    static constexpr int kKeErDefaultItem = 2;
    // Subject 3 buttons: 0 the light-use quiz, 4 gear shifting (manual cars only).
    static constexpr int kLightQuizButton = 0;
    static constexpr int kGearShiftButton = 4;
    static constexpr int kKeErTab = 1, kKeSanTab = 2;

    engine::Ref<UICotroller_Main> ui_Main;
    GameInfo* gameInfo = nullptr;

    // Authored sprites.
    std::shared_ptr<engine::Sprite> spr_title2, spr_title3;
    std::vector<std::shared_ptr<engine::Sprite>> sprBtn_change, sprBtn_default;  // by tab

    // Parts, found under "Bg" at creation.
    engine::Ref<engine::GameObject> imgBg_H, imgBg_V;
    engine::Ref<engine::Image> img_title_H, img_title_V;
    engine::Ref<engine::Button> btn_back_H, btn_back_V, btn_teacher_H, btn_teacher_V;
    engine::Ref<engine::Button> btn_carChange_H, btn_carChange_V, btn_carSet_H, btn_carSet_V;
    engine::Ref<engine::RectTransform> screenScale, btnList_ke2, btnList_ke3, typeList;
    engine::Ref<engine::GridLayoutGroup> grid_ke2, grid_ke3;
    std::vector<engine::Ref<engine::Button>> btns_ke2, btns_ke3, btns_type;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetParentView(bool isKeEr);
    void Main_ModeflyCarEvent();
    void SetScaleWithScreen(bool isPortrait, float scale);

    void OnClickType(int tab);
    void OnClickKeEr(int button);
    void OnClickKeSan(int button);
    void OnClickTeacher();
    void OnClickBack();
    void OnClickCarChange();
    void OnClickCarSet();

  private:
    void FindParts();
};
