#pragma once
// Base of everything the cameras draw: a material list and the mesh of the moment.
// `sharedMaterials` are the materials as assigned (possibly shared with other renderers);
// `materials()` gives this renderer copies of its own on first use, so that switching a
// lamp's emission on one renderer leaves every other renderer alone.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;
class RenderSystem;
class RenderTexture;

// One material of a renderer and the sub-mesh it draws.
struct RendererSlot {
    const Material* material;
    int submesh;
    const RenderTexture* shows;  // the material's render target, if it shows one
};

// What the render system took of a renderer for drawing, kept from frame to frame while
// neither its mesh, its place nor its material list changes.
struct RendererDrawCache {
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0, worldVersion = 0;
    Vector3 center, extents;  // world bounds
    float radius = 0;         // of the sphere round them
    std::vector<const Material*> materials;
    std::vector<RendererSlot> slots;
};

// What a renderer may need of the camera it is drawn for.
struct CameraView {
    Vector3 position;
    Vector3 forward;
    Matrix4x4 viewProjection;
};

class Renderer : public Component {
  public:
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own material copies, made on the first call for each slot.
    const std::vector<std::shared_ptr<Material>>& materials();
    // The first of them (made if needed), or null when the list is empty.
    std::shared_ptr<Material> material();
    // Puts `material` into slot 0 as this renderer's own.
    void SetMaterial(std::shared_ptr<Material> material);

    // Engine: the mesh to draw for a camera (rebuilt here by camera-facing renderers) and
    // its local-to-world matrix, which stays where it is until something moves; null when
    // there is nothing to draw.
    virtual const Mesh* PrepareMesh(const CameraView& view, const Matrix4x4*& model) = 0;
    // Engine: true when PrepareMesh builds the mesh for the camera (strips facing it), so it
    // runs for each camera; otherwise once per frame, for all of them.
    virtual bool dependsOnView() const { return false; }
    // Engine: drawn by cameras whose culling mask includes the object's layer.
    int layer() const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine: a mesh renderer, whose mesh the render system takes without a virtual call.
    bool isMeshRenderer() const { return meshRenderer_; }

    // Index in the render system's list while enabled.
    int registryIndex = -1;
    // Engine (render system) bookkeeping.
    RendererDrawCache drawCache;

  protected:
    explicit Renderer(bool meshRenderer = false) : meshRenderer_(meshRenderer) {}

  private:
    const bool meshRenderer_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

}  // namespace engine
