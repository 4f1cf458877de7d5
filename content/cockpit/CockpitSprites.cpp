/*
 * Draws the cockpit's control pictures from discs, rings, lines and rounded rects, and hands them
 * out as sprites of one shared atlas. Small painters each return one PixelImage; Paint adds these
 * to the atlas under string names, builds it, then looks the sprites up by the same names. Make
 * runs Paint once and returns copies of the result, which point to the same sprites. Coordinates
 * are pixels with y growing upwards, and a later shape covers an earlier one, so the order of
 * calls inside a painter matters.
 */
#include "content/cockpit/CockpitSprites.h"

#include <cmath>
#include <string>

using namespace engine;

namespace content {

namespace {

const Color kDark{0.16f, 0.17f, 0.19f, 1};
const Color kMid{0.35f, 0.37f, 0.40f, 1};
const Color kLight{0.85f, 0.87f, 0.90f, 1};
const Color kGreen{0.20f, 0.80f, 0.35f, 1};
const Color kAmber{1.00f, 0.75f, 0.15f, 1};
const Color kRed{0.90f, 0.20f, 0.20f, 1};
const Color kBlue{0.25f, 0.50f, 0.95f, 1};

PixelImage Wheel() {
    PixelImage img(256, 256);
    Vector2 c{128, 128};
    // A faint disc inside the rim, so that a finger anywhere on the wheel takes it.
    img.FillCircle(c, 104, {0.1f, 0.1f, 0.12f, 0.18f});
    img.FillRing(c, 126, 104, kDark);
    img.FillRing(c, 122, 108, kMid);
    // The side spokes end 8 pixels below the centre's height. The hub disc is painted after all
    // three spokes, to hide where they meet.
    img.StrokeLine(c, {c.x - 104, c.y - 8}, 16, kDark);
    img.StrokeLine(c, {c.x + 104, c.y - 8}, 16, kDark);
    img.StrokeLine(c, {c.x, c.y - 104}, 16, kDark);
    img.FillCircle(c, 40, kDark);
    // The top mark shows where straight ahead is.
    img.FillRoundedRect({122, 226, 12, 26}, 3, kAmber);
    return img;
}

PixelImage Horn() {
    PixelImage img(96, 96);
    img.FillCircle({48, 48}, 44, kMid);
    img.FillRing({48, 48}, 44, 38, kDark);
    img.FillConvexPolygon({{30, 40}, {42, 40}, {62, 28}, {62, 68}, {42, 56}, {30, 56}}, kLight);
    return img;
}

// An arc of seven ticks round the bottom centre, tick `lit` highlighted.
PixelImage TurnCount(int lit) {
    PixelImage img(120, 70);
    Vector2 c{60, 0};
    for (int k = 0; k < 7; ++k) {
        // Degrees from straight up, positive to the left: k 0 gives 60, k 3 gives 0, k 6 gives
        // -60. Tick 0 thus runs from about (22, 22) to (8, 30).
        float deg = 60.0f - 20.0f * static_cast<float>(k);  // k 0 left .. 6 right
        float r = deg * Mathf::Deg2Rad;
        Vector2 dir{-std::sin(r), std::cos(r)};
        Vector2 a = c + dir * 44, b = c + dir * 60;
        img.StrokeLine(a, b, k == lit ? 7.0f : 4.0f, k == lit ? kAmber : kLight);
    }
    return img;
}

PixelImage Stalk() {
    PixelImage img(24, 96);
    img.FillRoundedRect({7, 0, 10, 80}, 4, kMid);
    img.FillCircle({12, 84}, 11, kLight);
    return img;
}

PixelImage StalkPlate() {
    PixelImage img(260, 80);
    img.FillRoundedRect({0, 0, 260, 80}, 18, {0.1f, 0.1f, 0.12f, 0.55f});
    // The three marks are centred at x 45, 130 and 215, the same 85 steps at which
    // BuildSteeringWheel lays the signal buttons over this plate.
    img.Arrow({15, 10, 60, 60}, 180, {1, 1, 1, 0.35f});
    img.FillRing({130, 40}, 20, 13, {1, 1, 1, 0.35f});
    img.Arrow({185, 10, 60, 60}, 0, {1, 1, 1, 0.35f});
    return img;
}

PixelImage Light(int dir) {
    PixelImage img(70, 70);
    img.FillCircle({35, 35}, 33, {0.1f, 0.35f, 0.15f, 0.9f});
    if (dir == 0)
        img.FillRing({35, 35}, 20, 13, kLight);
    else
        img.Arrow({8, 8, 54, 54}, dir < 0 ? 180.0f : 0.0f, kGreen);
    return img;
}

PixelImage Pedal(int w, int h) {
    PixelImage img(w, h);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    img.FillRoundedRect({0, 0, fw, fh}, 14, kDark);
    img.FillRoundedRect({6, 6, fw - 12, fh - 12}, 10, kMid);
    // The ribs stop short of the top edge: a height of 120 gives five (y 20 to 92), a height of
    // 170 gives eight (y 20 to 146).
    for (float y = 20; y < fh - 14; y += 18)
        img.StrokeLine({16, y}, {fw - 16, y}, 5, kDark);
    return img;
}

PixelImage HandBrake(bool down) {
    PixelImage img(80, 140);
    img.FillRoundedRect({10, 0, 60, 24}, 8, kDark);
    Vector2 base{40, 16};
    // Only the tip differs between the two pictures. The base keeps its pixel, so swapping them
    // looks like the lever swinging.
    Vector2 tip = down ? Vector2{70, 44} : Vector2{40, 128};
    img.StrokeLine(base, tip, 16, kMid);
    img.FillCircle(tip, 10, down ? kGreen : kRed);
    return img;
}

PixelImage SliderTrack() {
    PixelImage img(80, 300);
    img.FillRoundedRect({0, 0, 80, 300}, 20, {0.1f, 0.1f, 0.12f, 0.6f});
    // The groove spans x 32 to 48 and y 12 to 288. The fill area insets in MakeSlider repeat these
    // margins, so change both together.
    img.FillRoundedRect({32, 12, 16, 276}, 8, kDark);
    return img;
}

PixelImage SliderFill() {
    PixelImage img(16, 64);
    img.FillRoundedRect({0, 0, 16, 64}, 8, kGreen);
    return img;
}

PixelImage SliderHandle() {
    PixelImage img(80, 48);
    img.FillRoundedRect({0, 0, 80, 48}, 12, kLight);
    img.StrokeLine({16, 24}, {64, 24}, 4, kMid);
    return img;
}

// A red frame round the clutch slider.
PixelImage Warning() {
    // 20 pixels larger than the slider track each way, so the 7 pixel bars stand outside the track
    // with a gap of 3.
    PixelImage img(100, 320);
    img.FillRoundedRect({0, 0, 7, 320}, 3, kRed);
    img.FillRoundedRect({93, 0, 7, 320}, 3, kRed);
    img.FillRoundedRect({0, 0, 100, 7}, 3, kRed);
    img.FillRoundedRect({0, 313, 100, 7}, 3, kRed);
    return img;
}

PixelImage GatePlan() {
    PixelImage img(240, 240);
    img.FillRoundedRect({0, 0, 240, 240}, 24, {0.1f, 0.1f, 0.12f, 0.55f});
    // The slots at 40, 120 and 200 are -80, 0 and 80 from the centre, the grid that BuildGearsHand
    // uses for its nodes.
    for (float x : {40.0f, 120.0f, 200.0f})
        img.StrokeLine({x, 40}, {x, 200}, 10, kDark);
    img.StrokeLine({40, 120}, {200, 120}, 10, kDark);
    return img;
}

PixelImage GateButton() {
    PixelImage img(64, 64);
    img.FillRing({32, 32}, 30, 24, kLight);
    return img;
}

PixelImage GateKnob(int gate) {
    PixelImage img(56, 56);
    // The index follows the gate order of BuildGearsHand: 5 is R, 6 is N, and 0 to 4 are the
    // forward gears.
    Color c = gate == 5 ? kRed : (gate == 6 ? kMid : kBlue);
    img.FillCircle({28, 28}, 26, kDark);
    img.FillCircle({28, 28}, 22, c);
    img.FillCircle({22, 34}, 7, {1, 1, 1, 0.45f});
    return img;
}

PixelImage Position(bool selected) {
    PixelImage img(120, 60);
    img.FillRoundedRect({0, 0, 120, 60}, 12, selected ? kGreen : kDark);
    img.FillRoundedRect({4, 4, 112, 52}, 10, selected ? Color{0.15f, 0.6f, 0.3f, 1} : kMid);
    return img;
}

PixelImage AutoKnob() {
    PixelImage img(40, 40);
    img.Arrow({0, 0, 40, 40}, 0, kAmber);
    return img;
}

}  // namespace

CockpitSprites CockpitSprites::Make() {
    // A function-local static is initialised once, even if threads race to the first call. It also
    // keeps the atlas and sprites alive while no cockpit exists.
    static const CockpitSprites painted = Paint();
    return painted;
}

CockpitSprites CockpitSprites::Paint() {
    CockpitSprites s;
    s.atlas = std::make_shared<SpriteAtlas>();
    SpriteAtlas& a = *s.atlas;
    a.Add("wheel", Wheel());
    a.Add("horn", Horn());
    for (int k = 0; k < 7; ++k)
        a.Add("turnCount" + std::to_string(k), TurnCount(k));
    a.Add("stalk", Stalk());
    a.Add("stalkPlate", StalkPlate());
    a.Add("lightLeft", Light(-1));
    a.Add("lightOff", Light(0));
    a.Add("lightRight", Light(1));
    a.Add("accelerator", Pedal(90, 170));
    a.Add("brake", Pedal(120, 120));
    a.Add("handleUp", HandBrake(false));
    a.Add("handleDown", HandBrake(true));
    a.Add("sliderTrack", SliderTrack());
    a.Add("sliderFill", SliderFill());
    a.Add("sliderHandle", SliderHandle());
    a.Add("warning", Warning());
    a.Add("gatePlan", GatePlan());
    a.Add("gateButton", GateButton());
    for (int g = 0; g < 7; ++g)
        a.Add("gateKnob" + std::to_string(g), GateKnob(g));
    for (int p = 0; p < 4; ++p) {
        // The four plates of a state look alike, since the letters are separate labels. Each
        // position still gets its own entry, so the arrays can be indexed by position.
        a.Add("positionNormal" + std::to_string(p), Position(false));
        a.Add("positionSelected" + std::to_string(p), Position(true));
    }
    a.Add("autoKnob", AutoKnob());
    // Build stands after the last Add and before the first Find. A new picture needs a line in
    // both halves, with the name spelled the same.
    a.Build();

    s.wheel = a.Find("wheel");
    s.horn = a.Find("horn");
    for (int k = 0; k < 7; ++k)
        s.turnCount[static_cast<size_t>(k)] = a.Find("turnCount" + std::to_string(k));
    s.stalk = a.Find("stalk");
    s.stalkPlate = a.Find("stalkPlate");
    s.lightLeft = a.Find("lightLeft");
    s.lightOff = a.Find("lightOff");
    s.lightRight = a.Find("lightRight");
    s.accelerator = a.Find("accelerator");
    s.brake = a.Find("brake");
    s.handleUp = a.Find("handleUp");
    s.handleDown = a.Find("handleDown");
    s.sliderTrack = a.Find("sliderTrack");
    s.sliderFill = a.Find("sliderFill");
    s.sliderHandle = a.Find("sliderHandle");
    s.warning = a.Find("warning");
    s.gatePlan = a.Find("gatePlan");
    s.gateButton = a.Find("gateButton");
    for (int g = 0; g < 7; ++g)
        s.gateKnob[static_cast<size_t>(g)] = a.Find("gateKnob" + std::to_string(g));
    for (int p = 0; p < 4; ++p) {
        s.positionNormal[static_cast<size_t>(p)] = a.Find("positionNormal" + std::to_string(p));
        s.positionSelected[static_cast<size_t>(p)] = a.Find("positionSelected" + std::to_string(p));
    }
    s.autoKnob = a.Find("autoKnob");
    return s;
}

}  // namespace content
