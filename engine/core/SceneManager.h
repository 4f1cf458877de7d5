#pragma once
// Scenes by build index and by name. Loading is deferred to the end of the frame; the old
// scene is disabled and destroyed completely before the new one is built. Objects kept
// across loads live in a persistent scene and keep their routines.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Runtime;

// A background load: progress runs up to 0.9, then waits for `allowSceneActivation`.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    int buildIndex_ = -1;
    int frames_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;
    // Reports the load progress after `frames` frames of background loading.
    using ProgressSource = std::function<float(int frames)>;

    explicit SceneManager(Runtime& runtime);

    void Register(int buildIndex, std::string name, Builder builder);
    bool HasScene(int buildIndex) const;
    bool HasScene(std::string_view name) const;
    int BuildIndexOf(std::string_view name) const;
    // Every registered scene's name, in the order of registration.
    std::vector<std::string> SceneNames() const;

    // Deferred to the end of the frame; false (and logged) when no such scene exists.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    void SetProgressSource(ProgressSource source) { progressSource_ = std::move(source); }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // The scene new objects go to: the one being built, else the active one.
    Scene* targetScene() { return building_ ? building_ : active_; }

    // Runs the pending switch, if any (end of frame).
    void ProcessPending();
    // Builds `buildIndex` (or the scene named `name`) now (start-up).
    void LoadNow(int buildIndex);
    void LoadNow(std::string_view name);

  private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    const Entry* FindEntry(int buildIndex) const;
    const Entry* FindEntry(std::string_view name) const;
    void Switch(const Entry& entry);

    Runtime& runtime_;
    std::vector<Entry> entries_;
    std::list<Scene> scenes_;  // stable addresses
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* building_ = nullptr;
    int pendingIndex_ = -1;
    std::shared_ptr<AsyncOperation> async_;
    ProgressSource progressSource_;
    int nextHandle_ = 1;
};

}  // namespace engine
