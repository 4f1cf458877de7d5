#pragma once
// The mirror panel: each outside mirror turns while one of its arrows is held (one
// "CarCameraRote" start on the press, one stop on the release, even if the panel is hidden
// meanwhile) and goes back to its factory angles ("CarCameraAngle"). The car's camera rig
// turns the mirror and stores its angles. Closing resumes and saves.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/cockpit/BtnGlasset.h"

class UI_Controller;

class UI_Panel_Glasses : public engine::Component {
  public:
    // Factory angles of the left mirror (the right one is its reflection), degrees.
    static constexpr float kDefaultYaw = -5.4f;
    static constexpr float kDefaultPitch = 9.4f;

    engine::Ref<UI_Controller> uI_Control;
    engine::Ref<engine::Button> btn_close;
    BtnGlasset btn_left, btn_right;

    void Awake() override;

  private:
    void Bind(BtnGlasset& side, bool isLeft);
    void Turn(bool isLeft, bool isX, bool isStart, int direction);
    void Reset(bool isLeft);
    void OnClickBtn_Close();
};
