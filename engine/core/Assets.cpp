/*
 * Resolves a relative asset name against up to four root directories and returns the first match
 * that is a regular file. The order is the environment's directory, the generated assets, the
 * source assets, then "assets" beside the executable.
 */
#include "engine/core/Assets.h"

#include <unistd.h>
#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine::Assets {

namespace {
std::string ExecutableDir() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink writes no terminating null, so the length must come from n.
    std::string p(buf, static_cast<size_t>(n));
    auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}
}  // namespace

std::string Find(std::string_view relative) {
    std::string roots[4];
    if (const char* e = std::getenv("DRIVESIM_ASSET_DIR"); e && *e) roots[0] = e;
    roots[1] = DRIVESIM_GENERATED_ASSET_DIR;
    roots[2] = DRIVESIM_SOURCE_ASSET_DIR;
    std::string exe = ExecutableDir();
    if (!exe.empty()) roots[3] = Files::Join(exe, "assets");
    for (const auto& r : roots) {
        // An unset root must be skipped: joined as it is, it would search the working directory.
        if (r.empty()) continue;
        std::string p = Files::Join(r, relative);
        if (Files::IsRegularFile(p)) return p;
    }
    return {};
}

std::string Require(std::string_view relative) {
    std::string p = Find(relative);
    if (p.empty()) Log::Error("Asset not found: {0}", relative);
    return p;
}

}  // namespace engine::Assets
