#include "game/frame/Loading.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/frame/GameInfo.h"

namespace {

// A background load reports this until it may activate.
constexpr float kLoadedProgress = 0.9f;
constexpr int kFull = 100;

}  // namespace

void Loading::Start() {
    gameInfo = GameInfo::Instance();
    StartCoroutine(LoadRoutine(gameInfo->sceneID));
}

void Loading::SetLoadingPercentage(float value) {
    rect_x = value * kWidthPerPercent;
    if (rectTrans) rectTrans->SetSizeDelta({rect_x, kBarHeight});
}

engine::Routine Loading::LoadRoutine(int sceneID) {
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    if (!scenes.HasScene(sceneID)) {
        engine::Log::Error("No scene has build index {0}: back to the menu", sceneID);
        sceneID = kMenuScene;
        // As after a drive: the host sends no second launch string, so no cover must wait.
        gameInfo->isBackMain = true;
    }
    displayProgress = 0;
    toProgress = 0;
    auto op = scenes.LoadSceneAsync(sceneID);
    if (op->isDone()) co_return;  // not even the menu is there (logged by the loader)
    op->allowSceneActivation = false;
    while (op->progress() < kLoadedProgress) {
        toProgress = static_cast<int>(std::floor(op->progress() * 100.0f));
        if (displayProgress < toProgress) {
            ++displayProgress;
            SetLoadingPercentage(static_cast<float>(displayProgress));
        }
        co_await engine::WaitForEndOfFrame();
    }
    toProgress = kFull;
    while (displayProgress < toProgress) {
        ++displayProgress;
        SetLoadingPercentage(static_cast<float>(displayProgress));
        co_await engine::WaitForEndOfFrame();
    }
    op->allowSceneActivation = true;
}
