#include "engine/platform/Screen.h"

#include <algorithm>
#include <utility>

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

ScreenOrientation ScreenSystem::orientation() const {
    const bool tall = height_ > width_;
    if (IsPortrait(requested_) == tall) return requested_;
    return tall ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void ScreenSystem::RequestOrientation(ScreenOrientation o) {
    requested_ = o;
    const bool tall = height_ > width_;
    if (IsPortrait(o) != tall && width_ != height_) SetSize(height_, width_);
}

void ScreenSystem::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    if (device_) device_->ResizeScreen(width_, height_);
}

void ScreenSystem::OnDeviceResized(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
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
