#pragma once
// The scene the simulator shows while it has no game scene of its own: boxes on a ground,
// a mirror camera filming into a render texture shown on a screen in the scene, a line on
// the ground and Chinese text standing in the world; over it a canvas with a panel of
// Chinese text, the mirror's picture as a rear-view mirror and a filled gauge.

// Name and method the desktop host sends the launch string to.
inline constexpr const char* kHostReceiverObject = "AppUtil";
inline constexpr const char* kHostReceiverMethod = "ReceiveParameter";

struct TestSceneOptions {
    // The receiver of the host's messages hands control back to the host after this many
    // frames (the return path of the host); never when negative.
    int returnAfterFrames = -1;
};

void BuildTestScene(const TestSceneOptions& options);
