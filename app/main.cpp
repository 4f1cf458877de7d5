// The desktop host of the simulator: it stands in for the phone app that embeds the game.
// It opens the window (or runs headless), turns the mouse and the keys into touches (the key
// table is in content/cockpit/CockpitKeys.cpp), opens the menu (or the scene --scene names),
// passes the launch string to the game once the first scene has started, and ends the program
// (exit 0) when the game hands control back.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "app/CommandLine.h"
#include "content/cockpit/CockpitKeys.h"
#include "content/menu/MenuSprites.h"
#include "content/scenes/SceneRegistry.h"
#include "engine/core/DevFlags.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopInputSource.h"
#include "engine/platform/Host.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SystemFonts.h"
#include "game/frame/AppUtil.h"
#include "game/frame/GameInfo.h"
#include "game/frame/ScreenOrientationDetector.h"

namespace {

// The menu's back buttons (landscape and portrait title bars); the one on screen is pressed.
constexpr const char* kBackButtons[] = {"Canvas/UI_Panel_SceneChange/Bg/ImgBg_H/Btn_back",
                                        "Canvas/UI_Panel_SceneChange/Bg/ImgBg_V/Btn_back"};

// The learner's leaving, as a press of the menu's back button.
void PressBack(int frame) {
    for (const char* path : kBackButtons)
        if (engine::GameObject* go = engine::GameObject::Find(path))
            if (auto* button = go->GetComponent<engine::Button>()) {
                engine::Log::Info("Pressing the menu's back button after frame {0}", frame);
                button->Press();
                return;
            }
    engine::Log::Error("No back button on screen to press after frame {0}", frame);
}

// What is still pressed when the window closes, as one line: "Held at exit: none" once every
// key, button and finger has been let go. A soak of the window lets go of everything before
// it closes the window and reads this line: anything held then is a press that never got its
// release.
void LogHeldAtExit(engine::Runtime& rt) {
    std::string held;
    auto add = [&held](const std::string& what) { held += (held.empty() ? "" : ", ") + what; };
    const auto& input = rt.System<engine::InputSystem>();
    for (const engine::Touch& t : input.touches())
        add(engine::Format("finger {0}", t.fingerId));
    for (int button = 0; button < 3; ++button)
        if (input.mouseHeld(button)) add(engine::Format("mouse button {0}", button));
    for (size_t k = 1; k < engine::kKeyCount; ++k)
        if (input.keyHeld(static_cast<engine::KeyCode>(k)))
            add(engine::Format("key {0}", static_cast<int>(k)));
    for (const engine::PointerEventData* p : rt.System<engine::EventSystem>().pressedPointers())
        add(engine::Format("pointer {0} pressed on {1}", p->pointerId,
                           p->pointerPress() ? p->pointerPress()->name() : "nothing"));
    engine::Log::Info("Held at exit: {0}", held.empty() ? "none" : held);
}

// The scenes --scene opens besides the menu's, for --help.
void PrintDevelopmentScenes() {
    std::puts(
        "\ndevelopment scenes (--scene NAME); their keys need no --dev, which turns on the "
        "test aids\nof the learner's scenes:");
    // Name in a column of its own, the text wrapped at words beside it.
    constexpr int kIndent = 19, kWidth = 92;
    for (const content::DevSceneHelp& scene : content::DevelopmentScenes()) {
        std::printf("  %-16s", scene.name);
        int column = kIndent;
        for (std::string_view rest = scene.text; !rest.empty();) {
            const size_t space = rest.find(' ');
            const std::string_view word = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            if (column > kIndent && column + 1 + static_cast<int>(word.size()) > kWidth) {
                std::printf("\n%*s", kIndent - 1, "");
                column = kIndent;
            }
            std::printf(" %.*s", static_cast<int>(word.size()), word.data());
            column += 1 + static_cast<int>(word.size());
        }
        std::putchar('\n');
    }
}

}  // namespace

int main(int argc, char** argv) {
    CommandLineOptions opt;
    const auto parsed = CommandLine::Parse(
        std::span<const char* const>(argv + 1, static_cast<size_t>(argc > 0 ? argc - 1 : 0)), opt);
    if (parsed.action == CommandLine::Action::ShowHelp) {
        std::puts(CommandLine::Usage());
        PrintDevelopmentScenes();
        return 0;
    }
    if (parsed.action == CommandLine::Action::Fail) {
        std::fprintf(stderr, "drivesim: %s\n", parsed.error.c_str());
        if (parsed.withUsage) std::puts(CommandLine::Usage());
        return 2;
    }
    engine::DevFlags::SetEnabled(opt.dev);

    // The window owns the GL context, so it outlives the runtime and everything drawn with it.
    std::unique_ptr<engine::Window> window;
    engine::Runtime::Options ro;
    ro.headless = opt.headless;
    engine::Runtime rt(ro);
    // The menu's first screen is painted, its font opened first, while the window and its GL
    // context open: each takes tens of milliseconds or more on a software renderer, and
    // neither needs the other. The main thread asks for no font before the join.
    std::jthread painter;
    if (!opt.headless && opt.scene.empty())
        painter = std::jthread(
            [&fonts = rt.System<engine::SystemFonts>()] { content::PaintMenuArt(fonts.cjk()); });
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

    auto& screen = rt.System<engine::ScreenSystem>();
    if (window) {
        auto backend = window->CreateRenderBackend();
        if (!backend) return 1;
        // So does the renderer's preparing of its first frame, while the painting goes on.
        if (painter.joinable()) backend->PrepareFirstFrame();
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

    content::RegisterScenes(rt.scenes());
    // The mode a drive scene opened directly runs in (the menu sets it otherwise).
    if (painter.joinable()) painter.join();
    if (opt.mode) GameInfo::Instance()->modes = *opt.mode;
    if (opt.scene.empty()) {
        rt.scenes().LoadNow(content::kMainSceneIndex);
    } else {
        if (!rt.scenes().HasScene(opt.scene)) {
            std::fprintf(stderr, "drivesim: --scene %s: no scene of that name; the scenes are:",
                         engine::Log::Outside(opt.scene).c_str());
            for (const std::string& name : rt.scenes().SceneNames())
                std::fprintf(stderr, " %s", name.c_str());
            std::fputc('\n', stderr);
            return 2;
        }
        // A scene opened directly reads the orientation from the detector, as after the menu.
        ScreenOrientationDetector::Instance()->RotationScreen(screen.height() > screen.width());
        rt.scenes().LoadNow(opt.scene);
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; !quit && (opt.frames < 0 || frame < opt.frames); ++frame) {
        if (window) {
            window->PumpEvents();
            if (window->quitRequested()) break;
        }
        // The window keeps no picture after it is shown: the frame to be saved is kept.
        if (window && !opt.screenshot.empty() && (opt.frames < 0 || frame == opt.frames - 1))
            rt.System<engine::RenderSystem>().backend().RequestScreenReadBack();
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
        if (frame == 0) host.Deliver(AppUtil::kObjectName, AppUtil::kReceiveMethod, opt.launch);
        if (frame + 1 == opt.returnAfter) PressBack(frame + 1);
    }

    if (window) {
        LogHeldAtExit(rt);
        // Leaving takes tens of milliseconds more (the sound device, the GL driver): unseen.
        window->Hide();
    }

    if (!opt.screenshot.empty()) {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        std::string error;
        auto& render = rt.System<engine::RenderSystem>();
        if (!render.backend().ReadScreenPixels(pixels, w, h) ||
            !engine::WritePng(opt.screenshot, w, h, pixels, &error)) {
            engine::Log::Error("No screenshot written to {0}: {1}",
                               engine::Log::Outside(opt.screenshot),
                               error.empty() ? "no frame" : error);
            return 1;
        }
        engine::Log::Info("Screenshot {0}x{1} written to {2}", w, h,
                          engine::Log::Outside(opt.screenshot));
    }
    return 0;
}
