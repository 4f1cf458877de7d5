#pragma once
// Puts the Subject 2 coached drives on the scene's teacher objects (children of the teacher
// parent, in item order) with the audio source they speak on, one voice clip per step prompt
// from the "keercoach" voice group, and the floor lines the ground built under each object.

namespace engine {
class Transform;
}

namespace content {

inline constexpr const char* kKeErCoachVoice = "keercoach";

void AddKeErTeachers(engine::Transform* teacherParent);

}  // namespace content
