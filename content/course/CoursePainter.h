#pragma once
// Draws a course from its data: every painted line by its kind (white, or yellow for the
// centre; twin lines for a double yellow; dashed where the data says), road surfaces, zebras,
// lane arrows, warning diamonds, text on the road, outlines and hatched areas, and the props
// beside the road. Everything is drawn only; the sensors are the course builder's.

#include "content/course/CourseDesc.h"

namespace engine {
class Transform;
}

namespace content {

class CoursePainter {
  public:
    // Paints `desc` under `parent` ("Paint", "Markings", "Props").
    static void Paint(const CourseDesc& desc, engine::Transform* parent);
};

}  // namespace content
