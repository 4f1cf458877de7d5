#pragma once
// The loading scene: a picture, the words "加载中" and a progress bar (a 1564 × 23 track with
// the bar that `Loading` widens), on a canvas scaled from 1920 × 1080 matching the width.

namespace content {

inline constexpr const char* kLoadingSceneName = "Loading";

// Builds the scene (call it from a scene builder).
void BuildLoadingScene();

}  // namespace content
