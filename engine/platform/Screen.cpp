/*
 * Keeps the screen size and the orientation asked for, and settles what to report when the two
 * disagree. RequestOrientation swaps the size and starts a wait; OnDeviceResized ends it when the
 * device takes the shape, and OnInput ends it after kTurnWaitFrames frames. The static Screen
 * calls forward to the current runtime's system, so they need a runtime.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

std::string_view ToString(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
    }
    return "Unknown";
}

bool ScreenSystem::ShapeMatches(ScreenOrientation o) const {
    // A square fits both orientations. At 1920 x 1080 both sides are false for a landscape
    // request, so it matches.
    return IsPortrait(o) == (height_ > width_) || width_ == height_;
}

ScreenOrientation ScreenSystem::orientation() const {
    if (ShapeMatches(requested_) || kept_) return requested_;
    return height_ > width_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void ScreenSystem::RequestOrientation(ScreenOrientation o) {
    requested_ = o;
    kept_ = false;
    // Set before SetSize, so that a device reporting its new size from within ResizeScreen can
    // already end the wait.
    turnPending_ = !ShapeMatches(o);
    if (!turnPending_) return;
    turnFrames_ = 0;
    SetSize(height_, width_);
}

void ScreenSystem::OnInput(Runtime&) {
    // Counts only while a turn is pending; the 30th call goes on to decide.
    if (!turnPending_ || ++turnFrames_ < kTurnWaitFrames) return;
    turnPending_ = false;
    // SetSize has already stored the swapped size, so a mismatch here means another size was set
    // since.
    if (ShapeMatches(requested_)) return;
    kept_ = true;
    Log::Warning("The window kept its shape {0}x{1}: the game is told it turned to {2}", width_,
                 height_, ToString(requested_));
}

void ScreenSystem::SetSize(int width, int height) {
    // At least one pixel, so a minimised window cannot give a zero size to divide by.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    if (device_) device_->ResizeScreen(width_, height_);
}

void ScreenSystem::OnDeviceResized(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // A report in the wrong shape updates the size but leaves the wait running.
    if (!ShapeMatches(requested_)) return;
    // The device has turned (or the user has shaped the window as asked).
    turnPending_ = false;
    kept_ = false;
}

int Screen::width() {
    return Runtime::Current().System<ScreenSystem>().width();
}
int Screen::height() {
    return Runtime::Current().System<ScreenSystem>().height();
}
Vector2 Screen::size() {
    auto& s = Runtime::Current().System<ScreenSystem>();
    return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}
ScreenOrientation Screen::orientation() {
    return Runtime::Current().System<ScreenSystem>().orientation();
}
void Screen::RequestOrientation(ScreenOrientation o) {
    Runtime::Current().System<ScreenSystem>().RequestOrientation(o);
}
void Screen::SetSize(int width, int height) {
    Runtime::Current().System<ScreenSystem>().SetSize(width, height);
}

}  // namespace engine
