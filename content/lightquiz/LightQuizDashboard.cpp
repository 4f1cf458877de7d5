/*
 * Builds the quiz's bottom bar and tells the tutorial where its pointers stand on it. The levers
 * and the rotary switch are both built, centred on the same point `l.levers`; the `levers` flag of
 * the pointer functions says which of the two is meant. Those functions reuse the offsets the
 * builders place controls by, so a control moved through the shared constants or the layout takes
 * its pointer along. The two pointer arrays are parallel, one entry per tutorial step, and must be
 * reordered together.
 */
#include "content/lightquiz/LightQuizDashboard.h"

#include <string>

#include "content/lightquiz/LightQuizUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/cockpit/UI_Button.h"
#include "game/lightquiz/UI_Drag.h"
#include "game/lightquiz/UI_LS_Levers.h"
#include "game/lightquiz/UI_LS_RightUp.h"
#include "game/lightquiz/UI_LS_RotateLeft.h"

using namespace engine;
using namespace content::lightquiz_ui;

namespace content {

namespace {

const Color kBackdrop{0.03f, 0.035f, 0.05f, 0.88f};
const Color kCaption{0.80f, 0.83f, 0.88f, 1};
const Color kDarkText{0.08f, 0.08f, 0.10f, 1};

// The two lever pictures inside "Img_0_1_2", from its centre.
constexpr float kLeverX = 95;
const Vector2 kLeverSize{140, 300};
// The knob's detents on the lever pictures, from their centres (off, side, dipped).
constexpr float kDetentY = 116;
const Vector2 kLeversBlock{420, 340};

// The rotary switch: the knob, and its three positions on a circle round it.
constexpr float kPlate = 300;
constexpr float kKnob = 140;
constexpr float kFogButton = 76;
// The buttons' inner edge, 108 - 33 = 75, clears the knob's radius of 70, and their outer edge,
// 141, stays within the plate's 150.
constexpr float kPositionRadius = 108;
constexpr float kPositionButton = 66;

// The stalk's buttons round their centre, in child order: up (right signal), down (left),
// push (latch), pull (flash), return.
const Vector2 kStalkOffsets[UI_LS_RightUp::kButtons] = {
    {0, 120}, {0, -120}, {150, 0}, {-150, 0}, {0, 0}};
// Names, labels and offsets share one index, the UI_LS_RightUp button constants, so they must be
// reordered together.
const char* const kStalkNames[UI_LS_RightUp::kButtons] = {"Btn_Up", "Btn_Down", "Btn_Push",
                                                          "Btn_Pull", "Btn_Return"};
const char* const kStalkLabels[UI_LS_RightUp::kButtons] = {"右转向", "左转向", "远光", "闪远光",
                                                           "回位"};
const Vector2 kStalkButton{150, 84};

// Turns a vector of length 108 that points straight up by the knob's angle for the position: 0
// degrees would give {0, 108} and 90 degrees {-108, 0}. `position` indexes the angle table
// directly; callers pass 0 for off, 1 for width and 2 for near.
Vector2 RotaryPosition(int position) {
    const Vector3 p = Quaternion::Euler(0, 0, UI_LS_RotateLeft::kKnobAngles[position]) *
                      Vector3(0, kPositionRadius, 0);
    return {p.x, p.y};
}

void BuildLevers(RectTransform* dash, const LightQuizLayout& l, const LightQuizSprites& s) {
    RectTransform* block = Place("Img_0_1_2", dash, kBottom, kCentre, l.levers, kLeversBlock);
    const std::pair<const char*, float> levers[] = {{"Img_Left", -kLeverX}, {"Img_Right", kLeverX}};
    for (const auto& [name, x] : levers) {
        // The sign of x tells the levers apart: negative is the headlight lever, positive the fog
        // lever. The 10 above the block's centre is repeated in the position captions and in
        // PointerPositions, so change them together.
        RectTransform* r = Place(name, block, kCentre, {x, 10}, kLeverSize);
        Picture(r, x < 0 ? s.headlightLever[0] : s.fogLever[0], true);
        r->gameObject()->AddComponent<UI_Drag>();
    }
    Caption("Caption_Left", block, {-kLeverX, -160}, {160, 36}, "前照灯", 26, kCaption);
    Caption("Caption_Right", block, {kLeverX, -160}, {160, 36}, "雾灯", 26, kCaption);
    const char* headlight[] = {"关", "示宽", "近光"};
    // k = 0, 1, 2 gives heights -106, 10 and 126, so off is lowest and dipped highest.
    for (int k = 0; k < 3; ++k)
        Caption("Position", block, {-kLeverX - 108, 10 + kDetentY * static_cast<float>(k - 1)},
                {80, 36}, headlight[k], 24, kCaption);
    Caption("Position", block, {kLeverX + 100, 10 - kDetentY}, {70, 36}, "关", 24, kCaption);
    Caption("Position", block, {kLeverX + 100, 10 + kDetentY}, {70, 36}, "开", 24, kCaption);
}

UI_LS_RotateLeft* BuildRotary(RectTransform* dash, const LightQuizLayout& l,
                              const LightQuizSprites& s) {
    RectTransform* block = Place("Img_3_4", dash, kBottom, kCentre, l.levers, kLeversBlock);
    Picture(Place("Plate", block, kCentre, {0, 0}, {kPlate, kPlate}), s.rotaryPlate, false);
    // Shares its centre with the plate and the block, so RotaryPosition's offsets also hold from
    // `l.levers`, as PointerPositions needs.
    RectTransform* rotary = Place("Rotate", block, kCentre, {0, 0}, {kPlate, kPlate});
    const char* names[] = {"Btn_Off", "Btn_Width", "Btn_Near"};
    const char* labels[] = {"OFF", "示宽", "近光"};
    for (int k = 0; k < 3; ++k)
        MakeButton(names[k], rotary, kCentre, RotaryPosition(k), {kPositionButton, kPositionButton},
                   s.disc, Color{0.85f, 0.87f, 0.9f, 1}, labels[k], 22, kDarkText);
    RectTransform* knob = Place("Knob", rotary, kCentre, {0, 0}, {kKnob, kKnob});
    Picture(knob, s.rotaryKnob, false);
    // A child of the knob, so it turns along with it; placed at the knob's centre it stays on the
    // spot, and its pointer can simply be `l.levers`.
    RectTransform* fog = Place("Btn_Fog", knob, kCentre, {0, 0}, {kFogButton, kFogButton});
    Picture(fog, s.fogButton, true);
    fog->gameObject()->AddComponent<Button>();
    Caption("Caption", block, {0, -166}, {420, 36}, "灯光旋钮（按下中间开雾灯）", 24, kCaption);
    return rotary->gameObject()->AddComponent<UI_LS_RotateLeft>();
}

UI_LS_RightUp* BuildStalk(RectTransform* dash, const LightQuizLayout& l,
                          const LightQuizSprites& s) {
    RectTransform* group = Place("RightUp", dash, kBottom, kCentre, l.stalk, {460, 340});
    for (int i = 0; i < UI_LS_RightUp::kButtons; ++i) {
        Button* b =
            MakeButton(kStalkNames[i], group, kCentre, kStalkOffsets[i], kStalkButton,
                       s.stalkButton, UI_LS_RightUp::kUnlit, kStalkLabels[i], 28, kDarkText);
        if (i == UI_LS_RightUp::kPull) b->gameObject()->AddComponent<UI_Button>();
    }
    return group->gameObject()->AddComponent<UI_LS_RightUp>();
}

}  // namespace

LightQuizDashboard BuildLightQuizDashboard(RectTransform* canvas, const LightQuizLayout& l,
                                           const LightQuizSprites& s) {
    ConstructionBatch batch;
    LightQuizDashboard d;
    auto* dash =
        GameObject::CreateWith<RectTransform>("Dashboard", canvas)->transformAs<RectTransform>();
    dash->SetAnchors({0, 0}, {1, 0});
    dash->SetPivot(kBottom);
    // With the anchors at both bottom corners, a width of 0 here means the canvas's full width;
    // the height is an actual size.
    dash->SetSizeDelta({0, l.dashHeight});
    dash->SetAnchoredPosition({0, 0});
    Picture(dash, nullptr, false, kBackdrop);
    d.root = dash;

    BuildLevers(dash, l, s);
    d.rotary = BuildRotary(dash, l, s);

    Image* logo =
        Picture(Place("Logo", dash, kBottom, kCentre, l.badge, {150, 150}), s.badges[0], false);
    // The gap is measured between centres: in landscape 155 - 75 - 50 leaves 30 between badge and
    // arrow, in portrait 145 leaves 20.
    Image* left = Picture(
        Place("img_l", dash, kBottom, kCentre, l.badge - Vector2{l.indicatorGap, 0}, {100, 100}),
        s.arrowLeft, false);
    Image* right = Picture(
        Place("img_r", dash, kBottom, kCentre, l.badge + Vector2{l.indicatorGap, 0}, {100, 100}),
        s.arrowRight, false);
    Button* hazard = MakeButton("btnDouble", dash, kBottom, l.hazard, {130, 130}, s.hazard,
                                Color::white(), "", 0);

    // The arm turns about its left end, the steering column.
    RectTransform* arm = Place("Stalk", dash, kBottom, {0, 0.5f}, l.armPivot, {280, 48});
    Picture(arm, s.stalkArm, false);
    d.stalk = BuildStalk(dash, l, s);

    auto* levers = arm->gameObject()->AddComponent<UI_LS_Levers>();
    // The script gets the whole picture sets, because the parts built above show just their entry
    // 0.
    levers->sprLeft = s.headlightLever;
    levers->sprRight = s.fogLever;
    levers->sprLogo = s.badges;
    levers->imgLogo = logo;
    levers->img_l = left->gameObject();
    levers->img_r = right->gameObject();
    levers->btnDouble = hazard;
    d.levers = levers;
    return d;
}

std::array<Vector2, 10> PointerPositions(const LightQuizLayout& l, bool levers) {
    const Vector2 headlight = l.levers + Vector2{-kLeverX, 10};
    const Vector2 fogLever = l.levers + Vector2{kLeverX, 10};
    const Vector2 width = levers ? headlight : l.levers + RotaryPosition(1);
    const Vector2 nearBeam = levers ? headlight : l.levers + RotaryPosition(2);
    // Fog fills two steps of the list, both at this one place; for the levers the swipe direction
    // tells them apart.
    const Vector2 fog = levers ? fogLever : l.levers;
    const Vector2 st = l.stalk;
    return {width,
            nearBeam,
            fog,
            fog,
            st + kStalkOffsets[UI_LS_RightUp::kUp],
            st + kStalkOffsets[UI_LS_RightUp::kPull],
            st + kStalkOffsets[UI_LS_RightUp::kDown],
            st + kStalkOffsets[UI_LS_RightUp::kPush],
            st + kStalkOffsets[UI_LS_RightUp::kReturn],
            l.hazard};
}

std::array<int, 10> PointerSwipes(bool levers) {
    // Empty braces make all ten entries 0, so with the rotary switch each step is a tap.
    if (!levers) return {};
    // Width, near beam and the first fog step swipe up, the second fog step swipes back down, and
    // the stalk and hazard steps are taps.
    return {1, 1, 1, -1, 0, 0, 0, 0, 0, 0};
}

}  // namespace content
