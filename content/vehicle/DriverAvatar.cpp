/*
 * Puts a seated, animated driver on the car and fills in the fields of its controller. The figure
 * is posed once against the steering grips and foot targets, and that rest pose, with the hand
 * anchors set on the cabin's parts, is what the clips are baked from. Animators for the body, the
 * car's parts and the two grips then play those clips, while IK holds tie hands and feet to the
 * same targets. The order matters: targets come before the pose, and pose and anchors before the
 * bake.
 */
#include "content/vehicle/DriverAvatar.h"

#include <memory>
#include <string>
#include <vector>

#include "content/vehicle/DriverClips.h"
#include "content/vehicle/DriverFigure.h"
#include "content/vehicle/DriverPoser.h"
#include "engine/anim/AimConstraint.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBuilder.h"
#include "engine/core/GameObject.h"
#include "game/vehicle/AnimatorControl_KeSan.h"
#include "game/vehicle/CarAnimPoint.h"
#include "game/vehicle/CreateTwoBoneIK.h"
#include "game/vehicle/HandAnim.h"

using namespace engine;

namespace content {

namespace {

// The seated pose, in the seat frame: the hips on the cushion leaning back into the seat,
// the neck bringing the head level again.
constexpr Vector3 kSeatedHips{0, 0.17f, 0.04f};
// Negative leans the torso back; `SeatedRest` gives the neck the opposite, +8 against -8.
constexpr float kSeatedLean = -8;
// Hand anchors not on a part of the car, in the seat frame.
constexpr Vector3 kCheckIdAt{0.12f, 0.78f, 0.42f};  // the card held up before the face
// Seat-frame z, with the height below as y; x is taken from the cabin's `bodyLeft`, so the knob
// follows the car's width.
constexpr float kMirrorKnobAhead = 0.52f;           // the mirror's knob on the door trim
constexpr float kMirrorKnobHeight = 0.68f;
constexpr float kHornOut = 0.05f;  // the palm on the horn pad, off the hub
// Measured along the gear knob's own y axis, so the palm's place tilts with the lever.
constexpr float kKnobTop = 0.035f;

Transform* Child(const char* name, Transform* parent) {
    return GameObject::Create(name, parent)->transform();
}

// Takes a world position whatever the parent is, so an anchor can be worked out in one frame and
// then ride on a part of another. The rotation is left for the caller to set.
Transform* ChildAt(const char* name, Transform* parent, Vector3 world) {
    Transform* t = Child(name, parent);
    t->SetPosition(world);
    return t;
}

// Three nested nodes on the steering pivot: `ball` carries an Animator, `spin` goes to the clip
// baking, and `grip` is the point the hand holds.
struct Grip {
    Transform *ball, *spin, *grip;
};

// Only the grip is placed. Both balls name their inner node "Spin", and one controller serves the
// two.
Grip MakeGrip(const char* ball, const char* grip, Transform* wheel, Vector3 world) {
    Grip g;
    g.ball = Child(ball, wheel);
    g.spin = Child("Spin", g.ball);
    g.grip = ChildAt(grip, g.spin, world);
    return g;
}

// The seated rest: hips on the seat, hands on the grips, feet on the clutch and accelerator.
DriverPose SeatedRest(DriverPoser& p, const Grip& left, const Grip& right, Transform* footL,
                      Transform* footR) {
    // The targets are world positions, while the poser is given them in the frame of the figure's
    // parent.
    Transform* frame = p.figure().root->parent();
    p.Standing(kSeatedHips, 0).Hips(kSeatedHips, 0, kSeatedLean);
    p.Turn(Bone::Neck, {-kSeatedLean, 0, 0});
    // The limbs come after the torso, because the hip joints read below must already include the
    // seat position and the lean.
    for (Side s : {Side::Left, Side::Right}) {
        const Grip& g = s == Side::Left ? left : right;
        p.Arm(s, frame->InverseTransformPoint(g.grip->position()), ElbowHint(p, s));
        // The grip holds the hand as it lies there.
        g.grip->SetRotation(p.figure()[s == Side::Left ? Bone::Hand_L : Bone::Hand_R]->rotation());
        Transform* foot = s == Side::Left ? footL : footR;
        const float side = s == Side::Left ? -1.0f : 1.0f;
        // The hint for the bend of the leg lies 0.35 above and 0.35 ahead of the hip, which sends
        // the knee up and forward. The 0.03 goes outwards: -0.03 in x on the left, +0.03 on the
        // right.
        const Vector3 hip = p.Joint(s == Side::Left ? Bone::UpperLeg_L : Bone::UpperLeg_R);
        p.Leg(s, frame->InverseTransformPoint(foot->position()), foot->rotation(),
              hip + Vector3{side * 0.03f, 0.35f, 0.35f});
    }
    // The figure itself also stays in this pose, and the grips now have the rotation of the hands.
    return p.Capture();
}

// Each clip becomes a state of the same name in all four layers, so a clip can be started by name
// on the whole body, the upper body or one arm.
std::shared_ptr<AnimatorController> DriverController(const DriverClipSet& clips) {
    auto c = std::make_shared<AnimatorController>();
    c->DeclareBones(DriverBoneNames());
    for (const auto& clip : clips.man)
        c->AddClip(clip);
    // A braced list is evaluated left to right, so the layers are added in this order, and
    // `layers[2]` is the left arm.
    const int layers[] = {c->AddLayer("Base"), c->AddLayer("UpperBody", 1, UpperBodyBones()),
                          c->AddLayer("LeftArm", 1, LeftArmBones()),
                          c->AddLayer("RightArm", 1, RightArmBones())};
    for (int layer : layers)
        for (const auto& clip : clips.man)
            c->AddState(layer, clip->name(), clip);
    // Default states are named here but made from `clips.man` above, so the clip set has to
    // contain both names.
    c->SetDefaultState(layers[0], "FXP_idle");
    c->SetDefaultState(layers[1], "FXP_idle");
    c->SetDefaultState(layers[2], "zuoyoudasi");
    c->SetDefaultState(layers[3], "zuoyoudasi");
    return c;
}

// One layer for the car's moving parts; `bones` gives the names of the objects its clips drive.
std::shared_ptr<AnimatorController> PartsController(
    const std::vector<std::shared_ptr<const AnimationClip>>& clips,
    std::vector<std::string> bones) {
    auto c = std::make_shared<AnimatorController>();
    c->DeclareBones(std::move(bones));
    const int base = c->AddLayer("Base");
    // A state without a clip is the default, so no part's motion is under way until another state
    // is chosen.
    c->AddState(base, "New State", nullptr);
    for (const auto& clip : clips)
        c->AddState(base, clip->name(), clip);
    c->SetDefaultState(base, "New State");
    return c;
}

// The hand reaches the grip in two stages: `target` is the grip, but the arm's IK aims at the
// follower's own object. Code that needs the IK goal itself must use `form`, not the grip.
HandAnim* Follower(const char* name, Transform* rig, const DriverFigure& f, Side s,
                   Transform* grip) {
    GameObject* go = GameObject::Create(name, rig);
    const bool left = s == Side::Left;
    Transform* hand = f[left ? Bone::Hand_L : Bone::Hand_R];
    // Starting exactly on the hand bone makes goal and hand coincide, so the arm has no jump to
    // make at first.
    go->transform()->SetPositionAndRotation(hand->position(), hand->rotation());
    auto* follower = go->AddComponent<HandAnim>();
    follower->handBone = hand;
    follower->form = go->transform();  // the follower's own object is the hand's target
    follower->target = grip;
    follower->isTest = true;
    follower->IkRoot = f[left ? Bone::UpperArm_L : Bone::UpperArm_R];
    follower->IkMid = f[left ? Bone::LowerArm_L : Bone::LowerArm_R];
    follower->IkTip = hand;
    follower->IkTtarget = follower->form;
    return follower;
}

// Unlike the hands, a foot has no follower in between: the leg aims straight at `target`, and
// whatever moves the target moves the foot.
void FootHold(const char* name, Transform* rig, const DriverFigure& f, Side s, Transform* target) {
    const bool left = s == Side::Left;
    auto* ik = GameObject::Create(name, rig)->AddComponent<CreateTwoBoneIK>();
    ik->root = f[left ? Bone::UpperLeg_L : Bone::UpperLeg_R];
    ik->mid = f[left ? Bone::LowerLeg_L : Bone::LowerLeg_R];
    ik->tip = f[left ? Bone::Foot_L : Bone::Foot_R];
    ik->target = target;
}

}  // namespace

// The driver's object must already hang under the car, and the cabin and wheel must be in their
// rest places, since their world positions are read once here and turned into anchors.
void BuildDriverAvatar(AnimatorControl_KeSan* driver, const CarCabin& cabin, Transform* wheel) {
    Transform* body = driver->transform();
    Transform* car = body->parent();
    DriverFigure figure = BuildDriverFigure(body);
    DriverPoser poser(figure, body);

    // The driver rig's own steering pivot: its x axis runs along the column, so that turning it
    // by -angle about x turns it with the wheel mesh, which turns by +angle about its own z.
    Transform* pivot = Child("WheelPivot", body);
    // The quarter turn lays the pivot's x axis on the wheel's -z, so -30 degrees about x matches
    // +30 about the wheel's z.
    pivot->SetPositionAndRotation(wheel->position(),
                                  wheel->rotation() * Quaternion::Euler(0, 90, 0));
    Transform* obj_wheel = Child("obj_wheel", pivot);
    // Uses the car's right rather than the wheel's: the wheel faces the driver, turned by 180
    // degrees, so its own x axis points to the car's left.
    const Vector3 across = car->TransformDirection(Vector3::right()) * kRimRadius;
    const Grip left = MakeGrip("ball_L", "pos_fxp_L", obj_wheel, wheel->position() - across);
    const Grip right = MakeGrip("ball_R", "pos_fxp_R", obj_wheel, wheel->position() + across);

    // The feet's targets: the left one rides on the clutch pad, the right one is moved by the
    // car's clips between the accelerator and the brake.
    const Quaternion footTurn = car->rotation() * cabin.footRestRotation;
    Transform* footL =
        ChildAt("FootTarget_L", cabin.clutchPad, car->TransformPoint(cabin.leftFootRest));
    // A world rotation, so the pad's own tilt does not turn the foot at rest; later pad movement
    // still carries it along.
    footL->SetRotation(footTurn);
    Transform* footR =
        ChildAt("FootTarget_R", cabin.pedals, car->TransformPoint(cabin.rightFootRest));
    footR->SetRotation(footTurn);

    // Needs the grips and both foot targets in place, and also sets the grips' rotation.
    const DriverPose rest = SeatedRest(poser, left, right, footL, footR);

    // The hand anchors; the baking turns each as the hand lies on it.
    auto* points = car->gameObject()->AddComponent<CarAnimPoint>();
    // The steering grips double as hand anchors, so these two move with `obj_wheel`.
    points->pos_fxp_L = left.grip;
    points->pos_fxp_R = right.grip;
    points->pos_gears =
        ChildAt("pos_gears", cabin.gearKnob, cabin.gearKnob->TransformPoint({0, kKnobTop, 0}));
    points->pos_handle =
        ChildAt("pos_handle", cabin.handBrakeGrip, cabin.handBrakeGrip->position());
    Vector3 toDriver = cabin.column->TransformDirection(Vector3::forward());
    // The column's z axis may point either way, and the driver sits behind it. A dot product of
    // 0.9 with the car's forward flips the vector, one of -0.9 leaves it, so the palm ends on the
    // driver's side of the hub.
    if (Vector3::Dot(toDriver, car->forward()) > 0) toDriver = -toDriver;
    points->pos_horn =
        ChildAt("pos_horn", cabin.column, cabin.column->position() + toDriver * kHornOut);
    points->pos_light = ChildAt("pos_light", cabin.lightStalkTip, cabin.lightStalkTip->position());
    points->pos_checkID = ChildAt("pos_checkID", body, body->TransformPoint(kCheckIdAt));
    // A child of the seat, so the hand's place goes along when the seat is moved.
    points->pos_chair =
        ChildAt("pos_chair", cabin.seat, cabin.seat->TransformPoint({-0.26f, 0.06f, 0.18f}));
    // Worked out in the seat frame but parented to the interior, so it stays with the car and not
    // with the driver.
    points->pos_glass =
        ChildAt("pos_glass", cabin.interior,
                body->TransformPoint({cabin.bodyLeft + 0.1f, kMirrorKnobHeight, kMirrorKnobAhead}));

    // `poser` and `cabin` are borrowed pointers, and the poser is a local of this function, so the
    // bake data must not be kept beyond it.
    DriverBake bake;
    bake.poser = &poser;
    bake.rest = rest;
    bake.obj_wheel = obj_wheel;
    bake.spinL = left.spin;
    bake.spinR = right.spin;
    bake.gripL = left.grip;
    bake.gripR = right.grip;
    bake.checkId = points->pos_checkID;
    bake.gears = points->pos_gears;
    bake.handle = points->pos_handle;
    bake.horn = points->pos_horn;
    bake.light = points->pos_light;
    bake.chair = points->pos_chair;
    bake.glass = points->pos_glass;
    bake.cabin = &cabin;
    const DriverClipSet clips = BuildDriverClips(bake);

    // Animators.
    auto* man = figure.root->gameObject()->AddComponent<Animator>();
    man->SetController(DriverController(clips));
    auto* parts = car->gameObject()->AddComponent<Animator>();
    // The names are read from the objects themselves, so renaming a cabin part needs no change
    // here. The right foot's target is listed with the pedals because this Animator moves it.
    parts->SetController(PartsController(
        BuildCarPartClips(cabin, footR, clips.man),
        {cabin.door->gameObject()->name(), cabin.seat->gameObject()->name(),
         cabin.gearLever->gameObject()->name(), cabin.handBrake->gameObject()->name(),
         cabin.hornPad->gameObject()->name(), cabin.lightStalk->gameObject()->name(),
         cabin.clutchPedal->gameObject()->name(), cabin.brakePedal->gameObject()->name(),
         cabin.gasPedal->gameObject()->name(), footR->gameObject()->name()}));
    auto grips = std::make_shared<AnimatorController>();
    // Without a grip clip the controller stays empty, but both balls still get their Animators.
    // The state shares its name with the arms' default state.
    if (clips.grip) grips->AddState(grips->AddLayer("Base"), "zuoyoudasi", clips.grip);
    auto* ballL = left.ball->gameObject()->AddComponent<Animator>();
    ballL->SetController(grips);
    auto* ballR = right.ball->gameObject()->AddComponent<Animator>();
    ballR->SetController(grips);

    // The rig, switched on by the driver's set-up.
    auto* builder = figure.root->gameObject()->AddComponent<RigBuilder>();
    builder->SetEnabled(false);
    // The foot holds hang here too, so whatever is done to this rig reaches the legs as well as
    // the arms.
    Transform* handRig = Child("Rig_Hand", figure.root);
    auto* rigHand = handRig->gameObject()->AddComponent<Rig>();
    HandAnim* followL = Follower("IK_Hand_L", handRig, figure, Side::Left, left.grip);
    HandAnim* followR = Follower("IK_Hand_R", handRig, figure, Side::Right, right.grip);
    FootHold("IK_Foot_L", handRig, figure, Side::Left, footL);
    FootHold("IK_Foot_R", handRig, figure, Side::Right, footR);
    Transform* headRig = Child("Rig_Head", figure.root);
    auto* rigHead = headRig->gameObject()->AddComponent<Rig>();
    // The head aim starts without influence and takes effect once the weight is raised.
    rigHead->weight = 0;
    Transform* look = Child("HeadLook", body);
    // The look node is shifted by -kLookAheadX and its target by +kLookAheadX, which cancel: the
    // target starts straight ahead of the head at kLookDistance. Bringing the target's local x
    // down to 0 moves it to the driver's left.
    look->SetPosition(figure[Bone::Head]->position() +
                      body->TransformDirection({-kLookAheadX, 0, kLookDistance}));
    look->SetRotation(body->rotation());
    Transform* headTarget = Child("headTarget", look);
    headTarget->SetLocalPosition({kLookAheadX, 0, 0});
    auto* aim = GameObject::Create("Aim_Head", headRig)->AddComponent<AimConstraint>();
    aim->constrained = figure[Bone::Head];
    aim->source = headTarget;
    builder->AddLayer(rigHand);
    builder->AddLayer(rigHead);

    driver->carPoint = points;
    driver->rigBuilder = builder;
    driver->rig_head = rigHead;
    driver->headTarget = headTarget;
    driver->rig_hand = rigHand;
    driver->handAnim_L = followL;
    driver->handAnim_R = followR;
    driver->manAnimator = man;
    driver->carAnimator = parts;
    driver->ball_L_Animator = ballL;
    driver->ball_R_Animator = ballR;
    // The node that carries the grips, not the wheel mesh: turning it takes both hands' targets
    // round.
    driver->obj_wheel = obj_wheel;
    driver->isSlider = true;
    driver->isSlider_L = true;
    driver->isSlider_R = true;
}

}  // namespace content
