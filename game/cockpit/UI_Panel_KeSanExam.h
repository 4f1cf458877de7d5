#pragma once
// The Subject 3 exam overlay: a caption banner, the 3-2-1 countdown, the question widget and
// the check bar that the items drive, the title area they fill, the clutch warning of a
// refused gear change, and a standing road-rule judge. In Exam mode the judge fails the
// running item on the spot for a lane change without the matching signal, a solid line
// touched, two lanes crossed in one move or a red light passed: it fills the result panel
// with the one rule text, then freezes play and shows the result (`EndFalse`).
//
// It listens only while it is shown (not at all in Tutorial mode; the road rules only in Exam
// mode), so showing it again never makes it judge twice; every end goes through the scene
// controller's item-end latch, so the first result stands. It knows nothing of the items
// themselves: which slot fails comes from the store.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "game/course/RoadLineType.h"

class GameController_KeMuSan;
class TrafficLightGroup;
class UI_Check;
class UI_Controller;
class UI_StepQuestion;

class UI_Panel_KeSanExam : public engine::Component {
  public:
    // The road rules' failure texts, in this order.
    enum RoadRule {
        kNoRightSignal = 0,
        kNoLeftSignal = 1,
        kTwoLanes = 2,
        kSolidLine = 3,
        kRedLight = 4,
        kRoadRuleCount = 5,
    };
    // A clutch at or below this is pressed far enough to shift.
    static constexpr float kClutchPressed = 0.2f;

    // Set in the scene.
    engine::Ref<GameController_KeMuSan> gameControl;
    engine::Ref<UI_Controller> uI_Control;
    engine::Ref<UI_Check> ui_Check;
    engine::Ref<UI_StepQuestion> ui_Ques;
    // The caption banner and its text.
    engine::Ref<engine::Transform> tranText;
    engine::Ref<engine::Text> text_text;
    // The title area and its text; the items show and fill them.
    engine::Ref<engine::Transform> tranTitle;
    engine::Ref<engine::Text> text_title;
    // The countdown number.
    engine::Ref<engine::Text> text_numb;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Opens the banner with `text`; the caller runs the routine (it stops with its caller).
    engine::Routine PlayViewIE(const std::string& text);
    void CloseView();
    // 3, 2, 1, a second each; the caller runs it.
    engine::Routine DownTimeIE();
    // Freezes play and shows the result panel in place of the overlay, the pause button and
    // the checklist; refused when the item has already ended.
    void EndFalse();

    const std::string& RoadRuleText(int rule) const;
    bool onOneToTwe() const { return bl_OneToTwe; }
    bool onTweToThere() const { return bl_TweToThere; }

    // Bus handlers.
    void OnGearsFail();
    void OnClutchSlider(float value);
    void OnRoadLine(bool isIn, RoadLineType type);
    void OnExitTrafficLight(TrafficLightGroup* group);

  private:
    // Fails the running item with one road rule: the result panel gets its text, then the end.
    void Fail(int rule);
    void EndSteps();
    void ShowWarning(bool on);
    void AddListeners();
    void RemoveListeners();

    std::array<std::string, kRoadRuleCount> errorStrAll;
    bool bl_OneToTwe = false;
    bool bl_TweToThere = false;
    bool listeningClutch_ = false;
    bool listeningRoad_ = false;
};
