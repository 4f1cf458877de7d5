#pragma once
// A hidden 64 x 64 GL window with a runtime drawing through it, for the tests that render on a
// real context (run under xvfb-run). Open() says why it could not, so the test can skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"

// Opens a hidden `width` x `height` GL window into `window` and makes `rt` draw through it;
// `keepScreen` keeps each frame for the tests that read pictures back. Empty on success, else
// the reason, for the test to skip with. `rt` must go before `window` does.
inline std::string OpenGlWindow(engine::Runtime& rt, int width, int height, bool keepScreen,
                                std::unique_ptr<engine::Window>& window) {
    if (!std::getenv("DISPLAY")) return "no X display (run under xvfb-run)";
    engine::WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    window = engine::Window::Open(wo, &error);
    if (!window) return "no GL context: " + error;
    auto backend = window->CreateRenderBackend();
    if (!backend) return "no GL backend";
    rt.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
    rt.System<engine::RenderSystem>().backend().SetKeepScreen(keepScreen);
    window->AttachScreen(rt.System<engine::ScreenSystem>());
    return {};
}

struct GlTestWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Runtime> rt;

    // Empty on success, else the reason.
    std::string Open() {
        rt = std::make_unique<engine::Runtime>();
        return OpenGlWindow(*rt, 64, 64, false, window);
    }
    // Everything drawn goes before the context does.
    void Close() {
        rt.reset();
        window.reset();
    }
};

// A test fixture drawing through such a window; skipped without one.
class GlFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string why = gl_.Open(); !why.empty()) GTEST_SKIP() << why;
        rt_ = gl_.rt.get();
    }
    void TearDown() override { gl_.Close(); }

    GlTestWindow gl_;
    engine::Runtime* rt_ = nullptr;
};
