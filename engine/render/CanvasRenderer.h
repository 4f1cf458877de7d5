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

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/ScreenDrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class Image;
class RawImage;
class RenderSystem;
class SpriteTexture;
class Text;
class Texture2D;

class CanvasRenderer : public ScreenPass {
  public:
    explicit CanvasRenderer(RenderSystem& render);
    ~CanvasRenderer() override;

    void BuildScreenDrawList(ScreenDrawList& list, int width, int height) override;

    // The texture a sprite texture draws with, brought up to date with its pixels.
    const Texture2D* TextureOf(const std::shared_ptr<SpriteTexture>& sprite);
    size_t spriteTextureCount() const { return sprites_.size(); }

  private:
    struct SpriteEntry {
        std::weak_ptr<SpriteTexture> source;
        std::unique_ptr<Texture2D> texture;
        uint64_t version = 0;
    };

    void DrawCanvas(const Canvas& canvas, ScreenDrawList& list);
    void DrawMesh(const Graphic& graphic, const Texture* texture, ScreenDrawList& list);
    void DrawText(Text& text, ScreenDrawList& list);
    void ForgetDeadSprites();

    RenderSystem& render_;
    std::unordered_map<uint32_t, SpriteEntry> sprites_;
    UiMesh mesh_;
    std::vector<ScreenVertex> vertices_;
    uint64_t frames_ = 0;
};

}  // namespace engine
