/*
 * Fills a mesh with a two-row ribbon, taking a short path when only the points have moved. Draw
 * asks HoldsStrip whether the mesh still has the layout held in the caller's buffers; if so it
 * replaces the vertices alone, otherwise it clears the mesh and rebuilds everything. CreateObject
 * makes the object that carries such a mesh, and MeshOf gets the mesh back for drawing.
 */
#include "game/vehicle/RibbonMesh.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Whether `mesh` holds exactly the strip of `n` steps that `triangles` and `uv` were last
// filled with, and nothing else: then only its points change.
bool HoldsStrip(const engine::Mesh& mesh, int n, const std::vector<int>& triangles,
                const std::vector<Vector2>& uv) {
    // The indices and texture coordinates depend on n alone, so one pair of buffers can serve
    // several ribbons; a different n fails the size test and forces a rebuild.
    const size_t points = static_cast<size_t>(2 * n);
    if (triangles.size() != static_cast<size_t>(6 * n) || uv.size() != points) return false;
    if (mesh.vertexCount() != static_cast<int>(points) || mesh.subMeshCount() != 1 ||
        !mesh.normals().empty() || !mesh.colors().empty())
        return false;
    const std::vector<int>& held = mesh.GetTriangles(0);
    const std::vector<Vector2>& heldUv = mesh.uv();
    return held.size() == triangles.size() && heldUv.size() == uv.size() &&
           std::equal(held.begin(), held.end(), triangles.begin()) &&
           std::equal(heldUv.begin(), heldUv.end(), uv.begin(),
                      [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; });
}

}  // namespace

void RibbonMesh::Draw(engine::Mesh& mesh, std::span<const Vector3> points, int n,
                      std::vector<int>& triangles, std::vector<Vector2>& uv) {
    // A ribbon redrawn each frame keeps its step count: its triangles and texture stay.
    if (n > 0 && points.size() == static_cast<size_t>(2 * n) &&
        HoldsStrip(mesh, n, triangles, uv)) {
        mesh.SetVertices(points);
        return;
    }
    mesh.Clear();
    // The mesh is already cleared here, so a bad count leaves no old ribbon behind.
    if (n <= 0 || points.size() != static_cast<size_t>(2 * n)) return;
    mesh.SetVertices(points);

    // 6 × count entries; the last step has no quad, so its six stay 0.
    triangles.assign(static_cast<size_t>(6 * n), 0);
    for (int j = 0; j + 1 < n; ++j) {
        int* t = &triangles[static_cast<size_t>(6 * j)];
        // For n = 3, step 0 gives triangles 0, 1, 4 and 0, 4, 3. The zeros left for the last step
        // form triangles without area, so nothing is drawn for them.
        t[0] = j;
        t[1] = j + 1;
        t[2] = j + 1 + n;
        t[3] = j;
        t[4] = j + 1 + n;
        t[5] = n + j;
    }
    uv.resize(static_cast<size_t>(2 * n));
    for (int v = 0; v < 2 * n; ++v) {
        const int row = v < n ? 0 : 1;
        // v stops short of 1: with n = 3 each row gets 0, 1/3 and 2/3.
        uv[static_cast<size_t>(v)] = Vector2(
            static_cast<float>(row), static_cast<float>(v - row * n) / static_cast<float>(n));
    }
    mesh.SetUVs(uv);
    mesh.SetTriangles(triangles);
}

engine::GameObject* RibbonMesh::CreateObject(const char* name,
                                             const std::shared_ptr<engine::Material>& material,
                                             bool active) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* filter = object->AddComponent<engine::MeshFilter>();
    // Each object gets a mesh of its own, so redrawing one ribbon does not alter another.
    filter->SetSharedMesh(std::make_shared<engine::Mesh>(name));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    if (material) renderer->SetSharedMaterial(material);
    object->SetActive(active);
    return object;
}

engine::Mesh* RibbonMesh::MeshOf(const engine::GameObject* object) {
    if (!object) return nullptr;
    auto* filter = object->GetComponent<engine::MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}
