#pragma once
// The demonstration of item K305, gear shifting: after the countdown and the drive-off in
// first gear it runs the exam's four stages on fixed waits, each with the stage's checklist,
// title and clip, working the manual pedal set and the H lever step by step (throttle down and
// up, clutch down, shift, clutch up; for a shift down, a touch of the brake first) and ticking
// each line when its action is done. The car ends in second gear about 24.7 s after the start.
// The learner cannot steer, work the pedals or change the view meanwhile. Nothing is judged.
//
// An automatic car keeps D and has no manual control worked; its lines are ticked on the same
// timetable.

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/subject3/K305Stages.h"

class GameController_KeMuSan;

class Z_Teacher_K305 : public engine::Component {
  public:
    static constexpr float kOpenYaw = 90, kOpenPitch = 30;
    static constexpr float kControlGap = 0.2f;
    static constexpr float kPedalSeconds = 1.0f;
    static constexpr float kReleasedPedal = 1.0f;
    // Within a stage: each pedal or lever move is a 0.2 s tween, 0.5 s between moves, 1 s
    // after letting the clutch up and 1 s before the checklist is cleared.
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kMoveGap = 0.5f;
    static constexpr float kSettle = 1.0f;
    static constexpr float kBetweenStages = 1.0f;
    static constexpr float kBeforeEnd = 2.5f;
    // Pedal values: throttle pressed fully, clutch pressed and let up.
    static constexpr float kFull = 1.0f, kNone = 0.0f;

    engine::Ref<GameController_KeMuSan> gameControl;
    engine::RoutineHandle cor;
    engine::Ref<engine::AudioSource> source;
    std::array<engine::AudioClipPtr, k305::kStages> clipList;

    void Awake() override;
    void Start() override;

    void SetUIView();
    engine::Routine PlaySart();
    engine::Routine StepIE_Add(int index);
    engine::Routine StepIE_Sub(int index);
    void PlayTextAndMusic(int index);
    void EndTeacher();

  private:
    void ShowStage(int index);
    void Tick(int line);
    void Shift(int gate);
    void Throttle(float value);
    void Clutch(float value);
};
