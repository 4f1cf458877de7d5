#pragma once
// Draws the frame in the render phase: every enabled camera, those with a target texture
// first, each group by depth (then by the order they were enabled); then the canvas pass of
// the screen, in which the UI's canvases draw (the UI rebuilds its draw lists in its own
// render phase, which runs first). It keeps the lists of cameras, renderers and lights, the
// runtime's shared primitive meshes and default material, and one glyph atlas per font.
//
// One rule decides what a camera with a target draws: it draws in a frame only when something
// seen in that frame shows its target — a surface a drawn camera sees, an image of the canvas,
// or a surface seen by another target's camera that draws — and only the part and the
// fineness that showing needs (RenderTexture.h). Screen cameras always draw. Each renderer's
// mesh, world matrix and bounds are taken once per frame, not once per camera (strips that
// face each camera excepted).

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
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
class RenderTexture;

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

    // Every camera with a target draws whole at full size in every frame, shown or not: the
    // reference picture that comparisons hold the usual frame against.
    void SetDrawAllTargets(bool all) { drawAllTargets_ = all; }

    // Engine: the stamp of the last frame drawn (0 before the first), and a drawing, now, of
    // every camera of `target` whole at full size, with the targets those show (read-back).
    uint64_t lastFrameStamp() const { return lastFrameStamp_; }
    void RenderForReadBack(const RenderTexture& target);

    struct Stats {
        int cameras = 0;  // that drew
        int drawItems = 0;
    };
    const Stats& lastFrameStats() const { return stats_; }

  private:
    // A renderer as this frame draws it, for every camera. Its bounds and layer sit in
    // `bounds_`, so that culling runs through one packed array per camera.
    struct FrameRenderer {
        Renderer* renderer;
        const RendererDrawCache* draw;  // null: nothing to draw; built per camera: for the
                                        // camera being culled
        const Matrix4x4* model;
        bool perCamera;
    };
    // The culling input, by field, renderer by renderer.
    struct FrameBounds {
        std::vector<float> cx, cy, cz, ex, ey, ez, radius;
        std::vector<uint32_t> layerBit;  // 0: never passes the mask test
        void Resize(size_t n);
        void Set(size_t i, const RendererDrawCache& d);
    };
    // A camera of this frame and, once culled, its draws: in `items_` as culled, in `drawn_`
    // in their order.
    struct CameraWork {
        Camera* camera;
        RenderTexture* target;
        bool culled;
        bool perCamera;  // some draws are built for the camera
        size_t first, count;
        CameraView view;
    };

    LightState CurrentLight() const;
    void BeginPass(uint64_t stamp, bool screenCameras);
    void PrepareRenderers();
    static bool TakeDraw(Renderer& r, const Mesh& mesh, const Matrix4x4& model, bool always);
    void Cull(CameraWork& work);
    void CullShownTargets();
    void Draw(const CameraWork& work, const LightState& light);

    std::unique_ptr<RenderBackend> backend_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ScreenPass*> screenPasses_;
    std::vector<Camera*> order_;
    std::vector<FrameRenderer> frameRenderers_;
    FrameBounds bounds_;
    std::vector<size_t> perCamera_;  // renderers whose mesh faces each camera
    std::vector<uint32_t> inView_;   // of the camera being culled (words pack best)
    std::vector<CameraWork> work_;
    std::vector<DrawItem> items_;  // the first `itemCount_` hold this pass's draws
    size_t itemCount_ = 0;
    size_t preparedSlots_ = 0;  // of the renderers prepared once for every camera
    std::vector<DrawItem> drawn_;
    std::unordered_map<const Camera*, DrawOrder> drawOrders_;  // one per camera
    std::vector<ScreenDrawList> screenLists_;
    std::vector<const ScreenPass*> screenListOwners_;  // what each list was last filled by
    uint64_t stamp_ = 0;                               // of the pass being drawn
    uint64_t freshAs_ = 0;  // what a target drawn whole in it counts as fresh for
    uint64_t lastFrameStamp_ = 0;
    bool drawAllTargets_ = false;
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
