#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {

struct Window::Impl : GlSurface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ScreenSystem* screen = nullptr;
    std::function<void(const FingerEvent&)> fingerSink;
    bool quit = false;
    bool mouseDown = false;

    ~Impl() override {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // SDL's video layer stays up until the process ends: shutting it down unloads the GL
        // driver, whose unfreed blocks would then show as leaks of unknown origin under ASan.
    }
    void DrawableSize(int& w, int& h) const override { SDL_GL_GetDrawableSize(window, &w, &h); }
    void Present() override { SDL_GL_SwapWindow(window); }

    void Finger(FingerPhase phase, int x, int y) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        int dw = 0, dh = 0;
        DrawableSize(dw, dh);
        const float sx = w > 0 ? float(dw) / float(w) : 1.0f,
                    sy = h > 0 ? float(dh) / float(h) : 1.0f;
        if (fingerSink) fingerSink({0, phase, {x * sx, (h - y) * sy}});
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [error](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no video: ") + SDL_GetError());
    auto impl = std::make_unique<Impl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!impl->window) return fail(std::string("no window: ") + SDL_GetError());
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(impl->window, impl->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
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
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                impl_->quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && impl_->screen)
                    impl_->screen->OnDeviceResized(width(), height());
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !impl_->mouseDown) {
                    impl_->mouseDown = true;
                    impl_->Finger(FingerPhase::Began, e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (impl_->mouseDown) impl_->Finger(FingerPhase::Moved, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseDown) {
                    impl_->mouseDown = false;
                    impl_->Finger(FingerPhase::Ended, e.button.x, e.button.y);
                }
                break;
            default:
                break;
        }
    }
}

bool Window::quitRequested() const {
    return impl_->quit;
}

void Window::SetFingerSink(std::function<void(const FingerEvent&)> sink) {
    impl_->fingerSink = std::move(sink);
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
    return SDL_GetCurrentVideoDriver();
}

void Window::ResizeScreen(int width, int height) {
    // The drawable may differ from window units on high-density displays: scale the request.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    impl_->DrawableSize(dw, dh);
    const float sx = dw > 0 ? float(ww) / float(dw) : 1.0f,
                sy = dh > 0 ? float(wh) / float(dh) : 1.0f;
    SDL_SetWindowSize(impl_->window, static_cast<int>(width * sx + 0.5f),
                      static_cast<int>(height * sy + 0.5f));
}

}  // namespace engine
