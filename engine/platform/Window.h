#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, the screen device of
// the runtime (its shape is the screen's orientation), and the one place where window-system
// events are read: closing and resizes it handles itself, the mouse and the keys it hands on
// as WindowEvents (to the desktop input source).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowEvent.h"

namespace engine {

class RenderBackend;

struct WindowOptions {
    int width = 960;
    int height = 540;
    bool hidden = false;
    bool vsync = true;
    std::string title = "drivesim";
};

class Window : public ScreenDevice {
  public:
    // A window with a current GL 3.3 core context, or null with the reason in `error`.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The GL backend that draws into this window.
    std::unique_ptr<RenderBackend> CreateRenderBackend();
    // Makes this window the screen of `screen`: its size now, and resizes both ways later.
    void AttachScreen(ScreenSystem& screen);

    // Reads the pending events: closing, resizes (to the attached screen), and the mouse,
    // the keys and the loss of focus (to the event sink).
    void PumpEvents();
    bool quitRequested() const;
    // Takes the window off the screen; the context stays for what is still to be drawn or read.
    void Hide();
    void SetEventSink(std::function<void(const WindowEvent&)> sink);

    int width() const;
    int height() const;
    const char* videoDriver() const;

    void ResizeScreen(int width, int height) override;

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
