#pragma once
// Draws the frame in the render phase: every enabled camera, those with a target texture
// first, each group by depth (then by the order they were enabled); then the canvas pass of
// the screen. It keeps the lists of cameras, renderers and lights, the runtime's shared
// primitive meshes and default material, and the glyph atlas of world-space text.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenDrawList.h"

namespace engine {

class Camera;
class GlyphAtlas;
class GlyphSource;
class Light;
class Material;
class Mesh;
class NullRenderBackend;
class Renderer;

class RenderSystem : public RuntimeSystem {
  public:
    // With the null backend.
    RenderSystem();
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    int Order() const override { return 1000; }
    void OnRender(Runtime& rt) override;

    RenderBackend& backend() { return *backend_; }
    // The null backend's records, or null with another backend.
    NullRenderBackend* nullBackend();

    Color ambientLight() const { return ambient_; }
    void SetAmbientLight(Color c) { ambient_ = c; }

    // The canvas pass: passes draw over the screen's cameras, lowest order first.
    void AddScreenPass(ScreenPass* pass);
    void RemoveScreenPass(ScreenPass* pass);

    const std::shared_ptr<Mesh>& PrimitiveMesh(PrimitiveType type);
    const std::shared_ptr<Material>& DefaultMaterial();
    // Glyphs for world-space text, from the system font unless another source is set.
    GlyphAtlas& glyphs();
    void SetGlyphSource(std::unique_ptr<GlyphSource> source);

    // Engine: the lists of enabled cameras, renderers and lights.
    void Register(Camera* c);
    void Unregister(Camera* c);
    void Register(Renderer* r);
    void Unregister(Renderer* r);
    void Register(Light* l);
    void Unregister(Light* l);
    const std::vector<Camera*>& cameras() const { return cameras_; }

    struct Stats {
        int cameras = 0;
        int drawItems = 0;
    };
    const Stats& lastFrameStats() const { return stats_; }

  private:
    void RenderCamera(Camera* camera, const LightState& light);

    std::unique_ptr<RenderBackend> backend_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ScreenPass*> screenPasses_;
    std::vector<Camera*> order_;
    std::vector<DrawItem> items_;
    ScreenDrawList drawList_;
    Color ambient_{0.45f, 0.45f, 0.5f, 1};
    uint64_t enableCounter_ = 0;
    std::array<std::shared_ptr<Mesh>, kPrimitiveTypeCount> primitives_;
    std::shared_ptr<Material> defaultMaterial_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    Stats stats_;
};

}  // namespace engine
