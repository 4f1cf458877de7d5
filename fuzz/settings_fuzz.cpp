// The settings file as a learner's editor or a broken disk may leave it: whatever it holds,
// loading it must not fail the program, every line it logs stays one line, and what it loaded
// must come back unchanged after a save and a second load (which then finds every key).

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include "FuzzKit.h"
#include "engine/core/Engine.h"
#include "game/frame/ConfigController.h"
#include "game/frame/GameInfo.h"

namespace {

std::string g_file;

// Every setting the file keeps, as the store holds it.
auto Values(const GameInfo& g) {
    const auto& b = *g.btnList;
    return std::make_tuple(g.right_x, g.right_y, g.left_x, g.left_y, g.chair_x, g.chair_y, b[0],
                           b[1], b[2], b[3], b[4], b[5], g.wheelSlider, g.gearsSlider, g.throttle,
                           g.Hand, g.CarText, g.TextView, g.isC1, g.carNumb, g.bl_rotation,
                           g.RotationView);
}

void WriteFile(const uint8_t* data, size_t size) {
    std::ofstream out(g_file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Saves flush to disk; a folder in memory keeps that from setting the pace.
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string dir = std::string(base) + "/drivesim-fuzz-settings-XXXXXX";
    if (!mkdtemp(dir.data())) fuzzkit::Fail("cannot make a data folder");
    setenv("DRIVESIM_DATA_DIR", dir.c_str(), 1);
    g_file = dir + "/Config.txt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::LogLines log;
    WriteFile(data, size);
    decltype(Values(std::declval<const GameInfo&>())) loaded;
    {
        engine::Runtime rt;
        ConfigController::Instance()->LoadConfig();
        loaded = Values(*GameInfo::Instance());
        ConfigController::Instance()->Save();
    }
    log.RequireOneLineEach("the settings reader");
    for (const std::string& line : log.lines())
        fuzzkit::Require(line.find("not saved") == std::string::npos, "a save failed: " + line);

    engine::Runtime rt;
    fuzzkit::Require(ConfigController::Instance()->LoadConfig(),
                     "a saved file lacks a key on reload");
    fuzzkit::Require(Values(*GameInfo::Instance()) == loaded,
                     "a value changed through a save and a reload");
    return 0;
}
