#pragma once
// The keys of the desktop host that hold fingers on the cockpit's on-screen controls.

#include <span>

#include "engine/platform/DesktopInputSource.h"

namespace content {

// The key-finger table (listed in the README under "Keys").
std::span<const engine::KeyFinger> KeyFingerTable();

}  // namespace content
