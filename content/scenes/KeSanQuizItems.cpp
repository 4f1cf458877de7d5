/*
 * Equips the items that need more than the road items' one-clip pattern, along with the tutorial.
 * Exam objects come first, then teacher objects, then the tutorial, and a missing object costs
 * only its own part. Clip names are built from a prefix and a number, and all come from the one
 * voice group.
 */
#include "content/scenes/KeSanQuizItems.h"

#include <cstdio>
#include <string>

#include "content/voice/VoiceClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/subject3/Z_Exam_K302.h"
#include "game/subject3/Z_Exam_K303.h"
#include "game/subject3/Z_Exam_K305.h"
#include "game/subject3/Z_Exam_K317.h"
#include "game/subject3/Z_Teacher_K302.h"
#include "game/subject3/Z_Teacher_K303.h"
#include "game/subject3/Z_Teacher_K305.h"
#include "game/subject3/Z_Tutorial_KeSan.h"

using namespace engine;

namespace content {

namespace {

// The K302 exam speaks the demonstration's introduction and its two walk-round prompts.
constexpr const char* kK302ExamClips[] = {"k302_00", "k302_03", "k302_04"};
// Counts of clips, numbered from zero: k302_00 to k302_10 and k303_0 to k303_6.
constexpr int kK302Captions = 11;
constexpr int kK303Captions = 7;

// Pads the number with zeros to the given width: prefix "k302_", 3 and width 2 give "k302_03". The
// result is cut at 31 characters, so prefixes must stay short.
std::string Numbered(const char* prefix, int i, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%0*d", prefix, width, i);
    return buf;
}

AudioClipPtr Clip(const std::string& name) {
    return VoiceClip(kKeSanStepsVoice, name);
}

// The item object `name` under `parent`, with an audio player; empty (logged) when missing.
GameObject* ItemObject(Transform* parent, const char* name) {
    Transform* t = parent ? parent->Find(name) : nullptr;
    if (!t) {
        Log::Error("Subject 3 scene: no item object {0}", name);
        return nullptr;
    }
    t->gameObject()->AddComponent<AudioSource>();
    return t->gameObject();
}

}  // namespace

void AddKeSanQuizItems(Transform* exams, Transform* teachers, GameObject* tutorial) {
    if (GameObject* k302 = ItemObject(exams, "K302")) {
        auto* exam = k302->AddComponent<Z_Exam_K302>();
        // Bounded by the exam's own list, which must therefore hold no more entries than the three
        // names in kK302ExamClips.
        for (size_t i = 0; i < exam->clipList.size(); ++i)
            exam->clipList[i] = Clip(kK302ExamClips[i]);
    }
    if (GameObject* k303 = ItemObject(exams, "K303")) k303->AddComponent<Z_Exam_K303>();
    if (GameObject* k305 = ItemObject(exams, "K305")) {
        auto* exam = k305->AddComponent<Z_Exam_K305>();
        // The local pointer does not hide the namespace here, since a name before :: is looked up
        // without regard to variables. The list is filled by index, so it must already have
        // kStages entries.
        for (int i = 0; i < k305::kStages; ++i)
            exam->clipList[static_cast<size_t>(i)] = Clip(Numbered("k305_", i, 1));
    }
    // Looked up directly instead of through ItemObject, so the sequencer's object gets no audio
    // player.
    if (Transform* route = exams ? exams->Find("K317") : nullptr)
        route->gameObject()->AddComponent<Z_Exam_K317>();
    else
        Log::Error("Subject 3 scene: no item object K317");

    if (GameObject* k302 = ItemObject(teachers, "K302")) {
        auto* demo = k302->AddComponent<Z_Teacher_K302>();
        // This list grows by push_back, unlike the exam's, so the order of the calls sets each
        // caption's clip.
        for (int i = 0; i < kK302Captions; ++i)
            demo->clipList.push_back(Clip(Numbered("k302_", i, 2)));
    }
    if (GameObject* k303 = ItemObject(teachers, "K303")) {
        auto* demo = k303->AddComponent<Z_Teacher_K303>();
        for (int i = 0; i < kK303Captions; ++i)
            demo->clipList.push_back(Clip(Numbered("k303_", i, 1)));
    }
    if (GameObject* k305 = ItemObject(teachers, "K305")) {
        auto* demo = k305->AddComponent<Z_Teacher_K305>();
        for (int i = 0; i < k305::kStages; ++i)
            demo->clipList[static_cast<size_t>(i)] = Clip(Numbered("k305_", i, 1));
    }

    // Checked last, so that returning here leaves the exam and teacher items fully equipped.
    if (!tutorial) {
        Log::Error("Subject 3 scene: no tutorial object");
        return;
    }
    auto* steps = tutorial->AddComponent<Z_Tutorial_KeSan>();
    steps->source = tutorial->AddComponent<AudioSource>();
    for (int i = 0; i < Z_Tutorial_KeSan::kSteps; ++i)
        steps->clips[static_cast<size_t>(i)] = Clip(Numbered("tutorial_", i, 2));
}

}  // namespace content
