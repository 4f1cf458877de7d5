// The desktop host of the simulator: it stands in for the phone app that embeds the game.
// It opens the window (or runs headless), turns the mouse and the keys into touches (the key
// table is in content/cockpit/CockpitKeys.cpp), passes the launch string to the game once the first
// scene has started, and ends the program (exit 0) when the game hands control back.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/HostReceiver.h"
#include "content/cockpit/CockpitKeys.h"
#include "content/scenes/DevDriveScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopInputSource.h"
#include "engine/platform/Host.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSystem.h"

namespace {

// Six fields, the third the subject ("2" = Subject 2), as the phone host sends it.
constexpr const char* kDefaultLaunch = "desktop|0|2|0|0|0";

void Usage() {
    std::puts(
        "usage: drivesim [options]\n"
        "  --launch TEXT        launch string passed to the game (default \"desktop|0|2|0|0|0\")\n"
        "  --size WxH           window size in pixels (default 960x540)\n"
        "  --portrait           portrait window (taller than wide)\n"
        "  --landscape          landscape window (the default)\n"
        "  --frames N           run N frames of 0.02 s each, then exit\n"
        "  --screenshot FILE    write the screen as PNG after the last frame\n"
        "  --headless           no window: null rendering and audio\n"
        "  --return-after N     the game hands control back to the host after N frames");
}

struct Options {
    std::string launch = kDefaultLaunch;
    int width = 960, height = 540;
    int portrait = -1;  // -1 as the size says
    long frames = -1;
    std::string screenshot;
    bool headless = false;
    long returnAfter = -1;
};

bool ParseLong(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && end != text && !*end;
}

int ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(a, "--headless") == 0) {
            o.headless = true;
        } else if (std::strcmp(a, "--frames") == 0 && hasValue) {
            if (!ParseLong(argv[++i], o.frames) || o.frames < 0) {
                std::fprintf(stderr, "drivesim: --frames needs a whole number\n");
                return 2;
            }
        } else if (std::strcmp(a, "--return-after") == 0 && hasValue) {
            if (!ParseLong(argv[++i], o.returnAfter) || o.returnAfter < 1 ||
                o.returnAfter > 1000000000) {
                std::fprintf(stderr, "drivesim: --return-after needs a whole number above 0\n");
                return 2;
            }
        } else if (std::strcmp(a, "--screenshot") == 0 && hasValue) {
            o.screenshot = argv[++i];
        } else if (std::strcmp(a, "--launch") == 0 && hasValue) {
            o.launch = argv[++i];
        } else if (std::strcmp(a, "--size") == 0 && hasValue) {
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(argv[++i], "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 16 || h < 16 ||
                w > 8192 || h > 8192) {
                std::fprintf(stderr, "drivesim: --size needs WIDTHxHEIGHT, for example 960x540\n");
                return 2;
            }
            o.width = w;
            o.height = h;
        } else if (std::strcmp(a, "--portrait") == 0) {
            o.portrait = 1;
        } else if (std::strcmp(a, "--landscape") == 0) {
            o.portrait = 0;
        } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "drivesim: unknown option '%s'\n", a);
            Usage();
            return 2;
        }
    }
    if (o.portrait == 1 && o.width > o.height) std::swap(o.width, o.height);
    if (o.portrait == 0 && o.height > o.width) std::swap(o.width, o.height);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (int rc = ParseArgs(argc, argv, opt); rc >= 0) return rc;
    if (opt.headless && !opt.screenshot.empty()) {
        std::fprintf(
            stderr,
            "drivesim: --screenshot needs the window (the null renderer keeps no pixels)\n");
        return 2;
    }

    // The window owns the GL context, so it outlives the runtime and everything drawn with it.
    std::unique_ptr<engine::Window> window;
    if (!opt.headless) {
        engine::WindowOptions wo;
        wo.width = opt.width;
        wo.height = opt.height;
        wo.vsync = opt.frames < 0;
        std::string error;
        window = engine::Window::Open(wo, &error);
        if (!window) {
            std::fprintf(stderr, "drivesim: %s (try --headless)\n", error.c_str());
            return 1;
        }
    }

    engine::Runtime::Options ro;
    ro.headless = opt.headless;
    engine::Runtime rt(ro);
    auto& screen = rt.System<engine::ScreenSystem>();
    if (window) {
        auto backend = window->CreateRenderBackend();
        if (!backend) return 1;
        rt.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
        window->AttachScreen(screen);
        auto input = std::make_shared<engine::DesktopInputSource>(content::KeyFingerTable());
        window->SetEventSink([input](const engine::WindowEvent& e) { input->OnWindowEvent(e); });
        rt.System<engine::InputSystem>().SetSource(input);
        engine::Log::Info("Rendering with OpenGL on the {0} video driver, {1}x{2}",
                          window->videoDriver(), window->width(), window->height());
    } else {
        screen.SetSize(opt.width, opt.height);
    }
    if (opt.portrait >= 0)
        screen.RequestOrientation(opt.portrait ? engine::ScreenOrientation::Portrait
                                               : engine::ScreenOrientation::LandscapeLeft);

    bool quit = false;
    auto& host = rt.System<engine::HostBridge>();
    host.SetReturnHandler([&quit](bool flag) {
        engine::Log::Info("The game handed control back to the host ({0})",
                          engine::FormatBool(flag));
        quit = true;
    });

    // Until the game's own scenes exist, the development drive scene is the only one.
    const int returnAfter = static_cast<int>(opt.returnAfter);
    rt.scenes().Register(0, "DevDriveScene", [returnAfter] {
        BuildHostReceiver(returnAfter);
        content::BuildDevDriveScene();
    });
    rt.scenes().LoadNow(0);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; !quit && (opt.frames < 0 || frame < opt.frames); ++frame) {
        if (window) {
            window->PumpEvents();
            if (window->quitRequested()) break;
        }
        if (opt.frames >= 0) {
            rt.Step();
        } else {
            const auto now = Clock::now();
            const auto micros =
                std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
            last = now;
            rt.Frame(std::min<int64_t>(micros, 100000));
        }
        // The phone host sends the launch string once the first scene runs.
        if (frame == 0) host.Deliver(kHostReceiverObject, kHostReceiverMethod, opt.launch);
    }

    if (!opt.screenshot.empty()) {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        std::string error;
        auto& render = rt.System<engine::RenderSystem>();
        if (!render.backend().ReadScreenPixels(pixels, w, h) ||
            !engine::WritePng(opt.screenshot, w, h, pixels, &error)) {
            engine::Log::Error("No screenshot written to {0}: {1}", opt.screenshot,
                               error.empty() ? "no frame" : error);
            return 1;
        }
        engine::Log::Info("Screenshot {0}x{1} written to {2}", w, h, opt.screenshot);
    }
    return 0;
}
