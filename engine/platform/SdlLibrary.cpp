/*
 * Loads the SDL and SDL mixer libraries at run time and fills a table of function pointers for
 * each. The first call for a library opens it and looks up every listed name; later calls return
 * the same table or the same error. A table is handed out only when complete, so callers need to
 * check just the one pointer for null.
 */
#include "engine/platform/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

// The names the libraries are installed under (their sonames).
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
constexpr const char* kSdlMixerLibrary = "libSDL2_mixer-2.0.so.0";

// One library's functions, looked up once; never closed, so its functions stay valid to the end.
template <typename Functions>
struct Loaded {
    std::once_flag once;
    Functions functions;
    bool ok = false;
    std::string error;

    template <typename Resolve>
    const Functions* Get(const char* file, Resolve resolve, std::string* why) {
        // Threads calling at the same time wait here until the first has finished, so none sees a
        // half-filled table.
        std::call_once(once, [&] {
            void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* e = dlerror();
                // dlerror may return null, and then the file name serves as the error.
                error = e ? e : file;
                return;
            }
            ok = resolve(handle, functions, error);
        });
        // A failure is final: the stored error is given again and the library is not tried a
        // second time.
        if (!ok && why) *why = error;
        return ok ? &functions : nullptr;
    }
};

template <typename Pointer>
bool Find(void* handle, const char* name, Pointer& out, std::string& error) {
    out = reinterpret_cast<Pointer>(dlsym(handle, name));
    // Keeps the first missing name; later misses do not replace it.
    if (!out && error.empty()) error = std::string("no ") + name + " in the library";
    return out != nullptr;
}

}  // namespace

const SdlFunctions* SdlLibrary::Sdl(std::string* error) {
    static Loaded<SdlFunctions> sdl;
    return sdl.Get(
        kSdlLibrary,
        [](void* handle, SdlFunctions& f, std::string& why) {
            bool all = true;
// Find stands left of `&&` so that it still runs after an earlier miss and every pointer gets set.
#define DRIVESIM_SDL_FIND(name) all = Find(handle, #name, f.name, why) && all;
            DRIVESIM_SDL_FUNCTIONS(DRIVESIM_SDL_FIND)
#undef DRIVESIM_SDL_FIND
            return all;
        },
        error);
}

const SdlMixerFunctions* SdlLibrary::Mixer(std::string* error) {
    // Has its own once flag and error, so a missing mixer leaves the SDL table usable.
    static Loaded<SdlMixerFunctions> mixer;
    return mixer.Get(
        kSdlMixerLibrary,
        [](void* handle, SdlMixerFunctions& f, std::string& why) {
            bool all = true;
#define DRIVESIM_SDL_FIND(name) all = Find(handle, #name, f.name, why) && all;
            DRIVESIM_SDL_MIXER_FUNCTIONS(DRIVESIM_SDL_FIND)
#undef DRIVESIM_SDL_FIND
            return all;
        },
        error);
}

}  // namespace engine
