#pragma once
// The loading scene's component: it loads the scene whose build index the store's `sceneID`
// holds, in the background, behind a progress bar that moves at most one percent a frame,
// follows the load's progress and always runs on to 100 before the new scene shows. It knows
// nothing of what the scenes hold; a build index no scene has sends the learner to the menu.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"

class GameInfo;

class Loading : public engine::Component {
  public:
    // Bar width per percent: 1564 units at 100, the width of the bar's parent.
    static constexpr float kWidthPerPercent = 15.64f;
    static constexpr float kBarHeight = 23.0f;
    // The menu, where a missing scene sends the learner.
    static constexpr int kMenuScene = 0;

    GameInfo* gameInfo = nullptr;
    engine::Ref<engine::RectTransform> rectTrans;  // the bar
    float rect_x = 0.0f;                           // the bar's last width

    // Shown progress and its goal, whole percent.
    int displayProgress = 0;
    int toProgress = 0;

    void Start() override;

    void SetLoadingPercentage(float value);

  private:
    engine::Routine LoadRoutine(int sceneID);
};
