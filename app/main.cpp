// The desktop host of the simulator.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"

namespace {

void Usage() {
    std::puts(
        "usage: drivesim [--headless] [--frames N]\n"
        "  --headless   run without a window, with null rendering and audio\n"
        "  --frames N   run N frames, then exit");
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (!end || *end || frames < 0) {
                std::fprintf(stderr, "drivesim: --frames needs a whole number\n");
                return 2;
            }
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "drivesim: unknown option '%s'\n", argv[i]);
            Usage();
            return 2;
        }
    }
    if (!headless) {
        std::fprintf(stderr, "drivesim: the window comes with the renderer; use --headless for now\n");
        return 2;
    }
    engine::Runtime runtime;
    if (frames < 0) frames = 1;
    for (long f = 0; f < frames; ++f) runtime.Step();
    return 0;
}
