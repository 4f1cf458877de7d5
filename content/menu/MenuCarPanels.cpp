// The car-choice and car-settings panels' trees, in their landscape and portrait layouts.

#include <string>

#include "content/menu/MainMenu.h"
#include "content/menu/MenuLook.h"
#include "content/menu/MenuSprites.h"
#include "content/vehicle/CarTemplates.h"
#include "engine/core/GameObject.h"
#include "game/frame/UI_Panel_CarChange.h"
#include "game/frame/UI_Panel_CarSetting.h"

using namespace engine;

namespace content {

namespace {

// Car choice, landscape: the preview left of the model buttons, the car types and confirm
// along the bottom. Portrait: the preview on top, the models in a row under it, then the
// car types and confirm.
constexpr Vector2 kPreviewSize{1120, 630};  // 16:9 like the preview target
// The preview spans x -860 to 260, which leaves the right side to the model buttons at 390 to 810.
// Its y also places their column, so both share a middle line.
constexpr Vector2 kPreviewAt{-300, 20};
constexpr Vector2 kModelSize{420, 130};
constexpr float kModelX = 600, kModelGap = 160;
constexpr Vector2 kTypeSize{300, 100};
// PlaceRect pivots at the anchor, so this is the height of the buttons' lower edge over the
// layout's bottom, not of their centre.
constexpr float kBottomRowY = 60;
constexpr Vector2 kPreviewSizeTall{1800, 1012};
// Measured from the middle. The picture reaches up to 1106, past the 540 half-height of
// ScreenScale, but a 9:16 screen gives the canvas about 3413 units of height.
constexpr Vector2 kPreviewAtTall{0, 600};
constexpr Vector2 kModelSizeTall{560, 174};
constexpr float kModelYTall = -130, kModelGapTall = 600;
constexpr Vector2 kTypeSizeTall{760, 170};
constexpr float kTypeYTall = 1150, kConfirmYTall = 300;
constexpr float kFrame = 12;  // the white frame round the preview

// Makes a full-panel layout with a plain ground, the backdrop picture and a titled bar. The bar's
// height also picks the lettering: above kMenuBarHeight it is the tall size, the same test
// HeaderBar makes for its picture.
RectTransform* TitledLayout(const char* name, RectTransform* panel, float barHeight,
                            const char* title) {
    RectTransform* layout = FillRect(name, panel);
    layout->gameObject()->AddComponent<Image>()->SetColor(kMenuColors.background);
    AddImage(FillRect("Img_car", layout), MenuArt().stageBackdrop);
    RectTransform* bar = HeaderBar("Title", layout, barHeight);
    AddLabel(FillRect("Label", bar), title, barHeight > kMenuBarHeight ? kBarWordsTall : kBarWords,
             Color::white());
    return layout;
}

void Preview(RectTransform* screenScale, Vector2 at, Vector2 size) {
    // Twice kFrame is added because both sides need it: a 1120 by 630 preview gets a frame of 1144
    // by 654 on the same centre.
    RectTransform* frame = PlaceRect("Frame", screenScale, {0.5f, 0.5f}, at,
                                     {size.x + 2 * kFrame, size.y + 2 * kFrame});
    AddImage(frame, MenuArt().previewFrame);
    RectTransform* raw = PlaceRect("RawImg_car", screenScale, {0.5f, 0.5f}, at, size);
    raw->gameObject()->AddComponent<RawImage>()->SetRaycastTarget(false);
}

// Builds one orientation's tree. The child names are the same in both and only Bg_H or Bg_V tells
// them apart, so a lookup must start from the right layout. C1 begins with its selected picture,
// C2 and the models with plain ones.
void CarChoiceLayout(RectTransform* panel, bool tall) {
    RectTransform* layout = TitledLayout(tall ? "Bg_V" : "Bg_H", panel,
                                         tall ? kMenuBarHeightTall : kMenuBarHeight, "选择车型");
    RectTransform* screenScale =
        PlaceRect("ScreenScale", layout, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    Preview(screenScale, tall ? kPreviewAtTall : kPreviewAt,
            tall ? kPreviewSizeTall : kPreviewSize);
    RectTransform* models =
        PlaceRect("btnList", screenScale, {0.5f, 0.5f},
                  tall ? Vector2{0, kModelYTall} : Vector2{kModelX, kPreviewAt.y},
                  tall ? Vector2{1800, 180} : Vector2{440, 460});
    for (int i = 0; i < kCarModelCount; ++i) {
        // Centres three buttons: i of 0, 1, 2 gives steps 1, 0, -1. In landscape y is 160, 0,
        // -160; portrait negates the step for x -600, 0, 600, since up is positive but the first
        // belongs on the left.
        const float step = static_cast<float>(1 - i);  // first on top (left in portrait)
        const Vector2 at = tall ? Vector2{-step * kModelGapTall, 0} : Vector2{0, step * kModelGap};
        AddButton(PlaceRect(("Btn_car" + std::to_string(i)).c_str(), models, {0.5f, 0.5f}, at,
                            tall ? kModelSizeTall : kModelSize),
                  MenuArt().modelPlain[static_cast<size_t>(i)]);
    }
    const Vector2 typeSize = tall ? kTypeSizeTall : kTypeSize;
    const float typeY = tall ? kTypeYTall : kBottomRowY;
    AddButton(PlaceRect("Btn_c1", layout, {0.5f, 0}, {tall ? -420.0f : -620.0f, typeY}, typeSize),
              tall ? MenuArt().c1SelectedTall : MenuArt().c1Selected);
    AddButton(PlaceRect("Btn_c2", layout, {0.5f, 0}, {tall ? 420.0f : -290.0f, typeY}, typeSize),
              tall ? MenuArt().c2PlainTall : MenuArt().c2Plain);
    AddButton(PlaceRect("Btn_start", layout, {0.5f, 0},
                        tall ? Vector2{0, kConfirmYTall} : Vector2{kModelX, kBottomRowY},
                        tall ? Vector2{1600, 180} : Vector2{300, 100}),
              tall ? MenuArt().confirmButtonTall : MenuArt().confirmButton, "确定", tall ? 64 : 40);
}

// Car settings: one card of option rows; labels left, switches right.
constexpr Vector2 kCardSize{900, 660};
constexpr float kRowGap = 120, kFirstRowY = 240;
constexpr float kSwitchX = 180, kCloseX = 340;
constexpr Vector2 kSwitchSize{160, 84};
// From the card's left edge (and a margin) to the switch.
constexpr float kLabelGap = 30;
// Works out to 450 + 180 - 80 - 40 - 30 = 480: half the card plus the switch's offset, less half
// the switch, a margin of 40 and the gap. The words then start 40 in from the card's edge.
constexpr float kLabelWidth = kCardSize.x * 0.5f + kSwitchX - kSwitchSize.x * 0.5f - 40 - kLabelGap;

// A switch at `at` in `parent`, its words to its left.
Button* Switch(const char* name, RectTransform* parent, Vector2 at, const char* words) {
    RectTransform* r = PlaceRect(name, parent, {0.5f, 0.5f}, at, kSwitchSize);
    Button* b = AddButton(r, MenuArt().switchOn);
    RectTransform* label = PlaceRect("Label", r, {0, 0.5f}, {0, 0}, {kLabelWidth, 84});
    // PlaceRect pivoted the label on its left edge; with the pivot on the right edge it extends
    // leftward from the switch. The position is set afterwards because it is measured at the
    // pivot.
    label->SetPivot({1, 0.5f});
    label->SetAnchoredPosition({-kLabelGap, 0});
    AddLabel(label, words, 40, kMenuColors.text)->SetAlignment(TextAnchor::MiddleLeft);
    return b;
}

// Rows are 120 apart and five of them centre on the card: indexes 0 to 4 give 240, 120, 0, -120,
// -240.
float RowY(int index) {
    return kFirstRowY - kRowGap * static_cast<float>(index);
}

// A group that the hidden zone reveals: its switch and its close button.
void HiddenGroup(const char* name, RectTransform* card, int index, const char* words) {
    // As wide as the card and centred in it, so kSwitchX inside the group lines up with the
    // switches set straight on the card.
    RectTransform* group =
        PlaceRect(name, card, {0.5f, 0.5f}, {0, RowY(index)}, {kCardSize.x, 100});
    Switch("btn", group, {kSwitchX, 0}, words);
    AddButton(PlaceRect("btn_close", group, {0.5f, 0.5f}, {kCloseX, 0}, {140, 64}),
              MenuArt().closeButton, "收起", 28, kMenuColors.muted);
}

void SettingsBar(const char* name, RectTransform* bg, float height) {
    const bool tall = height > kMenuBarHeight;
    RectTransform* bar = HeaderBar(name, bg, height);
    AddBackButton(bar, "btn_back", tall ? 1.6f : 1.0f);
    AddLabel(FillRect("Label", bar), "车辆设置", tall ? kBarWordsTall : kBarWords, Color::white());
}

Button* Zone(const char* name, RectTransform* bg, Vector2 corner) {
    // The corner is both anchor and pivot, so a zero offset keeps the zone inside that corner of
    // the panel.
    RectTransform* r = PlaceRect(name, bg, corner, {0, 0}, {384, 540});
    auto* image = r->gameObject()->AddComponent<Image>();
    image->SetColor(Color::clear());  // invisible, yet it takes taps
    return r->gameObject()->AddComponent<Button>();
}

}  // namespace

// The children are in place before the component is added, so its lookups by name can find them.
// C1 and C2 have a chosen and a plain picture for each layout; the model buttons use one pair of
// sets for both.
UI_Panel_CarChange* BuildCarChoicePanel(RectTransform* canvas) {
    RectTransform* panel = FillRect("UI_Panel_CarChange", canvas);
    CarChoiceLayout(panel, false);
    CarChoiceLayout(panel, true);
    auto* p = panel->gameObject()->AddComponent<UI_Panel_CarChange>();
    const MenuSprites& art = MenuArt();
    p->c1_change = art.c1Selected;
    p->c1_default = art.c1Plain;
    p->c2_change = art.c2Selected;
    p->c2_default = art.c2Plain;
    p->c1_change_V = art.c1SelectedTall;
    p->c1_default_V = art.c1PlainTall;
    p->c2_change_V = art.c2SelectedTall;
    p->c2_default_V = art.c2PlainTall;
    p->sprBtn_change = art.modelSelected;
    p->sprBtn_default = art.modelPlain;
    return p;
}

UI_Panel_CarSetting* BuildCarSettingsPanel(RectTransform* canvas) {
    RectTransform* panel = FillRect("UI_Panel_CarSetting", canvas);
    RectTransform* bg = FillRect("Bg", panel);
    bg->gameObject()->AddComponent<Image>()->SetColor(kMenuColors.background);
    // Both title bars sit on one Bg, unlike the car choice's two layouts, and the card below
    // serves either.
    SettingsBar("ImgTitle_H", bg, kMenuBarHeight);
    SettingsBar("ImgTitle_V", bg, kMenuBarHeightTall);
    Zone("btn_textView", bg, {0, 0});
    Zone("btn_rotationView", bg, {1, 0});
    RectTransform* card = PlaceRect("btnList", bg, {0.5f, 0.5f}, {0, -30}, kCardSize);
    AddImage(card, MenuArt().settingsCard);
    Switch("btn_motor", card, {kSwitchX, RowY(0)}, "发动机声音");
    Switch("btn_throttle", card, {kSwitchX, RowY(1)}, "油门按钮");
    Switch("btn_hand", card, {kSwitchX, RowY(2)}, "触摸标记");
    HiddenGroup("btn_text", card, 3, "车身标签");
    HiddenGroup("btn_rotation", card, 4, "竖屏显示");

    auto* p = panel->gameObject()->AddComponent<UI_Panel_CarSetting>();
    // Each switch above was made with the on picture; the panel gets both to swap between.
    p->spr_on = MenuArt().switchOn;
    p->spr_off = MenuArt().switchOff;
    return p;
}

}  // namespace content
