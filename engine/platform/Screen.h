#pragma once
// The screen the game draws on: its size in pixels and its orientation. On the desktop the
// window plays the device: its shape is the orientation, and a request for the other
// orientation turns the window (swaps its width and height), so a request always completes.
// A window manager may keep the window's shape: when the device has not taken the turned
// shape within kTurnWaitFrames frames, one warning is logged and the requested orientation is
// reported all the same, so that whoever waits for the turn is not left waiting for good.
// Headless, the size is whatever was set (1920 × 1080 at first) and a request turns it too.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

std::string_view ToString(ScreenOrientation o);
inline bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

// What turns a real screen (the desktop window): told the new pixel size.
class ScreenDevice {
  public:
    virtual ~ScreenDevice() = default;
    virtual void ResizeScreen(int width, int height) = 0;
};

// The screen state of one runtime.
class ScreenSystem : public RuntimeSystem {
  public:
    // Frames a device has to take the turned shape (a window manager answers within a few).
    static constexpr int kTurnWaitFrames = 30;

    int width() const { return width_; }
    int height() const { return height_; }
    ScreenOrientation orientation() const;
    ScreenOrientation requestedOrientation() const { return requested_; }

    void RequestOrientation(ScreenOrientation o);
    // Sets the size (headless), or resizes the device's window.
    void SetSize(int width, int height);
    // The device reports its size (window resized by the user or the window manager).
    void OnDeviceResized(int width, int height);
    void AttachDevice(ScreenDevice* device) { device_ = device; }
    // The device kept its shape against the last request.
    bool shapeKept() const { return kept_; }

    void OnInput(Runtime&) override;

  private:
    bool ShapeMatches(ScreenOrientation o) const;

    int width_ = 1920;
    int height_ = 1080;
    ScreenOrientation requested_ = ScreenOrientation::LandscapeLeft;
    ScreenDevice* device_ = nullptr;
    bool turnPending_ = false;
    int turnFrames_ = 0;
    bool kept_ = false;
};

// Static view of the current runtime's screen.
struct Screen {
    static int width();
    static int height();
    static Vector2 size();
    static ScreenOrientation orientation();
    static void RequestOrientation(ScreenOrientation o);
    static void SetSize(int width, int height);
};

}  // namespace engine
