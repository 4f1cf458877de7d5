/*
 * Turns command-line words into settings in one pass from left to right, then settles what depends
 * on several options at once. Each value goes through a helper that writes its target only on
 * success. The first bad word ends the pass with settings from earlier words already stored, so a
 * caller must look at the action in the result before using them. When an option is repeated, the
 * last one counts.
 */
#include "app/CommandLine.h"

#include <string_view>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace {

// Smaller windows cannot show the cockpit; larger ones exceed what GL drivers commonly allow
// for a framebuffer.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;
// About 230 days of 0.02 s frames: far beyond any scripted run, and far from int overflow.
constexpr int kMaxFrames = 1000000000;

// Names match exactly, case included. The usage text and the `--mode` error spell out the same
// list by hand, so a new mode has to be added in all three places.
constexpr std::pair<std::string_view, Mode> kModes[] = {
    {"Teacher", Mode::Teacher},         {"Exam", Mode::Exam},
    {"Training", Mode::Training},       {"Tutorial", Mode::Tutorial},
    {"FreeDomTest", Mode::FreeDomTest},
};

// Both bounds are inclusive, and `out` keeps its old value unless the number parses and lies in
// range.
bool ParseCount(std::string_view text, int min, int max, int& out) {
    int v = 0;
    if (!engine::ParseInt(text, v) || v < min || v > max) return false;
    out = v;
    return true;
}

// Splits at the first 'x': for "960x540" that is index 3, giving "960" and "540". With nothing
// after the 'x', the second `substr` starts at the end of the text and yields an empty view. Width
// and height are stored only once both have passed, so a bad height cannot leave a new width
// behind.
bool ParseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int pw = 0, ph = 0;
    if (!ParseCount(text.substr(0, x), kMinSide, kMaxSide, pw) ||
        !ParseCount(text.substr(x + 1), kMinSide, kMaxSide, ph))
        return false;
    w = pw;
    h = ph;
    return true;
}

CommandLine::Result Fail(std::string error, bool withUsage = false) {
    return {CommandLine::Action::Fail, std::move(error), withUsage};
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: drivesim [options]\n"
           "  --launch TEXT        launch string passed to the game (default "
           "\"desktop|0|2|0|0|0\")\n"
           "  --size WxH           window size in pixels, 16 to 8192 a side (default 960x540)\n"
           "  --portrait           portrait window (taller than wide)\n"
           "  --landscape          landscape window (the default)\n"
           "  --frames N           run N frames of 0.02 s each, then exit\n"
           "  --screenshot FILE    write the screen as PNG after the last frame\n"
           "  --headless           no window: null rendering and audio\n"
           "  --return-after N     the game hands control back to the host after N frames\n"
           "  --scene NAME         open the registered scene NAME instead of the first\n"
           "  --mode NAME          drive-scene mode: Teacher, Exam, Training, Tutorial or "
           "FreeDomTest\n"
           "  --dev                development aids on (debug keys, test aids)\n"
           "  --help, -h           this list";
}

CommandLine::Result CommandLine::Parse(std::span<const char* const> words, CommandLineOptions& o) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view a = words[i];
        // Options that take a value read the next word, which must exist.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= words.size()) return false;
            // Moves the loop's own index, so the value is not read again as an option. The word is
            // taken whatever it looks like: `--scene --dev` asks for a scene named "--dev".
            v = words[++i];
            return true;
        };
        std::string_view v;
        const bool takesValue = a == "--frames" || a == "--return-after" || a == "--screenshot" ||
                                a == "--launch" || a == "--size" || a == "--scene" || a == "--mode";
        if (takesValue && !value(v)) return Fail(std::string(a) + " needs a value");

        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--portrait") {
            o.portrait = 1;
        } else if (a == "--landscape") {
            o.portrait = 0;
        } else if (a == "--help" || a == "-h") {
            // Ends the pass here: words after it are not checked, but a mistake before it is still
            // reported.
            return {Action::ShowHelp, {}, false};
        } else if (a == "--frames") {
            if (!ParseCount(v, 0, kMaxFrames, o.frames))
                return Fail("--frames needs a whole number from 0 to 1000000000");
        } else if (a == "--return-after") {
            // Starts at 1 because the main loop counts its first frame as 1; 0 would match no
            // frame.
            if (!ParseCount(v, 1, kMaxFrames, o.returnAfter))
                return Fail("--return-after needs a whole number from 1 to 1000000000");
        } else if (a == "--screenshot") {
            if (v.empty()) return Fail("--screenshot needs a value");
            o.screenshot = v;
        } else if (a == "--launch") {
            o.launch = v;
        } else if (a == "--size") {
            if (!ParseSize(v, o.width, o.height))
                return Fail("--size needs WIDTHxHEIGHT, 16 to 8192 a side, for example 960x540");
        } else if (a == "--scene") {
            // An empty name stands for the first registered scene, so an empty value would
            // otherwise pass unnoticed.
            if (v.empty()) return Fail("--scene needs a value");
            o.scene = v;
        } else if (a == "--mode") {
            // Cleared first, or an unknown name after an earlier valid `--mode` would keep the old
            // mode and pass the check below.
            o.mode.reset();
            for (const auto& [name, mode] : kModes)
                if (v == name) o.mode = mode;
            if (!o.mode)
                return Fail("--mode needs one of Teacher, Exam, Training, Tutorial, FreeDomTest");
        } else {
            return Fail("unknown option '" + engine::Log::Outside(a) + "'", true);
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (o.headless && !o.screenshot.empty())
        return Fail("--screenshot needs the window (the null renderer keeps no pixels)");
    // The orientation wins over the order of the sides: `--size 960x540 --portrait` gives 540x960.
    // A square, or a size without either option, stays as it is.
    if (o.portrait == 1 && o.width > o.height) std::swap(o.width, o.height);
    if (o.portrait == 0 && o.height > o.width) std::swap(o.width, o.height);
    return {};
}
