#pragma once
// A triangle mesh: vertices, normals, texture coordinates, vertex colours and one index list
// per sub-mesh (one material each). Left-handed: a triangle is seen from its front when its
// corners run clockwise on screen.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    // A copy with its own data (and no backend storage yet).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color32>& colors() const { return colors_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void SetVertices(std::span<const Vector3> vertices);
    void SetNormals(std::span<const Vector3> normals);
    void SetUVs(std::span<const Vector2> uv);
    void SetColors(std::span<const Color32> colors);

    int subMeshCount() const { return static_cast<int>(triangles_.size()); }
    void SetSubMeshCount(int count);
    // Every three entries make a triangle. Indices must name existing vertices and the count
    // must be a multiple of three; a list that breaks either is refused with an error.
    bool SetTriangles(std::span<const int> triangles, int submesh = 0);
    const std::vector<int>& GetTriangles(int submesh = 0) const;

    // Removes all vertex data and triangles (keeps the name).
    void Clear();
    void RecalculateNormals();
    void RecalculateBounds();
    // Local bounds, kept up to date by SetVertices.
    const Bounds& bounds() const { return bounds_; }

    // False when some sub-mesh refers to a vertex that is no longer there.
    bool drawable() const { return maxIndex_ < static_cast<int>(vertices_.size()); }
    // New on every change, and never the same for two meshes, so that backends upload again
    // and caches keyed by it cannot mistake one mesh for another.
    uint64_t version() const { return version_; }
    NativeSlot& native() const { return native_; }

  private:
    void Changed() { version_ = NextVersion(); }
    static uint64_t NextVersion() {
        static uint64_t counter = 0;
        return ++counter;
    }
    void UpdateMaxIndex();

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colors_;
    std::vector<std::vector<int>> triangles_{1};
    Bounds bounds_;
    int maxIndex_ = -1;
    uint64_t version_ = NextVersion();
    mutable NativeSlot native_;
};

}  // namespace engine
