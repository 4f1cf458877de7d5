#include "engine/core/DevFlags.h"

namespace engine {

namespace {
// Set once by the host before the first frame; read on the main thread only.
bool gDevEnabled = false;
}  // namespace

bool DevFlags::Enabled() {
    return gDevEnabled;
}

void DevFlags::SetEnabled(bool on) {
    gDevEnabled = on;
}

}  // namespace engine
