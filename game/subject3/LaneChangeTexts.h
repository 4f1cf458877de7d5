#pragma once
// What the lane-change and overtaking judges share: their four rule texts and the move to the
// left lane, ticked while the car is in the `Left` lane and failing the item at once in the
// `Right` lane, on the other side. It knows nothing of stages.

#include <string>
#include <vector>

class CarPosMsg;

namespace lane_change {

enum Text { kSignalText = 0, kLookText = 1, kNotChangedText = 2, kWrongWayText = 3 };

std::vector<std::string> Texts();

// Where the car is, for the move to the left lane.
enum class Move { InLeft, Elsewhere, InRight };
Move MoveOf(const CarPosMsg* lanes);

}  // namespace lane_change
