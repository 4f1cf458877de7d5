/*
 * Fills the screen's draw list from the enabled canvases, redoing as little as it can. A rebuild
 * walks canvases, clips and graphics in order and leaves a stamp for each graphic: the versions it
 * was drawn from and its place in the list. Later calls repeat the walk against those records and
 * overwrite the vertices of changed graphics in place; a difference that does not fit causes a
 * full rebuild. Both paths generate shapes into the same scratch vectors, which hold one graphic
 * at a time. Sprite textures are kept by sprite id and swept now and then.
 */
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Rounds half up, as lround does for these non-negative values, without the library call.
uint8_t Byte(float v) {
    // For example 0.5 becomes 127.5 + 0.5 = 128; the clamp comes first so that the cast stays
    // within 0..255.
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
    // An inverted rectangle gets size 0, which PixelRect::empty reports and DrawCanvas uses to
    // skip graphics.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Sweeps sprite textures nobody holds any more this often.
constexpr uint64_t kSweepFrames = 256;

}  // namespace

CanvasRenderer::CanvasRenderer(RenderSystem& render) : render_(render) {}

CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::BuildScreenDrawList(ScreenDrawList& list, int width, int height) {
    if (++frames_ % kSweepFrames == 0) ForgetDeadSprites();
    UiSystem* ui = Runtime::Current().FindSystem<UiSystem>();
    if (!ui) {
        list.Clear();
        // No list has a null address, so the next call with a UI system must rebuild.
        list_ = nullptr;
        return;
    }
    // A refresh that gives up may already have rewritten some vertices; that does no harm, since
    // the rebuild starts by clearing the list. Glyphs are flushed after either path because both
    // can ask an atlas for new ones.
    if (!Refresh(*ui, list, width, height)) Rebuild(*ui, list, width, height);
    render_.FlushGlyphs();
}

void CanvasRenderer::Rebuild(UiSystem& ui, ScreenDrawList& list, int width, int height) {
    list.Clear();
    canvases_.clear();
    clipRects_.clear();
    stamps_.clear();
    for (const Canvas* canvas : ui.canvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        canvases_.push_back(canvas);
        for (const Canvas::Clip& c : canvas->clips())
            clipRects_.push_back(ToPixels(c.screenRect));
        DrawCanvas(*canvas, list);
    }
    list_ = &list;
    // Read after the Clear above, so that a later clear by anyone else shows as a different count
    // and stops Refresh from writing into ranges that are gone.
    listClears_ = list.clearCount();
    structure_ = ui.structureVersion();
    width_ = width;
    height_ = height;
}

bool CanvasRenderer::Refresh(UiSystem& ui, ScreenDrawList& list, int width, int height) {
    // The stamps' vertex and index ranges hold only for this very list, uncleared since the
    // rebuild, and for the same UI structure and screen size.
    if (&list != list_ || list.clearCount() != listClears_ || ui.structureVersion() != structure_ ||
        width != width_ || height != height_)
        return false;
    size_t canvasAt = 0, clipAt = 0, stampAt = 0;
    for (const Canvas* canvas : ui.canvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        if (canvasAt == canvases_.size() || canvases_[canvasAt++] != canvas) return false;
        for (const Canvas::Clip& c : canvas->clips())
            if (clipAt == clipRects_.size() || !(clipRects_[clipAt++] == ToPixels(c.screenRect)))
                return false;
        for (const Canvas::DrawItem& item : canvas->drawList()) {
            if (stampAt == stamps_.size()) return false;
            Stamp& stamp = stamps_[stampAt++];
            // Compared before RefreshGraphic follows the stamp's pointer: the graphic remembered
            // from the rebuild must be the one the canvas lists now.
            if (stamp.graphic != item.graphic || stamp.clip != item.clip) return false;
            if (!RefreshGraphic(stamp, list)) return false;
        }
    }
    // Records left over mean that something drawn before is no longer listed, for instance when
    // the last canvas was disabled.
    return canvasAt == canvases_.size() && clipAt == clipRects_.size() && stampAt == stamps_.size();
}

// Returns true when the list is right for this graphic, either untouched or rewritten, and false
// when only a rebuild can make it so.
bool CanvasRenderer::RefreshGraphic(Stamp& stamp, ScreenDrawList& list) {
    Stamp now = stamp;
    TakeStamp(now);
    if (now.active != stamp.active) return false;
    if (now.visual == stamp.visual && now.world == stamp.world && now.rect == stamp.rect &&
        now.resource == stamp.resource && now.resourceVersion == stamp.resourceVersion)
        return true;
    // Such a graphic has no vertices in the list, so noting the new versions is enough. A hidden
    // one cannot have come into view here, as Refresh compares the clip rectangles before the
    // graphics.
    if (!stamp.active || stamp.hidden) {
        stamp = now;
        return true;
    }
    // Only the same shape with the same texture can be rewritten where it lies.
    const Texture* texture = nullptr;
    // On false the scratch vectors may still hold the previous graphic's shape, hence the
    // clearing. Taking the old texture leaves the counts to decide: nothing before and nothing now
    // passes, while a quad that vanished (4 vertices against 0) forces a rebuild.
    if (!Generate(now, texture)) {
        vertices_.clear();
        indices_.clear();
        texture = stamp.texture;
    }
    if (vertices_.size() != stamp.vertexCount || indices_.size() != stamp.indexCount ||
        texture != stamp.texture)
        return false;
    const uint32_t* kept = list.indices().data() + stamp.firstIndex;
    const uint32_t last = stamp.vertexCount - 1;
    // The list's indices are absolute: with firstVertex 100, a local index 2 must be found as 102.
    // Indices past the shape's end are compared as its last vertex. With no vertices `last` wraps
    // round, but then a matching shape has no indices to compare.
    for (size_t i = 0; i < indices_.size(); ++i)
        if (kept[i] != stamp.firstVertex + std::min(indices_[i], last)) return false;
    list.ReplaceVertices(stamp.firstVertex, vertices_.data(), stamp.vertexCount);
    TakeStamp(now);  // generating may have given a text its atlas
    stamp = now;
    return true;
}

// Notes version numbers instead of contents, so comparing two stamps is cheap. It leaves the kind,
// atlas and list ranges alone, which lets RefreshGraphic start from a copy.
void CanvasRenderer::TakeStamp(Stamp& s) const {
    const Graphic* g = s.graphic;
    s.active = g->isActiveAndEnabled();
    s.visual = g->visualVersion();
    s.world = g->transform()->worldVersion();
    const RectTransform* rt = g->rectTransform();
    s.rect = rt ? rt->rectVersion() : 0;
    // Reset first because the stamp may be a copy: an image that lost its sprite must not keep the
    // old resource.
    s.resource = nullptr;
    s.resourceVersion = 0;
    if (s.kind == Kind::Image) {
        if (const auto& sprite = static_cast<const Image*>(g)->sprite()) {
            s.resource = sprite->texture().get();
            s.resourceVersion = sprite->texture() ? sprite->texture()->version() : 0;
        }
    } else if (s.kind == Kind::Text) {
        s.resource = static_cast<const Text*>(g)->font().get();
        // A change of generation brought on by a later text is noticed at the next refresh,
        // because this stamp still holds the older number.
        s.resourceVersion = s.atlas ? s.atlas->generation() : 0;
    }
}

void CanvasRenderer::DrawCanvas(const Canvas& canvas, ScreenDrawList& list) {
    const auto& clips = canvas.clips();
    int clip = -1;
    bool clipEmpty = false;
    for (const Canvas::DrawItem& item : canvas.drawList()) {
        Graphic* g = item.graphic;
        // Images first: most of what a canvas draws, and each failed cast costs a type walk.
        Kind kind = Kind::Plain;
        if (dynamic_cast<Image*>(g))
            kind = Kind::Image;
        else if (dynamic_cast<Text*>(g))
            kind = Kind::Text;
        else if (dynamic_cast<RawImage*>(g))
            kind = Kind::Raw;
        // Stamped before the active test, so that inactive graphics also have a record and Refresh
        // can match stamps to draw items one for one.
        Stamp& stamp = stamps_.emplace_back(Stamp{g, item.clip, kind, false, false, 0, 0, 0,
                                                  nullptr, nullptr, 0, 0, 0, 0, 0, nullptr});
        TakeStamp(stamp);
        if (!stamp.active) continue;
        // At most one clip is open at a time. Items with clips -1, 0, 0, 1 give push 0, pop, push
        // 1, and the pop after the loop.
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
        if (clipEmpty) {
            stamp.hidden = true;
            continue;
        }
        list.BeginItem(g);
        const Texture* texture = nullptr;
        // Taken before the triangles are added: these are the offsets where RefreshGraphic will
        // later overwrite. If nothing is generated, both counts stay 0.
        stamp.firstVertex = static_cast<uint32_t>(list.vertices().size());
        stamp.firstIndex = static_cast<uint32_t>(list.indices().size());
        if (Generate(stamp, texture)) {
            list.AddTriangles(vertices_.data(), static_cast<uint32_t>(vertices_.size()),
                              indices_.data(), static_cast<uint32_t>(indices_.size()), texture);
            stamp.vertexCount = static_cast<uint32_t>(vertices_.size());
            stamp.indexCount = static_cast<uint32_t>(indices_.size());
        }
        stamp.texture = texture;
        // Generating may have given a text its atlas.
        TakeStamp(stamp);
        list.EndItem();
    }
    if (clip >= 0) list.PopClipRect();
}

bool CanvasRenderer::Generate(Stamp& stamp, const Texture*& texture) {
    Graphic& g = *stamp.graphic;
    switch (stamp.kind) {
        case Kind::Image: {
            // An invisible image leaves a picture painted on first use unpainted.
            if (g.drawColor().a <= 0) return false;
            const auto& sprite = static_cast<Image&>(g).sprite();
            texture = sprite ? TextureOf(sprite->texture()) : nullptr;
            return GenerateMesh(g);
        }
        case Kind::Text:
            return GenerateText(static_cast<Text&>(g), stamp, texture);
        case Kind::Raw:
            texture = static_cast<RawImage&>(g).texture().get();
            return GenerateMesh(g);
        case Kind::Plain:
            break;
    }
    texture = nullptr;
    return GenerateMesh(g);
}

bool CanvasRenderer::GenerateMesh(const Graphic& g) {
    // An invisible graphic (a touch blocker) still takes touches but draws nothing.
    if (g.drawColor().a <= 0) return false;
    mesh_.Clear();
    g.PopulateMesh(mesh_);
    if (mesh_.indices.empty()) return false;
    // Vertices are copied one by one because the list wants 8-bit colours where the mesh has
    // floats.
    vertices_.resize(mesh_.vertices.size());
    for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const UiVertex& v = mesh_.vertices[i];
        vertices_[i] = {v.position, v.uv, ToColor32(v.color)};
    }
    indices_.assign(mesh_.indices.begin(), mesh_.indices.end());
    return true;
}

bool CanvasRenderer::GenerateText(Text& text, Stamp& stamp, const Texture*& texture) {
    vertices_.clear();
    indices_.clear();
    const std::shared_ptr<Font> font = text.font();
    if (!font) return false;
    const auto& glyphs = text.glyphs();
    if (glyphs.empty()) return false;
    GlyphAtlas& atlas = render_.glyphs(font);
    // Remembered so that TakeStamp can read the atlas generation from now on.
    stamp.atlas = &atlas;
    texture = atlas.texture().get();

    // Rasterised at the size the text has on screen, so that a scaled canvas stays sharp.
    const Matrix4x4& m = text.transform()->localToWorldMatrix();
    // Under a uniform scale s this length is s whatever the rotation. Font size 20 at scale 1.5 is
    // rasterised at 30 pixels, and k below is then 20 / 30.
    const float scaleY = std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1]);
    const int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * scaleY));
    if (pixelSize < 1 || pixelSize > 512) return false;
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
            // Only the pen is rounded, so the quad keeps the bitmap's exact size: pen.x 10.4, left
            // 1 and width 8 give 11 to 19.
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
            // Turned or mirrored text is laid out in local units and each corner transformed,
            // without snapping to pixels.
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
        const Color32 c32 = ToColor32(c);
        // Counts the vertices so far, not the glyphs, so skipped glyphs leave no gap. The second
        // quad has base 4 and indices 4, 5, 6, 4, 6, 7.
        const uint32_t base = static_cast<uint32_t>(vertices_.size());
        for (int i = 0; i < 4; ++i)
            vertices_.push_back({corners[i], uvs[i], c32});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices_.push_back(base + i);
    }
    return !indices_.empty();
}

const Texture2D* CanvasRenderer::TextureOf(const std::shared_ptr<SpriteTexture>& sprite) {
    if (!sprite) return nullptr;
    SpriteEntry& e = sprites_[sprite->id()];
    if (!e.texture) {
        e.source = sprite;
        // The size is fixed when the entry is made; later versions replace only the pixels, and
        // the copy below takes as many bytes as this texture holds.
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
    // Entries refer to their source weakly, so the cache does not keep a sprite texture alive;
    // erasing one also frees the Texture2D made for it.
    std::erase_if(sprites_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine
