/*
 * Turns a UTF-8 string into coloured glyphs at pen positions through cached stages. Parse()
 * decodes the text into items, strips colour tags and measures advances, Wrap() cuts the items
 * into spans, and EnsureLayout() places those spans in the rect as lines and glyphs. Setters lay
 * nothing out: they clear validity flags and mark the visual dirty, and the getters run the stages
 * they need. Parse() must run before the other flags are tested, because it clears them when the
 * font or size differs from the one last measured.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Text::Invalidate() {
    parsed_ = false;
    preferredWidthValid_ = false;
    layoutValid_ = false;
    MarkVisualDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Invalidate();
}

std::shared_ptr<Font> Text::font() const {
    if (font_) return font_;
    if (!Runtime::HasCurrent()) return nullptr;
    if (UiSystem* ui = Runtime::Current().FindSystem<UiSystem>()) return ui->defaultFont();
    return nullptr;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    Invalidate();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Invalidate();
}

void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    // Alignment moves lines without changing the items or their advances, so the parsed text and
    // the preferred width stay valid.
    layoutValid_ = false;
    MarkVisualDirty();
}

void Text::SetLineSpacing(float s) {
    lineSpacing_ = s;
    layoutValid_ = false;
    MarkVisualDirty();
}

void Text::SetSupportRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalWrap w) {
    hWrap_ = w;
    layoutValid_ = false;
    MarkVisualDirty();
}

void Text::SetVerticalOverflow(VerticalWrap w) {
    vWrap_ = w;
    layoutValid_ = false;
    MarkVisualDirty();
}

namespace {
// Matches "<color=#rrggbb>" / "<color=#rrggbbaa>" at `i`; returns its length or 0.
size_t MatchColorOpen(const std::vector<char32_t>& cps, size_t i, Color& out) {
    static const char32_t prefix[] = U"<color=#";
    size_t n = 8;
    if (i + n > cps.size()) return 0;
    for (size_t k = 0; k < n; ++k)
        if (cps[i + k] != prefix[k]) return 0;
    size_t j = i + n;
    // Nine chars hold eight digits plus the terminating zero that TryParseHtml needs to find the
    // end.
    char hex[9] = {};
    size_t h = 0;
    while (j < cps.size() && cps[j] != U'>' && h < 8) {
        char32_t c = cps[j];
        bool isHex =
            (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
        if (!isHex) return 0;
        hex[h++] = static_cast<char>(c);
        ++j;
    }
    // After eight digits the loop stops without looking further, so a ninth digit fails the '>'
    // test here. For "<color=#ff0000>" at i = 0, j ends at 14 and the length returned is 15.
    if (j >= cps.size() || cps[j] != U'>' || (h != 6 && h != 8)) return 0;
    if (!Color::TryParseHtml(hex, out)) return 0;
    return j + 1 - i;
}

size_t MatchColorClose(const std::vector<char32_t>& cps, size_t i) {
    static const char32_t close[] = U"</color>";
    size_t n = 8;
    if (i + n > cps.size()) return 0;
    for (size_t k = 0; k < n; ++k)
        if (cps[i + k] != close[k]) return 0;
    return n;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}
}  // namespace

void Text::Parse() {
    std::shared_ptr<Font> f = font();
    // The font is compared as well as the flag because the default font can change without any
    // setter of this object being called.
    if (parsed_ && measuredWith_ == f.get() && measuredSize_ == fontSize_) return;
    parsed_ = true;
    measuredWith_ = f.get();
    measuredSize_ = fontSize_;
    preferredWidthValid_ = false;
    layoutValid_ = false;
    std::vector<char32_t> cps;
    DecodeUtf8(text_, cps);
    items_.clear();
    std::vector<Color> stack;
    for (size_t i = 0; i < cps.size();) {
        if (richText_ && cps[i] == U'<') {
            Color c;
            if (size_t n = MatchColorOpen(cps, i, c)) {
                stack.push_back(c);
                i += n;
                continue;
            }
            // A closing tag with no open colour falls through and is kept as ordinary text.
            if (size_t n = MatchColorClose(cps, i); n && !stack.empty()) {
                stack.pop_back();
                i += n;
                continue;
            }
        }
        // Dropping the carriage return makes "\r\n" count as one line break.
        if (cps[i] == U'\r') {
            ++i;
            continue;
        }
        // The innermost open tag gives the colour, and closing it brings the enclosing one back.
        // White is only a filler for untinted items, which take the text's own colour at layout.
        items_.push_back({cps[i], stack.empty() ? Color::white() : stack.back(), !stack.empty()});
        ++i;
    }
    // Kept parallel to items_, one advance per item. Newlines stay at zero, and so does everything
    // when there is no font.
    advances_.assign(items_.size(), 0.0f);
    if (f) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].cp != U'\n') advances_[i] = f->Metrics(items_[i].cp, fontSize_).advance;
        }
    }
}

// Greedy line breaking in one pass. No items give no spans, while a trailing newline gives a last
// empty one: "a\n" becomes {0,1} and {2,2}.
void Text::Wrap(float maxWidth, std::vector<Span>& out) {
    out.clear();
    const int n = static_cast<int>(items_.size());
    if (n == 0) return;
    auto spanWidth = [&](int b, int e) {
        while (e > b && IsSpace(items_[static_cast<size_t>(e - 1)].cp))
            --e;  // trailing spaces hang
        float w = 0;
        for (int k = b; k < e; ++k)
            w += advances_[static_cast<size_t>(k)];
        return w;
    };
    int start = 0, lastBreak = -1;
    float width = 0;
    for (int i = 0; i < n; ++i) {
        char32_t c = items_[static_cast<size_t>(i)].cp;
        if (c == U'\n') {
            out.push_back({start, i, spanWidth(start, i)});
            start = i + 1;
            width = 0;
            lastBreak = -1;
            continue;
        }
        // A line may break on either side of a wide character, so both this item and the one
        // before it are tested.
        if (i > start &&
            (IsWideCharacter(c) || IsWideCharacter(items_[static_cast<size_t>(i - 1)].cp)))
            lastBreak = i;
        float adv = advances_[static_cast<size_t>(i)];
        // Requiring i > start puts at least one item on a line however narrow the rect is. Spaces
        // don't trigger a break, since they may hang past the edge.
        if (width + adv > maxWidth && i > start && !IsSpace(c)) {
            // Goes back to the last break, or splits the word if the line has none. With advances
            // of 10 and maxWidth 45, "ab cd" overflows at 'd': the span is {0,3} with width 20,
            // and 'c' is carried over, so the new line starts with width 10.
            int end = lastBreak > start ? lastBreak : i;
            out.push_back({start, end, spanWidth(start, end)});
            start = end;
            width = 0;
            for (int k = start; k < i; ++k)
                width += advances_[static_cast<size_t>(k)];
            lastBreak = -1;
        }
        width += adv;
        if (IsSpace(c)) lastBreak = i + 1;
    }
    out.push_back({start, n, spanWidth(start, n)});
}

float Text::preferredWidth() {
    Parse();
    if (!preferredWidthValid_) {
        std::vector<Span> spans;
        // The huge limit leaves newlines as the only breaks. A local vector is used so that the
        // spans of the current layout are not overwritten.
        Wrap(1e30f, spans);
        preferredWidth_ = 0;
        for (const Span& s : spans)
            preferredWidth_ = std::max(preferredWidth_, s.width);
        preferredWidthValid_ = true;
    }
    return preferredWidth_;
}

float Text::preferredHeight() {
    EnsureLayout();
    std::shared_ptr<Font> f = font();
    if (!f) return 0;
    // Counts every span, including those that truncation keeps out of lines_.
    return static_cast<float>(spans_.size()) * f->LineHeight(fontSize_) * lineSpacing_;
}

std::string Text::plainText() {
    Parse();
    std::string out;
    for (const Item& it : items_) {
        char32_t c = it.cp;
        // Encodes each code point back to UTF-8 with one to four bytes; U+4E2D, for example,
        // becomes E4 B8 AD.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void Text::EnsureLayout() {
    Parse();
    RectTransform* rt = rectTransform();
    uint64_t rv = rt ? rt->rectVersion() : 0;
    // The colour is part of the key because it is baked into the glyphs below.
    if (layoutValid_ && rv == layoutRectVersion_ && layoutColor_ == color()) return;
    layoutValid_ = true;
    layoutRectVersion_ = rv;
    layoutColor_ = color();
    Rect r = rt ? rt->rect() : Rect{};
    Wrap(hWrap_ == HorizontalWrap::Wrap ? r.width : 1e30f, spans_);
    glyphs_.clear();
    lines_.clear();
    std::shared_ptr<Font> f = font();
    if (!f) return;
    float lineHeight = f->LineHeight(fontSize_) * lineSpacing_;
    float ascender = f->Ascender(fontSize_);
    float total = static_cast<float>(spans_.size()) * lineHeight;
    // Relies on TextAnchor listing its values row by row: MiddleRight is 5, giving row 1 and
    // column 2. For a middle row with yMax 100, height 100 and total 40, top is 70.
    int row = static_cast<int>(alignment_) / 3, column = static_cast<int>(alignment_) % 3;
    float top =
        row == 0 ? r.yMax() : (row == 1 ? r.yMax() - (r.height - total) * 0.5f : r.yMin() + total);
    for (size_t li = 0; li < spans_.size(); ++li) {
        const Span& s = spans_[li];
        float lineTop = top - static_cast<float>(li) * lineHeight;
        // The first line is kept even in a rect too low for it, and half a unit of overhang is
        // tolerated against rounding.
        if (vWrap_ == VerticalWrap::Truncate && li > 0 && lineTop - lineHeight < r.yMin() - 0.5f)
            break;
        float x = column == 0
                      ? r.xMin()
                      : (column == 1 ? r.xMin() + (r.width - s.width) * 0.5f : r.xMax() - s.width);
        float baseline = lineTop - ascender;
        Line line{static_cast<int>(glyphs_.size()), 0, s.width, baseline};
        for (int k = s.begin; k < s.end; ++k) {
            const Item& it = items_[static_cast<size_t>(k)];
            float adv = advances_[static_cast<size_t>(k)];
            // Spaces produce no glyph, so glyphCount can be smaller than the span, but they still
            // move the pen.
            if (!IsSpace(it.cp)) {
                Color c = it.tinted
                              ? Color{it.color.r, it.color.g, it.color.b, it.color.a * color().a}
                              : color();
                glyphs_.push_back({it.cp, {x, baseline}, f->Metrics(it.cp, fontSize_), c});
                ++line.glyphCount;
            }
            x += adv;
        }
        lines_.push_back(line);
    }
}

const std::vector<Text::Glyph>& Text::glyphs() {
    EnsureLayout();
    return glyphs_;
}

const std::vector<Text::Line>& Text::lines() {
    EnsureLayout();
    return lines_;
}

}  // namespace engine
