// Two-bone IK and the head aim: reach within a millimetre, straight when out of reach, the
// hint's plane, weights, no NaN at full stretch or zero length, kept offsets; and the rig in
// the frame, solving after the animators on their pose, switched by its builder and weighted
// by its layers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ExpectNear.h"
#include "engine/anim/AimConstraint.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A shoulder at the origin, an upper arm of 0.3 and a forearm of 0.25 hanging down.
struct ArmTest : ::testing::Test {
    Runtime rt;
    Transform* shoulder = GameObject::Create("Shoulder")->transform();
    Transform* elbow = GameObject::Create("Elbow", shoulder)->transform();
    Transform* wrist = GameObject::Create("Wrist", elbow)->transform();

    ArmTest() {
        elbow->SetLocalPosition({0, -0.3f, 0});
        wrist->SetLocalPosition({0, -0.25f, 0});
        // A slight bend forward, so the arm has a plane of its own.
        elbow->SetLocalRotation(Quaternion::Euler(-10, 0, 0));
    }
    float Reach() const { return Vector3::Distance(shoulder->position(), wrist->position()); }
};

}  // namespace

TEST_F(ArmTest, TheTipReachesTargetsWithinAMillimetre) {
    const Vector3 targets[] = {{0.2f, -0.3f, 0.2f},    {0, 0, 0.5f},       {-0.3f, 0.1f, 0.1f},
                               {0.05f, -0.06f, 0.04f}, {0.3f, 0.3f, 0.2f}, {0, -0.54f, 0}};
    for (Vector3 t : targets) {
        TwoBoneIKGoal g;
        g.position = t;
        g.rotationWeight = 0;
        SolveTwoBoneIK(shoulder, elbow, wrist, g);
        EXPECT_LT(Vector3::Distance(wrist->position(), t), 1e-3f)
            << t.x << " " << t.y << " " << t.z;
        // The bones keep their lengths.
        EXPECT_NEAR(Vector3::Distance(shoulder->position(), elbow->position()), 0.3f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(elbow->position(), wrist->position()), 0.25f, 1e-4f);
    }
}

TEST_F(ArmTest, OutOfReachTheChainIsStraightAndPointsAtTheTarget) {
    TwoBoneIKGoal g;
    g.position = {2, 1, 0.5f};
    g.rotationWeight = 0;
    SolveTwoBoneIK(shoulder, elbow, wrist, g);
    EXPECT_NEAR(Reach(), 0.55f, 1e-4f);
    ExpectNear(wrist->position().normalized(), g.position.normalized(), 1e-4f);
    // Solving again from the straight arm (no plane of its own) stays finite and straight.
    SolveTwoBoneIK(shoulder, elbow, wrist, g);
    EXPECT_TRUE(Finite(wrist->position()) && Finite(elbow->position()));
    EXPECT_NEAR(Reach(), 0.55f, 1e-4f);
    // And bends again when the target comes back within reach.
    g.position = {0.3f, 0.1f, 0.2f};
    SolveTwoBoneIK(shoulder, elbow, wrist, g);
    EXPECT_LT(Vector3::Distance(wrist->position(), g.position), 1e-3f);
}

TEST_F(ArmTest, TheHintTurnsTheBendIntoItsPlane) {
    TwoBoneIKGoal g;
    g.position = {0, -0.2f, 0.3f};
    g.hint = {1, -0.1f, 0.1f};  // the elbow out to the right
    g.hintWeight = 1;
    g.rotationWeight = 0;
    SolveTwoBoneIK(shoulder, elbow, wrist, g);
    EXPECT_LT(Vector3::Distance(wrist->position(), g.position), 1e-3f);
    const Vector3 normal = Vector3::Cross(g.position, g.hint).normalized();
    EXPECT_NEAR(Vector3::Dot(elbow->position(), normal), 0, 1e-4f);
    EXPECT_GT(elbow->position().x, 0.05f);
}

TEST_F(ArmTest, WeightsBlendWithThePose) {
    const Quaternion before = shoulder->localRotation();
    TwoBoneIKGoal g;
    g.position = {0.3f, 0, 0.3f};
    g.rotation = Quaternion::Euler(0, 0, 90);
    g.weight = 0;
    SolveTwoBoneIK(shoulder, elbow, wrist, g);
    EXPECT_EQ(shoulder->localRotation(), before);

    g.weight = 1;
    SolveTwoBoneIK(shoulder, elbow, wrist, g);
    const Quaternion full = shoulder->localRotation();
    EXPECT_LT(Quaternion::Angle(wrist->rotation(), g.rotation), 0.05f);

    shoulder->SetLocalRotation(before);
    elbow->SetLocalRotation(Quaternion::Euler(-10, 0, 0));
    wrist->SetLocalRotation(Quaternion::identity());
    g.weight = 0.5f;
    SolveTwoBoneIK(shoulder, elbow, wrist, g);
    EXPECT_NEAR(Quaternion::Angle(before, shoulder->localRotation()),
                Quaternion::Angle(before, full) * 0.5f, 0.05f);

    // Position weight 0 keeps the tip where it is; rotation weight 0 keeps its turn.
    shoulder->SetLocalRotation(before);
    elbow->SetLocalRotation(Quaternion::Euler(-10, 0, 0));
    const Vector3 tip = wrist->position();
    g.weight = 1;
    g.positionWeight = 0;
    g.rotationWeight = 0;
    SolveTwoBoneIK(shoulder, elbow, wrist, g);
    ExpectNear(wrist->position(), tip, 1e-4f);
}

TEST_F(ArmTest, ZeroLengthsAndATargetOnTheRootGiveNoNaN) {
    TwoBoneIKGoal g;
    g.position = {0, 0, 0};
    SolveTwoBoneIK(shoulder, elbow, wrist, g);
    EXPECT_TRUE(Finite(wrist->position()) && Finite(elbow->position()));
    EXPECT_NEAR(Reach(), 0.05f, 1e-3f);  // folded as far as the bones allow

    wrist->SetLocalPosition({0, 0, 0});
    g.position = {0.2f, 0.2f, 0};
    SolveTwoBoneIK(shoulder, elbow, wrist, g);
    EXPECT_TRUE(Finite(wrist->position()) && Finite(elbow->position()));
    SolveTwoBoneIK(shoulder, elbow, wrist, g);  // and a missing bone does nothing
    SolveTwoBoneIK(nullptr, elbow, wrist, g);
}

TEST(AimConstraintTest, TurnsTheBoneToLookAtTheTargetByItsWeight) {
    Runtime rt;
    Transform* head = GameObject::Create("Head")->transform();
    head->SetPosition({0, 1.6f, 0});
    Transform* look = GameObject::Create("Look")->transform();
    look->SetPosition({-1, 1.6f, 1});
    auto* aim = head->gameObject()->AddComponent<AimConstraint>();
    aim->constrained = head;
    aim->source = look;
    aim->Solve(1);
    ExpectNear(head->forward(), Vector3{-1, 0, 1}.normalized(), 1e-4f);
    head->SetRotation(Quaternion::identity());
    aim->weight = 0.5f;
    aim->Solve(1);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), head->forward()), 22.5f, 0.01f);
    head->SetRotation(Quaternion::identity());
    look->SetPosition(head->position());
    aim->Solve(1);
    EXPECT_EQ(head->rotation(), Quaternion::identity());
}

TEST_F(ArmTest, TheRigSolvesAfterTheAnimatorOnItsPoseWhileSwitchedOn) {
    // The animator swings the arm every frame; the constraint holds the wrist on the target.
    auto clip = std::make_shared<AnimationClip>("Swing", 1, true);
    clip->AddRotationKey("Shoulder", 0, Vector3{-30, 0, 0});
    clip->AddRotationKey("Shoulder", 0.5f, Vector3{30, 0, 0});
    clip->AddRotationKey("Shoulder", 1, Vector3{-30, 0, 0});
    auto c = std::make_shared<AnimatorController>();
    c->DeclareBones({"Shoulder", "Elbow", "Wrist"});
    c->AddState(c->AddLayer("Base"), "Swing", clip);
    auto* animator = shoulder->gameObject()->AddComponent<Animator>();
    animator->SetController(c);

    GameObject* rigObject = GameObject::Create("Rig");
    auto* rig = rigObject->AddComponent<Rig>();
    GameObject* ikObject = GameObject::Create("ArmIK", rigObject->transform());
    auto* ik = ikObject->AddComponent<TwoBoneIKConstraint>();
    Transform* target = GameObject::Create("Target")->transform();
    target->SetPosition({0, -0.3f, 0.3f});
    ik->root = shoulder;
    ik->mid = elbow;
    ik->tip = wrist;
    ik->target = target;
    ik->targetRotationWeight = 0;
    auto* builder = GameObject::Create("Builder")->AddComponent<RigBuilder>();
    builder->SetEnabled(false);
    builder->AddLayer(rig);

    rt.Step();
    EXPECT_GT(Vector3::Distance(wrist->position(), target->position()), 0.05f);
    builder->SetEnabled(true);
    for (int i = 0; i < 30; ++i) {
        rt.Step();
        EXPECT_LT(Vector3::Distance(wrist->position(), target->position()), 1e-3f) << i;
    }
    // Half the layer's weight: halfway between the swung pose and the solve.
    rig->weight = 0.5f;
    rt.Step();
    const float half = Vector3::Distance(wrist->position(), target->position());
    EXPECT_GT(half, 1e-3f);
    builder->layers[0].active = false;
    rt.Step();
    EXPECT_GT(Vector3::Distance(wrist->position(), target->position()), half);
}

TEST_F(ArmTest, AKeptOffsetIsTakenWhenTheBuilderIsSwitchedOn) {
    Transform* target = GameObject::Create("Target")->transform();
    target->SetPosition(wrist->position() + Vector3{0.1f, 0, 0});
    target->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* rigObject = GameObject::Create("Rig");
    auto* rig = rigObject->AddComponent<Rig>();
    auto* ik = rigObject->AddComponent<TwoBoneIKConstraint>();
    ik->root = shoulder;
    ik->mid = elbow;
    ik->tip = wrist;
    ik->target = target;
    ik->maintainTargetPositionOffset = true;
    auto* builder = GameObject::Create("Builder")->AddComponent<RigBuilder>();
    builder->SetEnabled(false);
    builder->AddLayer(rig);
    builder->SetEnabled(true);
    // The tip was 0.1 to the target's left (-X world = its own +Z after the turn).
    ExpectNear(ik->positionOffset(), {0, 0, -0.1f}, 1e-5f);
    target->SetPosition({0.2f, -0.2f, 0.2f});
    rt.Step();
    ExpectNear(wrist->position(), Vector3{0.1f, -0.2f, 0.2f}, 1e-3f);
    EXPECT_LT(Quaternion::Angle(wrist->rotation(), target->rotation()), 0.05f);
}
