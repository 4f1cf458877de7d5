#include "engine/render/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlyphSource.h"
#include "engine/render/Texture.h"

namespace engine {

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
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

GlyphAtlas::GlyphAtlas(std::unique_ptr<GlyphSource> source, int size)
    : source_(source ? std::move(source) : CreateSystemGlyphSource()),
      texture_(std::make_shared<Texture2D>(size, size, TextureFormat::Alpha8)) {}

GlyphAtlas::~GlyphAtlas() = default;

float GlyphAtlas::Ascent(int pixelSize) {
    return source_ ? source_->Ascent(pixelSize) : 0.0f;
}
float GlyphAtlas::LineHeight(int pixelSize) {
    return source_ ? source_->LineHeight(pixelSize) : 0.0f;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(char32_t codepoint, int pixelSize) {
    if (!source_) return nullptr;
    const uint64_t key =
        (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint16_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second.known ? &it->second : nullptr;

    GlyphMetrics m;
    Glyph g;
    if (!source_->RenderGlyph(codepoint, pixelSize, m, scratch_)) {
        glyphs_.emplace(key, g);  // remembered as missing
        return nullptr;
    }
    g.known = true;
    g.width = m.width;
    g.height = m.height;
    g.left = m.left;
    g.top = m.top;
    g.advance = m.advance;
    if (m.width > 0 && m.height > 0) {
        const int size = texture_->width();
        if (shelfX_ + m.width + 1 > size) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + m.height + 1 > size || m.width + 2 > size) {
            if (!fullWarned_) Log::Warning("Glyph atlas is full; further glyphs are left out");
            fullWarned_ = true;
            g.width = g.height = 0;
        } else {
            auto& data = texture_->mutableData();
            // The bitmap's top row goes to the highest atlas row: atlas rows run bottom up.
            for (int y = 0; y < m.height; ++y) {
                const int row = shelfY_ + (m.height - 1 - y);
                std::copy_n(scratch_.data() + static_cast<size_t>(y) * m.width, m.width,
                            data.data() + static_cast<size_t>(row) * size + shelfX_);
            }
            g.visible = true;
            g.uvMin = {shelfX_ / float(size), shelfY_ / float(size)};
            g.uvMax = {(shelfX_ + m.width) / float(size), (shelfY_ + m.height) / float(size)};
            shelfX_ += m.width + 1;
            shelfHeight_ = std::max(shelfHeight_, m.height);
            dirty_ = true;
        }
    }
    return &glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::Flush() {
    if (!dirty_) return;
    texture_->Apply();
    dirty_ = false;
}

}  // namespace engine
