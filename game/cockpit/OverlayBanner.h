#pragma once
// The caption banner and the 3-2-1 countdown that the Subject 3 exam and teaching overlays
// share. The banner opens by growing to its full height and shuts by shrinking to none; the
// countdown pops each number and lets it settle. The routines hold their parts weakly and end
// quietly when a part is gone; they know nothing of items.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace overlay_banner {

// The banner opens over this long and the caption then stands this long before the caller
// goes on; it shuts faster.
inline constexpr float kOpenSeconds = 0.5f;
inline constexpr float kShutSeconds = 0.2f;
// Each countdown number pops to this size and settles over its second.
inline constexpr int kCountFrom = 3;
inline constexpr float kCountPop = 1.5f;
inline constexpr float kCountSeconds = 1.0f;

// The banner's scale while shut: full width, no height.
void Shut(engine::Transform* banner);
// Grows the banner to full height, shows it with its caption `words`, waits for the opening.
engine::Routine Open(engine::Ref<engine::Transform> banner, engine::Ref<engine::Text> text,
                     std::string words);
// Starts the banner shrinking and hides it and its caption at once.
void Close(engine::Transform* banner, engine::Text* text);
// Shows 3, 2, 1 for a second each, then hides the number.
engine::Routine Countdown(engine::Ref<engine::Text> number);

}  // namespace overlay_banner
