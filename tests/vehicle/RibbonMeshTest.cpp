// The ribbon layout redrawn frame after frame: each drawing leaves the mesh exactly as a
// drawing into a fresh mesh would, whatever happened to the mesh in between.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/vehicle/RibbonMesh.h"

using namespace engine;

namespace {

// Builds two rows of n points, the whole of row 0 before row 1, so point i of a row sits at row *
// n + i. With n = 3 and shift = 1.5, index 4 is (2.5, 0.015, 0.5); n = 0 gives an empty list.
std::vector<Vector3> Strip(int n, float shift) {
    std::vector<Vector3> p;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < n; ++i)
            p.push_back(
                {static_cast<float>(row) + shift, 0.01f * shift, 0.5f * static_cast<float>(i)});
    return p;
}

void ExpectSame(const Mesh& got, const Mesh& fresh) {
    EXPECT_EQ(got.vertices(), fresh.vertices());
    // Normals are compared by count alone: NormalsAdded sets 40, one for each of the 2 * 20
    // points, and the redraw must end with as many as the fresh mesh has.
    EXPECT_EQ(got.normals().size(), fresh.normals().size());
    EXPECT_EQ(got.subMeshCount(), fresh.subMeshCount());
    EXPECT_EQ(got.GetTriangles(0), fresh.GetTriangles(0));
    // Asserted because the loop below indexes both lists by the size of the first.
    ASSERT_EQ(got.uv().size(), fresh.uv().size());
    for (size_t i = 0; i < got.uv().size(); ++i)
        EXPECT_TRUE(got.uv()[i].x == fresh.uv()[i].x && got.uv()[i].y == fresh.uv()[i].y) << i;
    EXPECT_EQ(got.bounds().center, fresh.bounds().center);
    EXPECT_EQ(got.bounds().extents, fresh.bounds().extents);
    EXPECT_EQ(got.drawable(), fresh.drawable());
}

struct Between {
    const char* name;
    std::function<void(Mesh&)> touch;  // done to the mesh between two drawings
    // Points per row, so each drawing gets twice this many.
    int firstCount, secondCount;
};

}  // namespace

TEST(RibbonMeshRedraw, LeavesWhatAFreshDrawingWould) {
    const Between cases[] = {
        {"SameCount", [](Mesh&) {}, 20, 20},
        {"Longer", [](Mesh&) {}, 20, 25},
        {"Shorter", [](Mesh&) {}, 20, 3},
        {"ToNone", [](Mesh&) {}, 20, 0},
        {"OneStep", [](Mesh&) {}, 1, 1},
        {"TrianglesRewritten",
         [](Mesh& m) {
             std::vector<int> t = m.GetTriangles(0);
             // Alters the contents but keeps the length, so comparing sizes would not reveal the
             // change.
             std::swap(t[0], t[1]);
             m.SetTriangles(t);
         },
         20, 20},
        {"TextureRewritten",
         [](Mesh& m) {
             std::vector<Vector2> uv = m.uv();
             uv[3] = {0.5f, 0.5f};
             m.SetUVs(uv);
         },
         20, 20},
        {"NormalsAdded", [](Mesh& m) { m.SetNormals(std::vector<Vector3>(40, Vector3::up())); }, 20,
         20},
        {"Cleared", [](Mesh& m) { m.Clear(); }, 20, 20},
    };
    for (const Between& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh("ribbon");
        // Both drawings of the mesh share these buffers, so the second starts with whatever the
        // first left in them.
        std::vector<int> triangles;
        std::vector<Vector2> uv;
        RibbonMesh::Draw(mesh, Strip(c.firstCount, 0), c.firstCount, triangles, uv);
        c.touch(mesh);
        // Read after touch, so only the second drawing can account for a new version.
        const uint64_t before = mesh.version();
        // The shift differs from the first drawing's 0, so the points move even where the counts
        // match.
        const std::vector<Vector3> points = Strip(c.secondCount, 1.5f);
        RibbonMesh::Draw(mesh, points, c.secondCount, triangles, uv);
        EXPECT_NE(mesh.version(), before);

        Mesh fresh("fresh");
        std::vector<int> freshTriangles;
        std::vector<Vector2> freshUv;
        RibbonMesh::Draw(fresh, points, c.secondCount, freshTriangles, freshUv);
        ExpectSame(mesh, fresh);
    }
}
