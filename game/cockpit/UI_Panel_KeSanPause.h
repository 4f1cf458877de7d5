#pragma once
// The Subject 3 pause button with its small menu: pausing opens the menu and freezes play
// ("Pause"); the menu continues ("RePlay"), restarts the item ("ReStart") or goes back to the
// menu ("BackScene"). The scene controller does the freezing and the loading.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

class UI_Controller;

class UI_Panel_KeSanPause : public engine::Component {
  public:
    engine::Ref<UI_Controller> uI_Control;
    // Found when created: "btn_Pause", the menu "Image" and its buttons.
    engine::Ref<engine::Button> btn_Pause;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> btn_Close, btn_ReStart, btn_Back;

    void Awake() override;

  private:
    void OnClickBtn_Pause();
    void OnClickBtn_Close();
    void OnClickBtn_ReStart();
    void OnClickBtn_Back();
};
