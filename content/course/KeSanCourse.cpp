/*
 * Takes a course from file to scene objects in one pass. The description is loaded first, the
 * builder makes the course from it, and the ground is then sized from the same description's road
 * ends and hung under the course's root.
 */
#include "content/course/KeSanCourse.h"

#include <algorithm>

#include "content/course/CourseJson.h"
#include "content/course/CourseSolids.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace content {

namespace {

// The ground reaches this far past the roads' ends.
constexpr float kGroundMargin = 80.0f;
constexpr float kGroundThickness = 1.0f;

}  // namespace

KeSanCourse BuildKeSanCourse(engine::Transform* parent, const CourseParents& parents) {
    KeSanCourse out;
    const std::string path = engine::Assets::Require(kKeSanCourseFile);
    std::string error;
    if (path.empty()) return out;
    if (!LoadCourse(path, out.desc, error)) {
        engine::Log::Error("{0}", error);
        return out;
    }
    // Lives until the function returns, so the ground falls in the same batch as the course.
    engine::ConstructionBatch batch;
    out.course = BuildCourse(out.desc, parent, parents);
    // Starting from zero keeps the origin inside the bounds: roads from z = 100 to 300 give ground
    // from z = -80 to 380.
    float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    for (const RoadDesc& r : out.desc.roads)
        for (engine::Vector3 p : {r.from, r.to}) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
        }
    SolidBox("Ground", out.course.root->transform(),
             {(x0 + x1) * 0.5f, -kGroundThickness * 0.5f, (z0 + z1) * 0.5f},
             {x1 - x0 + 2 * kGroundMargin, kGroundThickness, z1 - z0 + 2 * kGroundMargin},
             engine::Quaternion::identity(),
             SolidPaint("Grass", engine::Color::FromBytes(0x6E, 0x9A, 0x4E)));
    out.built = true;
    return out;
}

}  // namespace content
