#pragma once
// Puts the driver's figure into a pose for baking clips: the hips placed and turned in the
// seat frame, the spine, neck and head turned by Euler angles, each limb either hanging or
// bent by two-bone IK to a point (with a hint for the elbow or knee), and the result read back
// as a DriverPose. It works on the live bones of the figure being built and leaves them as the
// last pose asked for. It knows nothing of the clips it serves.

#include "content/vehicle/DriverFigure.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace content {

enum class Side { Left, Right };

class DriverPoser {
  public:
    // `frame`: the transform whose local space the positions are given in (the seat origin).
    DriverPoser(const DriverFigure& figure, engine::Transform* frame);

    // Starts from a whole pose.
    DriverPoser& From(const DriverPose& pose);
    // Starts standing straight at `hips` (the hips' joint, in the frame) facing `yaw`.
    DriverPoser& Standing(engine::Vector3 hips, float yaw);
    // The hips' place and turn: `yaw` about the vertical (+ clockwise from above), then
    // `pitch` about the hips' x axis (+ bends forward), then `roll`.
    DriverPoser& Hips(engine::Vector3 hips, float yaw, float pitch = 0, float roll = 0);
    DriverPoser& Turn(Bone bone, engine::Vector3 euler);
    // Arms hanging, a little out from the body, elbows a little bent.
    DriverPoser& ArmsDown();
    // FK: thigh swung forward by `swing` degrees, knee bent by `knee`, foot kept level.
    DriverPoser& LegSwing(Side side, float swing, float knee);
    // FK: arm swung forward by `swing` degrees, elbow bent by `elbow`.
    DriverPoser& ArmSwing(Side side, float swing, float elbow);

    // IK; points in the frame. The hand (foot) keeps its pose's turn unless one is given.
    DriverPoser& Arm(Side side, engine::Vector3 hand, engine::Vector3 elbowHint);
    DriverPoser& Arm(Side side, engine::Vector3 hand, engine::Quaternion handRotationWorld,
                     engine::Vector3 elbowHint);
    DriverPoser& Leg(Side side, engine::Vector3 ankle, engine::Quaternion footRotationWorld,
                     engine::Vector3 kneeHint);

    // A point given relative to the hips' place and heading (x right, z ahead), in the frame.
    engine::Vector3 HipsSpace(engine::Vector3 offset) const;
    // A world point of the frame and back.
    engine::Vector3 World(engine::Vector3 framePoint) const;
    engine::Quaternion WorldRotation(engine::Quaternion frameRotation) const;
    engine::Vector3 Joint(Bone bone) const;  // a bone's place, in the frame

    DriverPose Capture() const { return CapturePose(figure_); }
    const DriverFigure& figure() const { return figure_; }

  private:
    void Solve(Bone root, Bone mid, Bone tip, engine::Vector3 target,
               const engine::Quaternion* rotation, engine::Vector3 hint, float bendSign);

    DriverFigure figure_;
    engine::Transform* frame_;
    engine::Vector3 hips_;
    float yaw_ = 0;
};

}  // namespace content
