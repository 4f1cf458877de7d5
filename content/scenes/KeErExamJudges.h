#pragma once
// Puts the five Subject 2 exam judges on the scene's exam objects (children of the exam
// parent, in item order) with the audio source they speak on and their voice clips: the
// prompts and one clip per rule from the "subject2" voice group.

namespace engine {
class Transform;
}

namespace content {

// The voice group of the Subject 2 judges, and each item's key in its clip names.
inline constexpr const char* kKeErExamVoice = "subject2";
inline constexpr const char* kKeErItemKeys[5] = {"bpqb", "zjzw", "qxzw", "cftc", "dcrk"};

void AddKeErExamJudges(engine::Transform* examParent);

}  // namespace content
