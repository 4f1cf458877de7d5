/*
 * Decodes UTF-8 into code points, sorts them into wide and narrow by range, and derives a fixed
 * font's metrics and solid bitmaps from that width.
 */
#include "engine/ui/Font.h"

#include <cmath>

namespace engine {

bool IsWideCharacter(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Appends to `out` without clearing it. The lead byte gives the top bits and each continuation
// byte six more: E4 B8 AD gives 4, then 0x138, then 0x4E2D.
void DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The sum is the index of the last byte needed, so passing this test keeps the loop below
        // inside the string.
        if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

GlyphMetrics FixedAdvanceFont::Metrics(char32_t c, int pixelSize) {
    float size = static_cast<float>(pixelSize);
    GlyphMetrics m;
    m.advance = (IsWideCharacter(c) ? wideEm_ : narrowEm_) * size;
    m.found = true;
    // Blanks keep their advance but have no ink, so RenderGlyph gives them an empty bitmap.
    if (c == U' ' || c == U'\t') return m;
    m.bearingX = 0;
    m.width = m.advance;
    m.bearingY = Ascender(pixelSize);
    // Descender is negative, so the default font at size 20 gets 20 - (-5) = 25, its line height.
    m.height = Ascender(pixelSize) - Descender(pixelSize);
    return m;
}

bool FixedAdvanceFont::RenderGlyph(char32_t c, int pixelSize, GlyphBitmap& out) {
    GlyphMetrics m = Metrics(c, pixelSize);
    out.width = static_cast<int>(std::lround(m.width));
    out.height = static_cast<int>(std::lround(m.height));
    out.bearingX = 0;
    out.bearingY = static_cast<int>(std::lround(m.bearingY));
    out.advance = m.advance;
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 255);
    return true;
}

}  // namespace engine
