#pragma once
// Loads the GL driver's libraries on a thread of their own while the window system starts.
// On a software renderer the driver and the compiler library it links take tens of
// milliseconds to load, which would otherwise wait for the window system to be up; the
// window's own loading then finds them loaded. A library that is not there is skipped: the
// window's loading reports what is missing. It knows nothing of windows or GL calls.

#include <thread>

namespace engine {

class GlDriverPreload {
  public:
    // Starts loading; the loading ends before the object does.
    GlDriverPreload();
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

  private:
    std::jthread loader_;
};

}  // namespace engine
