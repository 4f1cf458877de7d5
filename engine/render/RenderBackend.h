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
    Matrix4x4 model;
    float distance;  // from the camera, for back-to-front order
};

struct LightState {
    bool enabled = false;
    Vector3 direction{0, -1, 0};  // where the light travels
    Color color = Color::white();
};

// One camera's pass, in pixels of its target.
struct CameraPass {
    const Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // null = the screen
    int targetWidth = 0, targetHeight = 0;
    PixelRect viewport;  // the whole viewport, possibly reaching past the target
    PixelRect scissor;   // the part inside the target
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
    // Items are sorted in drawing order.
    virtual void RenderCamera(const CameraPass& pass, const DrawItem* items, size_t count) = 0;
    virtual void DrawScreenList(const ScreenDrawList& list, int screenWidth, int screenHeight) = 0;
    // Shows the frame (swaps the window).
    virtual void EndFrame() = 0;
    // The last finished frame of the screen: RGBA8 rows from the bottom up.
    virtual bool ReadScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace engine
