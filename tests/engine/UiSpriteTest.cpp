/*
 * Checks the picture side of the UI, from painted pixels to the meshes of filled images. The
 * painter tests need no runtime: they draw shapes, pack them into an atlas and read back single
 * pixels, alpha and uvs, or count how often a lazily painted texture runs its painter. The
 * filled-image test uses the fixture's canvas and judges a mesh by its covered area, so it does
 * not depend on how the shape is cut into triangles.
 */
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/UiTestKit.h"

using namespace engine;
using namespace uitest;

namespace {
float MeshArea(const UiMesh& m) {
    float a = 0;
    // Adding 2 to i, rather than taking 2 from the unsigned size, keeps an empty mesh from
    // wrapping round; it gives 0.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                r = m.vertices[m.indices[i + 2]].position;
        // Half the cross product of two edges, made positive so that winding does not matter.
        // Overlapping triangles count twice, so a mesh that covers a spot twice fails the area
        // check.
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}
struct UiSpriteTest : UiFixture {};
}  // namespace

TEST(UiPainterTest, ShapesCoverTheirPixelsWithSoftEdges) {
    PixelImage im(64, 64);
    im.FillRoundedRect({0, 0, 64, 64}, 16, Color::white());
    EXPECT_EQ(im.At(32, 32).a, 255);
    EXPECT_EQ(im.At(0, 0).a, 0);     // cut corner
    EXPECT_EQ(im.At(0, 32).a, 255);  // straight edge
    // The pixel's centre (4.5, 4.5) is about 16.3 from the arc's centre (16, 16), just past the
    // radius of 16, so the edge crosses the pixel.
    EXPECT_GT(im.At(4, 4).a, 0);     // on the corner's arc: partly covered
    EXPECT_LT(im.At(4, 4).a, 255);

    PixelImage ring(64, 64);
    ring.FillRing({32, 32}, 30, 20, {1, 0, 0, 1});
    EXPECT_EQ(ring.At(32, 32).a, 0);
    // 25 px from the centre lies between the inner radius of 20 and the outer one of 30.
    EXPECT_EQ(ring.At(32 + 25, 32).a, 255);
    EXPECT_EQ(ring.At(32 + 25, 32).r, 255);
    EXPECT_EQ(ring.At(63, 63).a, 0);

    PixelImage arrow(64, 64);
    arrow.Arrow({0, 0, 64, 64}, 90, Color::white());  // pointing up
    EXPECT_GT(arrow.At(32, 56).a, 200);               // near the tip
    EXPECT_EQ(arrow.At(8, 56).a, 0);                  // beside the tip
    EXPECT_GT(arrow.At(32, 8).a, 200);                // the shaft
    EXPECT_EQ(arrow.At(8, 8).a, 0);

    PixelImage check(64, 64);
    PaintPictogram(check, Pictogram::Check, {0, 0, 64, 64}, Color::white(), 6);
    // Counts pixels more than half opaque. The loose lower bound only asks for a visible mark, and
    // the empty corner below rules out a filled box.
    int ink = 0;
    for (const Rgba8& p : check.pixels())
        ink += p.a > 128;
    EXPECT_GT(ink, 150);
    EXPECT_EQ(check.At(60, 4).a, 0);
}

TEST(UiPainterTest, AtlasPacksImagesAndKeepsTheirAlphaReadable) {
    SpriteAtlas atlas;
    PixelImage disc(40, 40);
    disc.FillCircle({20, 20}, 20, Color::white());
    PixelImage bar(100, 10);
    bar.Clear({0, 1, 0, 1});
    PixelImage dot(8, 8);
    dot.Clear({1, 1, 1, 0.5f});
    atlas.Add("disc", disc);
    atlas.Add("bar", bar);
    atlas.Add("dot", dot);
    atlas.Build();
    ASSERT_EQ(atlas.size(), 3u);
    auto d = atlas.Find("disc");
    auto b = atlas.Find("bar");
    ASSERT_TRUE(d && b);
    EXPECT_EQ(atlas.Find("none"), nullptr);
    EXPECT_EQ(d->texture(), b->texture());
    EXPECT_EQ(d->size(), (Vector2{40, 40}));
    // No two sprites overlap.
    Rect rd = d->rect(), rb = b->rect(), rs = atlas.Find("dot")->rect();
    // Two rects are apart if one ends before the other begins on either axis; sharing an edge is
    // allowed.
    auto apart = [](Rect p, Rect q) {
        return p.xMax() <= q.x || q.xMax() <= p.x || p.yMax() <= q.y || q.yMax() <= p.y;
    };
    EXPECT_TRUE(apart(rd, rb) && apart(rd, rs) && apart(rb, rs));
    // The uv rect maps back onto the same pixels.
    const SpriteTexture& tex = *d->texture();
    // The packer chooses the place, so the bar's middle, (50, 5) in its own pixels, is looked up
    // from its rect.
    EXPECT_EQ(tex.GetPixel(static_cast<int>(rb.x) + 50, static_cast<int>(rb.y) + 5),
              (Rgba8{0, 255, 0, 255}));
    EXPECT_NEAR(d->uv().x * tex.width(), rd.x, 1e-3f);
    EXPECT_NEAR(d->AlphaAt({0.5f, 0.5f}), 1, 1e-3f);
    // AlphaAt takes a share of the sprite's size: 0.02 x 40 = 0.8 px from the corner, well outside
    // the disc.
    EXPECT_NEAR(d->AlphaAt({0.02f, 0.02f}), 0, 1e-3f);
    // An alpha of 0.5 is stored in a byte as 128, since 127.5 rounds up, and so reads back as
    // about 0.502.
    EXPECT_NEAR(atlas.Find("dot")->AlphaAt({0.5f, 0.5f}), 128 / 255.0f, 1e-3f);
}

// A texture painted on first use: its size is known at once, and whatever first reads or
// writes its pixels has them painted, once; writes land on the painted picture.
TEST(UiPainterTest, TexturePaintedOnFirstUsePaintsOnceWhateverTouchesItFirst) {
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 128};
    using Touch = void (*)(SpriteTexture&);
    // Lambdas without captures convert to the plain function pointer Touch. SetPixel and Blit both
    // write the same blue to (0, 0), so one expectation serves the two.
    const std::pair<const char*, Touch> touches[] = {
        {"pixels", [](SpriteTexture& t) { (void)t.pixels(); }},
        {"data", [](SpriteTexture& t) { (void)t.data(); }},
        {"GetPixel", [](SpriteTexture& t) { (void)t.GetPixel(1, 1); }},
        {"SampleAlpha",
         [](SpriteTexture& t) {
             (void)t.SampleAlpha({0.5f, 0.5f});
         }},
        {"SetPixel",
         [](SpriteTexture& t) {
             t.SetPixel(0, 0, {0, 0, 255, 128});
         }},
        {"Blit",
         [](SpriteTexture& t) {
             const Rgba8 one{0, 0, 255, 128};
             t.Blit(0, 0, 1, 1, &one);
         }},
        {"PaintIfPending", [](SpriteTexture& t) { t.PaintIfPending(); }},
    };
    for (const auto& [name, touch] : touches) {
        SCOPED_TRACE(name);
        int paints = 0;
        // The painter returns 4 x 3 = 12 pixels. It holds paints by reference, so paints is
        // declared before the texture.
        SpriteTexture t(4, 3, [&paints, red] {
            ++paints;
            return std::vector<Rgba8>(12, red);
        });
        EXPECT_EQ(t.width(), 4);
        EXPECT_EQ(t.height(), 3);
        EXPECT_EQ(paints, 0);
        touch(t);
        EXPECT_EQ(paints, 1);
        // The last pixel is red even after a write to (0, 0), which shows that painting came
        // before the write and did not replace it.
        EXPECT_EQ(t.GetPixel(3, 2), red);
        const bool wrote = std::string_view(name) == "SetPixel" || std::string_view(name) == "Blit";
        EXPECT_EQ(t.GetPixel(0, 0), wrote ? blue : red);
        EXPECT_EQ(t.pixels().size(), 12u);
        EXPECT_EQ(paints, 1);
    }
}

TEST_F(UiSpriteTest, FilledImagesCoverTheFilledShareOfTheirRect) {
    MakeCanvas();
    Image* img = MakeImage("bar", root, {}, {200, 100});
    img->SetType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;
    };
    using F = Image::FillMethod;
    // The share is of the rect's area, not of the angle. For Radial90 half the sweep is 45 degrees
    // from a corner of the 200 x 100 rect: a triangle with legs of 100, so 5000 of 20000, or 0.25.
    // The half-and-quarter cases of the wider sweeps match their amount because their cuts run
    // along the rect's axes.
    const Case cases[] = {
        {F::Horizontal, 0, true, 0.5f, 0.5f},
        {F::Horizontal, 1, true, 0.25f, 0.25f},
        {F::Vertical, 0, true, 0.3f, 0.3f},
        {F::Radial360, 2, true, 0.25f, 0.25f},
        {F::Radial360, 0, false, 0.5f, 0.5f},
        {F::Radial360, 0, true, 1, 1},
        {F::Radial180, 0, true, 0.5f, 0.5f},
        {F::Radial90, 0, true, 0.5f,
         0.25f},  // 45 degrees of a 2:1 rect     {F::Radial360, 1, true, 0, 0},
    };
    UiMesh mesh;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        mesh.Clear();
        img->PopulateMesh(mesh);
        EXPECT_NEAR(MeshArea(mesh), 200 * 100 * c.share, 1.0f);
    }
    // A quarter from the top, clockwise, is the upper-right quarter.
    img->SetFillMethod(F::Radial360);
    img->SetFillOrigin(2);
    img->SetFillAmount(0.25f);
    mesh.Clear();
    img->PopulateMesh(mesh);
    for (const UiVertex& v : mesh.vertices) {
        EXPECT_GE(v.position.x, 960 - 1e-3f);
        EXPECT_GE(v.position.y, 540 - 1e-3f);
    }
    // Horizontal from the right: the right half, with the matching uvs.
    img->SetFillMethod(F::Horizontal);
    img->SetFillOrigin(1);
    img->SetFillAmount(0.5f);
    mesh.Clear();
    img->PopulateMesh(mesh);
    // One quad is expected, from x = 960 to 1060. Its left edge is halfway across the full rect,
    // so its uv starts at 0.5: the picture is cut off, not squeezed.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, 960);
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 0.5f);
}
