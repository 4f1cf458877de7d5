#pragma once
// The Subject 3 drive scenes (KeMuSan_V portrait, KeMuSan_H landscape): a road course with the
// start poses in its lanes, the item objects (exam 0 "None", K302 .. K316, K317 the full
// route; teacher 0 "None", K302 .. K316), the controls tutorial's object, the course
// cameras, a billboard building and a spinning sign, the in-drive interface and the scene
// controller. The road items go on the item objects from content/scenes/KeSanItems.h.
//
// The course comes from one call: the road course (content/course/KeSanCourse.h) with its
// start poses, the items' check areas and the SceneLineControl's strips. The development road
// with sixteen poses in its kerb lanes stays as a placeholder for tests.

#include "content/hud/DriveHud.h"
#include "engine/core/Transform.h"

class GameController_KeMuSan;
class SceneCamera;

namespace content {

inline constexpr int kKeSanPoses = 16;
inline constexpr int kKeSanExams = 17;
inline constexpr int kKeSanTeachers = 16;

// Where a Subject 3 course builder makes its trees.
struct KeMuSanCourseParents {
    engine::Transform* course = nullptr;     // the road and its sensors
    engine::Transform* posParent = nullptr;  // the start poses, in item order
};

// The placeholder course: the development road, the poses in the lane "MainSouth_N3" (0..3)
// and "MainNorth_N3" (4..15), facing along the road.
void BuildKeMuSanPlaceholderCourse(const KeMuSanCourseParents& parents);

struct KeMuSanScene {
    GameController_KeMuSan* controller = nullptr;
    SceneCamera* sceneCamera = nullptr;
    DriveHud hud;
};

KeMuSanScene BuildKeMuSanScene(bool portrait);

}  // namespace content
