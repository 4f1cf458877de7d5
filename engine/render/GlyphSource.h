#pragma once
// Where glyph images come from. World-space text asks only this seam; the system font
// (the CJK face found through fontconfig, drawn by FreeType) is the default source.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct GlyphMetrics {
    int width = 0, height = 0;  // bitmap size in pixels
    int left = 0;               // from the pen to the bitmap's left edge
    int top = 0;                // from the baseline up to the bitmap's top edge
    float advance = 0;          // pen movement
};

class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // Draws `codepoint` at `pixelSize`: `coverage` gets width × height bytes, top row first.
    // False when the font has no such glyph.
    virtual bool RenderGlyph(char32_t codepoint, int pixelSize, GlyphMetrics& metrics,
                             std::vector<uint8_t>& coverage) = 0;
    virtual float Ascent(int pixelSize) = 0;
    virtual float LineHeight(int pixelSize) = 0;
};

// The system's CJK font ("Noto Sans CJK SC"), or null (with a logged warning) when absent.
std::unique_ptr<GlyphSource> CreateSystemGlyphSource();

}  // namespace engine
