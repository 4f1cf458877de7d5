#pragma once
// Seats the animated driver in a car template: the figure on "Car_Body", its four-layer
// animator (0 the whole body, 1 the upper body, 2 the left arm, 3 the right arm), the car's
// animator on the car's moving parts, the two grip markers on the driver rig's own pivot on the
// steering column (`obj_wheel`, turning with the car's wheel mesh), the rig (both hands and both
// feet held by two-bone IK in the hand layer, the head aim in the head layer), the hand
// followers, the nine hand anchors and the head's look target; then it wires them all into the
// driver's controller. The clips are baked for this car (see DriverClips.h).
//
// Names the controller and the tests look up, under the car root:
//   Car_Body/Driver                  the figure (bones "Hips" ... "Foot_R"), Animator, RigBuilder
//   Car_Body/Driver/Rig_Hand         IK_Hand_L, IK_Hand_R (HandAnim), IK_Foot_L, IK_Foot_R
//   Car_Body/Driver/Rig_Head/Aim_Head
//   Car_Body/HeadLook/headTarget
//   Car_Body/WheelPivot/obj_wheel/ball_L, ball_R (Animator; Spin/pos_fxp_L, Spin/pos_fxp_R)

#include <array>
#include <string_view>

#include "content/vehicle/CarCabin.h"
#include "engine/core/Transform.h"

class AnimatorControl_KeSan;

namespace content {

// The look target's place ahead of the head; its local x of -0.326 looks straight ahead.
inline constexpr float kLookAheadX = -0.326f;
inline constexpr float kLookDistance = 0.5f;
// The car template's steering-wheel rim, where the hands grip.
inline constexpr float kRimRadius = 0.19f;

inline constexpr std::array<std::string_view, 9> kDriverRigPaths{
    "Car_Body/Driver",
    "Car_Body/Driver/Rig_Hand/IK_Hand_L",
    "Car_Body/Driver/Rig_Hand/IK_Hand_R",
    "Car_Body/Driver/Rig_Hand/IK_Foot_L",
    "Car_Body/Driver/Rig_Hand/IK_Foot_R",
    "Car_Body/Driver/Rig_Head/Aim_Head",
    "Car_Body/HeadLook/headTarget",
    "Car_Body/WheelPivot/obj_wheel/ball_L",
    "Car_Body/WheelPivot/obj_wheel/ball_R",
};

// `driver` sits on the template's "Car_Body"; `wheel` is the car's steering-wheel mesh.
void BuildDriverAvatar(AnimatorControl_KeSan* driver, const CarCabin& cabin,
                       engine::Transform* wheel);

}  // namespace content
