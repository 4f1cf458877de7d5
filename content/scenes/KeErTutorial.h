#pragma once
// Builds the Subject 2 controls tutorial's object (switched off; the scene controller switches
// it on in Tutorial mode) ahead of the car's start pose: the tutorial component with its
// voice clips from the "keercoach" group, and its areas. The car creeps straight on to Area1
// and Area2 (where the floor line `obj_line` lies), turns at full left lock to Area3 and
// Area4, and driving on straight from there reaches Area5, which ends the tutorial.

#include "content/course/CourseFrame.h"
#include "content/subject2/GroundKit.h"

namespace engine {
class GameObject;
}

namespace content {

engine::GameObject* BuildKeErTutorial(const CourseFrame& pose, const GroundCar& car);

}  // namespace content
