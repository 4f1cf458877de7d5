#pragma once
// The OpenGL 3.3 core backend (functions through libepoxy). It draws the screen into its own
// framebuffer and copies that to the surface on EndFrame, so the last frame can always be
// read back (screenshots), whatever the window system does with the visible buffer.
// No GL type appears here: only engine code includes this header.

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

// Where the frame goes: a window with a current GL 3.3 context.
class GlSurface {
  public:
    virtual ~GlSurface() = default;
    virtual void DrawableSize(int& width, int& height) const = 0;
    virtual void Present() = 0;
};

// Needs the surface's context to be current; null (with an error logged) when the shaders fail.
std::unique_ptr<RenderBackend> CreateGlRenderBackend(GlSurface& surface);

}  // namespace engine
