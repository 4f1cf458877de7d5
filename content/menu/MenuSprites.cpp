/*
 * Builds the menu's sprite set in code and hands out one shared copy for the whole process. Paint
 * fills a MenuSprites whose entries mostly hold a closure that makes the pixels on demand; the
 * four small wordless ones are painted on the spot. Both public functions go through PaintOnce,
 * which stores the font, builds the set, paints the first screen's pictures and then publishes a
 * flag, in that order. Pending closures read the font through a file-level pointer, so it must be
 * set before the first of them runs and stay alive while some are still unpainted.
 */
#include "content/menu/MenuSprites.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>

#include "content/menu/MenuLook.h"
#include "content/vehicle/CarTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/SystemFonts.h"
#include "engine/ui/TextPainter.h"
#include "game/frame/GameInfo.h"

using namespace engine;

namespace content {

// Button order differs from the item order of kKeErItemNames: button 0 here is the curve, which is
// item 2 there. Cards use this list, titles and pictures the other, so an index from one must not
// be used in the other. Leaving out an entry still compiles, but its slot becomes a null pointer
// that is later turned into a string.
const std::array<const char*, kKeErItemCount> kKeErButtonNames{
    "曲线行驶", "直角转弯", "倒车入库", "侧方停车", "坡道定点停车和起步", "五项连考"};
// One order serves the cards, titles and pictures alike. Paint treats index 0 and the last index
// specially and takes requirement texts for those between, so moving an entry means moving its
// icon and its text too.
const std::array<const char*, kKeSanItemCount> kKeSanButtonNames{
    "夜间灯光模拟", "上车准备",     "起步",         "会车",           "加减挡位操作", "变更车道",
    "路口左转弯",   "直线通过路口", "通过学校区域", "通过公共汽车站", "掉头",         "直线行驶",
    "超车",         "通过人行横道", "路口右转弯",   "靠边停车",       "全程模拟考试"};
// Entries 0 to 4 must follow the order of GameInfo's KeErTexts, because Paint asks for the text
// with the same index.
const std::array<const char*, kKeErItemCount> kKeErItemNames{
    "坡道定点停车和起步", "直角转弯", "曲线行驶", "侧方停车", "倒车入库", "五项连考"};

namespace {

// The two items without their own requirement texts.
constexpr const char* kAllFiveNote =
    "依次完成坡道定点停车和起步、直角转弯、曲线行驶、侧方停车、倒车入库五个项目，中途不合格即结束考"
    "试";
constexpr const char* kFullRouteNote =
    "从起步到靠边停车，依次完成全部道路驾驶项目，中途不合格即结束考试";
constexpr const char* kLightQuizNote = "根据语音提示，在5秒内完成正确的灯光操作";
constexpr const char* kRequirementHeading = "项目要求";

// Model buttons' words, by car model.
constexpr std::array<const char*, kCarModelCount> kModelNames{"两厢轿车", "三厢轿车", "掀背轿车"};

// Item icons.
enum class Icon {
    // The order of these values is free: the tables below and PaintIcon's switch refer to them by
    // name, and nothing uses their number.
    Curve,
    RightAngle,
    Garage,
    Parallel,
    Hill,
    AllFive,
    Light,
    Prepare,
    MoveOff,
    Meet,
    Gears,
    LaneChange,
    TurnLeft,
    Straight,
    School,
    Bus,
    UTurn,
    Line,
    Overtake,
    Crossing,
    TurnRight,
    PullOver,
    Flag
};
// Runs parallel to kKeErButtonNames: slot i is the pictogram for word i, so the two lists change
// together.
constexpr std::array<Icon, kKeErItemCount> kKeErButtonIcons{
    Icon::Curve, Icon::RightAngle, Icon::Garage, Icon::Parallel, Icon::Hill, Icon::AllFive};
// The same pictograms as above, rearranged to run parallel to kKeErItemNames; the hill moves from
// slot 4 to slot 0.
constexpr std::array<Icon, kKeErItemCount> kKeErItemIcons{
    Icon::Hill, Icon::RightAngle, Icon::Curve, Icon::Parallel, Icon::Garage, Icon::AllFive};
// Parallel to kKeSanButtonNames. A missing entry would compile and become value 0, the curve.
constexpr std::array<Icon, kKeSanItemCount> kKeSanIcons{
    Icon::Light,    Icon::Prepare,  Icon::MoveOff,   Icon::Meet,     Icon::Gears, Icon::LaneChange,
    Icon::TurnLeft, Icon::Straight, Icon::School,    Icon::Bus,      Icon::UTurn, Icon::Line,
    Icon::Overtake, Icon::Crossing, Icon::TurnRight, Icon::PullOver, Icon::Flag};

// The font of the one painting, set before it starts.
Font* paintFont = nullptr;

// Wraps a finished image at once, for pictures too small to be worth postponing. The size is read
// first because TakePixels then empties the image.
SpriteRef ToSprite(PixelImage img, const std::string& name) {
    const int w = img.width(), h = img.height();
    auto texture = std::make_shared<SpriteTexture>(w, h, std::move(img).TakePixels());
    return std::make_shared<Sprite>(texture,
                                    Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, name);
}

// A w × h picture painted when it is first drawn: most of the menu's pictures (the other
// subject's cards, the item pictures, the car choice) wait behind a tap or never show.
template <typename Paint>
SpriteRef Later(int w, int h, std::string name, Paint paint) {
    // The closure lives in the texture and may run long after the caller has returned, so `paint`
    // must own what it uses: the callers capture strings, not views. The image it returns has to
    // be exactly w × h, the size promised here.
    auto texture = std::make_shared<SpriteTexture>(
        w, h, [paint = std::move(paint)] { return paint().TakePixels(); });
    // The sprite's rectangle comes from the promised size, so layout can use it before a single
    // pixel exists.
    return std::make_shared<Sprite>(
        texture, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, std::move(name));
}

void Words(PixelImage& img, std::string_view text, Rect box, int size, Color c,
           TextAnchor align = TextAnchor::MiddleCenter, float spacing = 1.0f) {
    // Without a font the words are silently left out and the rest of the picture is still painted.
    // As a picture is painted once, it then stays wordless.
    if (Font* f = paintFont) PaintText(img, *f, text, box, {size, c, align, spacing});
}

// The image's full area in pixels. Coordinates in these pictures start at the bottom left with y
// growing upwards, so a small y is near the lower edge.
Rect Whole(const PixelImage& img) {
    return {0, 0, static_cast<float>(img.width()), static_cast<float>(img.height())};
}

// A rounded button face with a soft shadow under it.
PixelImage Pill(int w, int h, Color fill, float radius, Color outline = Color::clear()) {
    // The face covers y from 4 to h - 2 and the shadow starts at 0, so a 4-pixel strip of shadow
    // shows beneath it. The strip's height of 2 * radius + 8 leaves room for full corner arcs, and
    // is capped at h - 4 for low buttons.
    PixelImage img(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // The shadow shows only below the face: paint just its lower part.
    img.FillRoundedRect({2, 0, W - 4, std::min(H - 4, 2 * radius + 8)}, radius, {0, 0, 0, 0.12f});
    // The default clear outline takes the plain branch. Otherwise the rim is a full face in the
    // outline colour with a second face laid over it, 4 pixels in on each side; its radius shrinks
    // by the same 4 so that the rim keeps its width round the corners. That needs a radius of at
    // least 4.
    if (outline.a > 0) {
        img.FillRoundedRect({2, 4, W - 4, H - 6}, radius, outline);
        img.FillRoundedRect({6, 8, W - 12, H - 14}, radius - 4, fill);
    } else {
        img.FillRoundedRect({2, 4, W - 4, H - 6}, radius, fill);
    }
    return img;
}

// The words go into the closure as a string of their own, since the view may refer to text that is
// gone by the time the picture is painted.
SpriteRef WordPill(int w, int h, std::string_view words, bool selected, int size) {
    return Later(w, h, std::string(words), [w, h, words = std::string(words), selected, size] {
        // The selected face keeps a white rim, so that it also stands out on the blue header.
        PixelImage img = selected ? Pill(w, h, kMenuColors.primary, h * 0.5f, Color::white())
                                  : Pill(w, h, Color::white(), h * 0.5f, kMenuColors.primary);
        // The box has the vertical extent of Pill's face (4 to h - 2), which centres the words on
        // the face and not on the face plus its shadow.
        Words(img, words, {0, 4, static_cast<float>(w), static_cast<float>(h) - 6}, size,
              selected ? Color::white() : kMenuColors.primary);
        return img;
    });
}

// A small car seen from above, nose pointing along `heading` degrees (0 = up).
void TopCar(PixelImage& img, Vector2 at, float length, float heading, Color c) {
    // f is the unit vector towards the nose and s the one to the car's right. Heading 0 gives f =
    // (0, 1) and s = (1, 0); heading 90 gives f = (1, 0) and s = (0, -1), so headings turn
    // clockwise.
    const float r = heading * Mathf::Deg2Rad;
    const Vector2 f{std::sin(r), std::cos(r)}, s{f.y, -f.x};
    const float hl = length * 0.5f, hw = length * 0.24f;
    // Corners run round the outline: front right, front left, rear left, rear right. Swapping two
    // would cross the edges. A car 100 long is 48 wide at the tail, and the nose is 0.8 of that.
    img.FillConvexPolygon({at + f * hl + s * hw * 0.8f, at + f * hl - s * hw * 0.8f,
                           at - f * hl - s * hw, at - f * hl + s * hw},
                          c);
    const Color glass{1, 1, 1, 0.75f};
    img.FillConvexPolygon(
        {at + f * (hl * 0.45f) + s * hw * 0.6f, at + f * (hl * 0.45f) - s * hw * 0.6f,
         at + f * (hl * 0.15f) - s * hw * 0.7f, at + f * (hl * 0.15f) + s * hw * 0.7f},
        glass);
}

// The item's pictogram in a circle of radius `r` round `c`.
void PaintIcon(PixelImage& img, Icon icon, Vector2 c, float r, Color badge) {
    // The badge goes down first. Some pictograms later paint over white parts in the badge colour
    // to cut holes, which works because the surroundings have exactly that colour.
    img.FillCircle(c, r, badge);
    const Color w = Color::white();
    const float k = r / 100.0f;  // drawn on a 200-unit circle
    // Maps design units, with (0, 0) at the centre and y upwards, to pixels. With r = 96, k is
    // 0.96 and P(50, -50) lies 48 pixels right of and below c. Rectangles and arrows take a corner
    // and a size, so they repeat this scaling by hand.
    auto P = [&](float x, float y) { return Vector2{c.x + x * k, c.y + y * k}; };
    const float line = 12 * k;
    switch (icon) {
        case Icon::Curve:
            img.StrokeLine(P(-30, -70), P(30, -25), line, w);
            img.StrokeLine(P(30, -25), P(-30, 25), line, w);
            img.StrokeLine(P(-30, 25), P(30, 70), line, w);
            break;
        case Icon::RightAngle:
            img.StrokeLine(P(-40, -70), P(-40, 40), line, w);
            img.StrokeLine(P(-40, 40), P(70, 40), line, w);
            TopCar(img, P(-5, -20), 50 * k, 0, w);
            break;
        case Icon::Garage:
            img.StrokeLine(P(-55, 60), P(-55, -50), line, w);
            img.StrokeLine(P(-55, -50), P(55, -50), line, w);
            img.StrokeLine(P(55, -50), P(55, 60), line, w);
            // The bay is open at the bottom, and heading 180 points the nose at the opening: the
            // car has backed in.
            TopCar(img, P(0, 0), 75 * k, 180, w);
            break;
        case Icon::Parallel:
            img.StrokeLine(P(-70, -45), P(70, -45), line, w);
            img.StrokeLine(P(-45, -45), P(-45, 5), line * 0.7f, w);
            img.StrokeLine(P(45, -45), P(45, 5), line * 0.7f, w);
            // The solid car stands in the bay between the two short lines; the fainter one outside
            // shows where it comes from.
            TopCar(img, P(0, -20), 60 * k, 90, w);
            TopCar(img, P(-25, 45), 50 * k, 90, {1, 1, 1, 0.55f});
            break;
        case Icon::Hill:
            img.FillConvexPolygon({P(-75, -55), P(75, -55), P(75, 25)}, w);
            // The slope climbs 80 units over 150, about 28 degrees, which as a heading is 62; 65
            // lays the car roughly along it.
            TopCar(img, P(-5, 10), 45 * k, 65, w);
            break;
        case Icon::AllFive:
            // Dots 30 apart run from x = -60 to -60 + 30 * 4 = 60, so the row is centred on the
            // badge.
            for (int i = 0; i < 5; ++i)
                img.FillCircle(P(-60 + 30 * static_cast<float>(i), 0), 11 * k, w);
            img.StrokeLine(P(-60, -40), P(60, -40), line * 0.6f, w);
            break;
        case Icon::Light:
            img.FillCircle(P(-10, 10), 42 * k, w);
            // The beams fan out because their ends are spaced wider (38) than their starts (28):
            // the upper one goes from (45, 38) to (80, 48).
            for (int i = -1; i <= 1; ++i)
                img.StrokeLine(P(45, 10 + 28 * static_cast<float>(i)),
                               P(80, 10 + 38 * static_cast<float>(i)), line * 0.7f, w);
            img.FillRoundedRect({c.x - 30 * k, c.y - 65 * k, 40 * k, 25 * k}, 5 * k, w);
            break;
        case Icon::Prepare:
            img.FillCircle(P(0, 40), 26 * k, w);
            img.FillRoundedRect({c.x - 40 * k, c.y - 65 * k, 80 * k, 70 * k}, 30 * k, w);
            break;
        case Icon::MoveOff:
            TopCar(img, P(0, -10), 80 * k, 0, w);
            // Arrow's angle is not a TopCar heading: 0 points right, 90 up, 180 left and 270 down,
            // counted anticlockwise. Going up is therefore 90 here but 0 for the car above.
            img.Arrow({c.x - 25 * k, c.y + 35 * k, 50 * k, 40 * k}, 90, w);
            break;
        case Icon::Meet:
            TopCar(img, P(-28, -15), 70 * k, 0, w);
            TopCar(img, P(28, 15), 70 * k, 180, {1, 1, 1, 0.6f});
            break;
        case Icon::Gears:
            for (float x : {-40.0f, 0.0f, 40.0f})
                img.StrokeLine(P(x, -45), P(x, 45), line, w);
            img.StrokeLine(P(-40, 0), P(40, 0), line, w);
            img.FillCircle(P(40, 45), 20 * k, w);
            break;
        case Icon::LaneChange:
            img.StrokeLine(P(-30, -65), P(-30, -10), line, w);
            img.StrokeLine(P(-30, -10), P(30, 30), line, w);
            img.Arrow({c.x + 5 * k, c.y + 20 * k, 50 * k, 50 * k}, 90, w);
            break;
        case Icon::TurnLeft:
            img.StrokeLine(P(25, -65), P(25, 10), line, w);
            img.StrokeLine(P(25, 10), P(-20, 10), line, w);
            img.Arrow({c.x - 75 * k, c.y - 15 * k, 50 * k, 50 * k}, 180, w);
            break;
        case Icon::TurnRight:
            img.StrokeLine(P(-25, -65), P(-25, 10), line, w);
            img.StrokeLine(P(-25, 10), P(20, 10), line, w);
            img.Arrow({c.x + 25 * k, c.y - 15 * k, 50 * k, 50 * k}, 0, w);
            break;
        case Icon::Straight:
            img.StrokeLine(P(-60, 0), P(60, 0), line * 0.6f, {1, 1, 1, 0.6f});
            img.StrokeLine(P(0, -65), P(0, 20), line, w);
            img.Arrow({c.x - 25 * k, c.y + 15 * k, 50 * k, 50 * k}, 90, w);
            break;
        case Icon::School:
            img.FillConvexPolygon({P(0, 70), P(60, -40), P(-60, -40)}, w);
            // The head and body of the figure are cut out of the white triangle in the badge
            // colour, so they have to follow it.
            img.FillCircle(P(0, 10), 14 * k, badge);
            img.FillRoundedRect({c.x - 16 * k, c.y - 30 * k, 32 * k, 25 * k}, 6 * k, badge);
            break;
        case Icon::Bus:
            img.FillRoundedRect({c.x - 45 * k, c.y - 55 * k, 90 * k, 110 * k}, 14 * k, w);
            // The window and the two lamps are holes in the badge colour, painted after the white
            // body.
            img.FillRoundedRect({c.x - 33 * k, c.y + 5 * k, 66 * k, 35 * k}, 5 * k, badge);
            img.FillCircle(P(-25, -35), 9 * k, badge);
            img.FillCircle(P(25, -35), 9 * k, badge);
            break;
        case Icon::UTurn:
            img.StrokeLine(P(30, -60), P(30, 20), line, w);
            // A ring from 24 to 36 has its middle at 30 and is 12 wide, matching the legs at x =
            // 30 and x = -30 and their line width.
            img.FillRing(P(0, 20), 36 * k, 24 * k, w);
            // Hides the ring below y = 15, leaving the arch. Its farthest corner, (-60, -60), is
            // about 85 units from the centre, so the patch stays inside the badge. The legs and
            // the arrow must come after it, or it would cover them.
            img.FillRoundedRect({c.x - 60 * k, c.y - 60 * k, 120 * k, 75 * k}, 0, badge);
            img.StrokeLine(P(30, -60), P(30, 15), line, w);
            img.StrokeLine(P(-30, 15), P(-30, -25), line, w);
            img.Arrow({c.x - 55 * k, c.y - 70 * k, 50 * k, 50 * k}, 270, w);
            break;
        case Icon::Line:
            img.StrokeLine(P(-35, -70), P(-35, 70), line * 0.6f, w);
            img.StrokeLine(P(35, -70), P(35, 70), line * 0.6f, w);
            TopCar(img, P(0, 0), 70 * k, 0, w);
            break;
        case Icon::Overtake:
            // The fainter car on the right is the one being passed; the solid car and its arrow,
            // slanting up and to the right, are drawn over it.
            TopCar(img, P(25, 20), 60 * k, 0, {1, 1, 1, 0.6f});
            TopCar(img, P(-25, -5), 60 * k, 0, w);
            img.Arrow({c.x - 50 * k, c.y + 30 * k, 45 * k, 45 * k}, 60, w);
            break;
        case Icon::Crossing:
            // Stripes 16 wide at a step of 26 leave gaps of 10.
            for (int i = 0; i < 5; ++i)
                img.FillRoundedRect(
                    {c.x + (-62 + 26 * static_cast<float>(i)) * k, c.y - 45 * k, 16 * k, 90 * k},
                    3 * k, w);
            break;
        case Icon::PullOver:
            img.StrokeLine(P(55, -70), P(55, 70), line, w);
            TopCar(img, P(10, 0), 70 * k, 0, w);
            img.Arrow({c.x - 65 * k, c.y - 25 * k, 45 * k, 50 * k}, 0, w);
            break;
        case Icon::Flag:
            img.StrokeLine(P(-40, -70), P(-40, 65), line, w);
            img.FillConvexPolygon({P(-40, 65), P(55, 40), P(-40, 10)}, w);
            break;
    }
}

// A grid card: the icon above, the words below, on a white card.
SpriteRef Card(int w, int h, Icon icon, std::string_view words, Color badge) {
    return Later(w, h, std::string(words), [w, h, icon, words = std::string(words), badge] {
        PixelImage img = Pill(w, h, Color::white(), std::min(w, h) * 0.09f);
        const float W = static_cast<float>(w), H = static_cast<float>(h);
        // Limiting the radius to 0.22 of the height keeps icon and words apart: the circle ends at
        // 0.63 - 0.22 = 0.41 of the height or higher, and the words' box stops at 0.35.
        const float r = std::min(W * 0.22f, H * 0.22f);
        PaintIcon(img, icon, {W * 0.5f, H * 0.63f}, r, badge);
        // The smaller of two limits, one for width and one for height. A 616 × 441 card gets
        // min(81, 57) = 57, so the longest name, nine characters, takes about 513 of the box's 554
        // pixels. A 350 × 320 card gets 41.
        const int size = static_cast<int>(std::min(W / 7.6f, H * 0.13f));
        Words(img, words, {W * 0.05f, H * 0.07f, W * 0.9f, H * 0.28f}, size, kMenuColors.text);
        return img;
    });
}

SpriteRef Title(std::string_view words) {
    // Just white words and no background, so a title needs a dark bar behind it.
    return Later(720, 96, std::string(words), [words = std::string(words)] {
        PixelImage img(720, 96);
        Words(img, words, Whole(img), 62, Color::white());
        return img;
    });
}

// An item's picture: the road scene with its icon on the left, its requirements on the right.
// Painted at 0.8 of its 1200 × 560 place on the panel: sharp enough, and a third fewer pixels.
constexpr float kItemPictureScale = 0.8f;
// 1200 and 560 become 960 and 448. Being constants, they give Later the same size that
// PaintItemPicture paints.
constexpr int kItemPictureWidth = static_cast<int>(1200 * kItemPictureScale);
constexpr int kItemPictureHeight = static_cast<int>(560 * kItemPictureScale);
// A length of the picture's 1200 × 560 layout, in its pixels.
float S(float v) {
    return v * kItemPictureScale;
}

PixelImage PaintItemPicture(std::string_view name, Icon icon, std::string_view requirement,
                            Color badge) {
    // Positions, sizes and font sizes below are in the 1200 × 560 layout and pass through S; a
    // bare number would be a fifth too large. Pill's shadow keeps its fixed pixels.
    PixelImage img = Pill(kItemPictureWidth, kItemPictureHeight, Color::white(), S(36));
    const Rect scene{S(24), S(28), S(520), S(508)};
    img.FillRoundedRect(scene, S(28), kMenuColors.sky);
    // Grass covers the lower 0.42 of the scene, about 213 of 508 layout units, over the sky
    // painted before it. It shares the scene's radius so that its bottom corners do not stick out.
    img.FillRoundedRect({scene.x, scene.y, scene.width, scene.height * 0.42f}, S(28),
                        kMenuColors.grass);
    // The road narrows from 220 units to 50 about the scene's middle (260 of 520) and ends at 212,
    // just below the top of the grass. Changing the grass's height means moving this edge too.
    img.FillConvexPolygon({{scene.x + S(150), scene.y + S(4)},
                           {scene.x + S(370), scene.y + S(4)},
                           {scene.x + S(285), scene.y + S(212)},
                           {scene.x + S(235), scene.y + S(212)}},
                          kMenuColors.road);
    PaintIcon(img, icon, {scene.center().x, scene.y + S(330)}, S(120), badge);
    // The text column runs from 600 to 1160, leaving 40 at the right edge. From the top it stacks
    // the name (430 to 520), the accent bar (400 to 408), the heading (330 to 386) and the
    // requirements (40 to 320), none overlapping.
    const float left = S(600), width = S(560);
    Words(img, name, {left, S(430), width, S(90)}, static_cast<int>(S(52)), kMenuColors.text,
          TextAnchor::MiddleLeft);
    img.FillRoundedRect({left, S(400), S(90), S(8)}, S(4), kMenuColors.accent);
    Words(img, kRequirementHeading, {left, S(330), width, S(56)}, static_cast<int>(S(36)),
          kMenuColors.primary, TextAnchor::MiddleLeft);
    // Aligned to the top, so that a short text starts right under the heading instead of floating
    // in the middle of its box.
    Words(img, requirement, {left, S(40), width, S(280)}, static_cast<int>(S(30)),
          kMenuColors.muted, TextAnchor::UpperLeft, 1.15f);
    return img;
}

SpriteRef ItemPicture(std::string_view name, Icon icon, std::string requirement, Color badge) {
    // Name and requirement are both owned by the closure, so a picture painted late needs nothing
    // from Paint's local variables.
    return Later(kItemPictureWidth, kItemPictureHeight, std::string(name),
                 [name = std::string(name), icon, requirement = std::move(requirement), badge] {
                     return PaintItemPicture(name, icon, requirement, badge);
                 });
}

SpriteRef LoadingPicture() {
    return Later(960, 540, "loading", [] {
        PixelImage img(960, 540);
        // The sky starts at y = 200, where the ground below ends and the road narrows to 40
        // pixels; the three numbers have to move together.
        img.FillVerticalGradient({0, 200, 960, 340}, kMenuColors.primary, kMenuColors.primaryDark);
        img.FillVerticalGradient({0, 0, 960, 200}, {0.16f, 0.36f, 0.30f, 1},
                                 {0.28f, 0.52f, 0.38f, 1});
        img.FillConvexPolygon({{300, 0}, {660, 0}, {500, 200}, {460, 200}},
                              {0.22f, 0.24f, 0.28f, 1});
        // Lane dashes shrink with distance: the half-width falls from 9 to 9 - 1.6 * 4 = 2.6, and
        // the last dash spans 170 to 192, just short of the horizon.
        for (int i = 0; i < 5; ++i) {
            const float y0 = 10 + 40 * static_cast<float>(i), y1 = y0 + 22;
            const float w0 = 9 - 1.6f * static_cast<float>(i);
            img.FillConvexPolygon(
                {{480 - w0, y0}, {480 + w0, y0}, {480 + w0 * 0.8f, y1}, {480 - w0 * 0.8f, y1}},
                {1, 1, 1, 0.85f});
        }
        img.FillCircle({760, 420}, 46, {1, 0.85f, 0.45f, 0.9f});
        // Comes after the dashes, as the car, from y = 15 to 105, covers the nearest ones.
        TopCar(img, {480, 60}, 90, 0, Color::white());
        return img;
    });
}

SpriteRef Switch(bool on) {
    return Later(160, 84, on ? "on" : "off", [on] {
        PixelImage img(160, 84);
        img.FillRoundedRect({4, 6, 152, 72}, 36,
                            on ? kMenuColors.primary : Color{0.78f, 0.81f, 0.86f, 1});
        // The knob's two centres, 42 and 118, mirror each other about the middle of the 160-pixel
        // width.
        img.FillCircle({on ? 118.0f : 42.0f, 42}, 30, Color::white());
        return img;
    });
}

SpriteRef Header(int h) {
    // Eight pixels of width are enough: the colour changes with height alone, so the strip can be
    // stretched sideways without visible change.
    return Later(8, h, "header", [h] {
        PixelImage img(8, h);
        img.FillVerticalGradient(Whole(img), kMenuColors.primaryDark, kMenuColors.primary);
        return img;
    });
}

SpriteRef Hero() {
    return Later(900, 420, "hero", [] {
        PixelImage img(900, 420);
        img.FillRoundedRect({0, 0, 900, 420}, 48, kMenuColors.primary);
        // The ground repeats the banner's radius, otherwise its lower corners would show outside
        // the banner's rounded ones. The road below ends at the same height, 150.
        img.FillRoundedRect({0, 0, 900, 150}, 48, {0.16f, 0.42f, 0.85f, 1});
        img.FillConvexPolygon({{330, 0}, {570, 0}, {470, 150}, {430, 150}}, {0.2f, 0.24f, 0.3f, 1});
        img.FillCircle({760, 330}, 40, {1, 0.85f, 0.45f, 0.9f});
        TopCar(img, {450, 50}, 70, 0, Color::white());
        Words(img, "驾驶技能模拟训练", {40, 250, 820, 110}, 72, Color::white(),
              TextAnchor::MiddleLeft);
        Words(img, "选择科目与项目，开始练习", {40, 170, 820, 70}, 40, {1, 1, 1, 0.8f},
              TextAnchor::MiddleLeft);
        return img;
    });
}

SpriteRef Back(int w, int h) {
    return Later(w, h, "back", [w, h] {
        PixelImage img(w, h);
        img.FillRoundedRect(Whole(img), h * 0.5f, {1, 1, 1, 0.18f});
        // The arrow is measured in heights, not widths, so it stays at the left end however wide
        // the button is. At h = 84 its tip is at x = 32 and its arms reach x = 52, leaving the
        // rest free for words.
        const float hh = static_cast<float>(h);
        img.StrokeLine({hh * 0.62f, hh * 0.25f}, {hh * 0.38f, hh * 0.5f}, hh * 0.09f,
                       Color::white());
        img.StrokeLine({hh * 0.38f, hh * 0.5f}, {hh * 0.62f, hh * 0.75f}, hh * 0.09f,
                       Color::white());
        return img;
    });
}

SpriteRef Plain(int w, int h, Color fill, float radius, const char* name) {
    return Later(w, h, name, [w, h, fill, radius] { return Pill(w, h, fill, radius); });
}

Color Badge(int i) {
    const Color badges[] = {kMenuColors.primary,
                            {0.13f, 0.66f, 0.55f, 1},
                            kMenuColors.accent,
                            {0.55f, 0.39f, 0.86f, 1},
                            {0.91f, 0.33f, 0.43f, 1}};
    // Colours repeat after five: index 5 gets the first again and index 16 the second. The index
    // must not be negative.
    return badges[static_cast<size_t>(i) % std::size(badges)];
}

std::unique_ptr<MenuSprites> Paint() {
    // Mostly cheap, since Later only records what to paint. The pictures finished here (spinner,
    // blank tab, preview frame, backdrop) contain no words.
    auto s = std::make_unique<MenuSprites>();
    s->loadingPicture = LoadingPicture();
    s->header = Header(120);
    s->headerTall = Header(128);
    s->backButton = Back(200, 84);
    s->backButtonTall = Back(200, 96);
    s->actionButton = Plain(240, 84, {1, 1, 1, 0.2f}, 42, "action");
    s->actionButtonTall = Plain(520, 150, Color::white(), 40, "actionTall");
    s->modeButton = Plain(360, 120, kMenuColors.primary, 60, "mode");
    s->confirmButton = Plain(300, 100, kMenuColors.accent, 50, "confirm");
    s->confirmButtonTall = Plain(1600, 180, kMenuColors.accent, 90, "confirmTall");
    s->closeButton = Plain(140, 64, {0.9f, 0.92f, 0.95f, 1}, 32, "close");
    s->heroBanner = Hero();
    s->waitCard = Plain(1000, 380, Color::white(), 44, "wait");
    {
        PixelImage arc(96, 96);
        arc.FillRing({48, 48}, 44, 34, {0.85f, 0.89f, 0.95f, 1});
        // Thirty dots, one per 3 degrees from 0 to 87, form a quarter arc. They sit on radius 39,
        // the middle of the ring's 34 to 44, and their diameter equals its width of 10. Neighbours
        // are about 2 pixels apart, so they merge into a band with round ends.
        for (int a = 0; a < 90; a += 3) {
            const float r = static_cast<float>(a) * Mathf::Deg2Rad;
            arc.FillCircle({48 + 39 * std::cos(r), 48 + 39 * std::sin(r)}, 5, kMenuColors.primary);
        }
        s->spinner = ToSprite(std::move(arc), "spinner");
    }
    s->title2 = Title("科目二");
    s->title3 = Title("科目三");
    const char* tabWords[kTabCount] = {"", "科目二", "科目三"};
    for (int t = 0; t < kTabCount; ++t) {
        // The spacer gets one blank sprite, shared by both lists. Skipping it would shift the
        // lists, which are indexed by tab number.
        if (t == 0) {
            const SpriteRef empty = ToSprite(PixelImage(8, 8), "");
            s->tabSelected.push_back(empty);
            s->tabPlain.push_back(empty);
            continue;
        }
        s->tabSelected.push_back(WordPill(300, 84, tabWords[t], true, 40));
        s->tabPlain.push_back(WordPill(300, 84, tabWords[t], false, 40));
    }
    // Cards at the larger (portrait) cell size, so they stay sharp there.
    for (int i = 0; i < kKeErItemCount; ++i)
        s->keErCards.push_back(Card(616, 441, kKeErButtonIcons[static_cast<size_t>(i)],
                                    kKeErButtonNames[static_cast<size_t>(i)], Badge(i)));
    for (int i = 0; i < kKeSanItemCount; ++i)
        s->keSanCards.push_back(Card(350, 320, kKeSanIcons[static_cast<size_t>(i)],
                                     kKeSanButtonNames[static_cast<size_t>(i)], Badge(i)));

    // The game's texts must be available when the set is first made. They are copied into strings
    // here, so pictures painted later do not go back to GameInfo.
    const GameInfo* info = GameInfo::Instance();
    for (int i = 0; i < kKeErItemCount; ++i) {
        const auto at = static_cast<size_t>(i);
        // Texts are requested for items 0 to 4; the last item, all five together, has none and
        // uses the fixed note.
        const std::string requirement =
            i < kKeErItemCount - 1 ? std::string(info->KeErTexts(i).yaoqiu) : kAllFiveNote;
        s->keErTitles.push_back(Title(kKeErItemNames[at]));
        s->keErPictures.push_back(
            ItemPicture(kKeErItemNames[at], kKeErItemIcons[at], requirement, Badge(i)));
    }
    for (int i = 0; i < kKeSanItemCount; ++i) {
        const auto at = static_cast<size_t>(i);
        // Texts start at the second menu item, hence i - 1: item 1 reads text 0 and item 15 reads
        // text 14. The quiz at 0 and the full route at 16 use the fixed notes.
        std::string requirement = i == 0 ? kLightQuizNote
                                  : i == kKeSanItemCount - 1
                                      ? kFullRouteNote
                                      : std::string(info->KeSanTexts(i - 1).yaoqiu);
        s->keSanTitles.push_back(Title(kKeSanButtonNames[at]));
        s->keSanPictures.push_back(
            ItemPicture(kKeSanButtonNames[at], kKeSanIcons[at], requirement, Badge(i)));
    }

    // The selected and plain faces of a choice have the same size, so swapping them leaves the
    // layout alone.
    s->c1Selected = WordPill(300, 100, "C1 手动挡", true, 38);
    s->c1Plain = WordPill(300, 100, "C1 手动挡", false, 38);
    s->c2Selected = WordPill(300, 100, "C2 自动挡", true, 38);
    s->c2Plain = WordPill(300, 100, "C2 自动挡", false, 38);
    s->c1SelectedTall = WordPill(760, 170, "C1 手动挡", true, 64);
    s->c1PlainTall = WordPill(760, 170, "C1 手动挡", false, 64);
    s->c2SelectedTall = WordPill(760, 170, "C2 自动挡", true, 64);
    s->c2PlainTall = WordPill(760, 170, "C2 自动挡", false, 64);
    // Pushed in kModelNames order, which makes the car model the index into both lists.
    for (const char* name : kModelNames) {
        s->modelSelected.push_back(WordPill(560, 174, name, true, 60));
        s->modelPlain.push_back(WordPill(560, 174, name, false, 60));
    }
    {
        PixelImage frame(64, 64);
        frame.FillRoundedRect({0, 0, 64, 64}, 0, {1, 1, 1, 1});
        s->previewFrame = ToSprite(std::move(frame), "previewFrame");
        PixelImage backdrop(8, 256);
        backdrop.FillVerticalGradient({0, 0, 8, 256}, {0.80f, 0.86f, 0.94f, 1},
                                      kMenuColors.background);
        s->stageBackdrop = ToSprite(std::move(backdrop), "stage");
    }
    s->settingsCard = Plain(900, 660, Color::white(), 40, "settingsCard");
    s->switchOn = Switch(true);
    s->switchOff = Switch(false);
    return s;
}

std::once_flag painted;
// Tells MenuArt that the set is ready, without asking for a font first. The once_flag, not this,
// is what prevents painting twice.
std::atomic<bool> paintedFlag{false};
// Assigned once and not replaced afterwards, so references returned by MenuArt remain valid while
// the program runs.
std::unique_ptr<MenuSprites> sprites;
// Owns the font behind the raw paintFont pointer. Releasing it early would leave unpainted
// pictures with a dangling pointer.
std::shared_ptr<Font> keptFont;

// The pictures of the menu's first screen, painted ahead: the rest wait until first drawn.
// With time to spare (the host's window opening), the other subject's tab too, which a
// learner opens with one tap.
void PaintAhead(const MenuSprites& s, bool otherTab) {
    // Title and bar pictures for the landscape layout; the tall variants stay pending until drawn.
    for (const SpriteRef& sprite : {s.header, s.backButton, s.actionButton, s.title2})
        sprite->texture()->PaintIfPending();
    // Both faces of the tabs are included, because one tab shows as selected while the other is
    // plain.
    for (const auto* list : {&s.tabSelected, &s.tabPlain, &s.keErCards})
        for (const SpriteRef& sprite : *list)
            sprite->texture()->PaintIfPending();
    // MenuArt's own call stops here, as the menu is already waiting for its pictures.
    if (!otherTab) return;
    s.title3->texture()->PaintIfPending();
    for (const SpriteRef& sprite : s.keSanCards)
        sprite->texture()->PaintIfPending();
}

void PaintOnce(std::shared_ptr<Font> font, bool otherTab) {
    // A second caller blocks until the first has finished, and its font is then dropped unused. If
    // painting throws, the flag stays unset and the next call tries again.
    std::call_once(painted, [&font, otherTab] {
        keptFont = std::move(font);
        // Has to come before PaintAhead, which paints words; with the pointer still null the first
        // screen's tabs and cards would stay blank.
        paintFont = keptFont.get();
        sprites = Paint();
        PaintAhead(*sprites, otherTab);
        // Stored last, with release order: a thread that reads true with acquire in MenuArt also
        // sees the finished `sprites`.
        paintedFlag.store(true, std::memory_order_release);
    });
}

}  // namespace

void PaintMenuArt(std::shared_ptr<Font> font) {
    // After the set has been made this does nothing, even with a different font.
    PaintOnce(std::move(font), true);
}

const MenuSprites& MenuArt() {
    // The runtime's font is asked for only when nothing painted ahead.
    if (!paintedFlag.load(std::memory_order_acquire))
        PaintOnce(Runtime::Current().System<SystemFonts>().cjk(), false);
    // Set on either path: the flag was true, or PaintOnce has returned, which it does only once
    // some thread has completed the painting.
    return *sprites;
}

}  // namespace content
