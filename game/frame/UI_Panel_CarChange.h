#pragma once
// The menu's car-choice panel: a manual (C1) or automatic (C2) car and one of the car models,
// with a 3D preview of the chosen model through the menu's preview camera. Choices go into
// the store at once; confirming saves the settings file and tells the menu that the car
// changed. It shows and hides the preview cars it is given and knows nothing else of them.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

class GameInfo;
class UICotroller_Main;

class UI_Panel_CarChange : public engine::Component {
  public:
    // The model shown for a car number that names no model.
    static constexpr int kFallbackModel = 1;

    engine::Ref<UICotroller_Main> ui_Main;
    GameInfo* gameInfo = nullptr;

    // Parts, found at creation.
    engine::Ref<engine::GameObject> bg_H, bg_V;
    engine::Ref<engine::RectTransform> trans_ScreenScale_H, trans_ScreenScale_V;
    engine::Ref<engine::Image> img_car_H, img_car_V;
    engine::Ref<engine::RawImage> rawImg_car_H, rawImg_car_V;
    engine::Ref<engine::Button> btn_ok_H, btn_ok_V;
    engine::Ref<engine::Button> btn_c1_H, btn_c1_V, btn_c2_H, btn_c2_V;
    engine::Ref<engine::RectTransform> btnParent_H, btnParent_V;
    std::vector<engine::Ref<engine::Button>> btnList_H, btnList_V;

    // Authored: preview cars by model, and the button images.
    std::vector<engine::Ref<engine::GameObject>> carList;
    std::shared_ptr<engine::Sprite> c1_change, c1_default, c2_change, c2_default;
    std::shared_ptr<engine::Sprite> c1_change_V, c1_default_V, c2_change_V, c2_default_V;
    std::vector<std::shared_ptr<engine::Sprite>> sprBtn_change, sprBtn_default;

    bool isC1 = true;
    int carIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Set_Message(bool isC1, int carNumb);
    void OnClickC1();
    void OnClickC2();
    void OnClickCar(int index);
    void OnClickOk();
    void SetScaleWithScreen(bool isPortrait, float scale);

  private:
    void FindParts();
    void ShowPreview();
    void SetCarType(bool manual);
};
