/*
 * Loads voice clips on first request and shares them through a cache keyed by relative path.
 */
#include "content/voice/VoiceClips.h"

#include <map>
#include <mutex>
#include <string>

#include "engine/core/Assets.h"

namespace content {

engine::AudioClipPtr VoiceClip(std::string_view group, std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, engine::AudioClipPtr, std::less<>> cache;
    std::string key = "voice/";
    key.append(group).append("/").append(name).append(".wav");
    // Held through the load, so two threads asking for one clip cannot both load it.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const std::string path = engine::Assets::Require(key);
    engine::AudioClipPtr clip = path.empty() ? nullptr : engine::AudioClip::LoadWav(path);
    // Failures are not cached, so a later request tries again.
    if (clip) cache.emplace(key, clip);
    return clip;
}

}  // namespace content
