/*
 * Draws antialiased shapes and simple icons into CPU images, then packs named images into one
 * texture. Most shapes are given as a signed distance to their outline, negative inside, which
 * Cover turns into per-pixel coverage for Blend. PaintPictogram builds icons from those shapes.
 * For the atlas, images are collected with Add, Build places them and makes the sprites, and Find
 * returns sprites from the last successful Build. Row 0 is the bottom row throughout.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

PixelImage::PixelImage(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

Rgba8 PixelImage::At(int x, int y) const {
    // Reading outside the image gives a transparent pixel rather than the nearest edge pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

namespace {
// Rounds half up, as lround does for these non-negative values, without the library call.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

void PixelImage::Clear(Color c) {
    Rgba8 p{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    std::fill(pixels_.begin(), pixels_.end(), p);
}

// Draws a colour over a pixel in straight alpha, with coverage scaling the colour's alpha. Pixels
// outside the image are skipped, so shapes may hang over the edges.
void PixelImage::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    Rgba8& d =
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    float sa = c.a * coverage;
    if (sa >= 1) {  // opaque: nothing of the old pixel shows
        d = {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
        return;
    }
    float da = d.a / 255.0f;
    float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    // The colours are weighted by their alphas and divided by the resulting alpha, as the stored
    // alpha is not premultiplied. White at 0.5 over opaque black gives grey 128 with alpha 255;
    // over a transparent pixel it stays pure white with alpha 128.
    auto ch = [&](float s, uint8_t dv) { return (s * sa + dv / 255.0f * da * (1 - sa)) / oa; };
    d = {ToByte(ch(c.r, d.r)), ToByte(ch(c.g, d.g)), ToByte(ch(c.b, d.b)), ToByte(oa)};
}

void PixelImage::FillVerticalGradient(Rect r, Color bottom, Color top) {
    // Bounds are widened to whole pixels and cut to the image. Rows and columns touched only in
    // part are filled with full coverage, so this fill has no soft edges.
    const int y0 = std::max(0, static_cast<int>(std::floor(r.yMin())));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(r.yMax())));
    const int x0 = std::max(0, static_cast<int>(std::floor(r.xMin())));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(r.xMax())));
    for (int y = y0; y < y1; ++y) {
        // The colour is taken at the row's centre: a rect 4 high starting at y = 0 gets t = 0.125,
        // 0.375, 0.625 and 0.875. The clamp is for partly covered rows, whose centre can lie
        // outside the rect.
        const float t = r.height > 0 ? (static_cast<float>(y) + 0.5f - r.yMin()) / r.height : 0;
        const Color c = Color::Lerp(bottom, top, Mathf::Clamp01(t));
        for (int x = x0; x < x1; ++x)
            Blend(x, y, c, 1);
    }
}

// Runs the distance function at the centre of each pixel in the box and blends by the result. The
// box must enclose the shape; it is widened by a pixel here so that the soft rim is not cut off.
template <typename Sdf>
void PixelImage::Cover(float x0, float y0, float x1, float y1, Color c, Sdf sdf) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
    int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1 + 1)));
    int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1 + 1)));
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            float d = sdf(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The edge is one pixel wide: a distance of -0.5 or less covers fully, 0 covers half,
            // and 0.5 or more leaves the pixel alone.
            Blend(x, y, c, Mathf::Clamp01(0.5f - d));
        }
    }
}

void PixelImage::FillRoundedRect(Rect r, float radius, Color c) {
    // The radius is limited to half the shorter side, so a 10 x 4 rect asked for radius 5 gets 2
    // and becomes a pill.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    Vector2 centre = r.center();
    // Half extents of the inner box that holds the corner centres; the shape is that box grown by
    // the radius.
    Vector2 half{r.width * 0.5f - radius, r.height * 0.5f - radius};
    auto sdf = [&](Vector2 p) {
        Vector2 q{std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y};
        Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
    // Pixels whose distance is at most -0.5 are fully covered: per row they form one span,
    // which is filled directly; only the pixels along the outline need the distance.
    const int ix0 = std::max(0, static_cast<int>(std::floor(r.xMin() - 1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(r.yMin() - 1)));
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(r.xMax() + 1)));
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(r.yMax() + 1)));
    // A row's span is where the distance to the inner box is at most this. It is negative for
    // radii under 0.5, and then the whole area takes the per-pixel route.
    const float inner = radius - 0.5f;
    const Rgba8 solid{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
    for (int y = iy0; y <= iy1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float qy = std::max(std::fabs(py - centre.y) - half.y, 0.0f);
        int f0 = ix1 + 1, f1 = ix1;  // the full span, empty unless found
        if (inner >= 0 && qy <= inner) {
            // Half the span's width, from the circle equation in the corner rows. A 10 x 10 rect
            // at the origin with radius 2 has inner 1.5 and, in a middle row, reach 3 + 1.5 = 4.5,
            // which gives columns 0 to 9.
            const float reach = half.x + std::sqrt(inner * inner - qy * qy);
            f0 = std::max(ix0, static_cast<int>(std::ceil(centre.x - reach - 0.5f)));
            f1 = std::min(ix1, static_cast<int>(std::floor(centre.x + reach - 0.5f)));
        }
        for (int x = ix0; x <= ix1; ++x) {
            if (x == f0 && f0 <= f1) {
                Rgba8* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
                if (c.a >= 1) {
                    // An opaque colour replaces what was there, so the span can be written without
                    // blending.
                    std::fill(row + f0, row + f1 + 1, solid);
                } else {
                    for (int i = f0; i <= f1; ++i)
                        Blend(i, y, c, 1);
                }
                // Jumps to the last pixel of the span; the loop's increment then moves on to the
                // outline pixels at its right.
                x = f1;
                continue;
            }
            const float d = sdf(Vector2{static_cast<float>(x) + 0.5f, py});
            Blend(x, y, c, Mathf::Clamp01(0.5f - d));
        }
    }
}

void PixelImage::FillCircle(Vector2 centre, float radius, Color c) {
    Cover(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, c,
          [&](Vector2 p) { return (p - centre).magnitude() - radius; });
}

void PixelImage::FillRing(Vector2 centre, float outerRadius, float innerRadius, Color c) {
    // The ring is the set of points within half the band's thickness of its middle circle. Radii
    // 10 and 6 give mid 8 and half 2, so a point 7 from the centre has distance -1 and one at 11
    // has distance 1.
    float mid = (outerRadius + innerRadius) * 0.5f, half = (outerRadius - innerRadius) * 0.5f;
    Cover(centre.x - outerRadius, centre.y - outerRadius, centre.x + outerRadius,
          centre.y + outerRadius, c,
          [&](Vector2 p) { return std::fabs((p - centre).magnitude() - mid) - half; });
}

// Fills a convex outline whose points may run in either direction. Fewer than three points draw
// nothing.
void PixelImage::FillConvexPolygon(const std::vector<Vector2>& pts, Color c) {
    if (pts.size() < 3) return;
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2& a = pts[i];
        const Vector2& b = pts[(i + 1) % pts.size()];
        // Sums to twice the signed area, positive for counterclockwise points. Only the sign is
        // used, to make the edge normals point outward.
        area += a.x * b.y - b.x * a.y;
    }
    float sign = area >= 0 ? 1.0f : -1.0f;
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const Vector2& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Largest signed distance to the edge lines: exact inside, close enough at the rim.
    Cover(x0, y0, x1, y1, c, [&](Vector2 p) {
        // Starts far below real distances so that the first edge replaces it. A point is inside
        // only if it is behind every edge, so the largest value decides.
        float d = -1e9f;
        for (size_t i = 0; i < pts.size(); ++i) {
            Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
            Vector2 e = (b - a).normalized();
            Vector2 n{e.y * sign, -e.x * sign};  // outward normal
            d = std::max(d, Vector2::Dot(p - a, n));
        }
        return d;
    });
}

void PixelImage::StrokeLine(Vector2 a, Vector2 b, float width, Color c) {
    float r = width * 0.5f;
    Vector2 ab = b - a;
    // The floor avoids dividing by zero when both ends coincide; the stroke is then a round dot.
    float len2 = std::max(ab.sqrMagnitude(), 1e-12f);
    Cover(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
          std::max(a.y, b.y) + r, c, [&](Vector2 p) {
              // The nearest point is kept between a and b, which gives the line round ends
              // reaching half the width past them.
              float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
              return (p - (a + ab * t)).magnitude() - r;
          });
}

// Draws an arrow centred in the box and sized by its shorter side. The direction is in degrees,
// counterclockwise from pointing right.
void PixelImage::Arrow(Rect box, float direction, Color c) {
    float s = std::min(box.width, box.height);
    Vector2 centre = box.center();
    float rad = direction * Mathf::Deg2Rad;
    Vector2 f{std::cos(rad), std::sin(rad)};
    Vector2 side{-f.y, f.x};
    Vector2 tip = centre + f * (s * 0.45f);
    Vector2 headBase = centre + f * (s * 0.0f);
    // The head runs from the box centre to the tip. For a box of 100 the tip is 45 from the centre
    // and the base is 80 wide.
    FillConvexPolygon({tip, headBase + side * (s * 0.4f), headBase - side * (s * 0.4f)}, c);
    Vector2 tail = centre - f * (s * 0.45f);
    // This is half the shaft's thickness, as it is applied to both sides of the axis.
    float shaft = s * 0.18f;
    // The shaft reaches one pixel into the head; if they only met, the two soft edges would leave
    // a faint seam.
    FillConvexPolygon({tail + side * shaft, headBase + f * 1.0f + side * shaft,
                       headBase + f * 1.0f - side * shaft, tail - side * shaft},
                      c);
}

void PaintPictogram(PixelImage& im, Pictogram kind, Rect box, Color c, float stroke) {
    float s = std::min(box.width, box.height);
    Vector2 o = box.center();
    // Maps fractions of the shorter side, measured from the box centre, to pixels, so icons keep
    // their proportions in any box. In a 40 x 20 box at the origin, P(0.3, -0.3) is (26, 4).
    auto P = [&](float x, float y) { return Vector2{o.x + x * s, o.y + y * s}; };
    switch (kind) {
        case Pictogram::Check:
            im.StrokeLine(P(-0.32f, 0.02f), P(-0.1f, -0.22f), stroke, c);
            im.StrokeLine(P(-0.1f, -0.22f), P(0.34f, 0.26f), stroke, c);
            break;
        case Pictogram::Cross:
            im.StrokeLine(P(-0.3f, -0.3f), P(0.3f, 0.3f), stroke, c);
            im.StrokeLine(P(-0.3f, 0.3f), P(0.3f, -0.3f), stroke, c);
            break;
        case Pictogram::Plus:
            im.StrokeLine(P(-0.32f, 0), P(0.32f, 0), stroke, c);
            im.StrokeLine(P(0, -0.32f), P(0, 0.32f), stroke, c);
            break;
        case Pictogram::Minus:
            im.StrokeLine(P(-0.32f, 0), P(0.32f, 0), stroke, c);
            break;
        case Pictogram::Play:
            im.FillConvexPolygon({P(-0.25f, -0.32f), P(0.32f, 0), P(-0.25f, 0.32f)}, c);
            break;
        case Pictogram::Pause:
            im.FillRoundedRect({o.x - 0.28f * s, o.y - 0.32f * s, 0.18f * s, 0.64f * s},
                               stroke * 0.25f, c);
            im.FillRoundedRect({o.x + 0.10f * s, o.y - 0.32f * s, 0.18f * s, 0.64f * s},
                               stroke * 0.25f, c);
            break;
        case Pictogram::ArrowUp:
            im.Arrow(box, 90, c);
            break;
        case Pictogram::ArrowDown:
            im.Arrow(box, -90, c);
            break;
        case Pictogram::ArrowLeft:
            im.Arrow(box, 180, c);
            break;
        case Pictogram::ArrowRight:
            im.Arrow(box, 0, c);
            break;
        case Pictogram::Chevron:
            im.StrokeLine(P(-0.12f, 0.3f), P(0.16f, 0), stroke, c);
            im.StrokeLine(P(0.16f, 0), P(-0.12f, -0.3f), stroke, c);
            break;
    }
}

// A second image under the same name replaces the first. The image shows up in Find only after the
// next Build.
void SpriteAtlas::Add(std::string name, PixelImage image) {
    pending_.insert_or_assign(std::move(name), std::move(image));
}

// Packs the images added so far into a new square texture and replaces the sprite table. The added
// images stay in place, so a later Build packs them again together with newer ones.
void SpriteAtlas::Build() {
    struct Item {
        // Points into pending_, which must not change while the items are in use.
        const std::string* name;
        const PixelImage* image;
    };
    std::vector<Item> items;
    for (const auto& [name, image] : pending_)
        items.push_back({&name, &image});
    // Tallest first keeps shelves tight, since the first image on a shelf sets its height. The
    // stable sort keeps images of equal height in their pending_ order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.image->height() > b.image->height();
    });
    long area = 0;
    int widest = 1;
    for (const Item& it : items) {
        area += static_cast<long>(it.image->width() + padding_) * (it.image->height() + padding_);
        widest = std::max(widest, it.image->width() + 2 * padding_);
    }
    // Starts from the smallest power of two, at least 64, that has enough area and fits the widest
    // image. Ten 60 x 60 images with padding 2 need 38440 pixels, so 128 is too small and side
    // becomes 256.
    int side = 64;
    while (static_cast<long>(side) * side < area || side < widest)
        side *= 2;
    // Shelf packing; grow the texture until everything fits.
    std::vector<Rect> places;
    for (;;) {
        places.clear();
        int x = padding_, y = padding_, shelf = 0;
        bool fits = true;
        for (const Item& it : items) {
            int w = it.image->width(), h = it.image->height();
            // A full row starts a new shelf above the tallest image of the current one. In the
            // example above four images fit per row, at x = 2, 64, 126 and 188.
            if (x + w + padding_ > side) {
                x = padding_;
                y += shelf + padding_;
                shelf = 0;
            }
            if (y + h + padding_ > side) {
                fits = false;
                break;
            }
            // Places are added in the order of items, so the same index finds both later.
            places.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                              static_cast<float>(h)});
            x += w + padding_;
            shelf = std::max(shelf, h);
        }
        if (fits) break;
        side *= 2;
        if (side > 16384) {
            Log::Error("Sprite atlas of {0} images does not fit into 16384 x 16384",
                       static_cast<int>(items.size()));
            // Giving up here leaves the previous texture and sprites as they were, because both
            // are replaced only after packing succeeds.
            return;
        }
    }
    // A fresh texture is made each time, so sprites handed out earlier keep their own texture and
    // stay valid.
    texture_ = std::make_shared<SpriteTexture>(side, side);
    sprites_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const Rect& r = places[i];
        texture_->Blit(static_cast<int>(r.x), static_cast<int>(r.y), items[i].image->width(),
                       items[i].image->height(), items[i].image->pixels().data());
        sprites_[*items[i].name] = std::make_shared<Sprite>(texture_, r, *items[i].name);
    }
}

std::shared_ptr<Sprite> SpriteAtlas::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    // Gives null for a name that has not been packed, so callers need to check.
    return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace engine
