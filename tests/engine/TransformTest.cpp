/*
 * Checks how local poses, parent links and active flags combine into what a Transform or
 * GameObject reports. World values are derived: a setter on one object changes what its
 * descendants read, so the pose tests write at one level of a chain and read at another. Results
 * are compared exactly where two routes must agree, and with a tolerance where rounding comes in.
 * The remaining tests cover reparenting, lookups by name and path, and component searches. Objects
 * are created while the fixture's Runtime exists, a new one for each test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "ExpectNear.h"

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct TransformTest : ::testing::Test {
    Runtime rt;
};
}  // namespace

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform* car = GameObject::Create("car")->transform();
    Transform* mirror = GameObject::Create("mirror", car)->transform();
    car->SetPosition({10, 0, 5});
    car->SetEulerAngles({0, 90, 0});
    mirror->SetLocalPosition({0, 1, 2});  // two metres ahead of the car
    // A yaw of 90 turns forward from +z to +x, so the offset (0, 1, 2) becomes (2, 1, 0) in the
    // world.
    ExpectNear(mirror->position(), {12, 1, 5});
    ExpectNear(mirror->forward(), Vector3::right());
    mirror->SetPosition({10, 0, 0});
    // The world offset from the car is (0, 0, -5), and the car's right axis now points along -z,
    // hence 5 on local x.
    ExpectNear(mirror->localPosition(), {5, 0, 0}, 1e-3f);
    car->SetLocalScale({2, 2, 2});
    // The local position stays (5, 0, 0), so a parent scale of 2 doubles the world offset: z = 5 -
    // 10.
    ExpectNear(mirror->position(), {10, 0, -5}, 1e-3f);
    ExpectNear(car->InverseTransformPoint(mirror->position()), mirror->localPosition(), 1e-3f);
}

// The world matrix and the world rotation are brought up to date apart, each when asked: a
// move must reach both, whichever of them was asked for before it.
TEST_F(TransformTest, AMoveReachesMatrixAndRotationWhicheverWasReadBefore) {
    enum Read { Nothing, Matrix, Rotation, Both };
    for (Read read : {Nothing, Matrix, Rotation, Both}) {
        SCOPED_TRACE(read);
        auto chain = [](const char* name) {
            Transform* car = GameObject::Create(name)->transform();
            Transform* seat = GameObject::Create("seat", car)->transform();
            Transform* head = GameObject::Create("head", seat)->transform();
            seat->SetLocalPositionAndRotation({0.4f, 0.5f, 0.2f}, Quaternion::Euler(0, -10, 0));
            head->SetLocalPositionAndRotation({0, 0.7f, 0}, Quaternion::Euler(0, 30, 0));
            return head;
        };
        Transform* head = chain("driven");
        // The results are not needed here: the reads bring the matrix or the rotation up to date
        // before the move, and the move then has to make them stale again.
        if (read == Matrix || read == Both) head->localToWorldMatrix();
        if (read == Rotation || read == Both) head->rotation();
        Transform* car = head->root();
        car->SetPositionAndRotation({3, 0, 40}, Quaternion::Euler(0, 75, 0));
        head->parent()->SetLocalScale({1, 1.5f, 1});

        // The same poses set on a chain not read in between: every figure to the bit.
        Transform* fresh = chain("fresh");
        fresh->root()->SetPositionAndRotation({3, 0, 40}, Quaternion::Euler(0, 75, 0));
        fresh->parent()->SetLocalScale({1, 1.5f, 1});
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(head->localToWorldMatrix().m[c][r], fresh->localToWorldMatrix().m[c][r]);
        EXPECT_EQ(head->rotation(), fresh->rotation());
        // The yaws add up along the chain: 75 - 10 + 30 = 95.
        ExpectNear(head->forward(), Quaternion::Euler(0, 95, 0) * Vector3::forward());
    }
}

// A child's world matrix is its parent's times its own, to the bit, as the full 4 x 4 product
// gives it: physics and drawing read the same figures whichever way they are summed.
TEST_F(TransformTest, WorldMatrixIsTheFullProductToTheBit) {
    struct Pose {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    // The poses are paired in both roles, 25 combinations, and include a negative zero, a
    // mirroring scale and very uneven scales.
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{-0.0f, 1e-7f, -3.5f}, {0, 180, 0}, {1, 1, 1}},
        {{123.456f, -0.75f, 9876.5f}, {12.5f, -77, 33}, {1, 1.5f, 0.25f}},
        {{-1e4f, 2e-3f, 3}, {-90, 45, 179.9f}, {-1, 2, 3}},
        {{0.1f, 0.2f, 0.3f}, {89.99f, 0.01f, -0.01f}, {1e-3f, 1e3f, 1}},
    };
    for (const Pose& parentPose : poses)
        for (const Pose& childPose : poses) {
            Transform* parent = GameObject::Create("parent")->transform();
            Transform* child = GameObject::Create("child", parent)->transform();
            parent->SetLocalPositionAndRotation(parentPose.position,
                                                Quaternion::Euler(parentPose.euler));
            parent->SetLocalScale(parentPose.scale);
            child->SetLocalPositionAndRotation(childPose.position,
                                               Quaternion::Euler(childPose.euler));
            child->SetLocalScale(childPose.scale);
            const Matrix4x4 full =
                parent->localToWorldMatrix() *
                Matrix4x4::TRS(child->localPosition(), child->localRotation(), child->localScale());
            const Matrix4x4& world = child->localToWorldMatrix();
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) {
                    // Comparing the bits tells -0.0 from 0.0, which == on floats would treat as
                    // equal.
                    EXPECT_EQ(std::bit_cast<uint32_t>(world.m[c][r]),
                              std::bit_cast<uint32_t>(full.m[c][r]))
                        << "column " << c << " row " << r;
                }
        }
}

TEST_F(TransformTest, ReparentingKeepsOrDropsWorldPose) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    Transform* c = GameObject::Create("c")->transform();
    a->SetPosition({1, 0, 0});
    a->SetEulerAngles({0, 90, 0});
    c->SetPosition({0, 0, 3});
    c->SetParent(a, true);
    ExpectNear(c->position(), {0, 0, 3});
    // Only the local pose is carried over here; b stands unmoved at the origin, so the local and
    // world positions coincide.
    c->SetParent(b, false);
    ExpectNear(c->localPosition(), c->position());
    c->SetParent(c, true);  // a cycle is refused
    EXPECT_EQ(c->parent(), b);
    // Builds b > c > a, so that the next call would put c under its own child.
    a->SetParent(c);
    EXPECT_EQ(a->parent(), c);
    c->SetParent(a);  // would be a cycle
    EXPECT_EQ(c->parent(), b);
}

TEST_F(TransformTest, FindByNameAndPathAndSiblingOrder) {
    GameObject* root = GameObject::Create("UI");
    GameObject* image = GameObject::Create("Image", root->transform());
    GameObject* img1 = GameObject::Create("Img1", image->transform());
    GameObject* group = GameObject::Create("group", img1->transform());
    group->SetActive(false);
    EXPECT_EQ(root->transform()->Find("Image/Img1/group"), group->transform());
    EXPECT_EQ(root->transform()->Find("Image/Nope"), nullptr);
    // Find looks for a plain name among direct children only; FindDeep goes on down the tree. Both
    // reach inactive objects.
    EXPECT_EQ(root->transform()->Find("group"), nullptr);
    EXPECT_EQ(root->transform()->FindDeep("group"), group->transform());
    EXPECT_EQ(GameObject::Find("group"), nullptr);  // global search sees active objects only
    EXPECT_EQ(GameObject::Find("UI/Image/Img1"), img1);
    GameObject* second = GameObject::Create("second", root->transform());
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), second->transform());
    EXPECT_EQ(image->transform()->GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsParents) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p->transform());
    GameObject* other = GameObject::Create("other");
    p->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    // No SetActive call on c is needed: its own flag was true all along, and only the inactive
    // parent held it back.
    c->transform()->SetParent(other->transform());
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(TransformTest, ComponentLookups) {
    struct A : Component {};
    struct B : A {};
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    hidden->SetActive(false);
    // The order matters: b is added to child before a3, and the single lookup below returns b.
    // Both count as A, since B derives from A.
    auto* b = child->AddComponent<B>();
    auto* a2 = hidden->AddComponent<A>();
    auto* a3 = child->AddComponent<A>();
    EXPECT_EQ(root->GetComponent<A>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<A>(), b);
    EXPECT_EQ(child->GetComponents<A>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<A>().size(), 2u);
    // The flag true also takes in components on inactive objects, here a2 on hidden.
    EXPECT_EQ(root->GetComponentsInChildren<A>(true).size(), 3u);
    // The search upwards begins at the component's own object, not at its parent.
    EXPECT_EQ(a2->GetComponentInParent<Transform>(), hidden->transform());
    EXPECT_EQ(a3->gameObject(), child);
}
