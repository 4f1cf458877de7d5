#pragma once
// The exam of item K305, gear shifting: on a straight stretch the learner shifts up from first
// to third, then to fourth, then down to third and to second, each in the prescribed order of
// pedal work and each before the car reaches the stage's check area ("Area1" .. "Area4").
// Each stage shows its checklist, title and clip and listens to the throttle, clutch, brake
// and gear events of a manual car; a shift without the clutch line or into a wrong gear fails
// the item at once, and a stage unfinished at its area fails there. An automatic car has its
// lines ticked as each stage starts and only drives through the areas.
//
// Alone it starts with the countdown and the drive-off in first gear (or D); in the full route
// it takes the car as it comes and hands over after Area4. A fault ends the item with 0 points
// and its texts; the handlers and the controls stay live, and any later end is refused by the
// scene controller's item-end latch.

#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/course/AreaCollider.h"
#include "game/subject3/K305Stages.h"
#include "game/vehicle/CarGears.h"

class GameController_KeMuSan;

class Z_Exam_K305 : public engine::Component {
  public:
    // Throttle at or above this is pressed; exactly 0 is let go.
    static constexpr float kGasPressed = 0.8f;
    // Clutch at or below this is pressed, at or above it released.
    static constexpr float kClutchPoint = 0.2f;
    // A stage shows 0.5 s after it starts and listens (or ticks an automatic car) 0.1 s later.
    static constexpr float kStageLead = 0.5f;
    static constexpr float kListenLead = 0.1f;
    static constexpr float kControlGap = 0.2f;
    static constexpr float kReleasedPedal = 1.0f;
    static constexpr float kReleaseSeconds = 1.0f;

    engine::Ref<GameController_KeMuSan> gameControl;
    engine::RoutineHandle cor;
    engine::Ref<engine::AudioSource> source;
    // One clip per stage.
    std::array<engine::AudioClipPtr, k305::kStages> clipList;
    // The check areas of stages 0 to 3.
    engine::Ref<AreaCollider> Area1, Area2, Area3, Area4;
    // The current stage, 0 .. 3; 4 once the last has passed.
    int stepIndex = 0;
    std::vector<std::string> errorStrList;
    // One flag per line of the current stage.
    std::vector<bool> bl_all;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GetArea();
    void SetUIView();
    engine::Routine PlaySart();
    engine::Routine PlaySart_AllExam();
    engine::Routine StepIE_Add(int index);
    engine::Routine StepIE_Sub(int index);

    void KeSan_GasSliderEvent_Add(float value);
    void KeSan_ClutchSliderEvent_Add(float value);
    void KeSan_ShiftGearsEvent_Add(CarGears gears);
    void BrakePedalEvent_Sub(bool isDown);
    void KeSan_ClutchSliderEvent_Sub(float value);
    void KeSan_ShiftGearsEvent_Sub(CarGears gears);

    // The car's body entered the current stage's area.
    void InArea();
    bool ReturnOK() const;
    void EndExam();
    void PlayTextAndMusic(int index);

  private:
    engine::Routine StartStage(int index);
    void Tick(size_t line);
    bool Ticked(size_t line) const { return line < bl_all.size() && bl_all[line]; }
    // Empties the faults, adds `first` (and `second`), ends.
    void Fail(const char* first, const char* second = nullptr);
    void SetArea(int stage, bool on);
    engine::Ref<AreaCollider>& AreaOf(int stage);
};
