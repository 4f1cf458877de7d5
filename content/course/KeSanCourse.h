#pragma once
// The Subject 3 road course: loads its course file (assets/courses/kesan.json) and builds it
// with the course builder on a grass ground that reaches past every road, under `parent` and
// the parents the Subject 3 scene gives (start poses, item objects, the SceneLineControl). A
// bad file logs its error naming file and field and builds nothing. It knows no item.

#include "content/course/CourseBuilder.h"

namespace content {

inline constexpr const char* kKeSanCourseFile = "courses/kesan.json";

// `built` is false when the file could not be read.
struct KeSanCourse {
    bool built = false;
    CourseDesc desc;
    BuiltCourse course;
};

KeSanCourse BuildKeSanCourse(engine::Transform* parent, const CourseParents& parents);

}  // namespace content
