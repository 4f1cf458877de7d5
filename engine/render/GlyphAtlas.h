#pragma once
// Glyph images of one font packed on demand into one alpha texture, keyed by code point and
// pixel size. The font (the UI's `Font`) is the only thing that rasterises glyphs; canvas text
// and world-space text both draw from atlases of this kind.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine {

class Texture2D;

// Decodes the UTF-8 code point at `i` and moves past it; malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i);

class GlyphAtlas {
  public:
    struct Glyph {
        bool visible = false;  // it has a bitmap in the atlas (a space has none)
        int width = 0, height = 0;
        int left = 0;  // from the pen to the bitmap's left edge, pixels
        int top = 0;   // from the baseline up to the bitmap's top edge, pixels
        float advance = 0;
        Vector2 uvMin, uvMax;  // uvMin at the bitmap's bottom left
    };

    // A null font gives an atlas that has no glyphs.
    explicit GlyphAtlas(std::shared_ptr<Font> font, int size = 2048);
    ~GlyphAtlas();

    bool available() const { return font_ != nullptr; }
    const std::shared_ptr<Font>& font() const { return font_; }
    // The glyph at a pixel size (drawn into the atlas on first use), or null when the font
    // cannot draw it.
    const Glyph* Get(char32_t codepoint, int pixelSize);
    float Ascent(int pixelSize);
    float LineHeight(int pixelSize);
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Uploads what Get() added since the last call.
    void Flush();

    // Between frames: a full atlas is emptied, so that sizes no longer in use (a window
    // resized through many scales) give their room back; glyphs taken before are stale then.
    void TrimIfFull();
    // Bumped whenever the atlas was emptied.
    uint64_t generation() const { return generation_; }

  private:
    std::shared_ptr<Font> font_;
    std::shared_ptr<Texture2D> texture_;
    struct Entry {
        bool known;  // the font could draw it
        Glyph glyph;
    };
    std::unordered_map<uint64_t, Entry> glyphs_;
    GlyphBitmap bitmap_;
    Glyph leftOut_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    // Rows written since the last Flush (all of them once emptied).
    int dirtyFirst_ = 0, dirtyEnd_ = 0;
    bool dirty_ = false;
    bool full_ = false;
    bool fullWarned_ = false;
    uint64_t generation_ = 1;
};

}  // namespace engine
