#pragma once
// The light-use quiz's car chooser: one button per car type under "BtnList" and a back
// button ("Img_Up/Btn_back"). Choosing a type switches the dashboard and opens practice; the
// chosen type's button is shown larger.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

class UI_Control_LS;

class UI_LS_CarChange : public engine::Component {
  public:
    // The chosen car type's button is this much larger.
    static constexpr float kChosenScale = 1.2f;

    engine::Ref<UI_Control_LS> uiControl;
    std::vector<engine::Ref<engine::Button>> btnList;
    engine::Ref<engine::Button> btnback;
    float defaultScale = 1;

    void Awake() override;
    void Start() override;

    void SetScale(int index);
    void OnClickBtn_Change(int index);
    void OnClickBtn_back();
};
