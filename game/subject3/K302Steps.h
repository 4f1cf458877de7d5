#pragma once
// The steps of item K302, pre-drive preparation, that its exam and its demonstration act out
// alike: the identity check and the dashboard check on a check bar, and the walk round the car
// seen from the orbit view with its two spoken prompts at the rear and the front. The callers
// give the bar and what a prompt and the banner's closing are on their own overlay.

#include <functional>
#include <string_view>

#include "engine/routine/Routine.h"

class GameController_KeMuSan;
class UI_Check;

namespace k302 {

// The opening view, and the view while the driver walks round.
inline constexpr float kOpenYaw = 180, kOpenPitch = 30;
inline constexpr float kAroundYaw = 120, kAroundPitch = 30;
// The walk round: look left, walk off, pass the rear, pass the front, back in.
inline constexpr float kLookBeforeWalk = 2.0f;
inline constexpr float kWalkToRear = 7.0f;
inline constexpr float kRearToFront = 6.0f;
inline constexpr float kFrontToSeat = 8.0f;
// The check bars fill over this long; the identity check stands half a second after it.
inline constexpr float kCheckSeconds = 2.0f;
inline constexpr float kAfterIdCheck = 0.5f;
// The prompts of the walk round.
inline constexpr int kAtRear = 0, kAtFront = 1;

// The driver shows the identity card while the bar runs.
engine::Routine IdCheck(GameController_KeMuSan* gc, UI_Check* bar, std::string_view item);
engine::Routine DashboardCheck(UI_Check* bar, std::string_view item);
// Ends in the second view, with the banner closed.
engine::Routine WalkRound(GameController_KeMuSan* gc, std::function<void(int)> prompt,
                          std::function<void()> closeBanner, std::string_view item);

}  // namespace k302
