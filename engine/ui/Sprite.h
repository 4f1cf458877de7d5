#pragma once
// Sprites: a rectangle of a CPU-side RGBA texture. The renderer uploads the texture (by id,
// re-uploading when the version changes); hit tests read its alpha on the CPU. A texture may
// be painted on first use instead of when made, for pictures that may never show.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

// RGBA8 pixels, straight (not premultiplied) alpha, row 0 at the bottom (uv (0, 0) is the
// lower-left corner).
class SpriteTexture {
  public:
    SpriteTexture(int width, int height);
    // Takes `pixels` (width × height, row 0 at the bottom) as they are.
    SpriteTexture(int width, int height, std::vector<Rgba8> pixels);
    // Pixels that `paint` makes (width × height) when anything first reads or writes them, on
    // the thread that does.
    using Painter = std::function<std::vector<Rgba8>()>;
    SpriteTexture(int width, int height, Painter paint);

    uint32_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Rgba8>& pixels() const {
        PaintIfPending();
        return pixels_;
    }
    // Raw bytes, 4 per pixel, for upload.
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(pixels().data()); }
    uint64_t version() const { return version_; }
    // Paints now a texture made with a painter (nothing for one painted already).
    void PaintIfPending() const {
        if (paint_) Paint();
    }

    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 p);
    // Copies `src` (width x height, row 0 at the bottom) to (x, y).
    void Blit(int x, int y, int width, int height, const Rgba8* src);
    // Bilinear alpha at uv (0..1 over the whole texture), 0..1.
    float SampleAlpha(Vector2 uv) const;

  private:
    void Paint() const;

    uint32_t id_;
    int width_, height_;
    mutable std::vector<Rgba8> pixels_;
    mutable Painter paint_;  // set until painted
    uint64_t version_ = 1;
};

class Sprite {
  public:
    Sprite(std::shared_ptr<SpriteTexture> texture, Rect pixelRect, std::string name = {});

    const std::string& name() const { return name_; }
    const std::shared_ptr<SpriteTexture>& texture() const { return texture_; }
    // In texture pixels.
    Rect rect() const { return rect_; }
    // In texture uv.
    Rect uv() const { return uv_; }
    Vector2 size() const { return rect_.size(); }
    // Alpha (0..1) at a point given as fractions of the sprite's own rect.
    float AlphaAt(Vector2 normalized) const;

  private:
    std::string name_;
    std::shared_ptr<SpriteTexture> texture_;
    Rect rect_;
    Rect uv_;
};

}  // namespace engine
