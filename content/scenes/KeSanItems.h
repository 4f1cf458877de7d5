#pragma once
// The Subject 3 road items on the scene's item objects: each item's judge on its exam object,
// and its demonstration with an audio player and its voice clips on its teacher object. A
// missing item object or start pose is logged naming the item and the child; without its
// object the item is left out, without its pose it runs from wherever the car stands.

#include "engine/core/Transform.h"

namespace content {

// Group of the demonstrations' voice clips (tools/voice/subject3_items.tsv); clip k of item
// "K309" is named "K309_k".
inline constexpr const char* kRoadItemVoiceGroup = "subject3_items";

void AddKeSanItems(engine::Transform* exams, engine::Transform* teachers, engine::Transform* poses);

}  // namespace content
