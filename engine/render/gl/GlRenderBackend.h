#pragma once
// The OpenGL 3.3 core backend (functions through libepoxy). It draws the screen straight into
// the surface's framebuffer when that has depth and stencil buffers and the frame's size; a
// frame whose screen is to be read back (screenshots), or that cannot go straight there, is
// drawn into a framebuffer of its own and copied to the surface on EndFrame, so its picture
// stays readable whatever the window system does with the visible buffer. A render target's
// storage is made when it is first drawn or shown, at the size its pass asks for.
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
