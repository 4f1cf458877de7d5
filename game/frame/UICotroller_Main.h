#pragma once
// Holds the menu's four panels and the wait cover, so that each panel can reach the others
// and the menu controller. It shows the cover at creation and, when first enabled, the
// subject panel alone. It knows nothing of what the panels choose.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameController;
class UI_Panel_SceneChange;
class UI_Panel_Change;
class UI_Panel_CarChange;
class UI_Panel_CarSetting;

class UICotroller_Main : public engine::Component {
  public:
    engine::Ref<GameController> gameControl;
    engine::Ref<UI_Panel_SceneChange> uI_Panel_SceneChange;
    engine::Ref<UI_Panel_Change> uI_Panel_Change;
    engine::Ref<UI_Panel_CarChange> uI_Panel_CarChange;
    engine::Ref<UI_Panel_CarSetting> uI_Panel_CarSetting;
    engine::Ref<engine::GameObject> uiPanelWait;

    // After the menu controller, before the panels.
    int ExecutionOrder() const override { return -40; }
    void Awake() override;
    void Start() override;
};
