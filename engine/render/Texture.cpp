/*
 * Keeps texture pixels on the CPU and reads render targets back through the backend's native
 * resource. SetPixel and Fill only touch the byte array; a backend learns of them from the version
 * and row span that ApplyRows records, so a run of writes must end with Apply or ApplyRows. A
 * RenderTexture holds no pixels here, and its ReadPixels first turns to the render system when the
 * target's stamp is not the last frame's.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Sides are at least 1, so the clamps to width() - 1 in GetPixel always have a valid range.
Texture::Texture(int width, int height, bool renderTarget)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), renderTarget_(renderTarget) {}

Texture::~Texture() = default;

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : Texture(width, height), format_(format) {
    data_.assign(static_cast<size_t>(this->width()) * this->height() * bytesPerPixel(), 0);
    changed_ = {0, this->height()};
}

void Texture2D::ApplyRows(int first, int count) {
    ++version_;
    // Taken before first is clamped: first = -2 with count = 5 gives end 3, hence rows 0 to 2.
    const int end = std::clamp(first + count, 0, height());
    first = std::clamp(first, 0, height());
    changed_ = {first, end - first};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    size_t i = (static_cast<size_t>(y) * width() + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8) {
        data_[i] = c.a;
    } else {
        data_[i] = c.r;
        data_[i + 1] = c.g;
        data_[i + 2] = c.b;
        data_[i + 3] = c.a;
    }
}

Color32 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    size_t i = (static_cast<size_t>(y) * width() + x) * bytesPerPixel();
    // Only coverage is stored, so the colour reads as white.
    if (format_ == TextureFormat::Alpha8) return {255, 255, 255, data_[i]};
    return {data_[i], data_[i + 1], data_[i + 2], data_[i + 3]};
}

void Texture2D::Fill(Color32 c) {
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            SetPixel(x, y, c);
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height, true), depth_(depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24)) {}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::ReadPixels(std::vector<uint8_t>& rgba) const {
    // The last frame may have left this target out or drawn only part of it, smaller.
    if (Runtime::HasCurrent())
        if (RenderSystem* rs = Runtime::Current().FindSystem<RenderSystem>())
            if (freshStamp != rs->lastFrameStamp()) rs->RenderForReadBack(*this);
    // Fetched after the render above, which may replace the resource.
    const NativeResource* r = native().resource.get();
    return r && r->ReadPixels(rgba);
}

Color32 RenderTexture::PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    if (i + 3 >= rgba.size() || x < 0 || y < 0) return {0, 0, 0, 0};
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace engine
