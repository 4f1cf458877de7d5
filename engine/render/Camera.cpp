/*
 * Turns a camera's settings into a pixel viewport and into view and projection matrices, and keeps
 * cameras and lights registered with the render system while they are enabled. Viewport and
 * projection share one cache: pixelRect refreshes the viewport and drops the projection when the
 * target size or the rectangle changes. aspect goes through pixelRect, so projectionMatrix must
 * ask for it before looking at the cached matrix.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

int Camera::targetWidth() const {
    return target_ ? target_->width() : Screen::width();
}
int Camera::targetHeight() const {
    return target_ ? target_->height() : Screen::height();
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that merely touch count as disjoint; the sizes become 0 here, not negative.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Camera::pixelRect() const {
    const int w = targetWidth(), h = targetHeight();
    if (w != kept_.width || h != kept_.height || !(rect_ == kept_.rect)) {
        kept_.pixels = PixelRectIn(w, h);
        kept_.width = w;
        kept_.height = h;
        kept_.rect = rect_;
        // The projection was made with the old viewport's aspect, so it must not outlive it.
        kept_.projectionTaken = false;
    }
    return kept_.pixels;
}

PixelRect Camera::PixelRectIn(int width, int height) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Edges are rounded, not sizes, so neighbouring viewports meet without a gap: on a target 101
    // wide, 0..0.5 gives 0..51 and 0.5..1 gives 51..101.
    int x0 = static_cast<int>(std::lround(rect_.x * w));
    int y0 = static_cast<int>(std::lround(rect_.y * h));
    int x1 = static_cast<int>(std::lround((rect_.x + rect_.width) * w));
    int y1 = static_cast<int>(std::lround((rect_.y + rect_.height) * h));
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Camera::clippedPixelRect() const {
    return pixelRect().Intersect({0, 0, targetWidth(), targetHeight()});
}

float Camera::aspect() const {
    PixelRect r = pixelRect();
    // Keeps the division below from a zero height.
    if (r.width <= 0 || r.height <= 0) return 1.0f;
    return static_cast<float>(r.width) / static_cast<float>(r.height);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The inverse of a rotation and a move: the opposite rotation after the opposite move.
    const Transform* t = transform();
    const Quaternion back = Quaternion::Inverse(t->rotation());
    return Matrix4x4::TRS(back * -t->position(), back, Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();  // brings the kept viewport up to date
    Kept& k = kept_;
    // projectionTaken is tested first: the other kept values are not set until a projection has
    // been made.
    if (k.projectionTaken && k.fov == fov_ && k.near == near_ && k.far == far_ &&
        k.orthographic == orthographic_ && k.orthoSize == orthoSize_)
        return k.projection;
    k.projection = orthographic_ ? Matrix4x4::Ortho(-orthoSize_ * a, orthoSize_ * a, -orthoSize_,
                                                    orthoSize_, near_, far_)
                                 : Matrix4x4::Perspective(fov_, a, near_, far_);
    k.fov = fov_, k.near = near_, k.far = far_;
    k.orthographic = orthographic_, k.orthoSize = orthoSize_;
    k.projectionTaken = true;
    return k.projection;
}

void Camera::OnEnable() {
    Runtime::Current().System<RenderSystem>().Register(this);
}

void Camera::OnDisable() {
    if (auto* rs = Runtime::Current().FindSystem<RenderSystem>()) rs->Unregister(this);
}

void Light::OnEnable() {
    Runtime::Current().System<RenderSystem>().Register(this);
}

void Light::OnDisable() {
    if (auto* rs = Runtime::Current().FindSystem<RenderSystem>()) rs->Unregister(this);
}

}  // namespace engine
