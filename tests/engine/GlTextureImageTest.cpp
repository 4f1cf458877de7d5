#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlTextureImage.h"

using namespace engine;

namespace {

constexpr int kMaxSide = 16384;

// Texels that all differ: (x, y, 0, 255 - x).
void Number(Texture2D& t) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            t.SetPixel(x, y, Color32{uint8_t(x), uint8_t(y), 0, uint8_t(255 - x)});
}

Color32 StoredAt(const GlTextureImage& image, int x, int y) {
    const uint8_t* p = image.pixels + (static_cast<size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(GlTextureImage, PowerOfTwoPicturesAreStoredAsTheyAre) {
    std::vector<uint8_t> scratch;
    for (auto [w, h] : {std::pair{1, 1}, {4, 4}, {8, 128}, {2048, 2048}}) {
        const Texture2D t(w, h);
        const GlTextureImage image = GlTextureImage::For(t, kMaxSide, scratch);
        EXPECT_EQ(image.pixels, t.data().data()) << w << "x" << h;
        EXPECT_EQ(image.width, w);
        EXPECT_EQ(image.height, h);
        EXPECT_EQ(image.uvScale.x, 1);
        EXPECT_EQ(image.uvScale.y, 1);
    }
    EXPECT_TRUE(scratch.empty());
}

// Clamped sampling of the padded image at the scaled coordinates must read the picture's own
// edge texels, so the padding repeats the last column and row, and the picture is unmoved.
TEST(GlTextureImage, OtherSidesArePaddedWithTheirEdgeTexels) {
    std::vector<uint8_t> scratch;
    Texture2D t(3, 5);
    Number(t);
    const GlTextureImage image = GlTextureImage::For(t, kMaxSide, scratch);
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 8);
    EXPECT_FLOAT_EQ(image.uvScale.x, 0.75f);
    EXPECT_FLOAT_EQ(image.uvScale.y, 0.625f);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Color32 want = t.GetPixel(std::min(x, 2), std::min(y, 4));
            const Color32 got = StoredAt(image, x, y);
            EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
                << "at " << x << "," << y;
        }
}

TEST(GlTextureImage, OneChannelPicturesKeepTheirFormat) {
    std::vector<uint8_t> scratch;
    Texture2D t(3, 1, TextureFormat::Alpha8);
    t.mutableData() = {10, 20, 30};
    const GlTextureImage image = GlTextureImage::For(t, kMaxSide, scratch);
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 1);
    EXPECT_EQ(std::vector<uint8_t>(image.pixels, image.pixels + 4),
              (std::vector<uint8_t>{10, 20, 30, 30}));
}

TEST(GlTextureImage, ASideThatWouldPassTheLimitStaysAsItIs) {
    std::vector<uint8_t> scratch;
    Texture2D t(5, 3);
    Number(t);
    const GlTextureImage image = GlTextureImage::For(t, 6, scratch);
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 4);
    EXPECT_EQ(image.uvScale.x, 1);
    EXPECT_FLOAT_EQ(image.uvScale.y, 0.75f);
    for (int x = 0; x < 5; ++x) {
        const Color32 got = StoredAt(image, x, 3), want = t.GetPixel(x, 2);
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.a == want.a) << x;
    }
}

// Glyphs fill an atlas from the bottom up: stored up to a power of two past the highest row
// that holds anything, so that filtering at the top of what is stored still reads a zero row.
TEST(GlTextureImage, CoverageIsStoredToAPowerOfTwoPastItsHighestRow) {
    const struct {
        int height, usedRows, stored;
    } cases[] = {{16, 0, 1},   {16, 1, 2},   {16, 3, 4}, {16, 4, 8},
                 {16, 15, 16}, {16, 16, 16}, {1, 1, 1},  {2048, 200, 256}};
    for (const auto& c : cases) {
        Texture2D t(4, c.height, TextureFormat::Alpha8);
        if (c.usedRows > 0) t.SetPixel(3, c.usedRows - 1, {0, 0, 0, 1});
        EXPECT_EQ(GlTextureImage::CoverageRows(t), c.stored)
            << c.usedRows << " rows of " << c.height;
    }
    std::vector<uint8_t> out;
    const uint8_t coverage[] = {0, 128, 255};
    GlTextureImage::ExpandCoverage(coverage, 3, out);
    EXPECT_EQ(out,
              (std::vector<uint8_t>{255, 255, 255, 0, 255, 255, 255, 128, 255, 255, 255, 255}));
}
