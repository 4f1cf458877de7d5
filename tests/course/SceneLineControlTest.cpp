// The course's check strips, collected by SceneLineControl.

#include "CourseTestKit.h"
#include "game/course/AreaCollider.h"
#include "game/course/SceneLineControl.h"

using namespace coursetest;

// The control is added last, once the holders and strips exist, and is checked as soon as the
// batch closes, without running a frame. Each holder's strips must land in that holder's own list
// in child order, while a missing holder or a child without an area must be logged and passed
// over.
TEST_F(CourseTest, SceneLineControlCollectsTheStripsOfEachHolderInChildOrder) {
    SceneLineControl* control = nullptr;
    std::vector<AreaCollider*> made;
    {
        ConstructionBatch batch;
        GameObject* root = GameObject::Create("SceneLine");
        // "line_people" is missing; one child of "line_car" carries no area.
        for (const char* holder : {"line_stop", "line_bianxian", "line_car", "line_Center"}) {
            Transform* h = GameObject::Create(holder, root->transform())->transform();
            for (int i = 0; i < 2; ++i) {
                GameObject* strip = GameObject::Create(std::string(holder) + std::to_string(i), h);
                made.push_back(strip->AddComponent<AreaCollider>());
            }
            // This third child of line_car has no AreaCollider, so areaCar must still hold just
            // its two strips.
            if (std::string(holder) == "line_car") GameObject::Create("marker", h);
        }
        control = root->AddComponent<SceneLineControl>();
    }
    auto names = [](const std::vector<Ref<AreaCollider>>& list) {
        Lines out;
        for (const auto& a : list)
            out.push_back(a->name());
        return out;
    };
    EXPECT_EQ(names(control->areaStop), (Lines{"line_stop0", "line_stop1"}));
    EXPECT_EQ(names(control->areaBounding), (Lines{"line_bianxian0", "line_bianxian1"}));
    EXPECT_EQ(names(control->areaCar), (Lines{"line_car0", "line_car1"}));
    EXPECT_EQ(names(control->areaCenter), (Lines{"line_Center0", "line_Center1"}));
    EXPECT_TRUE(control->areaPeople.empty());
    EXPECT_EQ(log.CountContaining("no child line_people"), 1);
    EXPECT_EQ(log.CountContaining("line_car/marker has no AreaCollider"), 1);
    for (AreaCollider* a : made) {
        // Exactly one handler on each of the eight strips shows that collecting subscribed once,
        // neither missing a strip nor doubling up.
        EXPECT_EQ(a->actionKeSan.size(), 1u) << a->name();
        a->actionKeSan.Invoke("car", a);  // the handlers do nothing
    }
}
