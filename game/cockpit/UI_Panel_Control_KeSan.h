#pragma once
// The Subject 3 additions to the driving HUD: the checklist strip (kept right under the
// minimap), the score badge, the traffic-light display, a remind text and the look-left and
// look-right buttons. All start hidden; the item scripts show what they use.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/cockpit/UI_ExamScore.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_TrafficLlight.h"

class UI_Controller;

class UI_Panel_Control_KeSan : public engine::Component {
  public:
    engine::Ref<UI_Controller> uI_Control;
    engine::Ref<UI_ExamStep> uI_ExamStep;
    engine::Ref<UI_ExamScore> uI_ExamScore;
    engine::Ref<UI_TrafficLlight> uI_TrafficLlight;
    engine::Ref<engine::Transform> tranRemind;
    engine::Ref<engine::Button> btn_LookAt_L, btn_LookAt_R;

    void Awake() override;
    void OnDestroy() override;

    // A look to the side in the view shown: the driver's view, or the second view.
    void OnClickBtn_LookAt(bool isLeft);
    void SetRemindText(const std::string& text);
    // Bus "CarCameraType": the checklist strip goes right under the minimap.
    void OnCarCameraType();

  private:
    void LookLeft() { OnClickBtn_LookAt(true); }
    void LookRight() { OnClickBtn_LookAt(false); }

    engine::Ref<engine::Text> textRemind;
};
