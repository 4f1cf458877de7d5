/*
 * Pins down how values become text and back, and what the log makes of its lines. The number tests
 * compare exact strings and exact floats, the log tests collect lines through LogCapture objects,
 * and the last test feeds raw bytes to Log::Outside and compares the escaped result.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string_view>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(Format, FloatsInShortestRoundTripForm) {
    EXPECT_EQ(FormatFloat(5.4f), "5.4");
    EXPECT_EQ(FormatFloat(-5.4f), "-5.4");
    EXPECT_EQ(FormatFloat(1.0f), "1");
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    EXPECT_EQ(FormatFloat(0.0f), "0");
    EXPECT_EQ(FormatFloat(1.7777778f), "1.7777778");
    float back = 0;
    // Exact equality is meant: the shortest text must still parse to the very same float.
    ASSERT_TRUE(ParseFloat(FormatFloat(0.3f + 0.6f), back));
    EXPECT_EQ(back, 0.3f + 0.6f);
}

TEST(Format, PlaceholdersAndBooleans) {
    EXPECT_EQ(Format("eventName:{0}___Count:{1}", "ShiftGears", 3),
              "eventName:ShiftGears___Count:3");
    EXPECT_EQ(Format("{1}-{0}-{1}", true, false), "False-True-False");
    // Doubled braces give single ones, and {5}, which has no argument, is left as written.
    EXPECT_EQ(Format("{0} {{x}} {5}", 1.5f), "1.5 {x} {5}");
}

TEST(Format, ParsingIsStrictAndLocaleFree) {
    // The returned string may be overwritten by the next setlocale call, hence the copy before the
    // locale changes.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may not exist; then nothing changes
    float f = 0;
    EXPECT_TRUE(ParseFloat("9.4", f));
    EXPECT_EQ(f, 9.4f);
    EXPECT_TRUE(ParseFloat("-5.4", f));
    EXPECT_TRUE(ParseFloat("+2", f));
    EXPECT_EQ(FormatFloat(9.4f), "9.4");
    std::setlocale(LC_NUMERIC, saved.c_str());
    // 1e50 fails because it is beyond the largest float, about 3.4e38; 9,4 must fail even where
    // the locale's decimal sign is a comma.
    struct {
        const char* text;
        bool ok;
    } floats[] = {{"", false},    {"nan", false}, {"inf", false}, {"1e50", false}, {"1.5x", false},
                  {"9,4", false}, {"1e-3", true}, {".5", true},   {"-", false}};
    for (auto& c : floats)
        EXPECT_EQ(ParseFloat(c.text, f), c.ok) << c.text;
    int i = 0;
    EXPECT_TRUE(ParseInt("-2", i));
    EXPECT_EQ(i, -2);
    EXPECT_FALSE(ParseInt("99999999999", i));
    EXPECT_FALSE(ParseInt("1.0", i));
    bool b = false;
    EXPECT_TRUE(ParseBool("tRuE", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(ParseBool("yes", b));
}

TEST(Log, CaptureSeesLinesAndRestoresSink) {
    {
        LogCapture cap;
        Log::Info("a {0}", 1);
        Log::Error("bad");
        EXPECT_EQ(cap.lines().size(), 2u);
        EXPECT_TRUE(cap.Contains("a 1"));
        EXPECT_EQ(cap.errors().size(), 1u);
        {
            // The inner capture takes the lines while it lives; its end hands them back to the
            // outer one, which never sees "inner".
            LogCapture inner;
            Log::Info("inner");
            EXPECT_EQ(inner.lines().size(), 1u);
        }
        Log::Info("outer");
        EXPECT_TRUE(cap.Contains("outer"));
        EXPECT_FALSE(cap.Contains("inner"));
    }
}

TEST(Log, OutsideTextCannotEndOrForgeALineAndStaysUtf8) {
    // Backslashes are doubled so that an escaped line break cannot be confused with a typed \n.
    // The view with a NUL needs its length of 16, or it would end after three characters. Each
    // malformed byte becomes its own U+FFFD, so the three-byte surrogate gives three.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"u|id|3|a\n[error] forged", "u|id|3|a\\n[error] forged"},
        {"a\r\n\tb", "a\\r\\n\\tb"},
        {"back\\slash", "back\\\\slash"},
        {std::string_view("nul\0esc\x1b[31mdel\x7f", 16), "nul\\x00esc\\x1B[31mdel\\x7F"},
        {"c1 \xC2\x85 \xC2\x9B", "c1 \\u0085 \\u009B"},
        {"科目二 ±", "科目二 ±"},
        // Malformed: a stray byte, a cut sequence, an overlong slash, a surrogate.
        {"a\xFFz", "a\xEF\xBF\xBDz"},
        {"\xE7\xA7", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [in, want] : cases)
        EXPECT_EQ(Log::Outside(in), want) << testing::PrintToString(std::string(in));
}
