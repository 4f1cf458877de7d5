#pragma once
// What one frame needs of a render target: the part of it that is sampled (in texture
// coordinates) and how many texels across the whole texture its finest showing wants; and
// from that the size of storage its cameras draw at and the pixels they draw. A surface in
// the world (whose size on screen is not followed) and a read-back want the target whole at
// full size; a raw image of the canvas wants its uv rect at twice the density it has on
// screen, which keeps lines finer than a pixel (lane lines on the minimap) as they look when
// the target is drawn whole. It knows nothing of cameras or backends.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {

class ScreenDrawList;

struct TargetDemand {
    uint64_t stamp = 0;  // the pass the values are for; older values mean "not needed"
    Vector2 uvMin, uvMax;
    float width = 0, height = 0;  // texels wanted across the whole texture

    bool NeededIn(uint64_t pass) const { return stamp == pass; }
    void NoteWhole(uint64_t pass, int fullWidth, int fullHeight);
    // `uvMin`/`uvMax` in either order on each axis.
    void Note(uint64_t pass, Vector2 uvA, Vector2 uvB, float texelsWide, float texelsHigh);
};

struct TargetPlan {
    int width = 0, height = 0;  // the storage size
    PixelRect region;           // the storage's pixels to draw, from the bottom left
    bool whole = false;         // full size, every pixel
};

// Texels wanted per pixel a raw image shows, along each axis.
inline constexpr float kTexelsPerShownPixel = 2;

// Smaller storage is a power of two on each side, at least this: a picture whose size changes
// a little (a holder being scaled up) keeps its storage, and all reduced targets sample alike
// (on a software rasteriser, one compiled shader variant serves them all).
inline constexpr int kMinTargetSize = 16;

TargetPlan PlanTarget(const TargetDemand& demand, int fullWidth, int fullHeight);

// Notes, for every render target the list shows, the uv rect and texel density it is shown at.
void NoteScreenListDemand(const ScreenDrawList& list, uint64_t pass);

}  // namespace engine
