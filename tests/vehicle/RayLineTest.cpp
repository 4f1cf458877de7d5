// The track recorder: two points beside its object every 0.2 s, the last 30 of each side drawn
// as one ribbon in the guide lines' layout, and a restart that clears the one ribbon it has.

#include "../engine/ExpectNear.h"
#include "CarRigTestKit.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/RibbonMesh.h"
#include "game/vehicle/rayLine.h"

namespace rigtest {
namespace {

struct RayLineTest : RigFixture {
    rayLine* line = nullptr;
    std::shared_ptr<Material> material = std::make_shared<Material>("Track");

    RayLineTest() {
        // Heading east (+X), so that its right axis is -Z.
        car->transform()->SetPositionAndRotation({0, 1, 0}, Quaternion::Euler(0, 90, 0));
        ConstructionBatch batch;
        line = car->AddComponent<rayLine>();
        line->_mat = material;
    }
    const Mesh& Ribbon() const { return *RibbonMesh::MeshOf(line->obj.get()); }
    // `n` samples, one per 0.2 s; the object moves 1 m east after each.
    void Samples(int n) {
        for (int i = 0; i < n; ++i) {
            rt.RunFor(0.2);
            car->transform()->Translate({1, 0, 0}, Space::World);
        }
    }
};

TEST_F(RayLineTest, SamplesBesideAndBelowItsObjectAndKeepsThirtyASide) {
    Samples(1);
    ASSERT_TRUE(line->obj);
    EXPECT_EQ(line->obj->name(), "obj");
    EXPECT_TRUE(line->obj->activeSelf());
    EXPECT_EQ(line->obj->transform()->parent(), nullptr);
    EXPECT_EQ(line->obj->GetComponent<MeshRenderer>()->sharedMaterial(), material);
    ASSERT_EQ(line->posList_l.size(), 1u);
    // 0.1 m to either side (south is its right), 0.3 m down.
    ExpectNear(line->posList_l[0], {0, 0.7f, 0.1f}, 1e-5f);
    ExpectNear(line->posList_r[0], {0, 0.7f, -0.1f}, 1e-5f);
    EXPECT_EQ(Ribbon().vertexCount(), 0);  // two points are no ribbon yet

    Samples(44);  // 45 in all, at x = 0 .. 44
    ASSERT_EQ(line->posList_l.size(), 30u);
    ASSERT_EQ(line->posList_r.size(), 30u);
    EXPECT_NEAR(line->posList_l.front().x, 15.0f, 1e-4f);
    EXPECT_NEAR(line->posList_r.back().x, 44.0f, 1e-4f);
    ASSERT_EQ(line->posList_all.size(), 60u);
    EXPECT_EQ(line->posList_all[29], line->posList_l.back());
    EXPECT_EQ(line->posList_all[30], line->posList_r.front());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(RayLineTest, DrawsFromThreePointsASideInTheGuideLinesLayout) {
    Samples(2);
    rt.Step();
    const Mesh& m = Ribbon();
    ASSERT_EQ(m.vertexCount(), 6);
    EXPECT_EQ(m.vertices(), line->posList_all);
    const std::vector<int> triangles{0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(m.GetTriangles(), triangles);
    const std::vector<Vector2> uv{{0, 0}, {0, 1.0f / 3}, {0, 2.0f / 3},
                                  {1, 0}, {1, 1.0f / 3}, {1, 2.0f / 3}};
    EXPECT_EQ(m.uv(), uv);

    Samples(40);
    EXPECT_EQ(Ribbon().vertexCount(), 60);
    EXPECT_EQ(Ribbon().GetTriangles().size(), 180u);
    EXPECT_EQ(Ribbon().uv()[30], Vector2(1, 0));
}

TEST_F(RayLineTest, SpaceRestartsTheTrackOnTheSameRibbon) {
    Samples(10);
    const Ref<GameObject> ribbon = line->obj;
    ASSERT_GT(Ribbon().vertexCount(), 0);

    input->KeyDown(KeyCode::Space);
    rt.Step();
    input->KeyUp(KeyCode::Space);
    // Cleared at once, then sampling again from here.
    EXPECT_EQ(line->posList_l.size(), 1u);
    EXPECT_EQ(line->posList_r.size(), 1u);
    EXPECT_EQ(Ribbon().vertexCount(), 0);
    EXPECT_TRUE(line->runing);

    Samples(5);
    EXPECT_EQ(line->obj, ribbon);
    EXPECT_EQ(Ribbon().vertexCount(), 12);
    int ribbons = 0;
    for (const auto& o : rt.objects())
        if (o->name() == "obj") ++ribbons;
    EXPECT_EQ(ribbons, 1);

    Destroy(line);
    rt.Step();
    EXPECT_FALSE(ribbon);
}

}  // namespace
}  // namespace rigtest
