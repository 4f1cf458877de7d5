#pragma once
// The shape every Subject 3 road-item judge shares, driven by the item's settings. It starts
// the item (after the countdown: checklist, gear and drive-off for a single item; only the new
// checklist in a full route, the car already moving), watches the learner's actions on the bus
// and the car's speed every frame, ticking the checklist line of each required action as it is
// met, judges the current stage when the car's body enters a check area (every unmet step adds
// its rule text), and ends: the result panel with 0 points and the texts or 100 points, or the
// hand-over to the next item of a full route, then the top-down picture and play frozen.
//
// Every end passes the scene controller's item-end latch, so the first result stands. Lane
// readings count only once the lane tracker has reported a lane area (before that it reads
// `Left`). An automatic car's brake slider counts as braking only when it moves down below 1,
// so a drive-off that only releases it ticks nothing.
//
// Switched on in a Teacher scene (where the scene controller never switches a judge on), a
// judge watches the demonstration beside it: it starts as in a full route, leaves the screen
// to the demonstration, and a fault-free end only removes its listeners.
//
// It never moves the car except for the drive-off of a single item; it knows nothing of any
// item's place on the course, only the names of its check areas.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/course/CarLineType.h"
#include "game/course/RoadLineType.h"
#include "game/subject3/ItemPanels.h"

class AreaCollider;
class CarPosMsg;
class GameController_KeMuSan;
class TrafficLightGroup;

class RoadJudgeFrame : public engine::Component {
  public:
    // The bus keys a judge listens to.
    enum Listener : unsigned {
        kBrake = 1u << 0,          // "BrakePedal" (manual car) or "BrakeAutoSlider"
        kLooks = 1u << 1,          // "CarLookAt_First" and "CarLookAt_Second"
        kTurnLight = 1u << 2,      // "TurnLight"
        kRoadLine = 1u << 3,       // "CarAtRoadLine"
        kRoadLineFirst = 1u << 4,  // "CarAtRoadLine_First"
        kTrafficLight = 1u << 5,   // "CarInTrafficLight"
    };
    // A checklist line of a stage; `line` < 0: the item has no such step.
    struct StepRef {
        int stage = 0;
        int line = -1;
        bool valid() const { return line >= 0; }
    };
    struct Stage {
        std::vector<std::string> steps;
        // Entry of `errorStr` each step reports when unmet; empty: the step's own index.
        std::vector<int> errors;
    };
    struct Settings {
        std::string_view item;  // "K309", in log lines
        std::string title;
        std::vector<Stage> stages;
        std::vector<std::string> errorStr;
        int areaCount = 1;  // "Area1" .. "AreaN"
        unsigned listeners = 0;
        float driveOff = 1;     // end value of the drive-off tween
        bool showLooks = true;  // look buttons and score badge
        bool hidesHud = true;   // hides the driving controls at creation
        bool handsOver = true;  // a pass in a full route hands over to the next item
        StepRef brake, lookLeft, lookRight, signalLeft, signalRight, speed;
    };

    // The speed step's band, km/h, both bounds excluded.
    static constexpr float kMinSpeed = 0.01f;
    static constexpr float kMaxSpeed = 30;
    // Wait between the gear and the drive-off of a single item, s.
    static constexpr float kGearToDriveOff = item_panels::kGearToDriveOff;
    static constexpr float kDriveOffTime = item_panels::kDriveOffTime;

    explicit RoadJudgeFrame(Settings settings);

    engine::Ref<GameController_KeMuSan> gameControl;
    engine::RoutineHandle cor;
    // "Area1" at 0; an entry stays empty when the scene lacks the area.
    std::vector<engine::Ref<AreaCollider>> areas;
    bool isCheck = false;
    // The stages' step lists and flags (the first stage's `uiStep`/`blStep` at 0).
    std::vector<std::vector<std::string>> uiStep;
    std::vector<std::vector<bool>> blStep;
    std::vector<std::string> errorStr;
    std::vector<std::string> errorStrList;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bus handlers.
    void BrakePedalEvent(bool isDown);
    void BrakePedalEvent(float value);
    virtual void CameraLookAt(bool isLeft);
    virtual void TurnLightEvent(int index);
    virtual void CarAtRoadLineEvent(bool isIn, RoadLineType type);
    void CarInTrafficLightEvent(bool isIn, TrafficLightGroup* lightGroup);

    // The car's body entered check area `index` (0 for "Area1"): judges the current stage.
    virtual void InArea(int index);
    void EndExam();
    // Ends the item at once with `text` alone, score 0, without the top-down picture.
    void EndFalse(const std::string& text);
    void SubEvent();

    const Settings& settings() const { return settings_; }
    int stage() const { return stage_; }
    // Watching a demonstration in a Teacher scene.
    bool watching() const { return watching_; }
    // Ended without a fault and without a result of its own: handed over in a full route, or
    // a watching judge's end.
    bool passed() const { return passed_; }

  protected:
    // The per-frame checks; by default the speed step.
    virtual void CheckUpdate();
    // Sets a step's flag, and its line when the step belongs to the stage on screen.
    void SetStep(StepRef step, bool met);
    // The lane tracker once it has reported a lane area; empty before.
    const CarPosMsg* LaneReading() const;
    // The score of a failed item.
    virtual float FaultScore() const { return 0; }
    // A fault-free stage moves on to `next`; by default through `NextStage`.
    virtual void StartNextStage(int next);
    // `switchAreas` false leaves the areas to the item.
    engine::Routine NextStage(int next, bool switchAreas = true);

  private:
    engine::Routine PlaySart();
    engine::Routine PlaySart_AllExam();
    void GetArea();
    void SetUIView();
    void ShowChecklist();
    void AddEvent();
    // Adds or removes the item's listener set.
    void Wire(bool add);
    // Takes the item-end latch; false when the item has already ended.
    bool TryEnd(std::string_view how);
    // Freezes play and shows the result panel in place of the overlays and the checklist.
    void ShowResult(bool withTopPicture);
    void ActivateArea(int index, bool on);

    Settings settings_;
    int stage_ = 0;
    bool watching_ = false;
    bool passed_ = false;
    bool listening_ = false;
    bool brakeOnSlider_ = false;  // the brake listener went on "BrakeAutoSlider"
    float lastBrakeValue_ = 1;
    std::string joined_;
};
