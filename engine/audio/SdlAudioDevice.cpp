/*
 * Plays voices on SDL_mixer channels, converting clips to the mixer's output format and caching
 * the result. Open brings up the libraries, the audio subsystem and the mixer in that order, and
 * undoes its own steps on failure; once Impl exists, its destructor does the closing. Play takes a
 * free channel and records the voice in the owner table, through which Stop, SetPaused and
 * SetVolume find the channel again. A voice that never got a channel, or lost it to a later one,
 * is silently ignored there.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {

namespace {

// Only called once Open has found both libraries.
const SdlFunctions& Sdl() {
    return *SdlLibrary::Sdl();
}
const SdlMixerFunctions& Mixer() {
    return *SdlLibrary::Mixer();
}

}  // namespace

struct SdlAudioDevice::Impl {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    struct Cached {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, Cached> chunks;
    // The voice each mixer channel plays, so that a voice never stops a channel taken over
    // by a later one after it ended.
    std::vector<uint32_t> owner;

    // The order matters: channels halt before their chunks go, chunks are freed while the mixer is
    // still open, and the audio subsystem that Open started is quit last.
    ~Impl() {
        Mixer().Mix_HaltChannel(-1);
        for (auto& [key, c] : chunks)
            Mixer().Mix_FreeChunk(c.chunk);
        Mixer().Mix_CloseAudio();
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // A linear search, -1 when no channel has the voice. Entries of 0 mark channels without a
    // voice, so real voice ids must not be 0.
    int ChannelOf(uint32_t voice) const {
        for (size_t i = 0; i < owner.size(); ++i)
            if (owner[i] == voice) return static_cast<int>(i);
        return -1;
    }

    // The clip in the mixer's format, converted once per clip.
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
        // The map is keyed by address and holds the clip only weakly, so the cache does not keep
        // clips alive. A hit counts only while that weak reference lives; otherwise the address
        // may now belong to a different clip with other samples.
        auto it = chunks.find(clip.get());
        if (it != chunks.end()) {
            if (!it->second.clip.expired()) return it->second.chunk;
            Mixer().Mix_FreeChunk(it->second.chunk);  // a freed clip's address, reused
            chunks.erase(it);
        }
        const auto& s = clip->samples();
        if (s.empty()) return nullptr;
        SDL_AudioCVT cvt;
        if (Sdl().SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()),
                                    clip->frequency(), format, static_cast<Uint8>(channels),
                                    frequency) < 0) {
            Log::Warning("Audio clip {0} cannot be converted: {1}", clip->name(),
                         Sdl().SDL_GetError());
            return nullptr;
        }
        // The converter counts bytes, not samples: 1,000 samples of 16 bits are 2,000 bytes.
        const int bytes = static_cast<int>(s.size() * sizeof(int16_t));
        cvt.len = bytes;
        // Conversion works in place and may grow the data on the way, so the buffer is len_mult
        // times the source size. It comes from SDL's allocator because the mixer later releases
        // it; until the chunk owns it, each failure path must free it here.
        cvt.buf = static_cast<Uint8*>(
            Sdl().SDL_malloc(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult)));
        if (!cvt.buf) return nullptr;
        std::memcpy(cvt.buf, s.data(), static_cast<size_t>(bytes));
        if (cvt.needed && Sdl().SDL_ConvertAudio(&cvt) < 0) {
            Sdl().SDL_free(cvt.buf);
            return nullptr;
        }
        Mix_Chunk* chunk = Mixer().Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(cvt.len_cvt));
        if (!chunk) {
            Sdl().SDL_free(cvt.buf);
            return nullptr;
        }
        chunk->allocated = 1;  // the mixer frees the buffer with the chunk
        chunks[clip.get()] = {clip, chunk};
        return chunk;
    }
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    std::string why;
    if (!SdlLibrary::Sdl(&why) || !SdlLibrary::Mixer(&why)) {
        if (error) *error = "no SDL_mixer: " + why;
        return nullptr;
    }
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = Sdl().SDL_GetError();
        return nullptr;
    }
    if (Mixer().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = Sdl().SDL_GetError();
        // No Impl exists yet to do this, so the subsystem started above is released by hand.
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Created only after the mixer is open, since its destructor closes both the mixer and the
    // subsystem.
    auto impl = std::make_unique<Impl>();
    // The device may have opened with other settings than those requested, and ChunkFor must
    // convert to the real ones.
    Mixer().Mix_QuerySpec(&impl->frequency, &impl->format, &impl->channels);
    // One entry per mixer channel, so a channel number indexes the table directly.
    impl->owner.assign(static_cast<size_t>(Mixer().Mix_AllocateChannels(16)), 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(impl)));
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudioDevice::~SdlAudioDevice() = default;

void SdlAudioDevice::Play(uint32_t voice, const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return;
    Mix_Chunk* chunk = impl_->ChunkFor(clip);
    if (!chunk) return;
    // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0 plays
    // once.
    int ch = Mixer().Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        // Every channel busy: make room and try once more.
        impl_->owner.resize(static_cast<size_t>(Mixer().Mix_AllocateChannels(
                                static_cast<int>(impl_->owner.size()) * 2)),
                            0);
        ch = Mixer().Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) return;
    }
    impl_->owner[static_cast<size_t>(ch)] = voice;
    // Set after the start because the channel is not known earlier. Volume 0.5 becomes 64 of the
    // mixer's 128.
    Mixer().Mix_Volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::Stop(uint32_t voice) {
    int ch = impl_->ChannelOf(voice);
    if (ch < 0) return;
    // Clearing the entry makes a second Stop for the same voice find nothing, instead of halting
    // whatever plays on the channel later.
    impl_->owner[static_cast<size_t>(ch)] = 0;
    Mixer().Mix_HaltChannel(ch);
}

void SdlAudioDevice::SetPaused(uint32_t voice, bool paused) {
    int ch = impl_->ChannelOf(voice);
    if (ch < 0) return;
    if (paused)
        Mixer().Mix_Pause(ch);
    else
        Mixer().Mix_Resume(ch);
}

void SdlAudioDevice::SetVolume(uint32_t voice, float volume) {
    int ch = impl_->ChannelOf(voice);
    if (ch >= 0) Mixer().Mix_Volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

std::unique_ptr<AudioDevice> OpenDesktopAudioDevice() {
    std::string error;
    if (auto device = SdlAudioDevice::Open(&error)) return device;
    Log::Warning("No audio device ({0}); playing without sound", error);
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
