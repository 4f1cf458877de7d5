/*
 * Keeps a renderer's materials and a filter's mesh either as assigned, possibly shared, or as
 * private copies made the first time the non-shared getter is called. A flag beside each material
 * slot, and one beside the mesh, records which it is, so code that replaces a pointer must set its
 * flag in the same step. Enabling and disabling a renderer registers it with the render system and
 * takes it out again.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = false;
    }
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i] || !materials_[i]) continue;
        // The copy replaces the shared pointer in the list, so sharedMaterial() returns the copy
        // too from here on. Null slots are passed over and stay unowned.
        materials_[i] = std::make_shared<Material>(*materials_[i]);
        owned_[i] = true;
    }
    return materials_;
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) return nullptr;
    // Going through materials() copies all unowned slots, not just the first.
    return materials().front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow the call above, which creates slot 0 in an empty list and marks it shared.
    owned_[0] = true;
}

int Renderer::layer() const {
    return gameObject()->layer();
}

void Renderer::OnEnable() {
    Runtime::Current().System<RenderSystem>().Register(this);
}

void Renderer::OnDisable() {
    if (auto* rs = Runtime::Current().FindSystem<RenderSystem>()) rs->Unregister(this);
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = false;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (!owned_) {
        // Without a mesh, a new one built from the object's name becomes this filter's own, so the
        // result is not null here.
        mesh_ =
            mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>(gameObject()->name());
        owned_ = true;
    }
    return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = true;
}

MeshFilter* MeshRenderer::FindFilter() {
    filter_ = GetComponent<MeshFilter>();
    return filter_.get();
}

}  // namespace engine
