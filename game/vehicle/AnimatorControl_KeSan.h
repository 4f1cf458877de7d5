#pragma once
// The animated driver on the car's "Car_Body": it mirrors the cockpit controls with the
// figure's hands, feet and head, and raises `isOK` once its set-up has placed the hands on the
// wheel. The Subject 3 scene controller waits on `isOK` before it starts the chosen item; the
// item scripts start the driver's actions with `PlayAnim` or wait on them with `PlayAnimIE`.
//
// The set-up keeps its timing whatever the car carries: 0.5 s of game time, then one physics
// step, then another. A part the set-up or an action needs and does not find (a follower, the
// rig, an anchor, an animator, a clip) is logged once by name and that step is skipped; its
// waits are kept, so the set-up always ends with `isOK` and no waiting caller hangs.
//
// Each frame, while `isSlider` is set, it turns `obj_wheel` (the driver rig's own pivot on the
// steering column, carrying the grips, built to turn with the car's wheel mesh) and poses the
// hand layers and the grip animators from the last wheel angle. Under the development flag
// (`--dev`) a few keys start actions directly. It knows nothing of items or scene controllers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/vehicle/AnimType.h"
#include "game/vehicle/CarAnimPoint.h"
#include "game/vehicle/CarGears.h"
#include "game/vehicle/HandAnim.h"

class AnimatorControl_KeSan : public engine::Component {
  public:
    // Game seconds the hands are given to settle on the wheel before they are placed.
    static constexpr float kSettleSeconds = 0.5f;
    // The wheel's travel: -540 (full left lock) to 540 (full right lock), over 1081 steps so
    // that full right lock stays just short of the steering clip's end.
    static constexpr float kLockAngle = 540;
    static constexpr float kSteeringSpan = 1081;

    // ---- Set on the car template ------------------------------------------------------
    engine::Ref<CarAnimPoint> carPoint;
    engine::Ref<engine::RigBuilder> rigBuilder;
    engine::Ref<engine::Rig> rig_head;
    engine::Ref<engine::Transform> headTarget;
    engine::Ref<engine::Rig> rig_hand;
    engine::Ref<HandAnim> handAnim_L, handAnim_R;
    engine::Ref<engine::Animator> manAnimator;
    engine::Ref<engine::Animator> carAnimator;
    engine::Ref<engine::Animator> ball_L_Animator, ball_R_Animator;
    engine::Ref<engine::Transform> obj_wheel;
    bool isSlider = false;
    bool isSlider_L = false;
    bool isSlider_R = false;
    float sliderValue = 0;  // degrees, positive to the right
    float waitTime = 0.2f;
    float partTime = 0.7f;

    // False from creation until the set-up routine has ended.
    bool isOK = false;

    // ---- Interfaces -------------------------------------------------------------------
    // Starts the action and returns at once (UpStop, UpGo, InCarIdle and unknown values: none).
    void PlayAnim(AnimType type);
    // A routine that starts the action and waits until it has ended or was stopped (UpStop,
    // UpGo and unknown values end at once). The action belongs to this component.
    engine::Routine PlayAnimIE(AnimType type);
    // The length of the first clip of that name in the driver's clip list; 0.01 when none.
    float ReturnTime(std::string_view name);
    // Hand and head constraints and the driver's layers 1 to 3 fully on or off.
    void OnOffLayer(bool isOpen);
    // The normalized time of the steering clip for a wheel angle.
    static float SteeringTime(float angle) { return (angle + kLockAngle) / kSteeringSpan; }

    // The set-up: hands free, wait, hands to their bones, one physics step, rig on and hands
    // locked, one physics step, then `isOK`.
    engine::Routine SetMsgIE();

    // ---- Action routines --------------------------------------------------------------
    engine::Routine ShiftGearsIE();
    engine::Routine HandleIE();
    engine::Routine HornIE();
    engine::Routine MudiflyLightIE2();
    engine::Routine CheckIdIE();
    engine::Routine MudiflyChairIE();
    engine::Routine MudiflyGlassIE();
    engine::Routine DownStopIE();
    engine::Routine DownGoIE();
    engine::Routine DownClutchIE();
    engine::Routine AroudCarIE();
    engine::Routine GetInCarIE();
    engine::Routine SafetyBeltIE();
    engine::Routine StandIE();
    engine::Routine InCarIdleIE();
    engine::Routine LookAt_LorR(bool isLeft);
    engine::Routine LookAt_LAndR();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    enum class Hand { Left, Right };
    enum class Reach { MovedTarget, MovedTargetHorn, Clip, ClipCapped };
    struct HandAction {
        Hand hand;
        engine::Ref<engine::Transform> CarAnimPoint::*anchor;
        const char* anchorName;
        const char* clip;
        Reach reach;
        float hold;  // seconds at the control
    };

    // Bus hooks.
    void AddEvent();
    void SubEvent();
    void OnWheelAngle(float angle);
    void OnHorn();
    void OnHandle(bool released);
    void OnTurnLight(int light);
    void OnLookAt(bool isLeft);
    void OnShiftGears(CarGears gear);

    // The set-up's figure parts.
    void ReleaseHandFollowers();
    void PlaceHandFollowers();
    void EngageHandRig();
    void PutTargetOnHand(HandAnim* follower);

    // The per-frame pose and the development keys.
    void PlayAnimUpdate();
    void ActionSwithTest();

    // Starts the routine of `type` (by `PlayAnimIE` also `InCarIdle`); empty when none.
    engine::RoutineHandle StartAction(AnimType type, bool forWaiter);
    engine::Routine HandRoutine(HandAction a);
    engine::Routine ReturnToWheel(Hand hand, engine::Transform* anchor, bool capDistance);
    engine::Routine PedalRoutine(const char* clip);
    engine::Routine WholeBodyRoutine(const char* clip, const char* carClip, bool waitClip,
                                     bool switchBackOn);

    // Parts, each looked up with one error the first time it is missing.
    HandAnim* Follower(Hand hand, bool report = true);
    engine::Transform* Grip(Hand hand);
    engine::Transform* Anchor(engine::Ref<engine::Transform> CarAnimPoint::*anchor,
                              const char* name);
    engine::Animator* Man(bool report = true);
    engine::Animator* CarParts();
    int HandLayer(Hand hand) const { return hand == Hand::Right ? 3 : 2; }
    bool& HandFlag(Hand hand) { return hand == Hand::Right ? isSlider_R : isSlider_L; }
    void CrossFadeDriver(const char* clip, float transition, int layer, float offset = 0);
    void CrossFadeCar(const char* clip, float transition);
    void Missing(const char* what);

    std::vector<std::string> reported_;
    uint32_t steeringHash_ = 0;
    bool registered_ = false;
};
