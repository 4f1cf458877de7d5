/*
 * Generates the built-in shapes in code and puts them on new objects. Each shape function appends
 * vertices and triangles to a Builder, and Finish turns the result into a Mesh. Corners are listed
 * clockwise as seen from outside, matching the mesh's front-face rule. CreatePrimitive builds no
 * geometry itself: it takes the mesh and material from the render system.
 */
#include "engine/render/Primitives.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Collects one mesh. v, n and uv run in parallel and grow only through Add, so an index returned
// by Add is valid in all three.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    int Add(Vector3 p, Vector3 normal, Vector2 tex) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(tex);
        return static_cast<int>(v.size()) - 1;
    }
    // Corners a (bottom left), b (top left), c (top right), d (bottom right) seen from the front.
    void Quad(int a, int b, int c, int d) { t.insert(t.end(), {a, b, c, a, c, d}); }
    // A face with the given outward normal, spanned by `right` and `up` as seen from outside.
    void Face(Vector3 centre, Vector3 right, Vector3 up, Vector3 normal) {
        // `right` and `up` are half the face's width and height. The corners run clockwise only if
        // up × right points along `normal`: for the box's front, +Y × +X gives -Z.
        int a = Add(centre - right - up, normal, {0, 0});
        int b = Add(centre - right + up, normal, {0, 1});
        int c = Add(centre + right + up, normal, {1, 1});
        int d = Add(centre + right - up, normal, {1, 0});
        Quad(a, b, c, d);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        // Vertices go in first, since SetTriangles refuses indices beyond the current vertex
        // count.
        m->SetVertices(v);
        m->SetNormals(n);
        m->SetUVs(uv);
        m->SetTriangles(t);
        return m;
    }
};

// Each face adds four corners of its own, 24 in all, because a corner shared between faces could
// hold only one normal and the edges would look rounded.
void Box(Builder& b) {
    const float h = 0.5f;
    b.Face({0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});   // front (-Z)
    b.Face({0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});    // back
    b.Face({h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});     // right
    b.Face({-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});  // left
    b.Face({0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});     // top
    b.Face({0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});  // bottom
}

void Plane(Builder& b) {
    const int n = 10;
    // 10 cells a side need 11 vertices a side, 121 in all, from -5 to 5.
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            b.Add({x - 5.0f, 0, z - 5.0f}, {0, 1, 0}, {x / float(n), z / float(n)});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // A row holds n + 1 vertices, so adding n + 1 moves one step along +Z. For x = 2, z =
            // 1, a is 13 and the quad is 13, 24, 25, 14.
            int a = z * (n + 1) + x;
            b.Quad(a, a + n + 1, a + n + 2, a + 1);
        }
}

void Cylinder(Builder& b) {
    const int seg = 24;
    const float r = 0.5f, h = 1.0f;
    // The last column repeats the first one's position with u = 1 in place of 0, so the texture
    // does not run backwards across the closing quad.
    for (int i = 0; i <= seg; ++i) {
        float a = i * 2 * Mathf::PI / seg;
        Vector3 d{std::sin(a), 0, std::cos(a)};
        b.Add(d * r + Vector3{0, -h, 0}, d, {i / float(seg), 0});
        b.Add(d * r + Vector3{0, h, 0}, d, {i / float(seg), 1});
    }
    for (int i = 0; i < seg; ++i) {
        // Each column added a bottom and then a top vertex, so column i has them at 2i and 2i + 1.
        // The first quad is 2, 3, 1, 0.
        int lo = 2 * i, hi = lo + 1;
        // Seen from outside, angle grows to the left (clockwise from above is +angle).
        b.Quad(lo + 2, hi + 2, hi, lo);
    }
    // The caps get vertices of their own, because their normals point along Y while those of the
    // side are horizontal.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? h : -h;
        const Vector3 normal{0, cap ? 1.0f : -1.0f, 0};
        int centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
        // Start of this cap's rim, right after its centre. The side uses 50 vertices, so the
        // bottom cap has its centre at 50 and rim from 51; the top cap has 76 and 77.
        int first = static_cast<int>(b.v.size());
        for (int i = 0; i <= seg; ++i) {
            float a = i * 2 * Mathf::PI / seg;
            b.Add({std::sin(a) * r, y, std::cos(a) * r}, normal,
                  {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
        }
        for (int i = 0; i < seg; ++i) {
            // Growing angle runs clockwise seen from above, so the top cap takes the rim in order
            // and the bottom cap, seen from below, in reverse.
            if (cap)
                b.t.insert(b.t.end(), {centre, first + i, first + i + 1});
            else
                b.t.insert(b.t.end(), {centre, first + i + 1, first + i});
        }
    }
}

void Sphere(Builder& b) {
    const int rings = 16, seg = 24;
    const float r = 0.5f;
    for (int y = 0; y <= rings; ++y) {
        float polar = y * Mathf::PI / rings;  // 0 at the bottom
        for (int x = 0; x <= seg; ++x) {
            float a = x * 2 * Mathf::PI / seg;
            // A point on the unit sphere, which serves both as the normal and, scaled by r, as the
            // position.
            Vector3 d{std::sin(polar) * std::sin(a), -std::cos(polar),
                      std::sin(polar) * std::cos(a)};
            b.Add(d * r, d, {x / float(seg), y / float(rings)});
        }
    }
    for (int y = 0; y < rings; ++y)
        for (int x = 0; x < seg; ++x) {
            // Corners bottom-left, top-left, top-right, bottom-right; at the poles one
            // triangle of the quad has no area and is left out.
            const int bl = y * (seg + 1) + x + 1, tl = bl + seg + 1, tr = tl - 1, br = bl - 1;
            if (y > 0) b.t.insert(b.t.end(), {bl, tr, br});
            if (y < rings - 1) b.t.insert(b.t.end(), {bl, tl, tr});
        }
}

void QuadShape(Builder& b) {
    b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
}

}  // namespace

std::shared_ptr<Mesh> BuildPrimitiveMesh(PrimitiveType type) {
    Builder b;
    switch (type) {
        case PrimitiveType::Box:
            Box(b);
            return b.Finish("Box");
        case PrimitiveType::Plane:
            Plane(b);
            return b.Finish("Plane");
        case PrimitiveType::Cylinder:
            Cylinder(b);
            return b.Finish("Cylinder");
        case PrimitiveType::Sphere:
            Sphere(b);
            return b.Finish("Sphere");
        case PrimitiveType::Quad:
            QuadShape(b);
            return b.Finish("Quad");
    }
    // Reached only with a value outside the enumerators; the result is a mesh without vertices,
    // not null.
    return b.Finish("Empty");
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
    RenderSystem& rs = Runtime::Current().System<RenderSystem>();
    ConstructionBatch batch;
    GameObject* go = GameObject::Create(std::move(name), parent);
    // The mesh is shared with other primitives of this type, so changing it in place changes them
    // too; MeshFilter::mesh() gives this object its own copy.
    go->AddComponent<MeshFilter>()->SetSharedMesh(rs.PrimitiveMesh(type));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(rs.DefaultMaterial());
    return go;
}

}  // namespace engine
