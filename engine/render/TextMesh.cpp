/*
 * Lays out a string as one textured quad per visible glyph and keeps the mesh until something it
 * depends on changes. Setters that affect the layout just mark it dirty, and PrepareMesh rebuilds
 * it when a camera next needs it, so several changes in a frame cost one rebuild. The mesh holds
 * uvs into the glyph atlas, so the atlas and its generation are remembered and compared on each
 * call. Colour lives in the material and needs no rebuild.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

TextMesh::TextMesh() {
    SkipFrameCalls();
}

void TextMesh::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    dirty_ = true;
}

void TextMesh::SetFontSize(int pixels) {
    // Clamped before the comparison, so asking for 300 when the size is already 256 changes
    // nothing. The lower bound also keeps the division in Rebuild() away from zero.
    pixels = std::clamp(pixels, 4, 256);
    if (pixels == fontSize_) return;
    fontSize_ = pixels;
    dirty_ = true;
}

void TextMesh::SetCharacterSize(float size) {
    characterSize_ = size;
    dirty_ = true;
}

void TextMesh::SetColor(Color c) {
    color_ = c;
    // material() first makes a shared material this text's own, so others using it keep their
    // colour. With no material yet, the stored colour is applied in OnEnable().
    if (!sharedMaterials().empty() && sharedMaterial()) material()->SetColor(c);
}

void TextMesh::SetAnchor(TextAnchor a) {
    if (a == anchor_) return;
    anchor_ = a;
    dirty_ = true;
}

void TextMesh::OnEnable() {
    // A material assigned beforehand is kept as it is; atlas_ then stays null, so the first
    // PrepareMesh() records the atlas and builds the mesh.
    if (!sharedMaterial()) {
        auto m = std::make_shared<Material>("Text", MaterialShading::Unlit);
        m->SetTransparent(true);
        m->SetColor(color_);
        GlyphAtlas& atlas = Runtime::Current().System<RenderSystem>().glyphs();
        m->SetTexture(Material::kBaseMap, atlas.texture());
        SetMaterial(std::move(m));
        atlas_ = &atlas;
        atlasGeneration_ = atlas.generation();
    }
    Renderer::OnEnable();
}

const Mesh* TextMesh::PrepareMesh(const CameraView&, const Matrix4x4*& model) {
    // The default font may change (the UI sets its own), and a full atlas is emptied: either
    // leaves the mesh pointing at stale glyphs.
    GlyphAtlas& atlas = Runtime::Current().System<RenderSystem>().glyphs();
    if (&atlas != atlas_ || atlas.generation() != atlasGeneration_) {
        // The texture is swapped only if it is still the old atlas's, so one set by someone else
        // is left alone.
        if (Material* m = sharedMaterial().get();
            m && atlas_ && m->mainTexture() == atlas_->texture().get())
            m->SetTexture(Material::kBaseMap, atlas.texture());
        atlas_ = &atlas;
        // Recorded before the rebuild, so if the generation changes while glyphs are fetched, the
        // next call sees the difference and rebuilds again.
        atlasGeneration_ = atlas.generation();
        dirty_ = true;
    }
    if (dirty_) Rebuild(atlas);
    model = &transform()->localToWorldMatrix();
    return &mesh_;
}

void TextMesh::Rebuild(GlyphAtlas& atlas) {
    dirty_ = false;
    vertices_.clear();
    uv_.clear();
    triangles_.clear();
    // fontSize_ pixels come to characterSize_ local units: size 2 at 50 pixels scales by 0.04. A
    // larger font size therefore gives finer glyphs rather than larger text.
    const float scale = characterSize_ / static_cast<float>(fontSize_);
    const float lineHeight = atlas.LineHeight(fontSize_);
    const float ascent = atlas.Ascent(fontSize_);

    // Lay out in pixels, pen at the first baseline (y up), then anchor and scale.
    float penX = 0, baseline = -ascent;
    size_t lineStart = 0;
    std::vector<std::pair<size_t, float>> lines;  // first vertex of each line and its width
    auto endLine = [&] {
        lines.emplace_back(lineStart, penX);
        lineStart = vertices_.size();
    };
    for (size_t i = 0; i < text_.size();) {
        // Moves `i` past the character it reads; the loop has no step of its own.
        const char32_t cp = NextCodepoint(text_, i);
        if (cp == U'\n') {
            endLine();
            penX = 0;
            baseline -= lineHeight;
            continue;
        }
        const GlyphAtlas::Glyph* g = atlas.Get(cp, fontSize_);
        // A character without a glyph leaves no gap, whereas one that is merely not visible still
        // advances the pen below.
        if (!g) continue;
        if (g->visible) {
            const float x0 = penX + g->left, x1 = x0 + g->width;
            const float y1 = baseline + g->top, y0 = y1 - g->height;
            const int base = static_cast<int>(vertices_.size());
            vertices_.insert(vertices_.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
            uv_.insert(uv_.end(), {{g->uvMin.x, g->uvMin.y},
                                   {g->uvMin.x, g->uvMax.y},
                                   {g->uvMax.x, g->uvMax.y},
                                   {g->uvMax.x, g->uvMin.y}});
            triangles_.insert(triangles_.end(),
                              {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        penX += g->advance;
    }
    // Closes the last line, which no newline ends. Empty text thus counts as one line of width 0,
    // and a trailing newline adds an empty line to the height.
    endLine();
    atlas.Flush();

    // The anchors are read as three rows of three: value 5 is column 2, row 1, so right and
    // middle.
    const int column = static_cast<int>(anchor_) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor_) / 3;     // 0 upper, 1 middle, 2 lower
    const float totalHeight = lineHeight * static_cast<float>(lines.size());
    // Two lines of height 20 with ascent 15 have baselines at -15 and -35. The middle row lifts
    // them by 20 to 5 and -15, the lower row by 40 to 25 and 5.
    const float dy = row == 0 ? 0 : (row == 1 ? totalHeight * 0.5f : totalHeight);
    for (size_t l = 0; l < lines.size(); ++l) {
        // A line's vertices end where the next line's begin; a line with no visible glyph has an
        // empty range.
        const size_t end = l + 1 < lines.size() ? lines[l + 1].first : vertices_.size();
        const float dx =
            column == 0 ? 0 : (column == 1 ? -lines[l].second * 0.5f : -lines[l].second);
        for (size_t v = lines[l].first; v < end; ++v) {
            // The shift is in layout pixels, so it must be added before scaling.
            vertices_[v].x = (vertices_[v].x + dx) * scale;
            vertices_[v].y = (vertices_[v].y + dy) * scale;
        }
    }
    mesh_.Clear();
    mesh_.SetVertices(vertices_);
    mesh_.SetUVs(uv_);
    mesh_.SetTriangles(triangles_);
}

}  // namespace engine
