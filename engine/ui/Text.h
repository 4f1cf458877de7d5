#pragma once
// A text graphic: UTF-8 string, font and size, colour, alignment, line spacing, colour tags
// (<color=#rrggbb> or #rrggbbaa ... </color>; unknown or broken tags stay as text), "\n" line
// breaks, and wrapping at spaces and around every wide (CJK) character, so Chinese text
// wraps per character. The layout is cached and redone only when the text, font, size or
// rect width changes.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text final : public Graphic {
  public:
    Text() { SkipFrameCalls(); }
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    struct Glyph {
        char32_t codepoint;
        Vector2 pen;  // baseline pen position in the rect's local space
        GlyphMetrics metrics;
        Color color;  // the tag's colour (alpha times the text's), else the text colour
    };
    struct Line {
        int firstGlyph;
        int glyphCount;
        float width;
        float baseline;  // local y
    };

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The font used: the one set, else the UI's default font (null when none is installed).
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    HorizontalWrap horizontalOverflow() const { return hWrap_; }
    void SetHorizontalOverflow(HorizontalWrap w);
    VerticalWrap verticalOverflow() const { return vWrap_; }
    void SetVerticalOverflow(VerticalWrap w);

    // Width of the widest line without wrapping.
    float preferredWidth();
    // Height of all lines wrapped at the current rect width.
    float preferredHeight();
    // The text with the tags taken out.
    std::string plainText();

    // The laid-out glyphs and lines for the current rect (visible lines only when truncating).
    const std::vector<Glyph>& glyphs();
    const std::vector<Line>& lines();

    // Text draws through the renderer's glyph atlas; no quads here.
    void PopulateMesh(UiMesh&) const override {}

  private:
    struct Item {
        char32_t cp;
        Color color;
        bool tinted;
    };
    struct Span {
        int begin, end;  // items, end exclusive
        float width;
    };
    void Parse();
    void Wrap(float maxWidth, std::vector<Span>& out);
    void EnsureLayout();
    void Invalidate();

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    bool richText_ = true;
    HorizontalWrap hWrap_ = HorizontalWrap::Wrap;
    VerticalWrap vWrap_ = VerticalWrap::Truncate;

    bool parsed_ = false;
    std::vector<Item> items_;
    std::vector<float> advances_;
    Font* measuredWith_ = nullptr;
    int measuredSize_ = 0;
    bool preferredWidthValid_ = false;
    float preferredWidth_ = 0;
    bool layoutValid_ = false;
    uint64_t layoutRectVersion_ = 0;
    Color layoutColor_;
    std::vector<Span> spans_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
};

}  // namespace engine
