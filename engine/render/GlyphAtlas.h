#pragma once
// Glyph images packed on demand into one alpha texture, keyed by code point and pixel size.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GlyphSource;
class Texture2D;

// Decodes the UTF-8 code point at `i` and moves past it; malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i);

class GlyphAtlas {
  public:
    struct Glyph {
        bool known = false;    // the font has it
        bool visible = false;  // it has a bitmap (a space has none)
        int width = 0, height = 0, left = 0, top = 0;
        float advance = 0;
        Vector2 uvMin, uvMax;  // uvMin at the bitmap's bottom left
    };

    // A null source takes the system font.
    explicit GlyphAtlas(std::unique_ptr<GlyphSource> source, int size = 2048);
    ~GlyphAtlas();

    bool available() const { return source_ != nullptr; }
    // The glyph (drawn into the atlas on first use), or null when the font lacks it.
    const Glyph* Get(char32_t codepoint, int pixelSize);
    float Ascent(int pixelSize);
    float LineHeight(int pixelSize);
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Uploads what Get() added since the last call.
    void Flush();

  private:
    std::unique_ptr<GlyphSource> source_;
    std::shared_ptr<Texture2D> texture_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<uint8_t> scratch_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool dirty_ = false;
    bool fullWarned_ = false;
};

}  // namespace engine
