#pragma once
// The wheel model of one rigid body for one physics step: suspension, tyre and spin of all its
// grounded wheels solved together by projected Gauss-Seidel on the chassis velocity, each
// wheel's spin, brake, drive and forward tyre force solved exactly as one block. The physics
// world feeds the ray hits and applies the resulting impulses; no backend types here.

#include "engine/core/Math.h"

namespace engine {
class Collider;
class WheelCollider;
}  // namespace engine

namespace engine::detail {

struct Mat3 {
    Vector3 row[3];
    Vector3 operator*(Vector3 v) const {
        return {Vector3::Dot(row[0], v), Vector3::Dot(row[1], v), Vector3::Dot(row[2], v)};
    }
};

struct Chassis {
    float mass = 0;
    float invMass = 0;
    Mat3 invInertia;  // world axes
    Vector3 com;      // world
    Vector3 v;        // m/s; on entry the free velocity of the step (gravity included)
    Vector3 w;        // rad/s
};

struct WheelFrame {
    WheelCollider* wheel = nullptr;
    Vector3 attach;   // top of the suspension, world
    Vector3 up;       // suspension axis
    Vector3 forward;  // heading after steer
    bool hit = false;
    float hitDistance = 0;  // from `attach` along -up
    Vector3 point;
    Vector3 normal;
    Collider* ground = nullptr;
    bool groundStatic = true;
    Vector3 groundVelocity;  // ground's velocity at the contact
    // Outputs: impulse on the chassis at `appPoint` (the ground takes the opposite).
    Vector3 impulse;
    Vector3 appPoint;
};

struct WheelSolver {
    static constexpr int kIterations = 10;
    static constexpr float kRollingResistance = 0.01f;  // of the load
    static constexpr float kAnchorSpeed = 0.05f;        // m/s: a slower contact sticks
    static constexpr float kReleaseSpeed = 0.1f;        // m/s: a faster one lets go
    static constexpr float kAnchorDeflection = 0.004f;  // m of tyre spring per unit of load

    // Distributes `mass` over wheels at chassis-local horizontal offsets (x, z) from the
    // centre of mass so that they balance it; fills `out` (n entries).
    static void SprungMasses(float mass, const Vector2* offsets, int n, float* out);
    static void Solve(Chassis& chassis, WheelFrame* wheels, int n, float dt, Vector3 gravity);
    // Friction coefficient of a curve at a slip (magnitude).
    static float CurveValue(float extremumSlip, float extremumValue, float asymptoteSlip,
                            float asymptoteValue, float slip);
    // The spin w solving  a w + b + r clamp(p + q w, -L, L) + Tb Sgn(w) + Td Sgn(w - wt) = 0.
    static float SolveSpin(float a, float b, float r, float p, float q, float L, float Tb, float Td,
                           float wt);
};

}  // namespace engine::detail
