/*
 * Paints the pictures shared by the in-drive panels with simple shapes and packs them into one
 * atlas. Small painter functions each return a PixelImage; Make adds these under string names,
 * builds the atlas once and then looks the finished sprites up by the same names. The returned
 * struct holds the atlas as well as the sprites. Shapes are given in pixels with y growing
 * upwards.
 */
#include "content/cockpit/OverlaySprites.h"

using namespace engine;

namespace content {

namespace {

const Color kFace{0.08f, 0.10f, 0.14f, 0.85f};
const Color kRim{0.95f, 0.96f, 0.98f, 0.9f};
const Color kInk{0.95f, 0.96f, 0.98f, 1};
const Color kGreen{0.22f, 0.78f, 0.36f, 1};
const Color kRed{0.9f, 0.26f, 0.24f, 1};
const Color kOff{0.42f, 0.45f, 0.5f, 1};
const Color kAccent{0.16f, 0.52f, 0.95f, 1};
const Color kSkin{1.0f, 0.84f, 0.68f, 1};
const Color kSkinEdge{0.55f, 0.36f, 0.22f, 1};

// The knob centres are the centres of the track's round ends: 2 + 32 = 34 when off and 130 - 32 =
// 98 when on. A radius of 26 inside 32 leaves an even 6 pixel border, so a change of track size
// must move both.
PixelImage Switch(bool on) {
    PixelImage img(132, 68);
    img.FillRoundedRect({2, 2, 128, 64}, 32, on ? kGreen : kOff);
    img.FillCircle({on ? 98.0f : 34.0f, 34}, 26, Color::white());
    return img;
}

// With `plain` set the pictogram is skipped and `arrow` has no effect, which leaves an empty face
// for a text caption.
PixelImage Round(Pictogram arrow, bool plain) {
    PixelImage img(120, 120);
    img.FillCircle({60, 60}, 58, kFace);
    img.FillRing({60, 60}, 58, 54, kRim);
    if (!plain) PaintPictogram(img, arrow, {30, 30, 60, 60}, kInk, 10);
    return img;
}

// The image stays 48 by 48 whatever the radius, so the small track dot and the larger seat mark
// line up when placed in equal rectangles.
PixelImage Dot(float radius, Color c) {
    PixelImage img(48, 48);
    img.FillCircle({24, 24}, radius, c);
    return img;
}

// A hand pointing up and to the left: the index finger reaches the top-left corner.
PixelImage Hand() {
    PixelImage img(128, 160);
    // The outline is the same stroke drawn 6 wider, which shows as a 3 pixel edge on either side
    // of the flesh. All outlines must be down before any flesh, or edges would cut across the
    // places where fingers meet the palm.
    auto limb = [&](Vector2 a, Vector2 b, float w) { img.StrokeLine(a, b, w + 6, kSkinEdge); };
    auto flesh = [&](Vector2 a, Vector2 b, float w) { img.StrokeLine(a, b, w, kSkin); };
    // Outline first, then the flesh over it.
    limb({16, 146}, {44, 96}, 24);
    limb({50, 70}, {86, 30}, 64);
    limb({66, 98}, {96, 80}, 22);
    limb({76, 84}, {106, 64}, 22);
    limb({60, 104}, {84, 92}, 20);
    flesh({16, 146}, {44, 96}, 24);
    flesh({50, 70}, {86, 30}, 64);
    flesh({66, 98}, {96, 80}, 22);
    flesh({76, 84}, {106, 64}, 22);
    flesh({60, 104}, {84, 92}, 20);
    // A slightly wider stroke without an outline of its own, which thickens the index finger's
    // base where it runs into the palm.
    flesh({30, 122}, {48, 90}, 26);
    // The cuff.
    img.FillConvexPolygon({{92, 0}, {128, 22}, {118, 40}, {80, 16}}, kAccent);
    return img;
}

PixelImage Mark(bool right) {
    PixelImage img(96, 96);
    img.FillCircle({48, 48}, 46, right ? kGreen : kRed);
    PaintPictogram(img, right ? Pictogram::Check : Pictogram::Cross, {20, 20, 56, 56}, kInk, 9);
    return img;
}

PixelImage PauseButton() {
    PixelImage img(120, 120);
    img.FillCircle({60, 60}, 58, kFace);
    img.FillRing({60, 60}, 58, 54, kRim);
    // The bars span 40 to 54 and 66 to 80, so they lie evenly about the centre at 60 with a gap of
    // 12.
    img.FillRoundedRect({40, 34, 14, 52}, 4, kInk);
    img.FillRoundedRect({66, 34, 14, 52}, 4, kInk);
    return img;
}

// A car seat seen from the side, facing left.
PixelImage SeatIcon() {
    PixelImage img(96, 96);
    img.StrokeLine({62, 30}, {74, 84}, 16, kInk);
    img.FillRoundedRect({18, 22, 52, 16}, 6, kInk);
    img.FillRoundedRect({64, 78, 16, 14}, 5, kInk);
    img.StrokeLine({30, 22}, {30, 8}, 6, kInk);
    img.StrokeLine({58, 22}, {58, 8}, 6, kInk);
    return img;
}

// An outside mirror: a rounded glass on a short arm.
PixelImage MirrorIcon() {
    PixelImage img(96, 96);
    img.FillRoundedRect({10, 30, 60, 40}, 16, kInk);
    // The glass is inset 6 pixels from the housing on all sides: 60 - 12 = 48 wide and 40 - 12 =
    // 28 high.
    img.FillRoundedRect({16, 36, 48, 28}, 11, {0.45f, 0.62f, 0.85f, 1});
    img.StrokeLine({68, 50}, {88, 44}, 8, kInk);
    return img;
}

PixelImage Pill(Color c) {
    PixelImage img(240, 88);
    img.FillRoundedRect({2, 2, 236, 84}, 40, c);
    return img;
}

// Painted plain white so that the user of the sprite can choose its colour, unlike the pills,
// whose colour is painted in.
PixelImage OptionFace() {
    PixelImage img(400, 96);
    img.FillRoundedRect({2, 2, 396, 92}, 20, {1, 1, 1, 1});
    return img;
}

}  // namespace

OverlaySprites OverlaySprites::Make() {
    OverlaySprites s;
    s.atlas = std::make_shared<SpriteAtlas>();
    SpriteAtlas& a = *s.atlas;
    a.Add("switchOn", Switch(true));
    a.Add("switchOff", Switch(false));
    a.Add("arrowUp", Round(Pictogram::ArrowUp, false));
    a.Add("arrowDown", Round(Pictogram::ArrowDown, false));
    a.Add("arrowLeft", Round(Pictogram::ArrowLeft, false));
    a.Add("arrowRight", Round(Pictogram::ArrowRight, false));
    a.Add("roundFace", Round(Pictogram::Plus, true));
    a.Add("trackDot", Dot(8, {1, 1, 1, 0.35f}));
    a.Add("seatMark", Dot(20, kAccent));
    a.Add("hand", Hand());
    a.Add("markRight", Mark(true));
    a.Add("markWrong", Mark(false));
    a.Add("pause", PauseButton());
    a.Add("seatIcon", SeatIcon());
    a.Add("mirrorIcon", MirrorIcon());
    a.Add("pill", Pill({0.22f, 0.25f, 0.31f, 1}));
    a.Add("pillAccent", Pill(kAccent));
    a.Add("option", OptionFace());
    // Build has to run after the last Add and before the first Find. A new picture needs a field,
    // an Add and a Find with exactly the same name.
    a.Build();

    s.switchOn = a.Find("switchOn");
    s.switchOff = a.Find("switchOff");
    s.arrowUp = a.Find("arrowUp");
    s.arrowDown = a.Find("arrowDown");
    s.arrowLeft = a.Find("arrowLeft");
    s.arrowRight = a.Find("arrowRight");
    s.roundFace = a.Find("roundFace");
    s.trackDot = a.Find("trackDot");
    s.seatMark = a.Find("seatMark");
    s.hand = a.Find("hand");
    s.markRight = a.Find("markRight");
    s.markWrong = a.Find("markWrong");
    s.pause = a.Find("pause");
    s.seatIcon = a.Find("seatIcon");
    s.mirrorIcon = a.Find("mirrorIcon");
    s.pill = a.Find("pill");
    s.pillAccent = a.Find("pillAccent");
    s.option = a.Find("option");
    return s;
}

}  // namespace content
