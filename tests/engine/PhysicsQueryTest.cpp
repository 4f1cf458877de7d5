// Ray casts against a small scene of every collider kind.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

using namespace engine;

namespace {

// Along +Z from the origin: a trigger at 3, a box at 5 (layer 8), a sphere at 10 and a
// capsule on a body at 15. A floor mesh at y = -2, a wheel collider off to the side.
struct QueryScene {
    // As a member it is constructed before the constructor body creates the objects, and it lives
    // as long as the scene.
    Runtime rt;
    QueryScene() {
        GameObject* gate = GameObject::Create("Gate");
        gate->transform()->SetPosition({0, 0, 3});
        // A 1 m cube centred at z = 3, so a ray from the origin meets its near face at 2.5.
        gate->AddComponent<BoxCollider>()->SetIsTrigger(true);

        GameObject* box = GameObject::Create("Box");
        box->transform()->SetPosition({0, 0, 5});
        // The case that masks out bit 8 depends on this being the only object put on layer 8.
        box->SetLayer(8);
        box->AddComponent<BoxCollider>();

        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({0, 0, 10});
        // The default radius is 0.5, so the surface crosses the ray's line at z = 9.5 and z =
        // 10.5.
        ball->AddComponent<SphereCollider>();

        GameObject* cart = GameObject::Create("Cart");
        cart->transform()->SetPosition({0, 0, 15});
        cart->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // The pole has a collider but no body of its own; its collider belongs to the cart's body,
        // which the last test checks.
        GameObject* pole = GameObject::Create("Pole", cart->transform());
        auto* capsule = pole->AddComponent<CapsuleCollider>();
        // Direction 0 is the X axis. The ray along Z meets the round side at z = 14.5, which is
        // 2.5 from a start at 12.
        capsule->SetDirection(0);  // lying across the ray

        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -2, 0});
        const float h = 50;
        // Seen from above both triangles wind clockwise, which makes the upper side the front.
        // They share the diagonal x = z, so the ray cast down at (20, 20) lands exactly on the
        // common edge and must still hit.
        floor->AddComponent<MeshCollider>()->SetMesh(
            {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}}, {0, 1, 2, 0, 2, 3});

        GameObject* wheelCar = GameObject::Create("WheelCar");
        wheelCar->transform()->SetPosition({5, 0, 0});
        wheelCar->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject::Create("Wheel", wheelCar->transform())->AddComponent<WheelCollider>();
    }
};

// One ray and what it should find. The expected distance and normal are only compared when
// hitObject is set, so misses leave them at zero.
struct RayCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    int layerMask;
    QueryTriggerInteraction triggers;
    const char* hitObject;  // nullptr: no hit
    float distance;
    Vector3 normal;
};

class RaycastTest : public ::testing::TestWithParam<RayCase> {};

constexpr float kInf = Physics::kInfinity;
constexpr int kAll = Physics::kAllLayers;
constexpr auto kGlobal = QueryTriggerInteraction::UseGlobal;

}  // namespace

TEST_P(RaycastTest, HitsTheNearestMatchingCollider) {
    const RayCase& c = GetParam();
    QueryScene scene;
    RaycastHit hit;
    bool any = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.layerMask, c.triggers);
    // An assertion, because the checks below read hit, which means something only after a hit. On
    // failure the message names the object that was found.
    ASSERT_EQ(any, c.hitObject != nullptr)
        << (any ? hit.gameObject()->name() : std::string("nothing"));
    // The overload without a result must agree with the one that fills in hit.
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.layerMask, c.triggers), any);
    if (!any) return;
    EXPECT_EQ(hit.gameObject()->name(), c.hitObject);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // Distance is measured in metres, not in multiples of the direction. TriggersIgnored casts
    // along (0, 0, 2) and still expects 4.5, so the direction is normalized here.
    Vector3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
    EXPECT_NEAR((hit.point - expectedPoint).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"TriggerCountsByDefault",
                {0, 0, 0},
                {0, 0, 1},
                kInf,
                kAll,
                kGlobal,
                "Gate",
                2.5f,
                {0, 0, -1}},
        RayCase{"TriggersIgnored",
                {0, 0, 0},
                {0, 0, 2},
                kInf,
                kAll,
                QueryTriggerInteraction::Ignore,
                "Box",
                4.5f,
                {0, 0, -1}},
        RayCase{"TooShort", {0, 0, 0}, {0, 0, 1}, 2.4f, kAll, kGlobal, nullptr, 0, {}},
        RayCase{"LayerMaskedOut",
                {0, 0, 3.6f},
                {0, 0, 1},
                kInf,
                ~(1 << 8),
                kGlobal,
                "Ball",
                5.9f,
                {0, 0, -1}},
        RayCase{"StartsInsideTheBox",
                {0, 0, 5.2f},
                {0, 0, 1},
                kInf,
                kAll,
                kGlobal,
                "Ball",
                4.3f,
                {0, 0, -1}},
        RayCase{"StartsInsideTheBall",
                {0, 0, 10},
                {0, 0, -1},
                kInf,
                kAll,
                QueryTriggerInteraction::Ignore,
                "Box",
                4.5f,
                {0, 0, 1}},
        RayCase{
            "ChildOfABody", {0, 0, 12}, {0, 0, 1}, kInf, kAll, kGlobal, "Pole", 2.5f, {0, 0, -1}},
        RayCase{"SlantedOntoTheSphere",
                {0, 3, 10},
                {0, -1, 0},
                kInf,
                kAll,
                kGlobal,
                "Ball",
                2.5f,
                {0, 1, 0}},
        RayCase{
            "FloorFromAbove", {20, 0, 20}, {0, -1, 0}, kInf, kAll, kGlobal, "Floor", 2, {0, 1, 0}},
        RayCase{"FloorFromBelowIsABackFace",
                {20, -5, 20},
                {0, 1, 0},
                kInf,
                kAll,
                kGlobal,
                nullptr,
                0,
                {}},
        RayCase{"WheelsAreNotSolid", {5, 5, 0}, {0, -1, 0}, 6.9f, kAll, kGlobal, nullptr, 0, {}},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, kInf, kAll, kGlobal, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RaycastScene, SeesMovedAndSwitchedCollidersAtOnce) {
    QueryScene scene;
    RaycastHit hit;
    // Casts that pass no trigger argument follow this setting, so the gate at z = 3 no longer
    // stops them.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Box");
    GameObject* box = hit.gameObject();

    box->transform()->SetPosition({0, 0, 7});  // same frame, no step in between
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The near face is now at 7 - 0.5. A query still using the old pose would give 4.5.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);

    box->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Ball");

    // A body part answers for its body.
    ASSERT_TRUE(Physics::Raycast({0, 0, 12}, {0, 0, 1}, hit));
    // The collider that was hit sits on the pole, while the body reported with it is the cart's.
    EXPECT_EQ(hit.rigidbody()->gameObject()->name(), "Cart");
    EXPECT_EQ(hit.collider->attachedRigidbody(), hit.rigidbody());
}
