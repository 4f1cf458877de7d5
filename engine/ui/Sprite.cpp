/*
 * Stores texture pixels on the CPU, either given up front or painted on first access, and lets
 * sprites read alpha from their part of a texture. Pixel reads and writes run a pending painter
 * first, and writes raise the version so that a new upload can be noticed. A Sprite shares
 * ownership of its texture and converts its pixel rectangle to uv once, when made.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
// Ids start at 1 and are handed out atomically, so textures made on different threads get
// different ids.
std::atomic<uint32_t> nextTextureId{1};
}

SpriteTexture::SpriteTexture(int width, int height)
    : id_(nextTextureId++),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

SpriteTexture::SpriteTexture(int width, int height, std::vector<Rgba8> pixels)
    : SpriteTexture(0, 0) {
    // The delegated constructor supplied the id and a 1 x 1 buffer; the real size and pixels
    // replace them here.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_ = std::move(pixels);
    // Forces the buffer to match the size, cutting extra pixels or adding transparent ones,
    // because the indexing elsewhere relies on it.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
}

SpriteTexture::SpriteTexture(int width, int height, Painter paint) : SpriteTexture(0, 0) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    paint_ = std::move(paint);
}

void SpriteTexture::Paint() const {
    // The painter is moved out and cleared before it runs, so it runs only once and whatever it
    // captured is released afterwards.
    Painter paint = std::move(paint_);
    paint_ = nullptr;
    pixels_ = paint();
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
}

Rgba8 SpriteTexture::GetPixel(int x, int y) const {
    PaintIfPending();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void SpriteTexture::SetPixel(int x, int y, Rgba8 p) {
    // Writes outside the texture are ignored before the painter is triggered, while GetPixel
    // clamps to the nearest edge pixel instead.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    PaintIfPending();
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = p;
    ++version_;
}

void SpriteTexture::Blit(int x, int y, int width, int height, const Rgba8* src) {
    PaintIfPending();
    for (int row = 0; row < height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            pixels_[static_cast<size_t>(ty) * static_cast<size_t>(width_) +
                    static_cast<size_t>(tx)] =
                src[static_cast<size_t>(row) * static_cast<size_t>(width) +
                    static_cast<size_t>(col)];
        }
    }
    // The version rises once for the whole copy, not once per pixel.
    ++version_;
}

float SpriteTexture::SampleAlpha(Vector2 uv) const {
    // Pixel centres lie at half positions, hence the -0.5. With width 4, u = 0.5 gives fx = 1.5,
    // an even mix of columns 1 and 2. At the borders GetPixel's clamping repeats the edge pixels.
    float fx = uv.x * static_cast<float>(width_) - 0.5f;
    float fy = uv.y * static_cast<float>(height_) - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto a = [&](int x, int y) { return GetPixel(x, y).a / 255.0f; };
    float top = a(x0, y0 + 1) + (a(x0 + 1, y0 + 1) - a(x0, y0 + 1)) * tx;
    float bottom = a(x0, y0) + (a(x0 + 1, y0) - a(x0, y0)) * tx;
    return bottom + (top - bottom) * ty;
}

Sprite::Sprite(std::shared_ptr<SpriteTexture> texture, Rect pixelRect, std::string name)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(pixelRect) {
    // The texture must not be null, as its size is read here. A rect at x = 64, 32 wide, in a
    // 256-wide texture gets uv x 0.25 and width 0.125.
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    uv_ = {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

float Sprite::AlphaAt(Vector2 n) const {
    n.x = Mathf::Clamp01(n.x);
    n.y = Mathf::Clamp01(n.y);
    return texture_->SampleAlpha({uv_.x + uv_.width * n.x, uv_.y + uv_.height * n.y});
}

}  // namespace engine
