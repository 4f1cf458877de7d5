/*
 * Paints the HUD's icons, badges, digits and lamps in code, each into its own small pixel image,
 * and packs them into one atlas. Make adds each image under a name, calls Build, and then looks
 * the sprites up by those same names, so a renamed key must change in both halves. The round
 * button icons start from Face and paint over it, so the order of the shapes matters. In the
 * images y grows upwards.
 */
#include "content/hud/HudSprites.h"

#include <cmath>
#include <string>

using namespace engine;

namespace content {

namespace {

const Color kFace{0.08f, 0.10f, 0.14f, 0.78f};
const Color kRim{0.95f, 0.96f, 0.98f, 0.9f};
const Color kInk{0.95f, 0.96f, 0.98f, 1};
const Color kGreen{0.22f, 0.82f, 0.38f, 1};
const Color kAccent{0.16f, 0.52f, 0.95f, 1};
constexpr int kButton = 120;
// The middle of a kButton image. The icons' literal coordinates are laid out for 120 x 120 as
// well, so the size can't change alone.
constexpr Vector2 kMid{60, 60};

PixelImage Face() {
    PixelImage img(kButton, kButton);
    img.FillCircle(kMid, 58, kFace);
    img.FillRing(kMid, 58, 54, kRim);
    return img;
}

PixelImage Camera() {
    PixelImage img = Face();
    img.FillRoundedRect({28, 38, 64, 44}, 8, kInk);
    img.FillRoundedRect({46, 78, 28, 10}, 3, kInk);
    // The lens: a dark disc of radius 15 over the body, then a light one of 9, which leaves a dark
    // ring 6 wide. Swapped, the larger disc would cover the smaller.
    img.FillCircle(kMid, 15, kFace);
    img.FillCircle(kMid, 9, kInk);
    return img;
}

PixelImage Map() {
    PixelImage img = Face();
    // A folded map with a pin.
    img.FillConvexPolygon({{28, 34}, {46, 40}, {46, 86}, {28, 80}}, kInk);
    img.FillConvexPolygon({{50, 40}, {70, 34}, {70, 80}, {50, 86}}, {0.75f, 0.8f, 0.88f, 1});
    img.FillConvexPolygon({{74, 34}, {92, 40}, {92, 86}, {74, 80}}, kInk);
    img.FillCircle({60, 70}, 10, {0.95f, 0.3f, 0.25f, 1});
    img.FillConvexPolygon({{52, 66}, {68, 66}, {60, 50}}, {0.95f, 0.3f, 0.25f, 1});
    return img;
}

PixelImage Info() {
    PixelImage img = Face();
    // The dot of the i lies at y = 84, above a stem from 30 to 72.
    img.FillCircle({60, 84}, 7, kInk);
    img.FillRoundedRect({54, 30, 12, 42}, 4, kInk);
    return img;
}

PixelImage Setting() {
    PixelImage img = Face();
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 45.0f * Mathf::Deg2Rad;
        const Vector2 d{std::cos(a), std::sin(a)};
        // Eight teeth 45 degrees apart, each from 22 to 34 out from the middle: k = 2 goes from
        // (60, 82) to (60, 94).
        img.StrokeLine(kMid + d * 22, kMid + d * 34, 12, kInk);
    }
    // The ring reaches out to 27, past the teeth's inner ends at 22, which joins them into one
    // wheel.
    img.FillRing(kMid, 27, 12, kInk);
    return img;
}

PixelImage RotateIcon() {
    PixelImage img = Face();
    img.FillRing(kMid, 32, 24, kInk);
    img.FillConvexPolygon({{56, 30}, {56, 20}, {40, 28}}, kFace);
    img.Arrow({74, 18, 26, 26}, 90, kInk);
    img.Arrow({20, 76, 26, 26}, 270, kInk);
    return img;
}

PixelImage Look(bool left) {
    PixelImage img = Face();
    // An eye looking to one side.
    img.FillCircle({60, 60}, 26, kInk);
    img.FillCircle({left ? 48.0f : 72.0f, 60}, 12, kFace);
    // The two boxes mirror each other about x = 60: 6 to 32 on the left, 88 to 114 on the right.
    img.Arrow({left ? 6.0f : 88.0f, 44, 26, 32}, left ? 180.0f : 0.0f, kInk);
    return img;
}

PixelImage Pill(Color c) {
    PixelImage img(240, 88);
    img.FillRoundedRect({2, 2, 236, 84}, 40, c);
    return img;
}

PixelImage TickBox(bool done) {
    PixelImage img(48, 48);
    if (done) {
        img.FillCircle({24, 24}, 22, kGreen);
        PaintPictogram(img, Pictogram::Check, {8, 8, 32, 32}, kInk, 5);
    } else {
        img.FillRing({24, 24}, 22, 18, {0.8f, 0.82f, 0.86f, 1});
    }
    return img;
}

PixelImage Badge(Color c) {
    PixelImage img(160, 160);
    img.FillCircle({80, 80}, 78, c);
    return img;
}

// Seven segments: a top, b upper right, c lower right, d bottom, e lower left, f upper left,
// g middle.
PixelImage Digit(int n) {
    static constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                    0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    PixelImage img(40, 64);
    const Rect segs[7] = {{8, 56, 24, 6}, {30, 34, 6, 24}, {30, 6, 6, 24}, {8, 2, 24, 6},
                          {4, 6, 6, 24},  {4, 34, 6, 24},  {8, 29, 24, 6}};
    // Bit s of the digit's entry lights segs[s], so the rects must stay in the order a to g. n has
    // to be 0 to 9, the bounds of the table.
    for (int s = 0; s < 7; ++s)
        if (kSegments[n] & (1u << s)) img.FillRoundedRect(segs[s], 3, kInk);
    return img;
}

PixelImage Lamp(int head, Color c) {
    PixelImage img(56, 56);
    img.FillCircle({28, 28}, 27, {0.05f, 0.05f, 0.06f, 1});
    // Head 1 is a round light, 0 an arrow to the left, and any other value an arrow to the right;
    // Make passes 0 to 2.
    if (head == 1)
        img.FillCircle({28, 28}, 19, c);
    else
        img.Arrow({8, 8, 40, 40}, head == 0 ? 180.0f : 0.0f, c);
    return img;
}

PixelImage Marker() {
    PixelImage img(64, 64);
    img.FillCircle({32, 32}, 30, {1, 1, 1, 0.25f});
    img.FillRing({32, 32}, 30, 25, {1, 1, 1, 0.85f});
    return img;
}

PixelImage Frame() {
    PixelImage img(320, 203);
    // Four bars rather than a hollow shape: the painter fills convex shapes only.
    const Color c = Color::white();
    img.FillRoundedRect({0, 0, 320, 5}, 2, c);
    img.FillRoundedRect({0, 198, 320, 5}, 2, c);
    img.FillRoundedRect({0, 0, 5, 203}, 2, c);
    img.FillRoundedRect({315, 0, 5, 203}, 2, c);
    return img;
}

}  // namespace

HudSprites HudSprites::Make() {
    HudSprites s;
    s.atlas = std::make_shared<SpriteAtlas>();
    SpriteAtlas& a = *s.atlas;
    a.Add("camera", Camera());
    a.Add("map", Map());
    a.Add("info", Info());
    a.Add("setting", Setting());
    a.Add("rotate", RotateIcon());
    a.Add("lookLeft", Look(true));
    a.Add("lookRight", Look(false));
    a.Add("pill", Pill({0.22f, 0.25f, 0.31f, 1}));
    a.Add("pillAccent", Pill(kAccent));
    a.Add("tickDefault", TickBox(false));
    a.Add("tickOver", TickBox(true));
    a.Add("badge", Badge({0.1f, 0.32f, 0.66f, 0.92f}));
    a.Add("badgeRed", Badge({0.92f, 0.16f, 0.14f, 0.75f}));
    for (int n = 0; n < 10; ++n)
        a.Add("digit" + std::to_string(n), Digit(n));
    const Color phases[3] = {
        {0.15f, 0.95f, 0.35f, 1}, {1.0f, 0.82f, 0.1f, 1}, {1.0f, 0.2f, 0.15f, 1}};
    // h is the head's shape and p its colour: lamp20 is the right arrow in green. The lamps array
    // below is indexed the same way, so code picking a lamp relies on the order of `phases`.
    for (int h = 0; h < 3; ++h)
        for (int p = 0; p < 3; ++p)
            a.Add("lamp" + std::to_string(h) + std::to_string(p), Lamp(h, phases[p]));
    a.Add("marker", Marker());
    a.Add("frame", Frame());
    // Each Add comes before this call and each Find after it; a new image has to keep to that.
    a.Build();

    s.camera = a.Find("camera");
    s.map = a.Find("map");
    s.info = a.Find("info");
    s.setting = a.Find("setting");
    s.rotate = a.Find("rotate");
    s.lookLeft = a.Find("lookLeft");
    s.lookRight = a.Find("lookRight");
    s.pill = a.Find("pill");
    s.pillAccent = a.Find("pillAccent");
    s.tickDefault = a.Find("tickDefault");
    s.tickOver = a.Find("tickOver");
    s.badge = a.Find("badge");
    s.badgeRed = a.Find("badgeRed");
    for (int n = 0; n < 10; ++n)
        s.digits[static_cast<size_t>(n)] = a.Find("digit" + std::to_string(n));
    for (int h = 0; h < 3; ++h)
        for (int p = 0; p < 3; ++p)
            s.lamps[static_cast<size_t>(h)][static_cast<size_t>(p)] =
                a.Find("lamp" + std::to_string(h) + std::to_string(p));
    s.marker = a.Find("marker");
    s.frame = a.Find("frame");
    return s;
}

}  // namespace content
