#pragma once
// The Subject 3 scene's step items, gear-shifting item, full-route sequencer and controls
// tutorial: their components, audio players and spoken clips on the item objects the scene
// builder made ("K302", "K303", "K305", "K317" under the exam parent; "K302", "K303", "K305"
// under the teacher parent) and on the tutorial object. The check areas come with the course.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content {

// The clip group of these items (tools/voice/kesan_steps.tsv).
inline constexpr const char* kKeSanStepsVoice = "kesan_steps";

void AddKeSanQuizItems(engine::Transform* exams, engine::Transform* teachers,
                       engine::GameObject* tutorial);

}  // namespace content
