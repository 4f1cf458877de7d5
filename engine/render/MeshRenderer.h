#pragma once
// A mesh on an object (MeshFilter) and the renderer that draws it with one material per
// sub-mesh (MeshRenderer). Extra materials draw the last sub-mesh again.

#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

class MeshFilter final : public Component {
  public:
    MeshFilter() { SkipFrameCalls(); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This filter's own mesh: a copy of the shared one (or a new empty mesh), made on first use.
    const std::shared_ptr<Mesh>& mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

  private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

class MeshRenderer final : public Renderer {
  public:
    MeshRenderer() : Renderer(true) { SkipFrameCalls(); }
    // Inline: the render system calls it for every renderer every frame.
    const Mesh* PrepareMesh(const CameraView&, const Matrix4x4*& model) override {
        MeshFilter* filter = filter_.get();
        if (!filter) filter = FindFilter();
        if (!filter || !filter->sharedMesh()) return nullptr;
        model = &transform()->localToWorldMatrix();
        return filter->sharedMesh().get();
    }

  private:
    MeshFilter* FindFilter();

    Ref<MeshFilter> filter_;
};

}  // namespace engine
