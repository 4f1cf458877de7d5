#pragma once
// The scrolling text column the result and briefing panels share: each text sized to what it
// needs plus a margin, each box the height of its text, the content as tall as its boxes plus
// the titles' room, scrolled to the top. The content's children (titles and boxes, anchored
// and pivoted at their top) are stacked from the top in child order, so a grown box pushes
// the sections below it down.

#include <initializer_list>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace text_column {

// Room a text keeps below its last line.
inline constexpr float kTextMargin = 40;
// The titles and gaps of the column, besides its boxes.
inline constexpr float kTitlesHeight = 280;
// Space above the first child and between two children when stacking.
inline constexpr float kGap = 10;

// Sizes `text` to its preferred height plus the margin and returns that height; the preferred
// height is also written into `preferred` as text. A missing text counts as empty.
float FitText(engine::Text* text, std::string& preferred);

struct Box {
    engine::RectTransform* box;
    float height;
};
// Gives each box its height and the content their sum plus the titles' room, scrolled to the
// top, then stacks the content's children.
void LayOut(engine::RectTransform* content, std::initializer_list<Box> boxes);

}  // namespace text_column
