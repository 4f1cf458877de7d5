#pragma once
// A render target: 8-bit RGBA colour and an optional depth buffer. Shared through
// std::shared_ptr: cameras render into it, materials and raw images show it, and its backend
// storage is released when the last holder lets go.
//
// Its cameras draw only in frames in which something on screen shows it (a surface a drawn
// camera sees, a raw image of the canvas, or another target drawn that frame), and only as
// much of it, and as finely, as that showing needs: a raw image showing a band of it small
// on screen gets that band, drawn at about twice the size it is shown at (never more than its
// own size). ReadPixels always gets the whole picture at full size, fresh.

#include <cstdint>
#include <vector>

#include "engine/render/TargetDemand.h"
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

    // Engine (render system): what the frame being drawn needs of this target, and the last
    // frame whose state it shows whole at full size.
    mutable TargetDemand demand;
    mutable uint64_t freshStamp = 0;

  private:
    int depth_;
};

}  // namespace engine
