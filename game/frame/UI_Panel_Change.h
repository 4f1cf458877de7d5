#pragma once
// The menu's item panel: the chosen item's title and picture and the mode buttons (teacher,
// exam, training). Filling it for an item stores the item choice; a mode button stores the
// mode and the scene to load, and opens the loading scene. It also opens the light-use quiz
// and the Subject 3 controls tutorial. It knows the items only by their indices.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "game/frame/Mode.h"

class GameInfo;
class UICotroller_Main;

class UI_Panel_Change : public engine::Component {
  public:
    static constexpr int kKeErAllFive = 5;      // all five Subject 2 items in one run
    static constexpr int kKeSanFullRoute = 16;  // the full-route exam
    // The full route and its first item (K303: the route starts at its pose).
    static constexpr int kFullRouteItem = 2;
    // The Subject 3 controls tutorial runs on the moving-off item's road.
    static constexpr int kTutorialItem = 2;
    static constexpr float kPortraitScale = 1.5f;

    engine::Ref<UICotroller_Main> ui_Main;
    GameInfo* gameInfo = nullptr;

    // Authored sprites: Subject 2 by item index 0 .. 5, Subject 3 by menu item 1 .. 16.
    std::vector<std::shared_ptr<engine::Sprite>> sprTitle, sprImage;
    std::vector<std::shared_ptr<engine::Sprite>> sprTitle_KeSan, sprImage_KeSan;

    // Parts, found under "Bg" at creation.
    engine::Ref<engine::RectTransform> screenScale;
    engine::Ref<engine::Image> imgImage;
    engine::Ref<engine::Button> btn_teacher, btn_exam, btn_training;
    engine::Ref<engine::GameObject> imgBg_H, imgBg_V;
    engine::Ref<engine::Image> img_title_H, img_title_V;
    engine::Ref<engine::Button> btn_back_H, btn_back_V;

    void Awake() override;
    void OnDestroy() override;

    void SetUI(int index);
    void LoadScene(Mode mode);
    void LoadLightScene();
    void LoadTutorialScene();
    void SetScaleWithScreen(bool isPortrait, float scale);
    void OnClickBack();

  private:
    void FindParts();
    void ShowItem(const std::vector<std::shared_ptr<engine::Sprite>>& titles,
                  const std::vector<std::shared_ptr<engine::Sprite>>& images, int index);
    void OpenLoading();
};
