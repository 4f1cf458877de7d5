#pragma once
// The controller of the Subject 3 drive scenes: it builds the drive for the learner's choices
// (the car with its set-up and the saved settings, then, once the animated driver is ready,
// the start pose and the item object the mode asks for), answers the pause, resume, restart,
// back and save requests, and is the access point through which the Subject 3 item scripts
// reach the panels, the car, the driver, the course cameras and the store.
//
// Items are numbered as the menu numbers them: exam and teacher objects by `keSanNumb` (1 is
// K302 .. 15 K316, exam entry 16 the full route), start poses by `keSanPos` (by
// `AllExamIndex` in the full route; entry 0 serves a tutorial before any item was chosen).

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/frame/DriveSceneController.h"

class AnimatorControl_KeSan;

class GameController_KeMuSan : public DriveSceneController {
  public:
    // Exam entry of the full-route sequencer, and the start pose every full route begins at.
    static constexpr int kAllExamEntry = 16;
    static constexpr int kAllExamStartIndex = 2;
    // Build index of the portrait scene; the landscape one follows it.
    static constexpr int kPortraitScene = 4;
    // Physics steps of waiting for the driver after which a missing driver is reported.
    static constexpr int kDriverReportSteps = 250;

    static GameController_KeMuSan* GetInstance() { return _instance.get(); }

    engine::Ref<AnimatorControl_KeSan> animControl;
    // The controls tutorial's object; switched on in Tutorial mode.
    engine::Ref<engine::GameObject> tutorialKeSan;
    engine::Ref<engine::GameObject> uiPanel_wait;
    engine::Ref<engine::Transform> posParent, examParent, teacherParent;
    std::vector<engine::Ref<engine::Transform>> posList;
    std::vector<engine::Ref<engine::GameObject>> examList, teacherList;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ReStart();
    void BackScene();
    // When in a full route, back to its first item.
    void AllExamReSet();
    // A road item passed in the full route: the route's sequencer on exam entry 16 hands over
    // to the next item.
    void AllExamNext();

    // The running item ends once per scene load: the first end is granted (true); any later
    // one, from a second judge hearing the same event or a handler left after the freeze, is
    // logged with its reason and refused, so the first result stands.
    bool TryEndItem(std::string_view reason);
    bool itemEnded() const { return itemEnded_; }

  protected:
    void SetUpCar(bool stored) override;

  private:
    engine::Routine WaitForDriver();
    void FindDriver();
    void SetUpMode();
    void AddListeners();
    void RemoveListeners();

    bool itemEnded_ = false;

    static engine::Ref<GameController_KeMuSan> _instance;
};
