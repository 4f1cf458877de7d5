#pragma once
// The parts of the course file beyond lanes, lines, check areas and junctions: roads,
// surfaces, markings, props, start poses and items' areas (format in CourseJson.h).

#include "content/course/CourseDesc.h"
#include "content/course/CourseReader.h"

namespace content {

// One check area: { "center", "yaw"?, "size"?, "solid"?, "active"? }.
CheckAreaDesc ReadCheckArea(CourseReader& r, const Json& j, const std::string& path);

// Reads "roads", "surfaces", "markings", "props", "poses" and "items" of `doc` into `out`.
void ReadCourseExtras(CourseReader& r, const Json& doc, CourseDesc& out);

}  // namespace content
