#pragma once
// The end of a demonstration or coached drive: the picture of the car's result camera and the
// restart and back buttons.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

class UI_Controller;

class UI_Panel_TeacherStop : public engine::Component {
  public:
    engine::Ref<UI_Controller> uI_Control;
    engine::Ref<engine::RawImage> img_car;
    engine::Ref<engine::Button> btn_Restart, btn_back;

    void Awake() override;
    void Start() override;

  private:
    void OnClickBtn_Restart();
    void OnClickBtn_Back();
};
