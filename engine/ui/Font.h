#pragma once
// Fonts as the UI measures and the renderer rasterises them. Sizes are pixel sizes (the em
// height); metrics come back in pixels at that size.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GlyphMetrics {
    float advance = 0;   // pen advance
    float bearingX = 0;  // left edge of the ink from the pen
    float bearingY = 0;  // top edge of the ink above the baseline
    float width = 0;     // ink size
    float height = 0;
    bool found = false;  // false when the font lacks the glyph (the missing-glyph box is used)
};

// Coverage bitmap of one glyph, 8 bits per pixel, row 0 at the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    float advance = 0;
    std::vector<uint8_t> coverage;
};

class Font {
  public:
    virtual ~Font() = default;
    virtual std::string familyName() const = 0;
    virtual GlyphMetrics Metrics(char32_t codepoint, int pixelSize) = 0;
    // Distance between two baselines.
    virtual float LineHeight(int pixelSize) = 0;
    virtual float Ascender(int pixelSize) = 0;
    // Below the baseline, negative.
    virtual float Descender(int pixelSize) = 0;
    virtual bool HasGlyph(char32_t codepoint) = 0;
    virtual bool RenderGlyph(char32_t codepoint, int pixelSize, GlyphBitmap& out) = 0;
};

// A font whose every glyph has a fixed advance: narrow for Latin text, full width for CJK
// and other wide characters. Deterministic, needs no files; headless measurement and tests.
class FixedAdvanceFont : public Font {
  public:
    explicit FixedAdvanceFont(float narrowEm = 0.5f, float wideEm = 1.0f, float lineEm = 1.25f)
        : narrowEm_(narrowEm), wideEm_(wideEm), lineEm_(lineEm) {}

    std::string familyName() const override { return "Fixed"; }
    GlyphMetrics Metrics(char32_t codepoint, int pixelSize) override;
    float LineHeight(int pixelSize) override { return lineEm_ * static_cast<float>(pixelSize); }
    float Ascender(int pixelSize) override {
        return 0.8f * lineEm_ * static_cast<float>(pixelSize);
    }
    float Descender(int pixelSize) override {
        return -0.2f * lineEm_ * static_cast<float>(pixelSize);
    }
    bool HasGlyph(char32_t) override { return true; }
    bool RenderGlyph(char32_t codepoint, int pixelSize, GlyphBitmap& out) override;

  private:
    float narrowEm_, wideEm_, lineEm_;
};

// Characters of East Asian width "wide" (CJK ideographs, kana, hangul, full-width forms):
// lines may break before and after each of them.
bool IsWideCharacter(char32_t c);

// Decodes UTF-8; malformed bytes become U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace engine
