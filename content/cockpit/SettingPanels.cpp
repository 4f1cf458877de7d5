/*
 * Builds the widget trees of the settings, seat and mirror panels in code. Each builder fills the
 * canvas with a dimmed root, lays out a card or pads on it and adds the panel's game component
 * last, when the children it looks up by name exist. Object names and nesting are therefore a
 * contract with those components, while captions and positions are only looks. The helpers at the
 * top make the repeated pieces: cards, captioned buttons, sliders and seat tracks. The builders
 * wire no click handlers themselves.
 */
#include "content/cockpit/SettingPanels.h"

#include <string>

#include "content/menu/MenuLook.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "game/cockpit/MyBtn.h"
#include "game/cockpit/UI_Panel_Chair.h"
#include "game/cockpit/UI_Panel_Glasses.h"
#include "game/cockpit/UI_Panel_Setting.h"

using namespace engine;
using namespace content::ui;

namespace content {

namespace {

const Color kDim{0, 0, 0, 0.55f};
// The mirror panel uses this weaker dim so that the mirror pictures stay readable while they are
// being adjusted.
const Color kLightDim{0, 0, 0, 0.25f};
const Color kCard{0.09f, 0.11f, 0.15f, 0.97f};
const Color kHeader{0.12f, 0.36f, 0.75f, 1};
const Color kCell{1, 1, 1, 0.06f};
const Color kTool{0.2f, 0.24f, 0.31f, 1};
const Color kMuted{0.72f, 0.76f, 0.82f, 1};
const Color kTrack{1, 1, 1, 0.18f};
// Has the same values as the accent colour the seat mark is painted in. That mark serves as the
// slider handle, so change both together to keep fill and handle alike.
const Color kFill{0.16f, 0.52f, 0.95f, 1};
const TextStyle kButtonText{34, Color::white(), TextAnchor::MiddleCenter};
const TextStyle kCellText{34, Color::white(), TextAnchor::MiddleLeft};
// The seat and mirror cards are drawn this much larger on a portrait canvas, like the
// settings card.
constexpr float kPortraitScale = UI_Panel_Setting::kPortraitScale;

// The rows of the settings card are fitted to this height. Measured from the top, the tools end at
// 110 + 120 = 230, the options at 250 + 330 = 580 and the sliders at 600 + 170 = 770; the bottom
// buttons take 790 to 890 of 920. A taller row means moving the ones below it or enlarging the
// card.
const Vector2 kSettingSize{1180, 920};
const Vector2 kChairSize{1000, 840};
const Vector2 kPadSize{400, 470};
// The mirror pads share the picture in portrait, side by side.
constexpr float kPortraitPadScale = 1.5f;

Button* CaptionButton(const char* name, RectTransform* parent, Vector2 anchor, Vector2 pos,
                      Vector2 size, const std::shared_ptr<Sprite>& face, const char* caption) {
    return MakeButton(PlaceRect(name, parent, anchor, pos, size), face, caption, kButtonText);
}

// Returns the card itself, not its header, so callers place their rows as siblings of the bar and
// must leave its 90 units free at the top.
RectTransform* Card(RectTransform* parent, const char* name, Vector2 size, const char* title) {
    RectTransform* card = PlaceRect(name, parent, kCentre, {0, 0}, size);
    Panel(card, kCard, true);
    RectTransform* bar = PlaceRect("Header", card, kTop, {0, 0}, {size.x, 90});
    Panel(bar, kHeader);
    LabelIn(bar, title, {44, Color::white(), TextAnchor::MiddleCenter});
    return card;
}

// A tool button: an icon and a caption on a wide face.
void ToolButton(const char* name, RectTransform* parent, Vector2 pos, const OverlaySprites& s,
                const std::shared_ptr<Sprite>& icon, const char* caption) {
    RectTransform* r = PlaceRect(name, parent, kCentre, pos, {520, 100});
    Picture(r, s.option, kTool, true);
    // The Button sits on the named rectangle itself, so a lookup of `btn_glasses` or `btn_chair`
    // lands directly on the clickable object.
    r->gameObject()->AddComponent<Button>();
    Picture(PlaceRect("Icon", r, kLeft, {30, 0}, {76, 76}), icon);
    Label(PlaceRect("Text", r, kLeft, {130, 0}, {360, 80}), caption, kCellText);
}

// A horizontal 0..1 slider under `holder`, right of the holder's caption.
void SizeSlider(RectTransform* holder, const char* caption, const OverlaySprites& s) {
    Label(PlaceRect("Text", holder, kLeft, {30, 0}, {260, 70}), caption, kCellText);
    RectTransform* root = PlaceRect("Slider", holder, kRight, {-40, 0}, {700, 60});
    Panel(PlaceRect("Track", root, kCentre, {0, 0}, {700, 14}), kTrack, true);
    auto* slider = root->gameObject()->AddComponent<Slider>();
    RectTransform* fillArea = FillRect("Fill Area", root);
    // Cutting 23 from top and bottom of the 60 high root leaves 14, the height of the track, so
    // the fill covers the track exactly.
    fillArea->SetOffsetMin({0, 23});
    fillArea->SetOffsetMax({0, -23});
    RectTransform* fill = FillRect("Fill", fillArea);
    Panel(fill, kFill);
    RectTransform* handleArea = FillRect("Handle Slide Area", root);
    // The side inset of 26 is half the handle's width of 52, so at 0 and at 1 the handle ends
    // flush with the track instead of hanging over it.
    handleArea->SetOffsetMin({26, 4});
    handleArea->SetOffsetMax({-26, -4});
    RectTransform* handle = PlaceRect("Handle", handleArea, kCentre, {0, 0}, {52, 0});
    Picture(handle, s.seatMark);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // Gives the slider a defined start without raising a change event; the real size has to be set
    // later.
    slider->SetValueWithoutNotify(0);
}

// A seat track: its dots and, in "list", one mark per step (only the seat's step shows).
void SeatTrack(const char* name, RectTransform* parent, Vector2 pos, int steps, bool vertical,
               float spacing, const OverlaySprites& s) {
    // The steps need `steps - 1` gaps, and the extra 60 gives each end room for half a dot. Five
    // steps at 90 make 4 * 90 + 60 = 420, with the outer dots at -180 and 180, reaching 204 of the
    // 210 on each side.
    const float length = spacing * static_cast<float>(steps - 1) + 60;
    const Vector2 size = vertical ? Vector2{60, length} : Vector2{length, 60};
    RectTransform* track = PlaceRect(name, parent, kCentre, pos, size);
    Panel(PlaceRect("Line", track, kCentre, {0, 0},
                    vertical ? Vector2{6, length - 40} : Vector2{length - 40, 6}),
          kTrack);
    RectTransform* dots = FillRect("Dots", track);
    // Comes after the dots so that the marks are drawn over them. Only marks go in here, which
    // keeps a mark's child index equal to its step number.
    RectTransform* list = FillRect("list", track);
    for (int i = 0; i < steps; ++i) {
        // Front to back along x; top to bottom along y (a larger step sits lower).
        const float offset =
            spacing * (static_cast<float>(i) - static_cast<float>(steps - 1) * 0.5f);
        // The sign flips for the vertical track because y grows upwards: with seven steps at 55,
        // step 0 gets offset -165 and so stands at y = 165, the top.
        const Vector2 at = vertical ? Vector2{0, -offset} : Vector2{offset, 0};
        Picture(PlaceRect("Dot", dots, kCentre, at, {48, 48}), s.trackDot);
        RectTransform* mark =
            PlaceRect(("Mark" + std::to_string(i)).c_str(), list, kCentre, at, {48, 48});
        Picture(mark, s.seatMark);
        // Shows the middle mark at first, for example index 2 of 5 or 3 of 7. Both callers pass 2
        // * max + 1 steps, an odd number, so there is a true middle.
        mark->gameObject()->SetActive(i == steps / 2);
    }
}

// The button type is a parameter because the mirror arrows, which are held down, use MyBtn, while
// the seat buttons and the mirror reset use a plain Button. Without a caption an empty string is
// passed on.
template <typename TButton>
void ArrowButton(const char* name, RectTransform* parent, Vector2 pos,
                 const std::shared_ptr<Sprite>& face, const char* caption = nullptr) {
    RectTransform* r = PlaceRect(name, parent, kCentre, pos, {110, 110});
    MakeButton<TButton>(r, face, caption ? caption : "",
                        {34, Color::white(), TextAnchor::MiddleCenter});
}

}  // namespace

UI_Panel_Setting* BuildPanelSetting(RectTransform* canvas, const OverlaySprites& s) {
    ConstructionBatch batch;
    RectTransform* root = FillRect("Panel_Setting", canvas);
    Panel(root, kDim, true);
    RectTransform* card = Card(root, "Image", kSettingSize, "设置");

    RectTransform* tools = PlaceRect("Img0", card, kTop, {0, -110}, {1100, 120});
    ToolButton("btn_glasses", tools, {-280, 0}, s, s.mirrorIcon, "后视镜调节");
    ToolButton("btn_chair", tools, {280, 0}, s, s.seatIcon, "座椅调节");

    RectTransform* options = PlaceRect("Img1", card, kTop, {0, -250}, {1100, 330});
    Label(PlaceRect("Title", options, kTopLeft, {10, 0}, {600, 40}), "功能开关",
          {30, kMuted, TextAnchor::MiddleLeft});
    RectTransform* group = PlaceRect("group", options, kBottom, {0, 0}, {1100, 290});
    const char* names[] = {"锥桶", "辅助线", "后视镜", "方向盘圈数", "发动机声音", "方向盘回正"};
    // Fills two columns row by row: `i % 2` picks the column and `i / 2` the row. Cell 3, for
    // example, lands at x = 277.5, y = 0. The cell number is part of the object's name, so
    // reordering the captions would put them on switches with another function.
    for (int i = 0; i < 6; ++i) {
        const Vector2 pos{i % 2 == 0 ? -277.5f : 277.5f, 95.0f - 95.0f * static_cast<float>(i / 2)};
        RectTransform* cell =
            PlaceRect(("Cell" + std::to_string(i)).c_str(), group, kCentre, pos, {535, 86});
        Panel(cell, kCell);
        Label(PlaceRect("Text", cell, kLeft, {30, 0}, {340, 70}), names[i], kCellText);
        RectTransform* toggle = PlaceRect("Switch", cell, kRight, {-24, 0}, {132, 68});
        // All switches start with the off face; the panel component receives both faces below so
        // that it can show the actual state.
        Picture(toggle, s.switchOff, Color::white(), true);
        toggle->gameObject()->AddComponent<Button>();
    }

    RectTransform* sizes = PlaceRect("Img2", card, kTop, {0, -600}, {1100, 170});
    SizeSlider(PlaceRect("Img_steering", sizes, kTop, {0, 0}, {1100, 80}), "方向盘大小", s);
    SizeSlider(PlaceRect("Img_gears", sizes, kBottom, {0, 0}, {1100, 80}), "踏板大小", s);

    RectTransform* buttons = PlaceRect("btnList", card, kBottom, {0, 30}, {1100, 100});
    const std::pair<const char*, const char*> captions[] = {{"btn_back", "退出"},
                                                            {"btn_restart", "重新开始"},
                                                            {"btn_ok", "确定"},
                                                            {"btn_close", "关闭"}};
    // Four buttons 250 wide at a pitch of 270 leave gaps of 20 and centre on the row, at -405,
    // -135, 135 and 405. The accent face goes by position, so index 2 must remain the confirm
    // button.
    for (int i = 0; i < 4; ++i)
        CaptionButton(captions[i].first, buttons, kCentre,
                      {-405.0f + 270.0f * static_cast<float>(i), 0}, {250, 90},
                      i == 2 ? s.pillAccent : s.pill, captions[i].second);

    auto* panel = root->gameObject()->AddComponent<UI_Panel_Setting>();
    panel->spr_on = s.switchOn;
    panel->spr_off = s.switchOff;
    return panel;
}

UI_Panel_Chair* BuildPanelChair(RectTransform* canvas, const OverlaySprites& s, bool portrait) {
    ConstructionBatch batch;
    RectTransform* root = FillRect("Panel_Chair", canvas);
    Panel(root, kDim, true);
    RectTransform* card = Card(root, "Img", kChairSize, "座椅调节");
    Picture(PlaceRect("Seat", card, kCentre, {-130, 120}, {240, 240}), s.seatIcon);
    Label(PlaceRect("Title_x", card, kCentre, {-130, -100}, {300, 50}), "前后",
          {30, kMuted, TextAnchor::MiddleCenter});
    // The step count follows the component's own limit, `kMaxX` steps to either side of the middle
    // one, so the track grows with it. The buttons beside the track are at fixed places and would
    // then need moving.
    SeatTrack("Img_x", card, {-130, -170}, 2 * UI_Panel_Chair::kMaxX + 1, false, 90, s);
    Label(PlaceRect("Title_y", card, kCentre, {230, 10}, {100, 50}), "高低",
          {30, kMuted, TextAnchor::MiddleCenter});
    SeatTrack("Img_y", card, {330, 10}, 2 * UI_Panel_Chair::kMaxY + 1, true, 55, s);

    RectTransform* buttons = FillRect("BtnList", card);
    // Each pair is centred on its track: -420 and 160 both lie 290 from the track's x of -130,
    // while 240 and -220 both lie 230 from its y of 10.
    ArrowButton<Button>("btn_x_left", buttons, {-420, -170}, s.roundFace, "前");
    ArrowButton<Button>("btn_x_right", buttons, {160, -170}, s.roundFace, "后");
    ArrowButton<Button>("btn_y_down", buttons, {330, 240}, s.roundFace, "上");
    ArrowButton<Button>("btn_y_up", buttons, {330, -220}, s.roundFace, "下");
    CaptionButton("btn_default", buttons, kCentre, {-130, -320}, {220, 84}, s.pill, "默认");
    // Hangs on the root rather than on the card, although it is drawn over the card's lower edge
    // area, because it is looked up directly under the panel.
    Button* close =
        CaptionButton("btn_close", root, kCentre, {250, -330}, {240, 88}, s.pillAccent, "关闭");
    if (portrait) {
        const Vector3 big{kPortraitScale, kPortraitScale, 1};
        card->SetLocalScale(big);
        // The card's scale does not reach this button, so it is enlarged separately. Its offset is
        // multiplied too, which keeps it at the same spot on the card: at a scale of 1.6, {250,
        // -330} becomes {400, -528}.
        auto* r = close->gameObject()->transformAs<RectTransform>();
        r->SetLocalScale(big);
        r->SetAnchoredPosition(Vector2{250, -330} * kPortraitScale);
    }
    return root->gameObject()->AddComponent<UI_Panel_Chair>();
}

UI_Panel_Glasses* BuildPanelGlasses(RectTransform* canvas, const OverlaySprites& s, bool portrait) {
    ConstructionBatch batch;
    RectTransform* root = FillRect("Panel_Glasses", canvas);
    Panel(root, kLightDim, true);
    // Landscape: each pad hangs under its mirror picture, so the mirror shows what the arrows
    // do; portrait: the pads stand on the picture, under the mirrors of the top band.
    for (bool left : {true, false}) {
        // The anchor and the offset change together: landscape measures from the top corners,
        // portrait from the centre. At 1.5 times the size a pad is 600 wide, so around -600 and
        // 600 the two leave 600 free between them.
        const Vector2 anchor = portrait ? kCentre : (left ? kTopLeft : kTopRight);
        const Vector2 pos =
            portrait ? Vector2{left ? -600.0f : 600.0f, 0} : Vector2{left ? 44.0f : -44.0f, -284};
        RectTransform* pad =
            PlaceRect(left ? "Img_left" : "Img_right", root, anchor, pos, kPadSize);
        Panel(pad, kCard, true);
        Label(PlaceRect("Title", pad, kTop, {0, -16}, {380, 60}), left ? "左后视镜" : "右后视镜",
              {36, Color::white(), TextAnchor::MiddleCenter});
        // The four arrows stand 120 from the reset button at {0, -30}. With faces 110 wide that
        // leaves 10 between neighbours in a row or column.
        ArrowButton<MyBtn>("btn_y_up", pad, {0, 90}, s.arrowUp);
        ArrowButton<MyBtn>("btn_y_down", pad, {0, -150}, s.arrowDown);
        ArrowButton<MyBtn>("btn_x_left", pad, {-120, -30}, s.arrowLeft);
        ArrowButton<MyBtn>("btn_x_right", pad, {120, -30}, s.arrowRight);
        ArrowButton<Button>("btn_default", pad, {0, -30}, s.roundFace, "默认");
        if (portrait) pad->SetLocalScale({kPortraitPadScale, kPortraitPadScale, 1});
    }
    // Hint and close button follow the pads' scale. In portrait the pads reach down to 470 * 1.5 /
    // 2 = 352.5 below the centre, the hint covers 385 to 475 and the close button 588 to 732, so
    // nothing overlaps.
    const float scale = portrait ? kPortraitPadScale : 1.0f;
    RectTransform* hint = PlaceRect("Hint", root, portrait ? kCentre : kBottom,
                                    portrait ? Vector2{0, -430} : Vector2{0, 170}, {1000, 60});
    Label(hint, "按住箭头调整后视镜的角度", {34, Color::white(), TextAnchor::MiddleCenter});
    hint->SetLocalScale({scale, scale, 1});
    Button* close = CaptionButton("btn_close", root, portrait ? kCentre : kBottom,
                                  portrait ? Vector2{0, -660} : Vector2{0, 60}, {300, 96},
                                  s.pillAccent, "关闭");
    // Set in both orientations; in landscape the factor is 1 and changes nothing.
    close->transform()->SetLocalScale({scale, scale, 1});
    return root->gameObject()->AddComponent<UI_Panel_Glasses>();
}

}  // namespace content
