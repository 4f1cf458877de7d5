#include "content/scenes/KeErTeachers.h"

#include <string>

#include "content/scenes/KeErExamJudges.h"
#include "content/voice/VoiceClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/subject2/Z_Teacher_KeEr_BPQB.h"
#include "game/subject2/Z_Teacher_KeEr_QXZW.h"
#include "game/subject2/Z_Teacher_KeEr_ZJZW.h"

namespace content {

namespace {

template <typename Coach>
void AddCoach(engine::GameObject* go, const char* key) {
    go->AddComponent<engine::AudioSource>();
    Coach* coach = go->AddComponent<Coach>();
    for (size_t i = 0; i < coach->strlist.size(); ++i)
        coach->clips.push_back(
            VoiceClip(kKeErCoachVoice, std::string(key) + "_step" + std::to_string(i)));
    for (int n = 1; n <= coach->floorLineCount(); ++n) {
        engine::Transform* line = go->transform()->Find("floot_line_" + std::to_string(n));
        coach->floot_lines.emplace_back(line ? line->gameObject() : nullptr);
    }
}

}  // namespace

void AddKeErTeachers(engine::Transform* teacherParent) {
    if (!teacherParent || teacherParent->childCount() < 5) {
        engine::Log::Error("Subject 2 coached drives: the teacher parent needs five item objects");
        return;
    }
    auto at = [&](int k) { return teacherParent->GetChild(k)->gameObject(); };
    AddCoach<Z_Teacher_KeEr_BPQB>(at(0), kKeErItemKeys[0]);
    AddCoach<Z_Teacher_KeEr_ZJZW>(at(1), kKeErItemKeys[1]);
    AddCoach<Z_Teacher_KeEr_QXZW>(at(2), kKeErItemKeys[2]);
}

}  // namespace content
