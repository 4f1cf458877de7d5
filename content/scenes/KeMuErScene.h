#pragma once
// The Subject 2 drive scenes (KeMuEr_V portrait, KeMuEr_H landscape): a test ground with a
// left and a right course side, each with five item places (hill start, right-angle turn,
// S-curve, parallel parking, reverse parking), a start pose, a training area and a minimap
// camera for each; the teacher and exam objects of the five items; the tutorial panel; the
// course cameras; the in-drive interface and the scene controller. The item issues put their
// components on the item objects.
//
// The course comes from one call: the test ground (content/subject2/TestGround.h), sized for
// the chosen car model. The flat placeholder pad with the five places marked on each side
// stays for tests that want a ground without items.

#include "content/hud/DriveHud.h"
#include "content/subject2/TestGround.h"
#include "engine/core/Transform.h"

class GameController_KeMuEr;
class SceneCamera;
class ScenePos;

namespace content {

inline constexpr int kKeErItems = 5;

// Where a Subject 2 course builder makes its trees.
struct KeMuErCourseParents {
    engine::Transform* course = nullptr;       // the ground and its markings
    engine::Transform* leftRoad = nullptr;     // start poses of the left side, in item order
    engine::Transform* rightRoad = nullptr;    // and of the right side
    engine::Transform* trainParent = nullptr;  // gets "left" and "right" with an area per item
    engine::Transform* cameraLeft = nullptr;   // a minimap camera per item, left side
    engine::Transform* cameraRight = nullptr;  // and right side
};

// The placeholder course: a flat pad with five marked places per side.
void BuildKeMuErPlaceholderCourse(const KeMuErCourseParents& parents);

// The test ground's parents: these, the five exam and teacher objects in item order, and
// "left" and "right" made under the training parent.
TestGroundParents TestGroundParentsOf(const KeMuErCourseParents& parents, engine::Transform* exams,
                                      engine::Transform* teachers);

struct KeMuErScene {
    GameController_KeMuEr* controller = nullptr;
    SceneCamera* sceneCamera = nullptr;
    ScenePos* scenePos = nullptr;
    DriveHud hud;
};

KeMuErScene BuildKeMuErScene(bool portrait);

}  // namespace content
