#pragma once
// SDL and SDL_mixer, opened when first used instead of with the program: they and the
// libraries they pull in take a third of a headless start, which needs neither. The engine
// calls them only through the function sets here, each found once by name; a library that
// cannot be opened, or lacks a function, gives no set and the loader's reason. It knows
// nothing of windows or sound.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

// The functions the window and the sound device call, named as in SDL.
// clang-format off
#define DRIVESIM_SDL_FUNCTIONS(X)                                                     \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_GL_SetAttribute)  \
    X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GetWindowSize) X(SDL_SetWindowSize) \
    X(SDL_PollEvent) X(SDL_GetCurrentVideoDriver) X(SDL_GL_CreateContext)             \
    X(SDL_GL_DeleteContext) X(SDL_GL_MakeCurrent) X(SDL_GL_SetSwapInterval)           \
    X(SDL_GL_SwapWindow) X(SDL_GL_GetDrawableSize) X(SDL_BuildAudioCVT)               \
    X(SDL_HideWindow)                                                                 \
    X(SDL_ConvertAudio) X(SDL_malloc) X(SDL_free)

#define DRIVESIM_SDL_MIXER_FUNCTIONS(X)                                                \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec) X(Mix_AllocateChannels)       \
    X(Mix_QuickLoad_RAW) X(Mix_FreeChunk) X(Mix_PlayChannel) X(Mix_HaltChannel)       \
    X(Mix_Pause) X(Mix_Resume) X(Mix_Volume)
// clang-format on

struct SdlFunctions {
#define DRIVESIM_SDL_POINTER(name) decltype(&::name) name = nullptr;
    DRIVESIM_SDL_FUNCTIONS(DRIVESIM_SDL_POINTER)
#undef DRIVESIM_SDL_POINTER
};

struct SdlMixerFunctions {
#define DRIVESIM_SDL_POINTER(name) decltype(&::name) name = nullptr;
    DRIVESIM_SDL_MIXER_FUNCTIONS(DRIVESIM_SDL_POINTER)
#undef DRIVESIM_SDL_POINTER
};

class SdlLibrary {
  public:
    // SDL, opened on the first call (from any thread); null with the reason in `error`.
    static const SdlFunctions* Sdl(std::string* error = nullptr);
    // SDL_mixer, likewise (it opens SDL with it).
    static const SdlMixerFunctions* Mixer(std::string* error = nullptr);
};

}  // namespace engine
