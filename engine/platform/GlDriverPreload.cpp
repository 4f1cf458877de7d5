#include "engine/platform/GlDriverPreload.h"

#include <dlfcn.h>
#include <limits.h>

#include <string>

namespace engine {

namespace {

// What the window loads first (the GL dispatcher), and the vendor library that loads the
// driver. Every driver of one release is one shared file under its directory's dri/, so the
// software one is the file any of them loads.
constexpr const char* kGlLibrary = "libGL.so.1";
constexpr const char* kVendorLibrary = "libGLX_mesa.so.0";
constexpr const char* kDriverInVendorDirectory = "/dri/swrast_dri.so";

void LoadDriver() {
    // Loaded as their own loaders load them, and never closed: they stay for the window.
    dlopen(kGlLibrary, RTLD_NOW | RTLD_LOCAL);
    void* vendor = dlopen(kVendorLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!vendor) return;
    char directory[PATH_MAX] = {};
    if (dlinfo(vendor, RTLD_DI_ORIGIN, directory) != 0) return;
    dlopen((std::string(directory) + kDriverInVendorDirectory).c_str(), RTLD_NOW | RTLD_GLOBAL);
}

}  // namespace

GlDriverPreload::GlDriverPreload() : loader_(LoadDriver) {}

GlDriverPreload::~GlDriverPreload() = default;

}  // namespace engine
