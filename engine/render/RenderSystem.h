#pragma once
// Draws the frame in the render phase: every enabled camera, those with a target texture
// first, each group by depth (then by the order they were enabled); then the canvas pass of
// the screen, in which the UI's canvases draw (the UI rebuilds its draw lists in its own
// render phase, which runs first). It keeps the lists of cameras, renderers and lights, the
// runtime's shared primitive meshes and default material, and one glyph atlas per font.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenDrawList.h"

namespace engine {

class Camera;
class CanvasRenderer;
class Font;
class GlyphAtlas;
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
    // The font of world-space text: the one set, else the UI's default font when the UI
    // runs, else the system CJK font (the same face the UI opens).
    std::shared_ptr<Font> defaultFont();
    void SetDefaultFont(std::shared_ptr<Font> font);
    // The glyph atlas of a font, made on first use; of the default font when none is given.
    GlyphAtlas& glyphs(const std::shared_ptr<Font>& font);
    GlyphAtlas& glyphs();
    // Uploads the glyphs every atlas took since the last call.
    void FlushGlyphs();
    // The canvas pass of the UI.
    CanvasRenderer& canvas() { return *canvas_; }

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
    std::shared_ptr<Font> font_;
    std::vector<std::unique_ptr<GlyphAtlas>> atlases_;
    std::unique_ptr<CanvasRenderer> canvas_;
    Stats stats_;
};

}  // namespace engine
