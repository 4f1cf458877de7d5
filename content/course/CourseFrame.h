#pragma once
// A place on the ground from which course pieces are laid out in local metres: x to the right,
// z ahead, y up, turned by `heading` (degrees about world up, 0 facing +Z, 90 facing +X) and,
// when `mirror` is set, reflected left for right. It knows nothing of what is laid out.

#include <cmath>

#include "engine/core/Math.h"

namespace content {

struct CourseFrame {
    engine::Vector3 origin;
    float heading = 0;
    bool mirror = false;

    // World direction of the local x (right) and z (ahead) axes, on the ground.
    engine::Vector3 Right() const {
        const float a = heading * engine::Mathf::Deg2Rad;
        const float s = mirror ? -1.0f : 1.0f;
        return {s * std::cos(a), 0, -s * std::sin(a)};
    }
    engine::Vector3 Ahead() const {
        const float a = heading * engine::Mathf::Deg2Rad;
        return {std::sin(a), 0, std::cos(a)};
    }
    engine::Vector3 Point(float x, float z, float y = 0) const {
        return origin + Right() * x + Ahead() * z + engine::Vector3{0, y, 0};
    }
    // World heading of a local heading (a mirrored frame turns the other way).
    float Heading(float local) const { return Normalize(heading + (mirror ? -local : local)); }
    // The same as a compass angle that keeps its turn (not wrapped), so that an arc from one
    // local angle to another keeps its sense.
    float Compass(float local) const { return heading + (mirror ? -local : local); }
    // A frame standing at local (x, z), facing the local heading.
    CourseFrame At(float x, float z, float localHeading = 0) const {
        return {Point(x, z), Heading(localHeading), mirror};
    }
    // The same place reflected across the world line x = axisX.
    CourseFrame MirroredAbout(float axisX) const {
        return {{2 * axisX - origin.x, origin.y, origin.z}, Normalize(-heading), !mirror};
    }

    static float Normalize(float degrees) {
        float d = std::fmod(degrees, 360.0f);
        return d < 0 ? d + 360.0f : d;
    }
};

}  // namespace content
