#include "content/vehicle/MirrorView.h"

#include <cmath>

namespace content {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

Vector3 MirrorView::HolderPosition(const CarRigDimensions& dims, bool left) {
    const Vector3 o = dims.origin;
    const float halfWidth = dims.width * 0.5f;
    // Out past the body side, at the mirror housings' height, ahead of the driver's shoulder.
    const float x = halfWidth + 0.1f;
    return {o.x + (left ? -x : x), o.y + dims.height * 0.7f, o.z + dims.wheelBase * 0.5f - 0.85f};
}

std::optional<Vector2> MirrorView::PictureUv(const CarRigDimensions& dims, bool left, float yaw,
                                             float pitch, Vector3 rootPosition,
                                             Quaternion rootRotation, Vector3 world) {
    // The camera turns by the adjustment under the holder, as the rig's mirror cameras do.
    const Quaternion turn =
        rootRotation * Quaternion::Euler(0, kHolderYaw, 0) * Quaternion::Euler(pitch, yaw, 0);
    const Vector3 eye = rootPosition + rootRotation * HolderPosition(dims, left);
    const Vector3 p = Quaternion::Inverse(turn) * (world - eye);
    if (p.z <= kNearClip) return std::nullopt;
    const float t = std::tan(kFieldOfView * engine::Mathf::Deg2Rad * 0.5f);
    // Square pictures: the same reach across as up.
    return Vector2{0.5f + 0.5f * p.x / (p.z * t), 0.5f + 0.5f * p.y / (p.z * t)};
}

}  // namespace content
