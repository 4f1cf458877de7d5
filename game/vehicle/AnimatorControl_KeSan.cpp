/*
 * Drives the driver figure: it sets up the hands, poses them on the wheel each frame and turns
 * requests into actions. Bus events, PlayAnim, PlayAnimIE and the development keys all end in a
 * coroutine started on this component. Those coroutines share the isSlider_L and isSlider_R flags
 * with the per-frame pose: while a hand's flag is set, the steering clip is replayed on that
 * hand's layer, so a hand action clears the flag to keep its own clip playing. The look-up helpers
 * return null for a part that is not there, and callers skip that step.
 */
#include "game/vehicle/AnimatorControl_KeSan.h"

#include <algorithm>

#include "engine/core/DevFlags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"

using namespace engine;

namespace {

// The clip that poses the hands on the wheel, and its length when the driver has none.
constexpr const char* kSteeringClip = "zuoyoudasi";
// Must not be zero, because ReturnToWheel divides waitTime by this length: 0.2 / 0.01 gives a
// finite 20.
constexpr float kMissingClipSeconds = 0.01f;

}  // namespace

// ---- Creation, bus hooks and destruction ------------------------------------------------

void AnimatorControl_KeSan::Awake() {
    // Cleared before the routine starts, since the field is public and a value left set would let
    // a waiter through early.
    isOK = false;
    // Hashed once here because PlayAnimUpdate plays this clip up to four times a frame.
    steeringHash_ = AnimationNameHash(kSteeringClip);
    // The hooks go in before the set-up has run, so an event can start an action while SetMsgIE is
    // still waiting. EngageHandRig allows for that.
    AddEvent();
    StartCoroutine(SetMsgIE());
}

void AnimatorControl_KeSan::OnDestroy() {
    SubEvent();
}

void AnimatorControl_KeSan::AddEvent() {
    EventCenter& bus = EventCenter::Instance();
    bus.AddListener(EventKeys::CarWheelAngle, this, &AnimatorControl_KeSan::OnWheelAngle);
    bus.AddListener(EventKeys::CarHorns, this, &AnimatorControl_KeSan::OnHorn);
    bus.AddListener(EventKeys::HandleState, this, &AnimatorControl_KeSan::OnHandle);
    bus.AddListener(EventKeys::TurnLight, this, &AnimatorControl_KeSan::OnTurnLight);
    bus.AddListener(EventKeys::CarLookAt_Second, this, &AnimatorControl_KeSan::OnLookAt);
    bus.AddListener(EventKeys::ShiftGears, this, &AnimatorControl_KeSan::OnShiftGears);
    registered_ = true;
}

// The flag makes a second call, or one without a prior AddEvent, do nothing. The list must mirror
// AddEvent entry by entry, because each entry holds this component's pointer.
void AnimatorControl_KeSan::SubEvent() {
    if (!registered_) return;
    EventCenter& bus = EventCenter::Instance();
    bus.RemoveListener(EventKeys::CarWheelAngle, this, &AnimatorControl_KeSan::OnWheelAngle);
    bus.RemoveListener(EventKeys::CarHorns, this, &AnimatorControl_KeSan::OnHorn);
    bus.RemoveListener(EventKeys::HandleState, this, &AnimatorControl_KeSan::OnHandle);
    bus.RemoveListener(EventKeys::TurnLight, this, &AnimatorControl_KeSan::OnTurnLight);
    bus.RemoveListener(EventKeys::CarLookAt_Second, this, &AnimatorControl_KeSan::OnLookAt);
    bus.RemoveListener(EventKeys::ShiftGears, this, &AnimatorControl_KeSan::OnShiftGears);
    registered_ = false;
}

// Only stores the angle. PlayAnimUpdate and ReturnToWheel read it later, so of several events in
// one frame the last one counts.
void AnimatorControl_KeSan::OnWheelAngle(float angle) {
    sliderValue = angle;
}

void AnimatorControl_KeSan::OnHorn() {
    StartCoroutine(HornIE());
}

// The payloads are not read: every event starts its hand action.
void AnimatorControl_KeSan::OnHandle(bool /*released*/) {
    StartCoroutine(HandleIE());
}

void AnimatorControl_KeSan::OnTurnLight(int /*light*/) {
    StartCoroutine(MudiflyLightIE2());
}

// Here the payload does matter: it picks the side of the look.
void AnimatorControl_KeSan::OnLookAt(bool isLeft) {
    StartCoroutine(LookAt_LorR(isLeft));
}

void AnimatorControl_KeSan::OnShiftGears(CarGears /*gear*/) {
    StartCoroutine(ShiftGearsIE());
}

// ---- Set-up ---------------------------------------------------------------------------

Routine AnimatorControl_KeSan::SetMsgIE() {
    ReleaseHandFollowers();
    co_await WaitForSeconds(kSettleSeconds);
    PlaceHandFollowers();
    co_await WaitForFixedUpdate();
    EngageHandRig();
    co_await WaitForFixedUpdate();
    // Raised last, one physics step after the rig went on, so a waiting caller finds rig and locks
    // already in place.
    isOK = true;
}

void AnimatorControl_KeSan::ReleaseHandFollowers() {
    for (Hand h : {Hand::Left, Hand::Right})
        if (HandAnim* f = Follower(h)) f->isLock = false;
}

void AnimatorControl_KeSan::PlaceHandFollowers() {
    for (Hand h : {Hand::Left, Hand::Right})
        PutTargetOnHand(Follower(h));
}

// Accepts null so that callers can pass the result of Follower straight in.
void AnimatorControl_KeSan::PutTargetOnHand(HandAnim* f) {
    if (!f) return;
    // Comes before the tweens because they take the target's pose, as read after this call, for
    // their end values.
    f->SetDefaultPos();
    // A zero-length tween replaces any tween an action is running on the target.
    if (Transform* form = f->form.get()) {
        DOMove(form, form->position(), 0);
        DORotate(form, form->eulerAngles(), 0);
    }
}

void AnimatorControl_KeSan::EngageHandRig() {
    // The rig keeps the offset between each hand and its target that it finds when switched
    // on. An action started during the set-up (the scene's first hand-brake or gear event)
    // moves the arm or the target in the meantime and would leave that hand off its target for
    // good, so the targets go onto the hands again right before.
    for (Hand h : {Hand::Left, Hand::Right})
        PutTargetOnHand(Follower(h, false));
    if (RigBuilder* rig = rigBuilder.get())
        rig->SetEnabled(true);
    else
        Missing("rigBuilder");
    // The locks go on after the rig, undoing ReleaseHandFollowers. They are set even when there is
    // no rig, so the set-up ends in the same state for the followers.
    for (Hand h : {Hand::Left, Hand::Right})
        if (HandAnim* f = Follower(h)) f->isLock = true;
}

// ---- Dispatch --------------------------------------------------------------------------

RoutineHandle AnimatorControl_KeSan::StartAction(AnimType type, bool forWaiter) {
    switch (type) {
        case AnimType::ShiftGears:
            return StartCoroutine(ShiftGearsIE());
        case AnimType::CheckId:
            return StartCoroutine(CheckIdIE());
        case AnimType::MudiflyLight:
            return StartCoroutine(MudiflyLightIE2());
        case AnimType::Handle:
            return StartCoroutine(HandleIE());
        case AnimType::Horn:
            return StartCoroutine(HornIE());
        case AnimType::AroundCar:
            return StartCoroutine(AroudCarIE());
        case AnimType::DownStop:
            return StartCoroutine(DownStopIE());
        case AnimType::DownGo:
            return StartCoroutine(DownGoIE());
        case AnimType::DownClutch:
            return StartCoroutine(DownClutchIE());
        case AnimType::LookAt_L:
            return StartCoroutine(LookAt_LorR(true));
        case AnimType::LookAt_R:
            return StartCoroutine(LookAt_LorR(false));
        case AnimType::LookAt_LR:
            return StartCoroutine(LookAt_LAndR());
        case AnimType::MudiflyChair:
            return StartCoroutine(MudiflyChairIE());
        case AnimType::MudiflyGlass:
            return StartCoroutine(MudiflyGlassIE());
        case AnimType::StandLoop:
            return StartCoroutine(StandIE());
        case AnimType::GetInCar:
            return StartCoroutine(GetInCarIE());
        case AnimType::SafetyBelt:
            return StartCoroutine(SafetyBeltIE());
        case AnimType::InCarIdle:
            // PlayAnim with this value therefore does nothing, while PlayAnimIE plays the idle
            // clip and ends with the hand and head layers switched on.
            if (forWaiter) return StartCoroutine(InCarIdleIE());
            return {};
        // The actions without a routine are named and there is no default, so a compiler with
        // switch warnings on can point out an enum value added later and not handled here.
        case AnimType::UpStop:
        case AnimType::UpGo:
            return {};
    }
    return {};  // a value outside the list
}

void AnimatorControl_KeSan::PlayAnim(AnimType type) {
    StartAction(type, false);
}

Routine AnimatorControl_KeSan::PlayAnimIE(AnimType type) {
    RoutineHandle action = StartAction(type, true);
    // Checked after every other wait of the frame, so the waiter goes on in the frame the
    // action ended, whichever kind of wait ended it, and also when it was stopped.
    while (action.running())
        co_await WaitForEndOfFrame();
}

// Gives the clip's own length and takes no account of playback speed. The action routines use it
// directly as a waiting time, so a name that matches no clip makes them wait only 0.01 s.
float AnimatorControl_KeSan::ReturnTime(std::string_view name) {
    Animator* man = Man();
    if (!man || !man->controller()) return kMissingClipSeconds;
    for (const auto& clip : man->controller()->clips())
        if (clip->name() == name) return clip->length();
    return kMissingClipSeconds;
}

// Rig weights and layers change together and at once, without a fade, so that a whole-body clip on
// layer 0 is not overridden by hand or head poses. LookAt_LorR fades the same rig_head weight, so
// the two write to one value.
void AnimatorControl_KeSan::OnOffLayer(bool isOpen) {
    const float w = isOpen ? 1.0f : 0.0f;
    if (Rig* r = rig_hand.get())
        r->weight = w;
    else
        Missing("rig_hand");
    if (Rig* r = rig_head.get())
        r->weight = w;
    else
        Missing("rig_head");
    if (Animator* man = Man()) {
        man->SetLayerWeight(1, w);
        man->SetLayerWeight(2, w);
        man->SetLayerWeight(3, w);
    }
}

// ---- Per frame -------------------------------------------------------------------------

void AnimatorControl_KeSan::Update() {
    PlayAnimUpdate();
    ActionSwithTest();
}

void AnimatorControl_KeSan::PlayAnimUpdate() {
    // With the flag off, nothing here is touched: the wheel pivot and the poses stay as they were
    // last set.
    if (!isSlider) return;
    // The angle is positive to the right, while the pivot turns the opposite way about its local x
    // axis, hence the minus sign.
    if (Transform* w = obj_wheel.get())
        w->SetLocalRotation(Quaternion::Euler(-sliderValue, 0, 0));
    else
        Missing("obj_wheel");
    // Worked values: -540 gives 0, a straight wheel gives 540 / 1081 = 0.4995, and 540 gives 1080
    // / 1081 = 0.9991, still below 1.
    const float t = SteeringTime(sliderValue);
    if (Animator* man = Man()) {
        // Layer 2 is the left hand and layer 3 the right. A hand that is busy with an action has
        // its flag cleared; replaying the steering clip on its layer would cut the action's clip
        // off on the next frame.
        if (isSlider_L) man->Play(steeringHash_, 2, t);
        if (isSlider_R) man->Play(steeringHash_, 3, t);
    }
    // The grip animators have no flag of their own, so they follow the wheel even while a hand is
    // away from it.
    if (Animator* ball = ball_L_Animator.get())
        ball->Play(steeringHash_, 0, t);
    else
        Missing("ball_L_Animator");
    if (Animator* ball = ball_R_Animator.get())
        ball->Play(steeringHash_, 0, t);
    else
        Missing("ball_R_Animator");
}

void AnimatorControl_KeSan::ActionSwithTest() {
    // The keys collide with the desktop key table; they are a development aid only.
    if (!DevFlags::Enabled()) return;
    // Only routines without parameters fit this member pointer type, which is why the two looks
    // are started separately after the loop.
    struct Key {
        KeyCode key;
        Routine (AnimatorControl_KeSan::*action)();
    };
    static constexpr Key kKeys[] = {
        {KeyCode::T, &AnimatorControl_KeSan::ShiftGearsIE},
        {KeyCode::Y, &AnimatorControl_KeSan::CheckIdIE},
        {KeyCode::U, &AnimatorControl_KeSan::MudiflyLightIE2},
        {KeyCode::I, &AnimatorControl_KeSan::HandleIE},
        {KeyCode::O, &AnimatorControl_KeSan::HornIE},
        {KeyCode::P, &AnimatorControl_KeSan::AroudCarIE},
        {KeyCode::A, &AnimatorControl_KeSan::DownStopIE},
        {KeyCode::S, &AnimatorControl_KeSan::DownClutchIE},
        {KeyCode::D, &AnimatorControl_KeSan::DownGoIE},
        {KeyCode::H, &AnimatorControl_KeSan::MudiflyChairIE},
        {KeyCode::J, &AnimatorControl_KeSan::MudiflyGlassIE},
        {KeyCode::K, &AnimatorControl_KeSan::StandIE},
        {KeyCode::L, &AnimatorControl_KeSan::GetInCarIE},
        {KeyCode::Z, &AnimatorControl_KeSan::SafetyBeltIE},
    };
    for (const Key& k : kKeys)
        if (Input::GetKeyDown(k.key)) StartCoroutine((this->*k.action)());
    if (Input::GetKeyDown(KeyCode::F)) StartCoroutine(LookAt_LorR(true));
    if (Input::GetKeyDown(KeyCode::G)) StartCoroutine(LookAt_LorR(false));
}

// ---- Parts -----------------------------------------------------------------------------

void AnimatorControl_KeSan::Missing(const char* what) {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.emplace_back(what);
    Log::Error("AnimatorControl_KeSan on {0}: no {1}", gameObject()->name(), what);
}

// With report set to false the look-up stays silent. The result can be null either way, and
// callers have to check it.
HandAnim* AnimatorControl_KeSan::Follower(Hand hand, bool report) {
    HandAnim* f = (hand == Hand::Right ? handAnim_R : handAnim_L).get();
    if (!f && report) Missing(hand == Hand::Right ? "handAnim_R" : "handAnim_L");
    return f;
}

Transform* AnimatorControl_KeSan::Grip(Hand hand) {
    return hand == Hand::Right ? Anchor(&CarAnimPoint::pos_fxp_R, "pos_fxp_R")
                               : Anchor(&CarAnimPoint::pos_fxp_L, "pos_fxp_L");
}

// The member pointer picks the field and the name serves only the log. Nothing ties the two
// together, so a new anchor needs both to match. When carPoint itself is absent, that is reported
// instead of the single anchor.
Transform* AnimatorControl_KeSan::Anchor(Ref<Transform> CarAnimPoint::*anchor, const char* name) {
    CarAnimPoint* points = carPoint.get();
    if (!points) {
        Missing("carPoint");
        return nullptr;
    }
    Transform* t = (points->*anchor).get();
    if (!t) Missing(name);
    return t;
}

Animator* AnimatorControl_KeSan::Man(bool report) {
    Animator* a = manAnimator.get();
    if (!a && report) Missing("manAnimator");
    return a;
}

Animator* AnimatorControl_KeSan::CarParts() {
    Animator* a = carAnimator.get();
    if (!a) Missing("carAnimator");
    return a;
}

// The offset lets a clip start part of the way in. ReturnToWheel needs this to join the steering
// clip near the present wheel angle; the other callers start at 0.
void AnimatorControl_KeSan::CrossFadeDriver(const char* clip, float transition, int layer,
                                            float offset) {
    if (Animator* man = Man()) man->CrossFade(clip, transition, layer, offset);
}

void AnimatorControl_KeSan::CrossFadeCar(const char* clip, float transition) {
    if (Animator* car = CarParts()) car->CrossFade(clip, transition, 0, 0);
}
