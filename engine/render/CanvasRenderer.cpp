#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Rounds half up, as lround does for these non-negative values, without the library call.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color32 ToColor32(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Whole pixels whose centres lie inside `r`.
PixelRect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.xMin())),
              y0 = static_cast<int>(std::lround(r.yMin()));
    const int x1 = static_cast<int>(std::lround(r.xMax())),
              y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Sweeps sprite textures nobody holds any more this often.
constexpr uint64_t kSweepFrames = 256;

}  // namespace

CanvasRenderer::CanvasRenderer(RenderSystem& render) : render_(render) {}

CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::BuildScreenDrawList(ScreenDrawList& list, int, int) {
    if (++frames_ % kSweepFrames == 0) ForgetDeadSprites();
    UiSystem* ui = Runtime::Current().FindSystem<UiSystem>();
    if (!ui) return;
    for (const Canvas* canvas : ui->canvases())
        if (canvas->isActiveAndEnabled()) DrawCanvas(*canvas, list);
    render_.FlushGlyphs();
}

void CanvasRenderer::DrawCanvas(const Canvas& canvas, ScreenDrawList& list) {
    const auto& clips = canvas.clips();
    int clip = -1;
    bool clipEmpty = false;
    for (const Canvas::DrawItem& item : canvas.drawList()) {
        Graphic* g = item.graphic;
        if (!g->isActiveAndEnabled()) continue;
        if (item.clip != clip) {
            if (clip >= 0) list.PopClipRect();
            clip = item.clip;
            clipEmpty = false;
            if (clip >= 0) {
                const PixelRect r = ToPixels(clips[static_cast<size_t>(clip)].screenRect);
                clipEmpty = r.empty();
                list.PushClipRect(r);
            }
        }
        if (clipEmpty) continue;
        list.BeginItem(g);
        // Images first: most of what a canvas draws, and each failed cast costs a type walk.
        if (auto* image = dynamic_cast<Image*>(g)) {
            // An invisible image leaves a picture painted on first use unpainted.
            const auto& sprite = image->sprite();
            if (g->drawColor().a > 0)
                DrawMesh(*g, sprite ? TextureOf(sprite->texture()) : nullptr, list);
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            DrawText(*text, list);
        } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
            DrawMesh(*g, raw->texture().get(), list);
        } else {
            DrawMesh(*g, nullptr, list);
        }
        list.EndItem();
    }
    if (clip >= 0) list.PopClipRect();
}

void CanvasRenderer::DrawMesh(const Graphic& g, const Texture* texture, ScreenDrawList& list) {
    // An invisible graphic (a touch blocker) still takes touches but draws nothing.
    if (g.drawColor().a <= 0) return;
    mesh_.Clear();
    g.PopulateMesh(mesh_);
    if (mesh_.indices.empty()) return;
    vertices_.resize(mesh_.vertices.size());
    for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const UiVertex& v = mesh_.vertices[i];
        vertices_[i] = {v.position, v.uv, ToColor32(v.color)};
    }
    list.AddTriangles(vertices_.data(), static_cast<uint32_t>(vertices_.size()),
                      mesh_.indices.data(), static_cast<uint32_t>(mesh_.indices.size()), texture);
}

void CanvasRenderer::DrawText(Text& text, ScreenDrawList& list) {
    const std::shared_ptr<Font> font = text.font();
    if (!font) return;
    const auto& glyphs = text.glyphs();
    if (glyphs.empty()) return;
    GlyphAtlas& atlas = render_.glyphs(font);
    const Texture* texture = atlas.texture().get();

    // Rasterised at the size the text has on screen, so that a scaled canvas stays sharp.
    const Matrix4x4& m = text.transform()->localToWorldMatrix();
    const float scaleY = std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1]);
    const int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * scaleY));
    if (pixelSize < 1 || pixelSize > 512) return;
    // Local units per raster pixel.
    const float k = static_cast<float>(text.fontSize()) / static_cast<float>(pixelSize);
    // Upright and unmirrored: glyphs land on whole pixels, as the font drew them.
    const bool upright = std::fabs(m.m[0][1]) < 1e-6f && std::fabs(m.m[1][0]) < 1e-6f &&
                         m.m[0][0] > 0 && m.m[1][1] > 0;
    const Color tint = text.tint();

    for (const Text::Glyph& glyph : glyphs) {
        const Color c = glyph.color * tint;
        if (c.a <= 0) continue;
        const GlyphAtlas::Glyph* g = atlas.Get(glyph.codepoint, pixelSize);
        if (!g || !g->visible) continue;
        Vector2 corners[4];
        if (upright) {
            const Vector3 pen = m.MultiplyPoint3x4({glyph.pen.x, glyph.pen.y, 0});
            const float x0 = std::round(pen.x) + static_cast<float>(g->left);
            const float y1 = std::round(pen.y) + static_cast<float>(g->top);
            const float x1 = x0 + static_cast<float>(g->width);
            const float y0 = y1 - static_cast<float>(g->height);
            corners[0] = {x0, y0};
            corners[1] = {x0, y1};
            corners[2] = {x1, y1};
            corners[3] = {x1, y0};
        } else {
            const float x0 = glyph.pen.x + static_cast<float>(g->left) * k;
            const float y1 = glyph.pen.y + static_cast<float>(g->top) * k;
            const float x1 = x0 + static_cast<float>(g->width) * k;
            const float y0 = y1 - static_cast<float>(g->height) * k;
            const Vector2 local[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            for (int i = 0; i < 4; ++i) {
                const Vector3 p = m.MultiplyPoint3x4({local[i].x, local[i].y, 0});
                corners[i] = {p.x, p.y};
            }
        }
        const Vector2 uvs[4] = {{g->uvMin.x, g->uvMin.y},
                                {g->uvMin.x, g->uvMax.y},
                                {g->uvMax.x, g->uvMax.y},
                                {g->uvMax.x, g->uvMin.y}};
        list.AddQuad(corners, uvs, ToColor32(c), texture);
    }
}

const Texture2D* CanvasRenderer::TextureOf(const std::shared_ptr<SpriteTexture>& sprite) {
    if (!sprite) return nullptr;
    SpriteEntry& e = sprites_[sprite->id()];
    if (!e.texture) {
        e.source = sprite;
        e.texture = std::make_unique<Texture2D>(sprite->width(), sprite->height());
    }
    if (e.version != sprite->version()) {
        e.version = sprite->version();
        auto& data = e.texture->mutableData();
        std::memcpy(data.data(), sprite->data(), data.size());
        e.texture->Apply();
    }
    return e.texture.get();
}

void CanvasRenderer::ForgetDeadSprites() {
    std::erase_if(sprites_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine
