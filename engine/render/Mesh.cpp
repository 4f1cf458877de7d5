/*
 * Holds the geometry of a mesh as separate arrays and keeps the values derived from them, the
 * bounds and the highest vertex index, in step with each change. Every setter that succeeds ends
 * in Changed(), which takes a new version number. Vertices have to be set before triangles,
 * because SetTriangles checks its indices against the current vertex count.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// version_ is not in this list, so its default initialiser draws a new number and the copy never
// shares a cache key with its source.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      triangles_(other.triangles_),
      bounds_(other.bounds_),
      maxIndex_(other.maxIndex_) {}

// Existing triangles are not checked again. With fewer vertices than they refer to, drawable()
// turns false until the triangles are replaced or the vertices return.
void Mesh::SetVertices(std::span<const Vector3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    normals_.assign(normals.begin(), normals.end());
    Changed();
}

void Mesh::SetUVs(std::span<const Vector2> uv) {
    uv_.assign(uv.begin(), uv.end());
    Changed();
}

void Mesh::SetColors(std::span<const Color32> colors) {
    colors_.assign(colors.begin(), colors.end());
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    // At least one list always remains, so the clamp in GetTriangles has a valid range. Shrinking
    // drops the last lists, which may have held the highest index.
    triangles_.resize(static_cast<size_t>(std::max(count, 1)));
    UpdateMaxIndex();
    Changed();
}

bool Mesh::SetTriangles(std::span<const int> triangles, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error("Mesh {0}: no sub-mesh {1}", name_, submesh);
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh {0}: {1} triangle indices are not a multiple of 3", name_,
                   triangles.size());
        return false;
    }
    // The whole list is checked before anything is stored, so a refused list leaves the old
    // triangles and the version untouched.
    for (int i : triangles) {
        if (i < 0 || i >= vertexCount()) {
            Log::Error("Mesh {0}: triangle index {1} is out of range (vertices: {2})", name_, i,
                       vertexCount());
            return false;
        }
    }
    triangles_[static_cast<size_t>(submesh)].assign(triangles.begin(), triangles.end());
    UpdateMaxIndex();
    Changed();
    return true;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    return triangles_[static_cast<size_t>(std::clamp(submesh, 0, subMeshCount() - 1))];
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // The lists are emptied but not removed, so the sub-mesh count survives.
    for (auto& t : triangles_)
        t.clear();
    bounds_ = {};
    maxIndex_ = -1;
    Changed();
}

void Mesh::UpdateMaxIndex() {
    maxIndex_ = -1;
    for (const auto& list : triangles_)
        for (int i : list)
            maxIndex_ = std::max(maxIndex_, i);
}

// Indices are used unchecked here, so drawable() must hold before the call.
void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3{});
    for (const auto& list : triangles_) {
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            int a = list[t], b = list[t + 1], c = list[t + 2];
            // Clockwise front faces in a left-handed space: (b - a) × (c - a) points out.
            Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product is not normalised yet: its length is twice the triangle's area, so
            // larger triangles weigh more in a shared vertex's normal.
            normals_[a] += n;
            normals_[b] += n;
            normals_[c] += n;
        }
    }
    for (auto& n : normals_)
        n = n.normalized();
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // With x running from -1 to 3, the centre is 1 and the extent 2, which is half the size.
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

}  // namespace engine
