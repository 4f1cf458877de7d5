/*
 * Paints the quiz's interface pictures in code, packs them into one atlas and hands them out as
 * sprites. Small painter functions return a pixel image each; `Make` adds the images under string
 * names, builds the atlas once and then looks the names up again to fill the struct. Image
 * coordinates have y pointing up, so larger y values are nearer the top of a picture.
 */
#include "content/lightquiz/LightQuizSprites.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace content {

namespace {

const Color kPlate{0.12f, 0.13f, 0.15f, 0.92f};
const Color kSlot{0.05f, 0.05f, 0.06f, 1};
const Color kMetal{0.55f, 0.57f, 0.60f, 1};
const Color kLight{0.88f, 0.90f, 0.92f, 1};
const Color kGreen{0.25f, 0.95f, 0.40f, 1};
const Color kBeam{0.40f, 0.80f, 1.00f, 1};
const Color kAmber{1.00f, 0.78f, 0.15f, 1};
const Color kRed{0.86f, 0.12f, 0.10f, 1};
const Color kPointer{1.00f, 0.86f, 0.10f, 1};
const Color kViolet{0.72f, 0.50f, 1.00f, 1};

// Painted white so that the colour given to the picture on screen decides the final look; one
// shape serves many plates.
PixelImage Rounded(int w, int h, float radius) {
    PixelImage img(w, h);
    img.FillRoundedRect({0, 0, static_cast<float>(w), static_cast<float>(h)}, radius,
                        Color::white());
    return img;
}

// A lever in its slot with `positions` detents, the knob at `at` (0 = bottom).
PixelImage Lever(int positions, int at, Color knob) {
    PixelImage img(140, 300);
    img.FillRoundedRect({0, 0, 140, 300}, 26, kPlate);
    img.FillRoundedRect({58, 34, 24, 232}, 12, kSlot);
    // The detents divide the slot's 232 pixels evenly from y = 34. Three positions give a step of
    // 116 and detents at 34, 150 and 266; two give only the ends. At least two positions are
    // needed, since one would divide by zero.
    const float step = 232.0f / static_cast<float>(positions - 1);
    for (int k = 0; k < positions; ++k) {
        const float y = 34 + step * static_cast<float>(k);
        // The tick marks stand on either side of the slot, which covers x from 58 to 82.
        img.StrokeLine({30, y}, {48, y}, 4, kMetal);
        img.StrokeLine({92, y}, {110, y}, 4, kMetal);
    }
    const float y = 34 + step * static_cast<float>(at);
    // Drawn last, so the knob covers the ticks of its own detent. It reaches 26 above and below
    // it, from 8 to 60 at the bottom and 240 to 292 at the top of a three-position lever, which
    // stays inside the 300 pixels. The coloured face is 8 smaller on each side and leaves a metal
    // rim.
    img.FillRoundedRect({24, y - 26, 92, 52}, 14, kMetal);
    img.FillRoundedRect({32, y - 18, 76, 36}, 10, knob);
    return img;
}

// The badge plate of a car type: a ring round 4 to 8 corners, one more per type.
PixelImage Badge(int type) {
    PixelImage img(160, 160);
    const Vector2 c{80, 80};
    img.FillCircle(c, 78, {0.20f, 0.21f, 0.24f, 1});
    img.FillRing(c, 78, 70, kMetal);
    const Color colours[] = {kLight, kAmber, kBeam, kGreen, kViolet};
    const int corners = 4 + type;
    std::vector<Vector2> p;
    for (int k = 0; k < corners; ++k) {
        // Starting at 90 degrees puts the first corner at the top. Type 0 has corners at 90, 180,
        // 270 and 360 degrees and shows a diamond; type 4 has eight, 45 degrees apart.
        const float a =
            (90.0f + 360.0f * static_cast<float>(k) / static_cast<float>(corners)) * Mathf::Deg2Rad;
        p.push_back({c.x + 46 * std::cos(a), c.y + 46 * std::sin(a)});
    }
    // The remainder joins the last corner back to the first and closes the outline.
    for (int k = 0; k < corners; ++k)
        img.StrokeLine(p[static_cast<size_t>(k)], p[static_cast<size_t>((k + 1) % corners)], 9,
                       colours[type % 5]);
    img.FillCircle(c, 10, colours[type % 5]);
    return img;
}

// The direction is in degrees, with 0 pointing right and 180 pointing left.
PixelImage Indicator(float direction) {
    PixelImage img(96, 96);
    img.Arrow({6, 6, 84, 84}, direction, kGreen);
    return img;
}

PixelImage Hazard() {
    PixelImage img(140, 140);
    img.FillRoundedRect({0, 0, 140, 140}, 28, kRed);
    // Inset by 6 on each side, so the brighter red underneath remains as a border.
    img.FillRoundedRect({6, 6, 128, 128}, 24, {0.62f, 0.06f, 0.05f, 1});
    const Vector2 a{70, 112}, b{30, 40}, c{110, 40};
    img.StrokeLine(a, b, 12, Color::white());
    img.StrokeLine(b, c, 12, Color::white());
    img.StrokeLine(c, a, 12, Color::white());
    return img;
}

// The stalk, pointing right from its pivot at the left edge.
PixelImage StalkArm() {
    PixelImage img(280, 48);
    img.FillRoundedRect({0, 10, 240, 28}, 12, {0.22f, 0.23f, 0.26f, 1});
    // The grip starts at x = 200 while the arm runs on to 240. The overlap hides the arm's rounded
    // end.
    img.FillRoundedRect({200, 2, 78, 44}, 20, kMetal);
    img.FillRoundedRect({214, 12, 50, 24}, 10, kLight);
    return img;
}

PixelImage RotaryPlate() {
    PixelImage img(300, 300);
    const Vector2 c{150, 150};
    img.FillCircle(c, 148, kPlate);
    img.FillRing(c, 148, 140, kMetal);
    return img;
}

PixelImage RotaryKnob() {
    PixelImage img(160, 160);
    const Vector2 c{80, 80};
    img.FillCircle(c, 78, {0.30f, 0.31f, 0.34f, 1});
    img.FillRing(c, 78, 68, kMetal);
    // The notch shows the position; at rest it points up.
    img.FillRoundedRect({72, 112, 16, 44}, 6, kAmber);
    return img;
}

PixelImage FogButton() {
    PixelImage img(90, 90);
    const Vector2 c{45, 45};
    img.FillCircle(c, 44, kMetal);
    img.FillCircle(c, 38, {0.16f, 0.17f, 0.19f, 1});
    // The fog lamp sign: a lamp, its beam lines and the wavy line through them.
    img.FillConvexPolygon({{50, 28}, {62, 32}, {62, 58}, {50, 62}}, kGreen);
    // The three beam lines, at y = 32, 45 and 58, fall within the lamp's height of 28 to 62. The
    // wavy line runs from 24 to 66 and so crosses all three.
    for (int k = 0; k < 3; ++k) {
        const float y = 32 + 13 * static_cast<float>(k);
        img.StrokeLine({22, y}, {44, y}, 4, kGreen);
    }
    img.StrokeLine({33, 24}, {29, 36}, 3, kGreen);
    img.StrokeLine({29, 36}, {37, 52}, 3, kGreen);
    img.StrokeLine({37, 52}, {33, 66}, 3, kGreen);
    return img;
}

PixelImage RotaryMark() {
    PixelImage img(40, 40);
    img.FillCircle({20, 20}, 18, kLight);
    return img;
}

PixelImage PointerRing() {
    PixelImage img(128, 128);
    img.FillRing({64, 64}, 62, 50, kPointer);
    return img;
}

PixelImage PointerArrow(Pictogram kind) {
    PixelImage img(96, 96);
    // The translucent dark disc gives the yellow arrow contrast against whatever control lies
    // beneath it.
    img.FillCircle({48, 48}, 46, {0, 0, 0, 0.55f});
    PaintPictogram(img, kind, {12, 12, 72, 72}, kPointer, 12);
    return img;
}

}  // namespace

LightQuizSprites LightQuizSprites::Make() {
    LightQuizSprites s;
    s.atlas = std::make_shared<SpriteAtlas>();
    SpriteAtlas& a = *s.atlas;
    const Color headlightKnobs[3] = {kMetal, kGreen, kBeam};
    // The index picks the name, the knob's detent and its colour together, so `headlight_0` is the
    // lowest position with a plain metal knob.
    for (int k = 0; k < 3; ++k)
        a.Add("headlight_" + std::to_string(k), Lever(3, k, headlightKnobs[k]));
    a.Add("fog_0", Lever(2, 0, kMetal));
    a.Add("fog_1", Lever(2, 1, kAmber));
    for (int k = 0; k < 5; ++k)
        a.Add("badge_" + std::to_string(k), Badge(k));
    a.Add("arrow_left", Indicator(180));
    a.Add("arrow_right", Indicator(0));
    a.Add("hazard", Hazard());
    a.Add("stalk_arm", StalkArm());
    a.Add("stalk_button", Rounded(120, 84, 22));
    a.Add("rotary_plate", RotaryPlate());
    a.Add("rotary_knob", RotaryKnob());
    a.Add("fog_button", FogButton());
    a.Add("rotary_mark", RotaryMark());
    a.Add("pointer_ring", PointerRing());
    a.Add("pointer_up", PointerArrow(Pictogram::ArrowUp));
    a.Add("pointer_down", PointerArrow(Pictogram::ArrowDown));
    a.Add("tab", Rounded(130, 44, 16));
    a.Add("button", Rounded(100, 44, 16));
    a.Add("board", Rounded(260, 80, 18));
    a.Add("wide_board", Rounded(340, 60, 14));
    // A radius of half the side turns the rounded square into a circle.
    a.Add("disc", Rounded(64, 64, 32));
    // Every image has to be added before this call, and the lookups below come after it.
    a.Build();

    // The names must be spelled exactly as in the `Add` calls above; the compiler cannot catch a
    // mismatch between the two lists.
    for (int k = 0; k < 3; ++k)
        s.headlightLever[static_cast<size_t>(k)] = a.Find("headlight_" + std::to_string(k));
    s.fogLever = {a.Find("fog_0"), a.Find("fog_1")};
    // The array index is the car type, and the chooser uses it to pick the badge for a button.
    for (int k = 0; k < 5; ++k)
        s.badges[static_cast<size_t>(k)] = a.Find("badge_" + std::to_string(k));
    s.arrowLeft = a.Find("arrow_left");
    s.arrowRight = a.Find("arrow_right");
    s.hazard = a.Find("hazard");
    s.stalkArm = a.Find("stalk_arm");
    s.stalkButton = a.Find("stalk_button");
    s.rotaryPlate = a.Find("rotary_plate");
    s.rotaryKnob = a.Find("rotary_knob");
    s.fogButton = a.Find("fog_button");
    s.rotaryMark = a.Find("rotary_mark");
    s.pointerRing = a.Find("pointer_ring");
    s.pointerUp = a.Find("pointer_up");
    s.pointerDown = a.Find("pointer_down");
    s.tab = a.Find("tab");
    s.button = a.Find("button");
    s.board = a.Find("board");
    s.wideBoard = a.Find("wide_board");
    s.disc = a.Find("disc");
    // The struct carries a shared pointer to the atlas, so the atlas lives at least as long as any
    // copy of the struct.
    return s;
}

}  // namespace content
