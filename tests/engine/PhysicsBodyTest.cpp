// Rigid bodies: simulation, the two-way sync with transforms, teleports and kinematic moves.

#include <gtest/gtest.h>

#include "ExpectNear.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so every test gets its own Runtime and adds only
// the objects it needs.
struct BodyTest : ::testing::Test {
    Runtime rt;

    void Floor() {
        GameObject* floor = GameObject::Create("Floor");
        // Half of the 1 m thickness below zero puts the top face at y = 0.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    }
    Rigidbody* Crate(Vector3 at, float mass = 10) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->SetPosition(at);
        // The collider keeps its default size, a 1 m cube; the resting height of 0.5 and the
        // extents checked further down depend on that.
        crate->AddComponent<BoxCollider>();
        auto* rb = crate->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
};

}  // namespace

TEST_F(BodyTest, FallsRestsAndWritesItsPoseToTheTransform) {
    Floor();
    Rigidbody* rb = Crate({0, 3, 0});
    rt.RunFor(0.5);
    float y = rb->transform()->position().y;
    // Half g t squared with t = 0.5 is a drop of about 1.23, so y is near 1.77. The tolerance
    // leaves room for moving in discrete steps.
    EXPECT_NEAR(y, 3 - 0.5f * 9.81f * 0.25f, 0.05f);  // free fall
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.05f);
    rt.RunFor(2.0);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(rb->velocity().magnitude(), 0.01f);
    ExpectNear(rb->position(), rb->transform()->position(), 1e-6f);
}

TEST_F(BodyTest, MovedTransformTeleportsTheBodyAndClearsItsVelocity) {
    Rigidbody* rb = Crate({0, 10, 0});
    rb->SetAngularVelocity({0, 90, 0});
    rt.RunFor(0.5);
    // Makes sure there is real speed to lose, about -4.9 by now, before the transform is moved.
    ASSERT_LT(rb->velocity().y, -4.0f);
    rb->transform()->SetPosition({5, 20, 0});
    rt.Step();
    EXPECT_NEAR(rb->transform()->position().x, 5, 1e-5f);
    // The step first adds gravity to a zero velocity, giving -0.1962, and then moves by that
    // velocity for 0.02 s, a drop of about 0.0039. Any speed kept from the fall would take it far
    // below that.
    EXPECT_NEAR(rb->transform()->position().y, 20 - 9.81f * 0.02f * 0.02f,
                1e-4f);  // one step from rest
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-4f);
    EXPECT_LT(rb->angularVelocity().magnitude(), 1e-4f);

    // Unlike a moved transform, Teleport needs no step: body and transform must both show the new
    // pose at once.
    rb->Teleport({-3, 8, 1}, Quaternion::Euler(0, 45, 0));
    ExpectNear(rb->position(), {-3, 8, 1}, 1e-5f);
    ExpectNear(rb->transform()->position(), {-3, 8, 1}, 1e-5f);
    EXPECT_EQ(rb->velocity(), Vector3{});
    EXPECT_NEAR(Quaternion::Angle(rb->rotation(), Quaternion::Euler(0, 45, 0)), 0, 0.01f);
}

TEST_F(BodyTest, KinematicBodyMovesSmoothlyAndPushesDynamicOnes) {
    Floor();
    GameObject* pusher = GameObject::Create("Pusher");
    pusher->transform()->SetPosition({-2, 0.5f, 0});
    pusher->AddComponent<BoxCollider>();
    auto* kin = pusher->AddComponent<Rigidbody>();
    kin->SetIsKinematic(true);
    Rigidbody* crate = Crate({0, 0.5f, 0}, 5);
    rt.RunFor(0.5);
    for (int i = 0; i < 50; ++i) {
        // 0.04 m per 0.02 s step is 2 m/s; fifty steps take the pusher from x = -2 to x = 0.
        kin->MovePosition({-2 + 0.04f * (i + 1), 0.5f, 0});
        rt.Step();
        EXPECT_NEAR(pusher->transform()->position().x, -2 + 0.04f * (i + 1), 1e-5f);
    }
    // The pusher's front face ends at x = 0.5, so a crate that was really pushed has its centre
    // near 1 or beyond; the bound is loose.
    EXPECT_GT(crate->transform()->position().x, 0.5f);            // pushed along
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-5f);  // no gravity on it
    kin->MoveRotation(Quaternion::Euler(0, 30, 0));
    rt.Step();
    EXPECT_NEAR(pusher->transform()->eulerAngles().y, 30, 1e-3f);
    // Turning alone must leave the body where the last MovePosition put it.
    EXPECT_NEAR(pusher->transform()->position().x, 0, 1e-5f);
}

TEST_F(BodyTest, SpinsAboutItsCentreOfMass) {
    Rigidbody* rb = Crate({0, 50, 0});
    rb->SetCenterOfMass({1, 0, 0});
    // With no gravity the spin is the only motion, so the centre of mass must stay where it is.
    Physics::SetGravity({});
    rt.Step();
    rb->SetAngularVelocity({0, 90, 0});
    Vector3 com = rb->transform()->TransformPoint({1, 0, 0});
    rt.RunFor(1.0);
    ExpectNear(rb->transform()->TransformPoint({1, 0, 0}), com, 1e-3f);
    EXPECT_NEAR(rb->transform()->eulerAngles().y, 90, 0.5f);
    // The origin starts 1 m to the -X side of the centre of mass. A yaw of 90 takes -X to +Z, so
    // it ends 1 m along +Z from that centre.
    ExpectNear(rb->transform()->position(), com + Vector3{0, 0, 1}, 0.02f);  // origin swung round
}

TEST_F(BodyTest, TimeScaleZeroFreezesTheWorld) {
    Rigidbody* rb = Crate({0, 10, 0});
    rt.RunFor(0.2);
    Vector3 at = rb->transform()->position();
    Vector3 v = rb->velocity();
    Time::SetTimeScale(0);
    rt.RunFor(1.0);
    // Compared exactly, not within a tolerance: at time scale zero nothing may touch the pose or
    // the velocity.
    EXPECT_EQ(rb->transform()->position(), at);
    EXPECT_EQ(rb->velocity(), v);
    Time::SetTimeScale(1);
    rt.Step();
    EXPECT_LT(rb->transform()->position().y, at.y);
}

TEST_F(BodyTest, CollidersFollowTheirBodyInAndOut) {
    Rigidbody* rb = Crate({0, 10, 0});
    auto* box = rb->GetComponent<BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    rb->SetEnabled(false);  // the collider stays, now static
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    rt.RunFor(0.5);
    // Without an enabled body nothing simulates the crate, so its height is still exactly 10.
    EXPECT_EQ(rb->transform()->position().y, 10);
    rb->SetEnabled(true);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    rt.RunFor(0.5);
    EXPECT_LT(rb->transform()->position().y, 9);
    // The bounds are in world space and follow the fallen body; extents are half sizes, so a 1 m
    // cube gives 0.5.
    Bounds b = box->bounds();
    ExpectNear(b.center, rb->transform()->position(), 1e-4f);
    ExpectNear(b.extents, {0.5f, 0.5f, 0.5f}, 1e-4f);
}
