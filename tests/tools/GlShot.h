#pragma once
// Keeps the screen a GL test has drawn as a PNG for a person to look at, in $DRIVESIM_ARTIFACTS
// (else /tmp), and counts its colours, so that the test can tell a picture from a blank screen.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/ImageFile.h"
#include "engine/render/Render.h"

struct GlShot {
    bool read = false;
    bool written = false;
    int width = 0, height = 0;
    // Distinct colours among a sample of the pixels, up to 200.
    size_t colours = 0;
    std::string error;
};

inline GlShot ShootScreen(engine::RenderSystem& render, const std::string& fileName) {
    GlShot shot;
    std::vector<uint8_t> px;
    shot.read = render.backend().ReadScreenPixels(px, shot.width, shot.height);
    if (!shot.read) return shot;
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < px.size() && colours.size() < 200; i += 4 * 97)
        colours.insert(px[i] | px[i + 1] << 8 | px[i + 2] << 16);
    shot.colours = colours.size();
    const char* dir = std::getenv("DRIVESIM_ARTIFACTS");
    const std::string folder = dir ? dir : "/tmp";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    shot.written =
        engine::WritePng(folder + "/" + fileName, shot.width, shot.height, px, &shot.error);
    return shot;
}
