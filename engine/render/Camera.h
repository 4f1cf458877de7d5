#pragma once
// A camera draws the objects on the layers of its culling mask into its viewport: a rectangle
// in fractions of its target (a render texture, or the screen). The rectangle may reach past
// 0..1: the picture keeps the rectangle's shape and the part outside the target is cut off.
// Cameras draw in order of depth, those with a target texture before those on the screen.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags {
    SolidColor,  // colour and depth
    Depth,       // depth only: draws over what earlier cameras left
    Nothing,
};

// A rectangle in whole pixels, x and y from the bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
    // The part of this rectangle inside `other` (empty, at the clipped corner, when none is).
    PixelRect Intersect(const PixelRect& other) const;
};

class Camera final : public Component {
  public:
    Camera() { SkipFrameCalls(); }

    static constexpr int kEverything = -1;

    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Normalised viewport (0, 0, 1, 1 = the whole target); not clamped.
    const Rect& rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    // Bit n set = objects on layer n are drawn; 0 draws nothing (a camera that only clears).
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask_) >> layer) & 1u);
    }

    // Vertical field of view in degrees.
    float fieldOfView() const { return fov_; }
    void SetFieldOfView(float degrees) { fov_ = degrees; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    // Half the height of the view, in world units, when orthographic.
    float orthographicSize() const { return orthoSize_; }
    void SetOrthographicSize(float s) { orthoSize_ = s; }

    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

    // Size of what the camera draws into: its target texture, else the screen.
    int targetWidth() const;
    int targetHeight() const;
    // The viewport in pixels of the target, not clipped to it.
    PixelRect pixelRect() const;
    // The viewport in pixels of a target of the given size (the target drawn smaller).
    PixelRect PixelRectIn(int width, int height) const;
    // The part of the viewport inside the target.
    PixelRect clippedPixelRect() const;
    // Width over height of the (unclipped) viewport.
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine bookkeeping: place in the render system's list and order of enabling.
    int registryIndex = -1;
    uint64_t enableSequence = 0;

  private:
    // The viewport in pixels and the projection of the last call, kept while what they are
    // made from stays: the render system asks for them several times a frame.
    struct Kept {
        int width = -1, height = -1;
        Rect rect;
        PixelRect pixels;
        bool projectionTaken = false;
        float fov, near, far, orthoSize;
        bool orthographic;
        Matrix4x4 projection;
    };

    float depth_ = 0;
    Rect rect_{0, 0, 1, 1};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_ = Color::black();
    int cullingMask_ = kEverything;
    float fov_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    bool orthographic_ = false;
    float orthoSize_ = 5;
    std::shared_ptr<RenderTexture> target_;
    mutable Kept kept_;
};

// A directional light: it shines along its object's forward axis.
class Light final : public Component {
  public:
    Light() { SkipFrameCalls(); }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }

    void OnEnable() override;
    void OnDisable() override;

    int registryIndex = -1;

  private:
    Color color_ = Color::white();
    float intensity_ = 1;
};

}  // namespace engine
