#pragma once
// The shape every Subject 3 road-item demonstration shares, driven by the item's settings: the
// car drives itself through the item by working the learner's own controls (gear lever, clutch
// or automatic brake slider, throttle slider, steering wheel, signal stalk, look buttons, brake
// pedal) through their own operations, while the checklist is ticked line by line and the
// item's spoken explanation plays. Touch blockers cover the wheel and the pedals meanwhile.
//
// The head is the same in every demonstration (countdown, clip 0, checklist, gear, drive-off
// with the teacher's throttle); each item then runs its step table from the step kinds here
// (waits, ticks, timed wheel turns, signals, looks, camera, brake taps, the next checklist, and
// the two-lock turn that waits for the car's heading). It ends once, through the scene
// controller's item-end latch, with "Part_End" and the end panel over frozen play.
//
// A heading wait has no time-out: it logs once when it has waited 30 s of game time, so a
// start pose from which a turn never reaches its threshold shows in the log. The frame reads
// nothing the learner does and judges nothing.

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/subject3/ItemPanels.h"
#include "game/vehicle/CarCameraType.h"

class GameController_KeMuSan;

class RoadDemoFrame : public engine::Component {
  public:
    struct Settings {
        std::string_view item;  // "K309", in log lines
        std::string title;
        // The checklists, the first one shown by the head.
        std::vector<std::vector<std::string>> steps;
        // Orbit view at (yaw, pitch) at the start; else the driver's view.
        bool orbitStart = false;
        float yaw = 0, pitch = 0;
        float driveOff = 1;  // end value of the clutch or automatic brake slider tween
        // A pause after the countdown's overlays are hidden, before the clip and the checklist.
        float headWait = 0;
        // The camera button is made untouchable while the demonstration runs.
        bool lockCamera = false;
    };
    // A compass threshold of a turn: passed once the heading is above (or below) `value`.
    struct Heading {
        bool above;
        float value;
        bool PassedBy(float heading) const { return above ? heading > value : heading < value; }
    };
    // The two-lock turn: the first lock until `first` is passed, the opposite lock until
    // `second` is; then, when `tickLine` >= 0, that line is ticked, and the wheel straightened
    // when `straighten`.
    struct Turn {
        float firstAngle;
        Heading first;
        float secondAngle;
        Heading second;
        int tickLine = -1;
        bool straighten = true;
    };
    // The heading wait under way, for inspection.
    struct HeadingWait {
        bool active = false;
        Heading threshold{true, 0};
        float waited = 0;  // game seconds
        bool logged = false;
        int number = 0;  // waits begun so far
    };

    static constexpr float kGearToDriveOff = item_panels::kGearToDriveOff;
    static constexpr float kDriveOffTime = item_panels::kDriveOffTime;
    // A lock is put on in this time, and the wheel straightened in the shorter one.
    static constexpr float kLockTime = 0.2f;
    static constexpr float kStraightenTime = 0.01f;
    // The manual brake tap and the automatic slider press, its hold and its release, s.
    static constexpr float kBrakeTap = 0.2f;
    // Game seconds of waiting for a heading after which the wait is logged once.
    static constexpr float kHeadingReport = 30;

    explicit RoadDemoFrame(Settings settings);

    engine::Ref<GameController_KeMuSan> gameControl;
    engine::RoutineHandle cor;
    engine::Ref<engine::AudioSource> source;
    // Entry 0 is the item's spoken explanation.
    std::vector<engine::AudioClipPtr> clipList;
    std::vector<std::vector<std::string>> uiStep;

    void Awake() override;
    void Start() override;

    void SetUIView();
    void FollowCamera(float x, float y);
    void PlayTextAndMusic(int index);
    void EndTeacher();

    const Settings& settings() const { return settings_; }
    // The car's heading, the Y euler angle of its transform (0 to 360).
    float CarHeading() const;
    const HeadingWait& headingWait() const { return headingWait_; }
    bool ended() const { return ended_; }

  protected:
    // The item's steps after the head; they end with `EndTeacher`.
    virtual engine::Routine PlaySteps() = 0;

    // Step kinds.
    void Tick(int line);
    engine::Routine Steer(float angle, float time);
    void Signal(int index);
    void Look(bool isLeft);
    void Camera(CarCameraType type);
    // A brake tap: the manual brake button for 0.2 s; the automatic slider pressed fully in
    // 0.2 s, held 0.2 s and let back to where it stood.
    engine::Routine Brake();
    void NextChecklist(int list);
    engine::Routine TurnWith(Turn turn);
    // Waits physics step by physics step until the heading passes `threshold`.
    engine::Routine WaitHeading(Heading threshold);

  private:
    engine::Routine PlaySart();

    Settings settings_;
    HeadingWait headingWait_;
    bool ended_ = false;
};
