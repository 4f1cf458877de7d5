#pragma once
// The desktop host's command line, read strictly: every value is checked whole (numbers in
// range, a size as WIDTHxHEIGHT, a mode from its list), an option at the end without its value
// says it needs one, and anything else is an unknown option. It only reads words into
// `CommandLineOptions`; it knows nothing of windows or scenes, so whether a `--scene` name is
// registered is for the caller to check.

#include <optional>
#include <span>
#include <string>

#include "game/frame/Mode.h"

struct CommandLineOptions {
    // Six fields, the third the subject ("2" = Subject 2), as the phone host sends it.
    static constexpr const char* kDefaultLaunch = "desktop|0|2|0|0|0";

    std::string launch = kDefaultLaunch;
    int width = 960, height = 540;
    int portrait = -1;  // -1: as the size says
    int frames = -1;    // -1: until the window closes or the game returns
    std::string screenshot;
    bool headless = false;
    int returnAfter = -1;  // -1: the game never hands back by itself
    std::string scene;     // empty: the first registered scene
    std::optional<Mode> mode;
    bool dev = false;
};

class CommandLine {
  public:
    enum class Action { Run, ShowHelp, Fail };
    struct Result {
        Action action = Action::Run;
        std::string error;       // Fail: one line, without the program's name
        bool withUsage = false;  // Fail: the option list helps (an unknown option)
    };

    // Reads the words after the program's name into `out` (which keeps its defaults for what
    // is not given).
    static Result Parse(std::span<const char* const> words, CommandLineOptions& out);
    static const char* Usage();
};
