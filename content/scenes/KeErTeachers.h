#pragma once
// Puts the Subject 2 coached drives on the scene's teacher objects (children of the teacher
// parent, in item order) with the audio source they speak on, one voice clip per step prompt
// from the "keercoach" voice group, the floor lines the ground built under each object, and
// the parking items' screen marks as outlines on the HUD's mirror pictures, each where the
// ground's course point for it shows in that mirror at the car's planned pose.

namespace engine {
class Transform;
}
class UI_Panel_Control;

namespace content {

inline constexpr const char* kKeErCoachVoice = "keercoach";

void AddKeErTeachers(engine::Transform* teacherParent, UI_Panel_Control* hud);

}  // namespace content
