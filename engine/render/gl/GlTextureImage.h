#pragma once
// The pixels a picture is stored with in GL. A software rasteriser compiles its drawing code
// anew for each kind of texture it samples (its format, and whether each side is a power of
// two), tens of milliseconds a kind on a cold start: so every picture of a format is stored
// alike, with power-of-two sides. Edge texels are repeated into the padding, so that clamped
// filtered sampling reads exactly what the picture alone gives once texture coordinates are
// scaled by `uvScale`. A coverage texture (one channel: glyphs) is stored as white texels with
// the coverage in alpha, the format of every other picture, and only up to the rows it uses.
// It knows nothing of GL calls; only the GL backend includes this header.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;

struct GlTextureImage {
    int width = 0, height = 0;        // as stored
    Vector2 uvScale{1, 1};            // texture coordinates of the picture into the stored image
    const uint8_t* pixels = nullptr;  // rows of the texture's own format

    // The image to store for `texture`: its own pixels when its sides are powers of two,
    // else built in `scratch`. A side padded past `maxSide` is left as it is.
    static GlTextureImage For(const Texture2D& texture, int maxSide, std::vector<uint8_t>& scratch);

    // The rows of a coverage texture with power-of-two sides worth storing: a power of two
    // past the highest row that holds anything (at least 1, at most all), so that clamped
    // filtered sampling at the top of the stored rows reads zeros, as the whole image gives.
    static int CoverageRows(const Texture2D& texture);
    // `texels` of coverage as white texels with the coverage in alpha, four bytes each.
    static void ExpandCoverage(const uint8_t* coverage, size_t texels, std::vector<uint8_t>& out);
};

}  // namespace engine
