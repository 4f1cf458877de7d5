// The action routines of AnimatorControl_KeSan: hand reaches and their return to the wheel,
// pedal presses, whole-body clips and the head look.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/vehicle/AnimatorControl_KeSan.h"

using namespace engine;

namespace {

constexpr float kReachSeconds = 0.5f;     // a hand moving its target to a control
constexpr float kIkFadeSeconds = 0.5f;    // the hand constraint letting go for a clip reach
constexpr float kReachTransition = 0.1f;  // action clips fade in over this share
constexpr float kHornTransition = 0.01f;  // the horn's arm pose comes at once
constexpr float kBodyTransition = 0.05f;  // pedal and whole-body clips
constexpr float kDistanceCap = 1.0f;      // seat and mirror return at most this far
// A hand 0.4 m from its grip takes 0.8 s to return. With the cap of 1 m, the seat and mirror
// returns take at most 2 s.
constexpr float kReturnSecondsPerMetre = 2.0f;

// The head look: the target's local x to the left, to the right and straight ahead.
constexpr float kLookLeftX = -1.15f;
constexpr float kLookRightX = 1.0f;
// Not midway between the sides: the target travels 0.824 to the left and 1.326 to the right. Both
// turns take kLookTurnSeconds, so the one to the right is faster.
constexpr float kLookAheadX = -0.326f;
constexpr float kHeadFadeSeconds = 0.3f;
constexpr float kLookTurnSeconds = 1.0f;
constexpr float kLookHoldSeconds = 1.0f;
constexpr float kLookSettleSeconds = 0.5f;

// The end pose is read once, at the call, so a control that moves during the tween is not tracked.
// Rotation runs as a second tween of the same length; only the move is returned.
Tween TweenPose(Transform* moved, Transform* to, float seconds) {
    DORotate(moved, to->rotation().eulerAngles(), seconds);
    return DOMove(moved, to->position(), seconds);
}

// The lambdas hold a raw pointer, so the weight must live as long as the tween. Callers pass a
// field of the same object that they name as owner.
void TweenWeight(float* weight, Object* owner, float to, float seconds) {
    Tween::To<float>([weight] { return *weight; }, [weight](float v) { *weight = v; }, to, seconds,
                     owner);
}

}  // namespace

// ---- Hands -------------------------------------------------------------------------------

Routine AnimatorControl_KeSan::ShiftGearsIE() {
    return HandRoutine({Hand::Right, &CarAnimPoint::pos_gears, "pos_gears", "guayidang",
                        Reach::MovedTarget, 1.5f});
}

Routine AnimatorControl_KeSan::HandleIE() {
    return HandRoutine({Hand::Right, &CarAnimPoint::pos_handle, "pos_handle", "lashousha",
                        Reach::MovedTarget, 1.0f});
}

Routine AnimatorControl_KeSan::HornIE() {
    return HandRoutine(
        {Hand::Right, &CarAnimPoint::pos_horn, "pos_horn", "anlaba", Reach::MovedTargetHorn, 1.0f});
}

Routine AnimatorControl_KeSan::MudiflyLightIE2() {
    return HandRoutine({Hand::Left, &CarAnimPoint::pos_light, "pos_light", "kaizuodeng",
                        Reach::MovedTarget, 1.5f});
}

Routine AnimatorControl_KeSan::CheckIdIE() {
    return HandRoutine({Hand::Right, &CarAnimPoint::pos_checkID, "pos_checkID", "heduishenfen",
                        Reach::Clip, 1.5f});
}

Routine AnimatorControl_KeSan::MudiflyChairIE() {
    return HandRoutine({Hand::Left, &CarAnimPoint::pos_chair, "pos_chair", "tiaozhengzuoyi",
                        Reach::ClipCapped, 1.5f});
}

Routine AnimatorControl_KeSan::MudiflyGlassIE() {
    return HandRoutine({Hand::Left, &CarAnimPoint::pos_glass, "pos_glass", "tiaozhenghoushijing",
                        Reach::ClipCapped, 1.5f});
}

// Two ways to reach a control: either the hand's target is tweened to the anchor, or the hand
// constraint fades out and the clip alone carries the arm. Both end in ReturnToWheel. The action
// is taken by value because the coroutine outlives the temporary that its callers build; a
// reference would dangle after the first wait.
Routine AnimatorControl_KeSan::HandRoutine(HandAction a) {
    const Hand hand = a.hand;
    const int layer = HandLayer(hand);
    // Kept as Ref and asked again after a wait, since the objects may be gone by the time the
    // routine resumes.
    Ref<Transform> anchor = Anchor(a.anchor, a.anchorName);
    Ref<HandAnim> follower = Follower(hand);

    if (a.reach == Reach::MovedTarget || a.reach == Reach::MovedTargetHorn) {
        if (HandAnim* f = follower.get()) {
            // The follower stays off while the tween moves its target, and goes on again after the
            // reach with the control as target_current.
            f->SetEnabled(false);
            if (anchor && f->form) TweenPose(f->form.get(), anchor.get(), kReachSeconds);
        }
        if (a.reach == Reach::MovedTargetHorn) {
            // The horn starts its clip together with the reach. The flag is cleared first, or
            // PlayAnimUpdate would put the steering clip back on this layer.
            HandFlag(hand) = false;
            CrossFadeDriver(a.clip, kHornTransition, layer);
            CrossFadeDriver(a.clip, kHornTransition, 1);
        }
        co_await WaitForSeconds(kReachSeconds);

        if (HandAnim* f = follower.get()) {
            // Without an anchor the previous target stays, but the follower is still switched on
            // again.
            if (anchor) f->target_current = anchor;
            f->SetEnabled(true);
        }
        // The other moved reaches keep the steering pose until the hand has arrived, and only then
        // change to the action's clip. Layer 1 gets it too; ReturnToWheel puts that layer back to
        // FXP_idle.
        if (a.reach == Reach::MovedTarget) {
            HandFlag(hand) = false;
            CrossFadeDriver(a.clip, kReachTransition, layer);
            CrossFadeDriver(a.clip, kReachTransition, 1);
        }
        // The car's own part moves only once the 0.5 s reach is over, for the horn as well, so
        // that it does not move ahead of the hand.
        CrossFadeCar(a.clip, kReachTransition);
        co_await WaitForSeconds(a.hold);
    } else {
        HandFlag(hand) = false;
        CrossFadeDriver(a.clip, kReachTransition, layer);
        CrossFadeDriver(a.clip, kReachTransition, 1);
        CrossFadeCar(a.clip, kReachTransition);
        if (HandAnim* f = follower.get()) {
            if (TwoBoneIKConstraint* ik = f->boneIk.get())
                TweenWeight(&ik->weight, ik, 0, kIkFadeSeconds);
            else
                Missing(hand == Hand::Right ? "handAnim_R.boneIk" : "handAnim_L.boneIk");
        }
        // The hold has to be longer than kIkFadeSeconds, as it is here with 1.5 s against 0.5 s.
        // Otherwise the fade would still be running and would overwrite the weight set below.
        co_await WaitForSeconds(a.hold);

        // The target goes onto the control before the constraint returns to full weight. In the
        // other order the arm would jump back to wherever the target had been left.
        if (HandAnim* f = follower.get()) {
            if (Transform* form = f->form.get(); form && anchor)
                form->SetPositionAndRotation(anchor->position(), anchor->rotation());
            if (TwoBoneIKConstraint* ik = f->boneIk.get()) ik->weight = 1;
        }
    }
    co_await ReturnToWheel(hand, anchor.get(), a.reach == Reach::ClipCapped);
}

// Brings the target back to the grip while the arm's clip blends into the steering pose. The
// anchor is a plain pointer because it is read only before the first wait.
Routine AnimatorControl_KeSan::ReturnToWheel(Hand hand, Transform* anchorAtStart,
                                             bool capDistance) {
    const int layer = HandLayer(hand);
    Ref<Transform> grip = Grip(hand);
    Ref<HandAnim> follower = Follower(hand);
    // Measured from the control to the grip, not from the hand itself. If either is missing the
    // distance is 0 and so is the return time.
    float d = anchorAtStart && grip ? Vector3::Distance(anchorAtStart->position(), grip->position())
                                    : 0.0f;
    if (capDistance) d = std::min(d, kDistanceCap);
    const float seconds = kReturnSecondsPerMetre * d;

    if (HandAnim* f = follower.get()) {
        f->SetEnabled(false);
        if (grip && f->form) TweenPose(f->form.get(), grip.get(), seconds);
    }
    // The blend time as a share of the steering clip. For a 2 s clip n is 0.2 / 2 = 0.1, so with
    // the wheel straight the clip starts at 0.3995 and reaches 0.4995 when the wait ends.
    const float n = waitTime / ReturnTime("zuoyoudasi");
    CrossFadeDriver("zuoyoudasi", n, layer, SteeringTime(sliderValue) - n);
    CrossFadeDriver("FXP_idle", n, 1);
    co_await WaitForSeconds(waitTime);

    if (Animator* man = Man()) {
        // The wheel may have turned during the wait, so the pose is set again from the present
        // angle.
        man->Play("zuoyoudasi", layer, SteeringTime(sliderValue));
        man->SetSpeed(0);
        man->SetSpeed(1);
    }
    // Set only after the blend; any earlier and PlayAnimUpdate would cut it short on the next
    // frame.
    HandFlag(hand) = true;
    // A negative wait ends at the next frame.
    co_await WaitForSeconds(seconds * partTime - waitTime);

    // With d = 0.5 the tween lasts 1 s and the two waits add up to 0.7 s, so the follower takes
    // over for the last part of the way.
    if (HandAnim* f = follower.get()) {
        if (grip) f->target_current = grip;
        f->SetEnabled(true);
    }
}

// ---- Feet and whole body ----------------------------------------------------------------

Routine AnimatorControl_KeSan::DownStopIE() {
    return PedalRoutine("caijiaosha");
}

Routine AnimatorControl_KeSan::DownGoIE() {
    return PedalRoutine("caiyoumen");
}

Routine AnimatorControl_KeSan::DownClutchIE() {
    return PedalRoutine("cailihe");
}

// Uses layers 0 and 1 only and leaves the hand flags alone, so the hands go on steering. Nothing
// is faded back at the end.
Routine AnimatorControl_KeSan::PedalRoutine(const char* clip) {
    CrossFadeDriver(clip, kBodyTransition, 0);
    CrossFadeDriver(clip, kBodyTransition, 1);
    CrossFadeCar(clip, kBodyTransition);
    co_await WaitForSeconds(ReturnTime(clip));
}

Routine AnimatorControl_KeSan::AroudCarIE() {
    return WholeBodyRoutine("raocheyizhou", "raocheyizhou", true, true);
}

Routine AnimatorControl_KeSan::GetInCarIE() {
    return WholeBodyRoutine("shangche", "shangche", true, true);
}

Routine AnimatorControl_KeSan::SafetyBeltIE() {
    return WholeBodyRoutine("jianquandai", nullptr, true, true);
}

Routine AnimatorControl_KeSan::StandIE() {
    // Leaves the hand and head layers off, until a later OnOffLayer(true) such as the one that
    // ends GetInCarIE.
    return WholeBodyRoutine("zhangli", "New State", false, false);
}

Routine AnimatorControl_KeSan::InCarIdleIE() {
    return WholeBodyRoutine("FXP_idle", "FXP_idle", false, true);
}

Routine AnimatorControl_KeSan::WholeBodyRoutine(const char* clip, const char* carClip,
                                                bool waitClip, bool switchBackOn) {
    OnOffLayer(false);
    CrossFadeDriver(clip, kBodyTransition, 0);
    if (carClip) CrossFadeCar(carClip, kBodyTransition);
    // Without waitClip the routine ends after one physics step while the clip plays on.
    if (waitClip)
        co_await WaitForSeconds(ReturnTime(clip));
    else
        co_await WaitForFixedUpdate();
    if (switchBackOn) OnOffLayer(true);
}

// ---- Head --------------------------------------------------------------------------------

Routine AnimatorControl_KeSan::LookAt_LorR(bool isLeft) {
    Ref<Rig> head = rig_head.get();
    Ref<Transform> look = headTarget.get();
    if (!head) Missing("rig_head");
    if (!look) Missing("headTarget");
    // The tween outlives this call, so its lambdas copy the Ref. They rewrite x alone and read y
    // and z afresh at each step.
    auto turnTo = [&look](float x) {
        if (Transform* t = look.get()) {
            Ref<Transform> at = t;
            Tween::To<float>([at] { return at->localPosition().x; },
                             [at](float v) {
                                 Vector3 p = at->localPosition();
                                 p.x = v;
                                 at->SetLocalPosition(p);
                             },
                             x, kLookTurnSeconds, t);
        }
    };
    if (Rig* r = head.get()) TweenWeight(&r->weight, r, 1, kHeadFadeSeconds);
    turnTo(isLeft ? kLookLeftX : kLookRightX);
    // The two waits total 1.5 s and the turn takes 1 s of that, so the head rests at the side for
    // 0.5 s.
    co_await WaitForSeconds(kLookSettleSeconds);
    co_await WaitForSeconds(kLookHoldSeconds);

    turnTo(kLookAheadX);
    co_await WaitForSeconds(kLookTurnSeconds);

    // This fade is not waited for: the routine ends as it starts, 2.5 s after the look began.
    if (Rig* r = head.get()) TweenWeight(&r->weight, r, 0, kHeadFadeSeconds);
}

// One look after the other, because both move the same target and the same rig weight.
Routine AnimatorControl_KeSan::LookAt_LAndR() {
    co_await LookAt_LorR(true);
    co_await LookAt_LorR(false);
}
