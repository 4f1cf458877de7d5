#include "engine/UiTestKit.h"

using namespace engine;
using namespace uitest;

namespace {
// Fixed font at size 20: Latin 10 px, CJK 20 px, lines 25 px.
struct UiTextTest : UiFixture {
    std::shared_ptr<FixedAdvanceFont> font = std::make_shared<FixedAdvanceFont>();
    UiTextTest() { MakeCanvas(); }
    Text* MakeText(const std::string& s, float width) {
        Text* t = MakeRect("text", root, {}, {width, 100})->gameObject()->AddComponent<Text>();
        t->SetFont(font);
        t->SetFontSize(20);
        t->SetText(s);
        return t;
    }
};
}  // namespace

TEST_F(UiTextTest, ColourTagsColourTheirGlyphsAndBrokenTagsStayText) {
    Text* t = MakeText("<color=#ff0000>扣</color>分<color=#00FF0080>ok</color>", 400);
    t->SetColor({0, 0, 1, 1});
    EXPECT_EQ(t->plainText(), "扣分ok");
    const auto& g = t->glyphs();
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(g[1].color, (Color{0, 0, 1, 1}));
    EXPECT_NEAR(g[2].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(g[3].color.g, 1.0f);
    EXPECT_FLOAT_EQ(g[1].pen.x - g[0].pen.x, 20);
    EXPECT_FLOAT_EQ(t->preferredWidth(), 60);

    const std::pair<const char*, const char*> literal[] = {
        {"<color=#ff00>x", "<color=#ff00>x"},  // too short
        {"<b>x</b>", "<b>x</b>"},              // not a colour tag
        {"a</color>", "a</color>"},            // a close without an open
        {"<color=#12345g>y", "<color=#12345g>y"},
    };
    for (const auto& [in, out] : literal) {
        t->SetText(in);
        EXPECT_EQ(t->plainText(), out);
    }
    t->SetSupportRichText(false);
    t->SetText("<color=#ff0000>r</color>");
    EXPECT_EQ(t->plainText(), "<color=#ff0000>r</color>");
}

TEST_F(UiTextTest, PreferredHeightCountsWrappedLines) {
    struct Case {
        const char* text;
        float width;
        int lines;
    };
    const Case cases[] = {
        {"", 100, 0},
        {"一二三四五", 100, 1},
        {"一二三四五六七八九十", 100, 2},  // 20 px each, five to a line
        {"一二三四五六七八九十", 95, 3},   // four to a line
        {"一二\n三", 400, 2},
        {"扣分\n", 400, 2},          // a closing break opens a last, empty line
        {"hello world foo", 60, 3},  // words wrap whole at spaces
        {"abcdefghijklmn", 60, 3},   // a word longer than the line breaks anyway
        {"驾驶abc考试", 80, 2},      // CJK breaks beside any character
        {"<color=#ff0000>一二三四五六</color>", 100, 2},  // tags take no room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = MakeText(c.text, c.width);
        EXPECT_FLOAT_EQ(t->preferredHeight(), 25.0f * c.lines);
        EXPECT_EQ(t->lines().size(), static_cast<size_t>(c.lines));
    }
    // The wrap follows the rect: widening it joins the lines again.
    Text* t = MakeText("一二三四五六七八九十", 100);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 50);
    t->rectTransform()->SetSizeDelta({200, 100});
    EXPECT_FLOAT_EQ(t->preferredHeight(), 25);
    t->SetLineSpacing(1.5f);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 37.5f);
    t->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
    t->rectTransform()->SetSizeDelta({40, 100});
    EXPECT_EQ(t->lines().size(), 1u);
}

TEST_F(UiTextTest, WordsWrapAtSpacesAndLinesAlign) {
    Text* t = MakeText("hello world foo", 60);
    const auto& lines = t->lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0].width, 50);  // the hanging space is not counted
    t->SetAlignment(TextAnchor::MiddleCenter);
    const auto& g = t->glyphs();
    // "foo" centred in 60 px: starts 15 px from the left edge at -30.
    EXPECT_FLOAT_EQ(g[10].pen.x, -15);
    // Three 25 px lines centred in 100: the first baseline sits 12.5 + ascender below the top.
    EXPECT_FLOAT_EQ(t->lines()[0].baseline, 50 - 12.5f - 20);
    t->SetAlignment(TextAnchor::LowerRight);
    EXPECT_FLOAT_EQ(t->glyphs()[10].pen.x, 0);
}

TEST(UiFontTest, SystemCjkFontMeasuresAndRendersChinese) {
    std::string error;
    auto missing = FreeTypeFont::OpenFirst({"/nonexistent/a.ttc", "/nonexistent/b.otf"},
                                           FreeTypeFont::kCjkFamily, &error);
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos);

    auto font = FreeTypeFont::LoadSystemCjk(&error);
    if (!font) GTEST_SKIP() << error;
    EXPECT_EQ(font->familyName(), "Noto Sans CJK SC");
    GlyphMetrics m = font->Metrics(U'驾', 30);
    EXPECT_TRUE(m.found);
    EXPECT_NEAR(m.advance, 30, 0.01f);  // ideographs are one em wide
    EXPECT_GT(m.height, 20);
    EXPECT_LT(font->Metrics(U'a', 30).advance, 25);
    EXPECT_GT(font->LineHeight(30), 30);
    GlyphBitmap bm;
    ASSERT_TRUE(font->RenderGlyph(U'考', 32, bm));
    EXPECT_GT(bm.width, 20);
    EXPECT_GT(bm.height, 20);
    int ink = 0;
    for (uint8_t v : bm.coverage)
        ink += v > 128;
    EXPECT_GT(ink, 50);

    // The same font through a text: per-character wrapping of a Chinese rule text.
    Runtime rt;
    UiSystem::Get().SetDefaultFont(font);
    GameObject* go = GameObject::CreateWith<RectTransform>("t");
    go->transformAs<RectTransform>()->SetSizeDelta({150, 100});
    Text* text = go->AddComponent<Text>();
    text->SetFontSize(30);
    text->SetText("不按规定使用安全带");  // nine ideographs of 30 px: five to a line
    EXPECT_EQ(text->lines().size(), 2u);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * font->LineHeight(30));
}
