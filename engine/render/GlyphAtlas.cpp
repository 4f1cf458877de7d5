/*
 * Packs glyph bitmaps into shelves, rows filled left to right and stacked upward, of one alpha
 * texture. Get rasterises a glyph on first use, writes it to the texture's pixels and widens the
 * range of changed rows, which Flush then applies, so Flush belongs after the Gets and before
 * drawing. When space runs out, Get only raises a flag; TrimIfFull does the emptying later, so
 * that places handed out meanwhile stay valid.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

// Needs `i` inside the text and always moves it at least one byte, so a loop over the text ends.
// The lead byte gives the number of continuation bytes and the mask for its own bits: E5 AD A6 has
// two, leaving 5, then 0x16D, then 0x5B66.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((n & 0xC0) != 0x80) {
            // Resumes at the offending byte, which may itself start a character.
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

GlyphAtlas::GlyphAtlas(std::shared_ptr<Font> font, int size)
    : font_(std::move(font)),
      texture_(
          std::make_shared<Texture2D>(font_ ? size : 1, font_ ? size : 1, TextureFormat::Alpha8)) {}

GlyphAtlas::~GlyphAtlas() = default;

float GlyphAtlas::Ascent(int pixelSize) {
    return font_ ? font_->Ascender(pixelSize) : 0.0f;
}
float GlyphAtlas::LineHeight(int pixelSize) {
    return font_ ? font_->LineHeight(pixelSize) : 0.0f;
}

// A returned glyph stays in place while others are added, since the map does not move its
// elements; TrimIfFull ends its life.
const GlyphAtlas::Glyph* GlyphAtlas::Get(char32_t codepoint, int pixelSize) {
    if (!font_ || pixelSize <= 0) return nullptr;
    // The size fills the low 16 bits: U+5B66 at 16 pixels gives 0x5B660010.
    const uint64_t key =
        (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint16_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second.known ? &it->second.glyph : nullptr;

    Entry e{false, {}};
    if (!font_->RenderGlyph(codepoint, pixelSize, bitmap_)) {
        glyphs_.emplace(key, e);  // remembered as missing
        return nullptr;
    }
    e.known = true;
    Glyph& g = e.glyph;
    const GlyphBitmap& b = bitmap_;
    g.width = b.width;
    g.height = b.height;
    g.left = b.bearingX;
    g.top = b.bearingY;
    g.advance = b.advance;
    if (b.width > 0 && b.height > 0) {
        const int size = texture_->width();
        // One empty texel is kept after each glyph, so that sampling at an edge does not pick up
        // its neighbour. The next shelf starts above the tallest glyph of this one.
        if (shelfX_ + b.width + 1 > size) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + b.height + 1 > size || b.width + 2 > size) {
            // Left out for now; the atlas is emptied before the next frame.
            if (!fullWarned_) Log::Warning("Glyph atlas is full; it is emptied for the next frame");
            fullWarned_ = true;
            full_ = true;
            // Keeps the advance, so the text after it does not shift, but is not visible. This one
            // slot is overwritten by the next glyph left out.
            leftOut_ = g;
            leftOut_.width = leftOut_.height = 0;
            return &leftOut_;  // not remembered: drawn once there is room again
        }
        auto& data = texture_->mutableData();
        // The bitmap's top row goes to the highest atlas row: atlas rows run bottom up.
        for (int y = 0; y < b.height; ++y) {
            const int row = shelfY_ + (b.height - 1 - y);
            std::copy_n(b.coverage.data() + static_cast<size_t>(y) * b.width, b.width,
                        data.data() + static_cast<size_t>(row) * size + shelfX_);
        }
        g.visible = true;
        g.uvMin = {shelfX_ / float(size), shelfY_ / float(size)};
        g.uvMax = {(shelfX_ + b.width) / float(size), (shelfY_ + b.height) / float(size)};
        shelfX_ += b.width + 1;
        shelfHeight_ = std::max(shelfHeight_, b.height);
        // The range is half open, and starts afresh when nothing is pending.
        dirtyFirst_ = dirty_ ? std::min(dirtyFirst_, shelfY_) : shelfY_;
        dirtyEnd_ = dirty_ ? std::max(dirtyEnd_, shelfY_ + b.height) : shelfY_ + b.height;
        dirty_ = true;
    }
    return &glyphs_.emplace(key, e).first->second.glyph;
}

void GlyphAtlas::Flush() {
    if (!dirty_) return;
    // Only the new glyphs' rows: the whole atlas is megabytes to store again.
    texture_->ApplyRows(dirtyFirst_, dirtyEnd_ - dirtyFirst_);
    dirty_ = false;
}

void GlyphAtlas::TrimIfFull() {
    if (!full_) return;
    full_ = false;
    glyphs_.clear();
    auto& data = texture_->mutableData();
    // Old pixels would otherwise show in the gaps between new glyphs; marking all rows dirty makes
    // the next Flush carry the clearing too.
    std::fill(data.begin(), data.end(), uint8_t{0});
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    dirtyFirst_ = 0;
    dirtyEnd_ = texture_->height();
    dirty_ = true;
    ++generation_;
}

}  // namespace engine
