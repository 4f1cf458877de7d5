#pragma once
// The registry of a drive scene's in-drive interface, on the scene's canvas: it registers
// itself with the open scene's controller as `uI_Control` and points every panel back at
// itself, so item scripts reach any panel or widget by plain references from the controller.
// It also shows the start view. It knows nothing of items or of the car.
//
// The settings, seat, mirror and tutorial panels and the Subject 3 overlays are set by the
// scene where those panels exist; until then their fields stay empty and are skipped.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameController_KeMuEr;
class GameController_KeMuSan;
class GameInfo;
class UI_Panel_Control;
class UI_Panel_Control_KeSan;
class UI_Panel_ExamStop;
class UI_Panel_Load;
class UI_Panel_TeacherStop;
class UI_TiShi;
class UIPos;
class UI_Panel_Setting;
class UI_Panel_Chair;
class UI_Panel_Glasses;
class UI_Panel_Tutorial;
class UI_Panel_KeSanTeacher;
class UI_Panel_KeSanExam;
class UI_Panel_KeSanPause;
class UI_Tutorial_Step;

class UI_Controller : public engine::Component {
  public:
    engine::Ref<GameController_KeMuEr> gameControl_KeEr;
    engine::Ref<GameController_KeMuSan> gameControl_KeSan;
    engine::Ref<engine::GameObject> uiPanelLoading;
    engine::Ref<UI_Panel_Control> uiPanelControl;
    engine::Ref<UI_Panel_Setting> uiPanelSetting;
    engine::Ref<UI_Panel_Chair> uiPanelChair;
    engine::Ref<UI_Panel_Glasses> uiPanelGlasses;
    engine::Ref<UI_Panel_Load> uiPanelLoad;
    engine::Ref<UI_Panel_TeacherStop> uiPanelTeacherStop;
    engine::Ref<UI_Panel_ExamStop> uiPanelExamStop;
    engine::Ref<UI_Panel_Tutorial> uiPanelTutorial;
    engine::Ref<UI_TiShi> uiTiShi;
    engine::Ref<UIPos> uihandPos;
    engine::Ref<UI_Panel_KeSanTeacher> uiPanelKeSanTeacher;
    engine::Ref<UI_Panel_KeSanExam> uiPanelKeSanExam;
    engine::Ref<UI_Panel_KeSanPause> uiPanelKeSanPause;
    engine::Ref<UI_Panel_Control_KeSan> uiPanelControl_KeSan;
    engine::Ref<UI_Tutorial_Step> uiTutorialStep;

    // After the scene controller (whose instance it registers with), before the panels.
    int ExecutionOrder() const override { return -40; }
    void Awake() override;

    void SetStartView_KeEr();
    void SetStartView_KeSan();

  private:
    // The hiding and showing both start views share.
    void SetStartViewCommon();

    engine::Ref<GameInfo> gameInfo;
};
