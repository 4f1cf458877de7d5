#pragma once
// The scene the simulator shows while it has no game scene of its own: boxes on a ground,
// a mirror camera filming into a render texture shown on a screen in the scene, a line on
// the ground and Chinese text standing in the world.

// Name and method the desktop host sends the launch string to.
inline constexpr const char* kHostReceiverObject = "AppUtil";
inline constexpr const char* kHostReceiverMethod = "ReceiveParameter";

void BuildTestScene();
