#pragma once
// PNG files of read-back pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes `width` × `height` RGBA8 pixels given bottom row first (as read back) as a PNG.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error = nullptr);

}  // namespace engine
