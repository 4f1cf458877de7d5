// The desktop host's command line as a shell may pass it: the input is split into words at
// zero bytes (no word can hold one). Reading never fails the program; a run's options always
// lie in their documented ranges, and a refusal is one line of valid UTF-8.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzKit.h"
#include "app/CommandLine.h"

namespace {

// The documented limits: a side of 16 to 8192 pixels, counts up to 1000000000.
constexpr int kMinSide = 16, kMaxSide = 8192, kMaxCount = 1000000000;

bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (size > 0) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());

    fuzzkit::LogLines log;
    CommandLineOptions o;
    const CommandLine::Result r = CommandLine::Parse(argv, o);
    log.RequireOneLineEach("the command line reader");
    switch (r.action) {
        case CommandLine::Action::Fail:
            fuzzkit::Require(!r.error.empty(), "a refusal without a reason");
            fuzzkit::Require(fuzzkit::IsOneLine(r.error), "a refusal that breaks its line");
            break;
        case CommandLine::Action::Run:
            fuzzkit::Require(
                InRange(o.width, kMinSide, kMaxSide) && InRange(o.height, kMinSide, kMaxSide),
                "a window size out of range");
            fuzzkit::Require(o.frames == -1 || InRange(o.frames, 0, kMaxCount),
                             "a frame count out of range");
            fuzzkit::Require(o.returnAfter == -1 || InRange(o.returnAfter, 1, kMaxCount),
                             "a return count out of range");
            fuzzkit::Require(o.portrait != 1 || o.height >= o.width, "a portrait window is wide");
            fuzzkit::Require(o.portrait != 0 || o.width >= o.height, "a landscape window is tall");
            fuzzkit::Require(!(o.headless && !o.screenshot.empty()),
                             "a headless run that promises a screenshot");
            break;
        case CommandLine::Action::ShowHelp:
            break;
    }
    return 0;
}
