#include <gtest/gtest.h>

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
    ExpectNear(mirror->position(), {12, 1, 5});
    ExpectNear(mirror->forward(), Vector3::right());
    mirror->SetPosition({10, 0, 0});
    ExpectNear(mirror->localPosition(), {5, 0, 0}, 1e-3f);
    car->SetLocalScale({2, 2, 2});
    ExpectNear(mirror->position(), {10, 0, -5}, 1e-3f);
    ExpectNear(car->InverseTransformPoint(mirror->position()), mirror->localPosition(), 1e-3f);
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
    c->SetParent(b, false);
    ExpectNear(c->localPosition(), c->position());
    c->SetParent(c, true);  // a cycle is refused
    EXPECT_EQ(c->parent(), b);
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
    auto* b = child->AddComponent<B>();
    auto* a2 = hidden->AddComponent<A>();
    auto* a3 = child->AddComponent<A>();
    EXPECT_EQ(root->GetComponent<A>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<A>(), b);
    EXPECT_EQ(child->GetComponents<A>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<A>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<A>(true).size(), 3u);
    EXPECT_EQ(a2->GetComponentInParent<Transform>(), hidden->transform());
    EXPECT_EQ(a3->gameObject(), child);
}
