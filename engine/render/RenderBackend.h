#pragma once
// The seam between the render system and a graphics API. The render system decides what is
// drawn (cameras in order, visible renderers sorted by queue); a backend draws it. Two exist:
// the GL 3.3 backend (a window, or offscreen) and the null backend (tests, headless runs).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class ScreenDrawList;

struct DrawItem {
    const Renderer* renderer;
    const Mesh* mesh;
    int submesh;
    const Material* material;
    const Matrix4x4* model;  // the renderer's, valid through the frame
    float distance;          // from the camera, for the drawing order
};

struct LightState {
    bool enabled = false;
    Vector3 direction{0, -1, 0};  // where the light travels
    Color color = Color::white();
};

// One camera's pass, in pixels of the storage it draws into: the screen, or its target's
// storage, which may be smaller than the target (drawn at the size it is shown at).
struct CameraPass {
    const Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // null = the screen
    int targetWidth = 0, targetHeight = 0;
    int renderWidth = 0, renderHeight = 0;  // the storage
    PixelRect viewport;  // the whole viewport, possibly reaching past the storage
    PixelRect scissor;   // the part of it to draw: inside the storage, and only what is shown
    // The viewport covers the whole storage: clearing it whole (far cheaper for a tiled
    // rasteriser than a cut clear) changes nothing anyone sees.
    bool clearWhole = false;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color clearColor;
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    LightState light;
    Color ambient;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // True when the backend produces pixels that can be read back.
    virtual bool hasPixels() const = 0;

    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    // Items are sorted in drawing order. Called outside a frame too, for targets (read-back).
    virtual void RenderCamera(const CameraPass& pass, const DrawItem* items, size_t count) = 0;
    virtual void DrawScreenList(const ScreenDrawList& list, int screenWidth, int screenHeight) = 0;
    // Shows the frame (swaps the window).
    virtual void EndFrame() = 0;
    // The next frame is drawn so that its screen can be read back afterwards (a window is
    // otherwise drawn straight into, and keeps no picture after it is shown).
    virtual void RequestScreenReadBack() {}
    // Every frame is drawn so (for tests that look at the screen after any frame).
    virtual void SetKeepScreen(bool /*keep*/) {}
    // The last finished frame of the screen: RGBA8 rows from the bottom up; false when that
    // frame kept no picture (none was requested) or the backend keeps no pixels.
    virtual bool ReadScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

    // Outside a frame: prepares now, as far as the backend can, the drawing states every
    // first frame uses. It costs what that frame would spend on them, so it pays only while
    // other work runs meanwhile (the host's painting of its first pictures).
    virtual void PrepareFirstFrame() {}

    // Measurement: counts the fragments shaded in each frame, where the driver can tell
    // (false when it cannot). Counting makes every frame wait for the last one to finish.
    virtual bool SetCountFragments(bool /*on*/) { return false; }
    // Fragments shaded in the last finished frame while counting.
    virtual uint64_t lastFrameFragments() const { return 0; }
};

}  // namespace engine
