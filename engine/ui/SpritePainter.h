#pragma once
// Sprites drawn in code: anti-aliased shapes painted into an RGBA image, and an atlas that
// packs many such images into one texture.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

// An RGBA image to paint on; coordinates in pixels, origin bottom-left. Shapes are covered
// by their signed distance, so edges blend over one pixel.
class PixelImage {
  public:
    PixelImage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Rgba8>& pixels() const { return pixels_; }
    // Hands the pixels over (to a texture); the image is empty afterwards.
    std::vector<Rgba8> TakePixels() && { return std::move(pixels_); }
    Rgba8 At(int x, int y) const;
    void Clear(Color c = Color::clear());
    // Blends `c` into one pixel with the given coverage (0..1); outside the image: nothing.
    void BlendPixel(int x, int y, Color c, float coverage) { Blend(x, y, c, coverage); }
    // A rectangle shaded from `bottom` to `top`.
    void FillVerticalGradient(Rect r, Color bottom, Color top);

    void FillRoundedRect(Rect r, float radius, Color c);
    void FillCircle(Vector2 centre, float radius, Color c);
    void FillRing(Vector2 centre, float outerRadius, float innerRadius, Color c);
    // A convex polygon, points in either winding.
    void FillConvexPolygon(const std::vector<Vector2>& points, Color c);
    // A line with round caps.
    void StrokeLine(Vector2 a, Vector2 b, float width, Color c);

    // An arrow inside `box`, pointing along `direction` (degrees, 0 = right, 90 = up).
    void Arrow(Rect box, float direction, Color c);

  private:
    template <typename Sdf>
    void Cover(float x0, float y0, float x1, float y1, Color c, Sdf sdf);
    void Blend(int x, int y, Color c, float coverage);

    int width_, height_;
    std::vector<Rgba8> pixels_;
};

enum class Pictogram {
    Check,
    Cross,
    Plus,
    Minus,
    Play,
    Pause,
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    Chevron
};

// Draws a pictogram centred in `box` with strokes of `stroke` pixels.
void PaintPictogram(PixelImage& image, Pictogram kind, Rect box, Color c, float stroke);

// Packs named images into one texture and hands out their sprites.
class SpriteAtlas {
  public:
    explicit SpriteAtlas(int padding = 2) : padding_(padding) {}

    // Queues an image; a later image of the same name replaces it. Call Build afterwards.
    void Add(std::string name, PixelImage image);
    // Packs every queued image (shelves, tallest first) into one power-of-two texture.
    void Build();

    std::shared_ptr<Sprite> Find(const std::string& name) const;
    const std::shared_ptr<SpriteTexture>& texture() const { return texture_; }
    size_t size() const { return sprites_.size(); }

  private:
    int padding_;
    std::map<std::string, PixelImage> pending_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::shared_ptr<SpriteTexture> texture_;
};

}  // namespace engine
