/*
 * Equips the five exam objects, matching each child to its judge type and clip key by position
 * alone. Each object gets an audio source first, then the judge, then the judge's clips, whose
 * names are made from the item's key.
 */
#include "content/scenes/KeErExamJudges.h"

#include <string>

#include "content/voice/VoiceClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/subject2/Z_Exam_BPQB.h"
#include "game/subject2/Z_Exam_CFTC.h"
#include "game/subject2/Z_Exam_DCRK.h"
#include "game/subject2/Z_Exam_QXZW.h"
#include "game/subject2/Z_Exam_ZJZW.h"

namespace content {

namespace {

template <typename Judge>
void AddJudge(engine::GameObject* go, const char* key, int promptCount) {
    go->AddComponent<engine::AudioSource>();
    Judge* judge = go->AddComponent<Judge>();
    // Joins the item's key and the part asked for: "bpqb" and "ready" give "bpqb_ready".
    auto clip = [key](const std::string& what) {
        return VoiceClip(kKeErExamVoice, std::string(key) + "_" + what);
    };
    judge->clips = {clip("ready"), clip("start")};
    // Only a count above 2 adds the "second" prompt, so 2 leaves ready and start, and 3 gives all
    // three.
    if (promptCount > 2) judge->clips.push_back(clip("second"));
    // The judge's own rules set the number of clips, so rulesClips[i] belongs to rules[i].
    for (size_t i = 0; i < judge->rules.size(); ++i)
        judge->rulesClips.push_back(clip("rule" + std::to_string(i)));
    judge->stopClip = clip("done");
}

}  // namespace

void AddKeErExamJudges(engine::Transform* examParent) {
    // With fewer than five children nothing is added at all, so no exam is left half equipped.
    if (!examParent || examParent->childCount() < 5) {
        engine::Log::Error("Subject 2 exam judges: the exam parent needs five item objects");
        return;
    }
    auto at = [&](int k) { return examParent->GetChild(k)->gameObject(); };
    AddJudge<Z_Exam_BPQB>(at(0), kKeErItemKeys[0], 2);
    AddJudge<Z_Exam_ZJZW>(at(1), kKeErItemKeys[1], 2);
    AddJudge<Z_Exam_QXZW>(at(2), kKeErItemKeys[2], 2);
    AddJudge<Z_Exam_CFTC>(at(3), kKeErItemKeys[3], 2);
    AddJudge<Z_Exam_DCRK>(at(4), kKeErItemKeys[4], 3);
}

}  // namespace content
