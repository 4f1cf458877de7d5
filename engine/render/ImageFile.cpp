/*
 * Saves bottom-up RGBA8 pixels as a PNG by reversing the rows into a temporary copy; `error`, if
 * given, is set only on failure.
 */
#include "engine/render/ImageFile.h"

#include <stb_image_write.h>

#include <algorithm>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    const size_t stride = static_cast<size_t>(width) * 4;
    // The signs are tested first, since a negative width makes `stride` wrap. Surplus bytes are
    // ignored.
    if (width <= 0 || height <= 0 || rgba.size() < stride * height) {
        if (error) *error = "no pixels";
        return false;
    }
    // PNG rows run top down.
    std::vector<uint8_t> flipped(stride * height);
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.data() + stride * (height - 1 - y), stride, flipped.data() + stride * y);
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride))) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
