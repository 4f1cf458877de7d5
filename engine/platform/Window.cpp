#include "engine/platform/Window.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/GlDriverPreload.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {

namespace {

// Only called once Open has found the library.
const SdlFunctions& Sdl() {
    return *SdlLibrary::Sdl();
}

// Keys by the symbol on them (the letter the user reads), not by their place on the board.
KeyCode ToKeyCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

int ToButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

struct Window::Impl : GlSurface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ScreenSystem* screen = nullptr;
    std::function<void(const WindowEvent&)> sink;
    bool quit = false;

    ~Impl() override {
        if (context) Sdl().SDL_GL_DeleteContext(context);
        if (window) Sdl().SDL_DestroyWindow(window);
        // SDL's video layer stays up until the process ends: shutting it down unloads the GL
        // driver, whose unfreed blocks would then show as leaks of unknown origin under ASan.
    }
    void DrawableSize(int& w, int& h) const override {
        Sdl().SDL_GL_GetDrawableSize(window, &w, &h);
    }
    void Present() override { Sdl().SDL_GL_SwapWindow(window); }

    // Window units from the top left to drawable pixels from the bottom left.
    Vector2 ToScreen(int x, int y) const {
        int w = 0, h = 0;
        Sdl().SDL_GetWindowSize(window, &w, &h);
        int dw = 0, dh = 0;
        DrawableSize(dw, dh);
        const float sx = w > 0 ? float(dw) / float(w) : 1.0f,
                    sy = h > 0 ? float(dh) / float(h) : 1.0f;
        return {x * sx, (h - y) * sy};
    }
    void Send(const WindowEvent& e) {
        if (sink) sink(e);
    }
    void Mouse(WindowEvent::Type type, int x, int y, int button) {
        WindowEvent e;
        e.type = type;
        e.position = ToScreen(x, y);
        e.button = button;
        Send(e);
    }
    void Key(WindowEvent::Type type, SDL_Keycode sym) {
        WindowEvent e;
        e.type = type;
        e.key = ToKeyCode(sym);
        if (e.key != KeyCode::None) Send(e);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [error](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    std::string why;
    if (!SdlLibrary::Sdl(&why)) return fail("no SDL: " + why);
    // Loading while SDL connects to the window system; the window's own loading waits for it.
    const GlDriverPreload driver;
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no video: ") + Sdl().SDL_GetError());
    auto impl = std::make_unique<Impl>();
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws straight into the window: depth for the cameras, stencil for masks.
    Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Sdl().SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // With alpha the window is stored as the render targets are, and a software rasteriser
    // then compiles one drawing variant for both instead of one each. An X window keeps the
    // depth of its visual, which GLX chooses without alpha unless asked for it by name, so it
    // shows opaque; other window systems might not.
    if (std::strcmp(Sdl().SDL_GetCurrentVideoDriver(), "x11") == 0)
        Sdl().SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl->window =
        Sdl().SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!impl->window) return fail(std::string("no window: ") + Sdl().SDL_GetError());
    impl->context = Sdl().SDL_GL_CreateContext(impl->window);
    if (!impl->context)
        return fail(std::string("no OpenGL 3.3 core context: ") + Sdl().SDL_GetError());
    Sdl().SDL_GL_MakeCurrent(impl->window, impl->context);
    Sdl().SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

std::unique_ptr<RenderBackend> Window::CreateRenderBackend() {
    return CreateGlRenderBackend(*impl_);
}

void Window::AttachScreen(ScreenSystem& screen) {
    impl_->screen = &screen;
    screen.OnDeviceResized(width(), height());
    screen.AttachDevice(this);
}

void Window::PumpEvents() {
    SDL_Event e;
    while (Sdl().SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                impl_->quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && impl_->screen)
                    impl_->screen->OnDeviceResized(width(), height());
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    WindowEvent lost;
                    lost.type = WindowEvent::Type::FocusLost;
                    impl_->Send(lost);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (const int b = ToButton(e.button.button); b >= 0)
                    impl_->Mouse(e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::MouseDown
                                                               : WindowEvent::Type::MouseUp,
                                 e.button.x, e.button.y, b);
                break;
            case SDL_MOUSEMOTION:
                impl_->Mouse(WindowEvent::Type::MouseMove, e.motion.x, e.motion.y, 0);
                break;
            case SDL_MOUSEWHEEL: {
                WindowEvent w;
                w.type = WindowEvent::Type::MouseWheel;
                w.wheel = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) w.wheel = -w.wheel;
                impl_->Send(w);
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat) impl_->Key(WindowEvent::Type::KeyDown, e.key.keysym.sym);
                break;
            case SDL_KEYUP:
                impl_->Key(WindowEvent::Type::KeyUp, e.key.keysym.sym);
                break;
            default:
                break;
        }
    }
}

void Window::Hide() {
    Sdl().SDL_HideWindow(impl_->window);
}

bool Window::quitRequested() const {
    return impl_->quit;
}

void Window::SetEventSink(std::function<void(const WindowEvent&)> sink) {
    impl_->sink = std::move(sink);
}

int Window::width() const {
    int w = 0, h = 0;
    impl_->DrawableSize(w, h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    impl_->DrawableSize(w, h);
    return h;
}

const char* Window::videoDriver() const {
    return Sdl().SDL_GetCurrentVideoDriver();
}

void Window::ResizeScreen(int width, int height) {
    // The drawable may differ from window units on high-density displays: scale the request.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    Sdl().SDL_GetWindowSize(impl_->window, &ww, &wh);
    impl_->DrawableSize(dw, dh);
    const float sx = dw > 0 ? float(ww) / float(dw) : 1.0f,
                sy = dh > 0 ? float(wh) / float(dh) : 1.0f;
    Sdl().SDL_SetWindowSize(impl_->window, static_cast<int>(width * sx + 0.5f),
                            static_cast<int>(height * sy + 0.5f));
}

}  // namespace engine
