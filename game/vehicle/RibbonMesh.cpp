#include "game/vehicle/RibbonMesh.h"

#include "engine/render/MeshRenderer.h"

using engine::Vector2;
using engine::Vector3;

void RibbonMesh::Draw(engine::Mesh& mesh, std::span<const Vector3> points, int n,
                      std::vector<int>& triangles, std::vector<Vector2>& uv) {
    mesh.Clear();
    if (n <= 0 || points.size() != static_cast<size_t>(2 * n)) return;
    mesh.SetVertices(points);

    // 6 × count entries; the last step has no quad, so its six stay 0.
    triangles.assign(static_cast<size_t>(6 * n), 0);
    for (int j = 0; j + 1 < n; ++j) {
        int* t = &triangles[static_cast<size_t>(6 * j)];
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
