#pragma once
// A render target: 8-bit RGBA colour and an optional depth buffer. Shared through
// std::shared_ptr: cameras render into it, materials and raw images show it, and its backend
// storage is released when the last holder lets go.

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
  public:
    // `depthBits` is 0 (no depth buffer), 16 or 24.
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    int depth() const { return depth_; }

    // What was last rendered into the target: width × height RGBA8 pixels, rows from the bottom
    // up. False when nothing was rendered into it yet or the backend keeps no pixels (null).
    bool ReadPixels(std::vector<uint8_t>& rgba) const;
    // One pixel of a read-back image (x from the left, y from the bottom).
    static Color32 PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y);

  private:
    int depth_;
};

}  // namespace engine
