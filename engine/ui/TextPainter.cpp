/*
 * Paints a string straight into an image in one call, with no cached state. The text is decoded
 * and measured, BreakLines() cuts it to the box width, and PaintText() then aligns the lines and
 * blends each glyph's coverage into the pixels. Line widths and pen steps come from the same
 * advances array, which keeps the alignment consistent with what is painted.
 */
#include "engine/ui/TextPainter.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

struct PaintLine {
    size_t begin, end;  // codepoints, end exclusive
    float width;
};

// Breaks `cps` into lines no wider than `maxWidth`, preferring spaces and wide characters.
std::vector<PaintLine> BreakLines(const std::vector<char32_t>& cps,
                                  const std::vector<float>& advances, float maxWidth) {
    std::vector<PaintLine> lines;
    size_t begin = 0;
    // The <= lets empty text through once, giving one empty line. A trailing newline adds no
    // further line, because the loop ends when begin reaches the size.
    while (begin <= cps.size()) {
        float width = 0;
        size_t end = begin, lastBreak = begin;
        float widthAtBreak = 0;
        bool hardBreak = false;
        for (; end < cps.size(); ++end) {
            if (cps[end] == U'\n') {
                hardBreak = true;
                break;
            }
            // The end > begin test puts at least one character on a line, so the loop advances
            // even if that character is wider than the box.
            if (width + advances[end] > maxWidth && end > begin) break;
            if (cps[end] == U' ' || IsWideCharacter(cps[end])) {
                // A break at a space ends the line before it, leaving the space out of the width;
                // a wide character stays on the line.
                lastBreak = cps[end] == U' ' ? end : end + 1;
                widthAtBreak = cps[end] == U' ' ? width : width + advances[end];
            }
            width += advances[end];
        }
        if (!hardBreak && end < cps.size() && lastBreak > begin && !IsWideCharacter(cps[end]) &&
            cps[end] != U' ') {
            // Inside a word: go back to the last place a line may break.
            end = lastBreak;
            // With advances of 10 and maxWidth 45, "ab cd" stops at 'd' with width 40, then
            // returns to the space: the line is "ab" with width 20 and the next begins at 'c'.
            width = widthAtBreak;
        }
        lines.push_back({begin, end, width});
        if (end >= cps.size()) break;
        // Skips the one newline or space that ended the line, so it doesn't indent the next.
        begin = end + ((cps[end] == U'\n' || cps[end] == U' ') ? 1 : 0);
        if (begin == cps.size()) break;
    }
    return lines;
}

}  // namespace

float PaintText(PixelImage& image, Font& font, std::string_view text, Rect box,
                const TextPaintStyle& style) {
    std::vector<char32_t> cps;
    DecodeUtf8(text, cps);
    std::vector<float> advances(cps.size());
    for (size_t i = 0; i < cps.size(); ++i)
        advances[i] = cps[i] == U'\n' ? 0 : font.Metrics(cps[i], style.pixelSize).advance;
    const std::vector<PaintLine> lines = BreakLines(cps, advances, box.width);

    const float lineHeight = font.LineHeight(style.pixelSize) * style.lineSpacing;
    const float total = lineHeight * static_cast<float>(lines.size());
    const int column = static_cast<int>(style.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(style.alignment) / 3;     // upper, middle, lower
    float top = box.yMax();
    if (row == 1) top = box.yMax() - (box.height - total) * 0.5f;
    if (row == 2) top = box.yMin() + total;
    const float ascender = font.Ascender(style.pixelSize);
    const float descender = font.Descender(style.pixelSize);
    // Centre the ink of a line inside its line box.
    const float inset = (lineHeight - (ascender - descender)) * 0.5f;

    GlyphBitmap bitmap;
    for (size_t l = 0; l < lines.size(); ++l) {
        const PaintLine& line = lines[l];
        // Descender is negative below the baseline. With line height 40, ascender 28 and descender
        // -8, the ink is 36 high, the inset 2 and the first baseline 30 below top.
        const float baseline = top - static_cast<float>(l) * lineHeight - inset - ascender;
        if (baseline + descender < box.yMin() - 0.5f) break;
        float pen = box.xMin();
        if (column == 1) pen += (box.width - line.width) * 0.5f;
        if (column == 2) pen += box.width - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            if (cps[i] != U' ' && font.RenderGlyph(cps[i], style.pixelSize, bitmap)) {
                const int x0 = static_cast<int>(std::lround(pen)) + bitmap.bearingX;
                // Bitmap rows run downwards while image y runs upwards, hence yTop - r. The -1
                // turns the top edge into a pixel index: baseline 10 and bearingY 5 put the first
                // row at y = 14.
                const int yTop = static_cast<int>(std::lround(baseline)) + bitmap.bearingY - 1;
                for (int r = 0; r < bitmap.height; ++r)
                    for (int c = 0; c < bitmap.width; ++c) {
                        const uint8_t cov = bitmap.coverage[static_cast<size_t>(r) *
                                                                static_cast<size_t>(bitmap.width) +
                                                            static_cast<size_t>(c)];
                        if (cov) image.BlendPixel(x0 + c, yTop - r, style.color, cov / 255.0f);
                    }
            }
            pen += advances[i];
        }
    }
    return total;
}

}  // namespace engine
