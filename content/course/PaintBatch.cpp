/*
 * Collects coloured quads in plain arrays and later turns them into meshes. AddPaint hands out the
 * index that the shape methods take, and those all end in Quad, which appends four vertices and
 * six indices to that paint. Build sorts the quads by ground square and makes the objects. Build
 * and quadCount both rely on this fixed layout of four and six, so geometry must enter through
 * Quad.
 */
#include "content/course/PaintBatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::Vector3;

namespace {

// A paint is cut into squares this wide, so that a camera draws only the squares it sees:
// the mirrors and the minimap see a few, and a whole course is too many vertices to shade for
// each camera every frame.
constexpr float kPaintSquareSide = 64;

}  // namespace

int PaintBatch::AddPaint(const std::string& name, engine::Color color, float lift) {
    Paint p;
    p.name = name;
    p.material = std::make_shared<engine::Material>(name);
    p.material->SetColor(color);
    p.lift = lift;
    paints_.push_back(std::move(p));
    // Paints are never removed, so an index stays good for the batch's whole life, Build included.
    return static_cast<int>(paints_.size()) - 1;
}

void PaintBatch::Quad(int paint, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    if (paint < 0 || paint >= static_cast<int>(paints_.size())) return;
    Paint& p = paints_[static_cast<size_t>(paint)];
    const Vector3 up{0, p.lift, 0};
    // Seen from above the corners must run clockwise; turn round a quad given the other way.
    const Vector3 u = b - a, v = d - a;
    // The upward part of u x v, taken at corner a alone. With a at the origin, b at z = 1 and d at
    // x = 1 it is 1 * 1 - 0 = 1, which is clockwise.
    const bool clockwise = u.z * v.x - u.x * v.z > 0;
    const int first = static_cast<int>(p.vertices.size());
    for (Vector3 q : {a, b, c, d})
        p.vertices.push_back(q + up);
    // Both orders split the quad along the corner 0 to 2 diagonal; only the winding differs, and
    // the vertices stay as given.
    const int order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
    for (int i : order[clockwise ? 0 : 1])
        p.triangles.push_back(first + i);
}

void PaintBatch::Strip(int paint, Vector3 from, Vector3 to, float width) {
    // Direction and length are taken in plan, so the width stays level on a ramp while the ends
    // keep their own heights. A purely vertical segment draws nothing.
    Vector3 d{to.x - from.x, 0, to.z - from.z};
    const float length = d.magnitude();
    if (length < 1e-4f) return;
    d = d / length;
    const Vector3 side = Vector3{d.z, 0, -d.x} * (width * 0.5f);
    Quad(paint, from - side, to - side, to + side, from + side);
}

void PaintBatch::Dashed(int paint, Vector3 from, Vector3 to, float width, float dash, float gap) {
    const Vector3 d = to - from;
    const float length = Vector3{d.x, 0, d.z}.magnitude();
    if (length < 1e-4f || dash <= 0) return;
    // A length of 8 with dash 4 and gap 2 gives pieces 0 to 4 and 6 to 8, the last cut short. The
    // step is at least `dash`, which is above zero here, so a negative gap cannot stall the loop.
    for (float s = 0; s < length; s += dash + std::max(gap, 0.0f)) {
        const float e = std::min(s + dash, length);
        Strip(paint, from + d * (s / length), from + d * (e / length), width);
    }
}

void PaintBatch::Arc(int paint, Vector3 centre, float radius, float fromDeg, float toDeg,
                     float width, float stepDeg) {
    const float span = toDeg - fromDeg;
    // The small slack stops rounding from adding a piece when the span is a whole number of steps:
    // 90 degrees by 10 gives 9, 95 gives 10. `stepDeg` must be above zero.
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / stepDeg - 1e-4f)));
    const float inner = std::max(radius - width * 0.5f, 0.0f), outer = radius + width * 0.5f;
    auto at = [&](float deg, float r) {
        const float a = deg * engine::Mathf::Deg2Rad;
        return centre + Vector3{std::sin(a), 0, std::cos(a)} * r;
    };
    for (int i = 0; i < n; ++i) {
        // Angles come from the piece number rather than a running sum, so neighbouring pieces
        // share exactly the same edge.
        const float a0 = fromDeg + span * static_cast<float>(i) / static_cast<float>(n);
        const float a1 = fromDeg + span * static_cast<float>(i + 1) / static_cast<float>(n);
        Quad(paint, at(a0, inner), at(a1, inner), at(a1, outer), at(a0, outer));
    }
}

void PaintBatch::Build(engine::Transform* parent) {
    for (Paint& p : paints_) {
        if (p.vertices.empty()) continue;
        // Quads (four vertices, six indices each, in order) by the square their centre is in.
        std::map<std::pair<int, int>, std::vector<size_t>> squares;
        const size_t quads = p.triangles.size() / 6;
        for (size_t q = 0; q < quads; ++q) {
            Vector3 c{};
            for (size_t k = 0; k < 4; ++k)
                c = c + p.vertices[q * 4 + k];
            const auto cell = [](float v) {
                // `v` is the sum of four corners, hence the quarter. Floor keeps the squares even
                // across zero: a centre at -10 falls in square -1, where a plain cast would put it
                // in 0 with +10.
                return static_cast<int>(std::floor(v * 0.25f / kPaintSquareSide));
            };
            squares[{cell(c.x), cell(c.z)}].push_back(q);
        }
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        for (const auto& [square, members] : squares) {
            vertices.clear();
            triangles.clear();
            for (size_t q : members) {
                const int first = static_cast<int>(vertices.size());
                const int from = static_cast<int>(q * 4);
                for (size_t k = 0; k < 4; ++k)
                    vertices.push_back(p.vertices[q * 4 + k]);
                // Indices move from the paint's numbering to the square's: for quad 5 placed
                // second in its square, `from` is 20 and `first` is 4, so index 22 becomes 6.
                for (size_t k = 0; k < 6; ++k)
                    triangles.push_back(p.triangles[q * 6 + k] - from + first);
            }
            auto mesh = std::make_shared<engine::Mesh>(p.name);
            mesh->SetVertices(vertices);
            mesh->SetNormals(std::vector<Vector3>(vertices.size(), Vector3::up()));
            mesh->SetTriangles(triangles);
            // Each occupied square gets its own object, all with the same name and sharing the
            // paint's material.
            engine::GameObject* go = engine::GameObject::Create("Paint_" + p.name, parent);
            go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
            go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(p.material);
        }
        // Only the geometry goes; the paint keeps its index and material, and another Build does
        // not lay the same quads twice.
        p.vertices.clear();
        p.triangles.clear();
    }
}

// Counts what has been gathered since the last Build, which brings it back to zero.
size_t PaintBatch::quadCount() const {
    size_t n = 0;
    for (const Paint& p : paints_)
        n += p.triangles.size() / 6;
    return n;
}

}  // namespace content
