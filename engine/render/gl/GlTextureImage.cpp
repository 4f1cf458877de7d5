/*
 * Chooses the pixels and size a picture is uploaded with, padding its sides to powers of two where
 * the limit allows. The result owns nothing: its pixels point into the texture or into the
 * caller's scratch, so it must be used before either changes.
 */
#include "engine/render/gl/GlTextureImage.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// With a limit of 2048, 600 becomes 1024; with a limit of 1000 it stays 600.
int PaddedSide(int side, int maxSide) {
    int p = 1;
    while (p < side)
        p <<= 1;
    return p <= maxSide ? p : side;
}

}  // namespace

int GlTextureImage::CoverageRows(const Texture2D& texture) {
    const int w = texture.width(), h = texture.height();
    const uint8_t* data = texture.data().data();
    int used = h;
    while (used > 0) {
        const uint8_t* row = data + static_cast<size_t>(used - 1) * static_cast<size_t>(w);
        if (std::any_of(row, row + w, [](uint8_t c) { return c != 0; })) break;
        --used;
    }
    // Asking for used + 1 leaves an empty row above the content: 64 used rows of 256 store 128,
    // while 63 store 64. An empty texture stores one row.
    int rows = 1;
    while (rows < used + 1 && rows < h)
        rows <<= 1;
    return std::min(rows, h);
}

void GlTextureImage::ExpandCoverage(const uint8_t* coverage, size_t texels,
                                    std::vector<uint8_t>& out) {
    out.resize(texels * 4);
    uint8_t* o = out.data();
    for (size_t i = 0; i < texels; ++i, o += 4) {
        o[0] = o[1] = o[2] = 255;
        o[3] = coverage[i];
    }
}

GlTextureImage GlTextureImage::For(const Texture2D& texture, int maxSide,
                                   std::vector<uint8_t>& scratch) {
    const int w = texture.width(), h = texture.height();
    GlTextureImage image{w, h, {1, 1}, texture.data().data()};
    if (w <= 0 || h <= 0) return image;
    image.width = PaddedSide(w, maxSide);
    image.height = PaddedSide(h, maxSide);
    if (image.width == w && image.height == h) return image;
    // A picture 600 wide stored at 1024 gets a horizontal scale of about 0.586.
    image.uvScale = {static_cast<float>(w) / static_cast<float>(image.width),
                     static_cast<float>(h) / static_cast<float>(image.height)};
    const size_t bpp = static_cast<size_t>(texture.bytesPerPixel());
    const size_t inRow = static_cast<size_t>(w) * bpp;
    const size_t outRow = static_cast<size_t>(image.width) * bpp;
    scratch.resize(outRow * static_cast<size_t>(image.height));
    for (int y = 0; y < h; ++y) {
        uint8_t* row = scratch.data() + outRow * static_cast<size_t>(y);
        std::memcpy(row, image.pixels + inRow * static_cast<size_t>(y), inRow);
        // Repeats the row's last texel, one whole texel at a time, up to the padded width.
        for (size_t x = inRow; x < outRow; x += bpp)
            std::memcpy(row + x, row + inRow - bpp, bpp);
    }
    // Runs after the rows are widened, because it copies the last picture row with its padding.
    // The early return for empty sizes guarantees that row exists.
    for (int y = h; y < image.height; ++y)
        std::memcpy(scratch.data() + outRow * static_cast<size_t>(y),
                    scratch.data() + outRow * static_cast<size_t>(h - 1), outRow);
    image.pixels = scratch.data();
    return image;
}

}  // namespace engine
