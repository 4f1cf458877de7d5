/*
 * Checks the command line parser on its own: each test hands CommandLine::Parse a list of words,
 * without a program name in front, and looks at the action it returns and the options it fills in.
 * ParseWords does this for the tests that expect a run or the help. The table of bad input calls
 * the parser directly, as its words already sit in vectors. Each parse starts from new options, so
 * no case sees values left by another.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

struct Parsed {
    CommandLine::Result result;
    CommandLineOptions options;
};

Parsed ParseWords(std::initializer_list<const char*> words) {
    const std::vector<const char*> list(words);
    Parsed p;
    p.result = CommandLine::Parse(list, p.options);
    return p;
}

TEST(CommandLine, ReadsEveryOption) {
    auto p = ParseWords({"--launch", "u|id|3|a|b|c", "--size", "1280x720", "--frames", "300",
                         "--screenshot", "shot.png", "--return-after", "50", "--scene", "Loading",
                         "--mode", "FreeDomTest", "--dev"});
    // Stops here on a failed parse, showing the parser's message, since the options below would
    // then mean nothing.
    ASSERT_EQ(p.result.action, CommandLine::Action::Run) << p.result.error;
    const auto& o = p.options;
    EXPECT_EQ(o.launch, "u|id|3|a|b|c");
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.frames, 300);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.returnAfter, 50);
    EXPECT_EQ(o.scene, "Loading");
    EXPECT_EQ(o.mode, Mode::FreeDomTest);
    EXPECT_TRUE(o.dev);
    EXPECT_FALSE(o.headless);
}

TEST(CommandLine, DefaultsAndOrientation) {
    auto none = ParseWords({});
    ASSERT_EQ(none.result.action, CommandLine::Action::Run);
    EXPECT_EQ(none.options.launch, CommandLineOptions::kDefaultLaunch);
    // -1 marks that no frame count was given; the word "-1" itself is refused after --frames, as
    // the table below checks.
    EXPECT_EQ(none.options.frames, -1);
    EXPECT_FALSE(none.options.mode.has_value());
    EXPECT_FALSE(none.options.dev);

    // The size comes out with its sides swapped, 960x540 as 540 wide and 960 high, even though
    // --portrait stands before the size it turns.
    auto portrait = ParseWords({"--portrait", "--size", "960x540"});
    EXPECT_EQ(portrait.options.width, 540);
    EXPECT_EQ(portrait.options.height, 960);
    EXPECT_EQ(portrait.options.portrait, 1);

    for (const char* mode : {"Teacher", "Exam", "Training", "Tutorial", "FreeDomTest"})
        EXPECT_TRUE(ParseWords({"--mode", mode}).options.mode.has_value()) << mode;
    // The loop only shows that each name gives some mode; this ties one name to its own mode.
    EXPECT_EQ(ParseWords({"--mode", "Exam"}).options.mode, Mode::Exam);

    EXPECT_EQ(ParseWords({"--help"}).result.action, CommandLine::Action::ShowHelp);
    EXPECT_EQ(ParseWords({"-h"}).result.action, CommandLine::Action::ShowHelp);
}

TEST(CommandLine, RejectsWhatIsNotWhollyValid) {
    struct Case {
        std::vector<const char*> words;
        const char* error;
    };
    // The first width is 2^32 + 960, so cut to 32 bits it would pass for a valid 960.
    const Case cases[] = {
        // Sizes: out of int range must not wrap, the whole word counts, no spaces.
        {{"--size", "4294968256x540"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "960x540junk"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "960x540x3"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", " 960x 540"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "960X540"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "15x540"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "960x8193"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "x540"}, "--size needs WIDTHxHEIGHT"},
        // Counts: too large is an error, not the largest number.
        {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
        {{"--frames", "1000000001"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "12abc"}, "--frames needs a whole number"},
        {{"--frames", ""}, "--frames needs a whole number"},
        {{"--return-after", "0"}, "--return-after needs a whole number"},
        {{"--mode", "exam"}, "--mode needs one of"},
        {{"--scene", ""}, "--scene needs a value"},
        // A value missing at the end is named as such, not as an unknown option.
        {{"--frames"}, "--frames needs a value"},
        {{"--headless", "--size"}, "--size needs a value"},
        {{"--launch"}, "--launch needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--return-after"}, "--return-after needs a value"},
        {{"--scene"}, "--scene needs a value"},
        {{"--mode"}, "--mode needs a value"},
        {{"--headless", "--screenshot", "x.png"}, "--screenshot needs the window"},
        {{"--fast"}, "unknown option '--fast'"},
    };
    for (const auto& c : cases) {
        CommandLineOptions o;
        const auto r = CommandLine::Parse(c.words, o);
        // Brackets keep empty words and stray spaces visible in a failure, as in [--frames][].
        std::string shown;
        for (const char* w : c.words)
            shown += std::string("[") + w + "]";
        EXPECT_EQ(r.action, CommandLine::Action::Fail) << shown;
        // Searching back from position 0 can match only at the start, so the table gives just how
        // each message begins and any text may follow.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << shown << " said: " << r.error;
    }
}

}  // namespace
