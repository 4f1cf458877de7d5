#pragma once
// The UI's canvases in the canvas pass: every active root canvas, lowest sorting order first,
// and within one its graphics in tree order (later siblings on top), each cut to the rect of
// its enclosing masks. Images show their sprite's texture (uploaded from the sprite's pixels,
// again whenever their version changes), raw images the render texture they hold, text the
// glyphs of its font from that font's atlas, rasterised at the size the text has on screen.
//
// It reads the draw lists the UI rebuilt in its render phase, which runs before the renderer's
// (UiSystem's order -100, RenderSystem's 1000). Each graphic's geometry is one item of the
// draw list, named by the graphic (the null backend records them).
//
// The list is kept from frame to frame: each graphic's stamp (its look, place, rect, active
// state and what its texture or glyph atlas holds) is compared with the one it was drawn
// with, a changed graphic whose new geometry has the same shape and texture only rewrites
// its vertices, and any other change (a graphic added, removed, switched on or off, a clip
// or the screen's size) builds the list again.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/ScreenDrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class GlyphAtlas;
class Image;
class RawImage;
class RenderSystem;
class SpriteTexture;
class Text;
class Texture2D;
class UiSystem;

class CanvasRenderer : public ScreenPass {
  public:
    explicit CanvasRenderer(RenderSystem& render);
    ~CanvasRenderer() override;

    void BuildScreenDrawList(ScreenDrawList& list, int width, int height) override;
    bool KeepsScreenDrawList() const override { return true; }

    // The texture a sprite texture draws with, brought up to date with its pixels.
    const Texture2D* TextureOf(const std::shared_ptr<SpriteTexture>& sprite);
    size_t spriteTextureCount() const { return sprites_.size(); }

  private:
    struct SpriteEntry {
        std::weak_ptr<SpriteTexture> source;
        std::unique_ptr<Texture2D> texture;
        uint64_t version = 0;
    };
    enum class Kind : uint8_t { Plain, Image, Text, Raw };
    // What a graphic was drawn from and where its geometry sits in the list.
    struct Stamp {
        Graphic* graphic;
        int clip;
        Kind kind;
        bool active;
        bool hidden;  // under an empty clip: nothing in the list
        uint64_t visual, world, rect;
        const void* resource;      // the sprite's texture, or the text's font
        const GlyphAtlas* atlas;   // of a text, once it drew glyphs
        uint64_t resourceVersion;  // the texture's version, or the atlas's generation
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        const Texture* texture;
    };

    void Rebuild(UiSystem& ui, ScreenDrawList& list, int width, int height);
    // Brings a kept list up to date; false when it has to be built again.
    bool Refresh(UiSystem& ui, ScreenDrawList& list, int width, int height);
    bool RefreshGraphic(Stamp& stamp, ScreenDrawList& list);
    void DrawCanvas(const Canvas& canvas, ScreenDrawList& list);
    void TakeStamp(Stamp& stamp) const;
    // The graphic's triangles into `vertices_`/`indices_`; false when it draws nothing.
    bool Generate(Stamp& stamp, const Texture*& texture);
    bool GenerateMesh(const Graphic& graphic);
    bool GenerateText(Text& text, Stamp& stamp, const Texture*& texture);
    void ForgetDeadSprites();

    RenderSystem& render_;
    std::unordered_map<uint32_t, SpriteEntry> sprites_;
    UiMesh mesh_;
    std::vector<ScreenVertex> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t frames_ = 0;

    // The kept list and what it was drawn from.
    const ScreenDrawList* list_ = nullptr;
    uint64_t listClears_ = 0;
    uint64_t structure_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<const Canvas*> canvases_;
    std::vector<PixelRect> clipRects_;
    std::vector<Stamp> stamps_;
};

}  // namespace engine
