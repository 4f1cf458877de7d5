#pragma once
// Where the car's two mirror cameras stand on the car and where a course point shows in their
// pictures: the camera rig places the cameras from the same numbers, so that the coaching can
// put its screen outlines where the mirror pictures will show a point at a planned pose. It
// knows nothing of the HUD that displays the pictures.

#include <optional>

#include "content/vehicle/CarRigBuilders.h"
#include "engine/core/Math.h"

namespace content {

struct MirrorView {
    // The mirror cameras' vertical field of view and near plane; the pictures are square.
    static constexpr float kFieldOfView = 35.0f;
    static constexpr float kNearClip = 0.05f;

    // The mirror holder ("LeftPos"/"RightPos") in the car's frame: it looks back.
    static engine::Vector3 HolderPosition(const CarRigDimensions& dims, bool left);
    static constexpr float kHolderYaw = 180.0f;

    // Where `world` shows in the picture of the left or right mirror turned (yaw, pitch), as
    // the camera's target UV (0..1 across and up), with the car's root at `rootPosition`
    // turned `rootRotation`; none behind the camera.
    static std::optional<engine::Vector2> PictureUv(const CarRigDimensions& dims, bool left,
                                                    float yaw, float pitch,
                                                    engine::Vector3 rootPosition,
                                                    engine::Quaternion rootRotation,
                                                    engine::Vector3 world);
};

}  // namespace content
