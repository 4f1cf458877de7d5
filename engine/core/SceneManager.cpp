/*
 * Keeps the table of registered scenes and swaps the active scene for a newly built one. A load
 * request only records the position of its entry, as a plain pending index or in an
 * AsyncOperation; ProcessPending acts on it later, while LoadNow skips the wait. Both routes end
 * in Switch, which tears down the old scene, runs the builder inside a batch and then announces
 * the new scene. Plain and background requests displace each other, so at most one is outstanding.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {
    scenes_.push_back(Scene{"DontDestroyOnLoad", -1, true, nextHandle_++, {}});
    persistent_ = &scenes_.back();
    scenes_.push_back(Scene{"Untitled", -1, false, nextHandle_++, {}});
    active_ = &scenes_.back();
    progressSource_ = [](int frames) { return std::min(0.9f, 0.3f * static_cast<float>(frames)); };
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    for (auto& e : entries_) {
        // A match on either the name or a non-negative build index overwrites that entry in place,
        // so positions held by a pending load stay in range.
        if (e.name == name || (buildIndex >= 0 && e.buildIndex == buildIndex)) {
            e = Entry{buildIndex, std::move(name), std::move(builder)};
            return;
        }
    }
    entries_.push_back(Entry{buildIndex, std::move(name), std::move(builder)});
}

// Negative indices never match, since -1 marks scenes without a build index and several may share
// it.
const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
    for (auto& e : entries_)
        if (e.buildIndex == buildIndex && buildIndex >= 0) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::HasScene(int buildIndex) const {
    return FindEntry(buildIndex) != nullptr;
}
bool SceneManager::HasScene(std::string_view name) const {
    return FindEntry(name) != nullptr;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    const Entry* e = FindEntry(name);
    return e ? e->buildIndex : -1;
}

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& e : entries_)
        names.push_back(e.name);
    return names;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!FindEntry(buildIndex)) {
        Log::Error("Scene with build index {0} couldn't be loaded: it is not registered",
                   buildIndex);
        return false;
    }
    // Stored as a position, not a pointer, because a Register call before the switch may
    // reallocate entries_.
    pendingIndex_ = static_cast<int>(FindEntry(buildIndex) - entries_.data());
    async_.reset();
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    const Entry* e = FindEntry(name);
    if (!e) {
        Log::Error("Scene '{0}' couldn't be loaded: it is not registered", Log::Outside(name));
        return false;
    }
    pendingIndex_ = static_cast<int>(e - entries_.data());
    async_.reset();
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const Entry* e = FindEntry(buildIndex);
    auto op = std::make_shared<AsyncOperation>();
    if (!e) {
        Log::Error("Scene with build index {0} couldn't be loaded: it is not registered",
                   buildIndex);
        // A failed request counts as done at once, with progress still 0, so code polling isDone
        // does not wait forever.
        op->done_ = true;
        return op;
    }
    // buildIndex_ holds the position in entries_, not the build index: a scene with build index 7
    // that was registered first stores 0.
    op->buildIndex_ = static_cast<int>(e - entries_.data());
    async_ = op;
    pendingIndex_ = -1;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0 && FindEntry(name)) {
        // Registered without a build index: load it by entry.
        auto op = std::make_shared<AsyncOperation>();
        op->buildIndex_ = static_cast<int>(FindEntry(name) - entries_.data());
        async_ = op;
        pendingIndex_ = -1;
        return op;
    }
    return LoadSceneAsync(index);
}

void SceneManager::ProcessPending() {
    if (pendingIndex_ >= 0) {
        // The entry is copied and the request cleared before switching: the builder may register
        // scenes, which can move the entries, or request another load, which then survives until
        // the next call.
        Entry entry = entries_[static_cast<size_t>(pendingIndex_)];
        pendingIndex_ = -1;
        Switch(entry);
        return;
    }
    if (async_) {
        auto op = async_;
        ++op->frames_;
        float p = progressSource_ ? progressSource_(op->frames_) : 0.9f;
        // The lower bound is the last value, so progress never falls. The default source gives
        // 0.3, 0.6, 0.9, so activation comes on the third call; while allowSceneActivation is
        // false the operation stays pending.
        op->progress_ = std::clamp(p, op->progress_, 0.9f);
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            Entry entry = entries_[static_cast<size_t>(op->buildIndex_)];
            async_.reset();
            Switch(entry);
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
}

void SceneManager::LoadNow(int buildIndex) {
    const Entry* e = FindEntry(buildIndex);
    if (!e) {
        Log::Error("Scene with build index {0} couldn't be loaded: it is not registered",
                   buildIndex);
        return;
    }
    Entry entry = *e;
    Switch(entry);
}

void SceneManager::LoadNow(std::string_view name) {
    const Entry* e = FindEntry(name);
    if (!e) {
        Log::Error("Scene '{0}' couldn't be loaded: it is not registered", Log::Outside(name));
        return;
    }
    Entry entry = *e;
    Switch(entry);
}

void SceneManager::Switch(const Entry& entry) {
    Scene* old = active_;
    runtime_.TearDownScene(*old);
    scenes_.remove_if([old](const Scene& s) { return &s == old; });
    scenes_.push_back(Scene{entry.name, entry.buildIndex, false, nextHandle_++, {}});
    active_ = &scenes_.back();
    building_ = active_;
    runtime_.BeginBatch();
    if (entry.builder) entry.builder();
    // Cleared before the batch closes; objects created while the new ones wake still reach this
    // scene through active_.
    building_ = nullptr;
    runtime_.EndBatch();
    runtime_.NotifySceneLoaded(*active_);
}

}  // namespace engine
