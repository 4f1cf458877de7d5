#pragma once
// The controller of the Subject 2 course scenes: it builds the drive for the learner's
// choices (the car with its set-up and the saved settings, the start pose of the chosen
// course side, the minimap of the item, and the teacher, exam, training or tutorial objects
// the mode asks for), answers resume, restart, course-side, back and save requests, switches
// the exam objects of the all-five run, and is the access point through which the Subject 2
// item scripts reach the panels, the car, the course cameras and the store.
//
// Items are indexed by `GameInfo.keErPos`: 0 hill start, 1 right-angle turn, 2 S-curve,
// 3 parallel parking, 4 reverse parking. It does not listen to "Pause".

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/frame/DriveSceneController.h"

class AreaCollider;
class ScenePos;

class GameController_KeMuEr : public DriveSceneController {
  public:
    static constexpr int kPortraitScene = 2;
    // Maximum front-wheel angle in the S-curve's training area, and in the others.
    static constexpr int kCurveItem = 2;
    static constexpr float kCurveMaxAngle = 45;
    static constexpr float kMaxAngle = 38;

    static GameController_KeMuEr* GetInstance() { return _instance.get(); }

    engine::Ref<engine::Transform> teacherParent;
    std::vector<engine::Ref<engine::GameObject>> teacherList;
    engine::Ref<engine::Transform> trainParent;
    std::vector<engine::Ref<AreaCollider>> trainList_left, trainList_right;
    engine::Ref<engine::Transform> examParent;
    std::vector<engine::Ref<engine::GameObject>> examList;
    int currentExamIndex = 0;
    engine::Ref<engine::GameObject> tutorialPanel;
    engine::Ref<ScenePos> scenePos;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ReStart();
    void BackScene();
    void ChooseLoad(bool isLeft);
    // Switches on exam object `index` and every other one off (the all-five run).
    void NextExam(int index);
    // The minimap shows item `index` of that course side.
    void SetCameraTex(int index, bool isLeft);
    void SetWheelMaxAngle(int index, bool isLeft);

  private:
    void SetUpMode();
    void PlaceCar(bool left);
    void BindTrainingAreas();
    void AddListeners();
    void RemoveListeners();

    static engine::Ref<GameController_KeMuEr> _instance;
};
