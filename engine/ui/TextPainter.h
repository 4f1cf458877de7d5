#pragma once
// Paints text into a code-drawn picture, so that a sprite can carry its own words. Lines
// break at "\\n", at spaces and around every wide (CJK) character, to fit the box; lines
// beyond the box's height are dropped. It uses the font's glyph bitmaps and knows nothing of
// canvases.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct TextPaintStyle {
    int pixelSize = 32;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;  // times the font's line height
};

// Paints `text` into `box` (image pixels, origin bottom-left); returns the height the lines
// take (all of them, also those cut off).
float PaintText(PixelImage& image, Font& font, std::string_view text, Rect box,
                const TextPaintStyle& style);

}  // namespace engine
