#pragma once
// Turns a course's roads into what the course builder and the painter work from: lane areas,
// line strips (centre, dividers dashed and then solid before stop lines, edges, stop lines),
// road surface, zebras, warning diamonds and lane arrows. Pure data to data; it knows nothing
// of objects.

#include "content/course/CourseDesc.h"

namespace content {

class RoadLayout {
  public:
    // Appends the pieces of every road of `desc` to its lanes, lines, surfaces and markings.
    static void Expand(CourseDesc& desc);
    // The pieces of one road, appended to `out`.
    static void ExpandRoad(const RoadDesc& road, CourseDesc& out);
};

}  // namespace content
