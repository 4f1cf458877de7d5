// The item panel's tree: title bars for both layouts, the item picture and the mode buttons.

#include "content/menu/MainMenu.h"
#include "content/menu/MenuLook.h"
#include "content/menu/MenuSprites.h"
#include "engine/core/GameObject.h"
#include "game/frame/UI_Panel_Change.h"

using namespace engine;

namespace content {

namespace {

constexpr float kTallBarScale = 1.6f;
constexpr Vector2 kPictureSize{1200, 560};
// The picture covers y -230 to 330, which leaves 70 units above the mode buttons, whose top is at
// -300.
constexpr float kPictureY = 50;
constexpr Vector2 kModeSize{360, 120};
constexpr float kModeY = -360, kModeGap = 420;

// Makes one orientation's bar. The scale acts on the contents alone, as the height is given apart:
// at 1.6 the title is 1152 by 153.6.
void Bar(const char* name, RectTransform* bg, float height, float scale) {
    RectTransform* bar = HeaderBar(name, bg, height);
    AddBackButton(bar, "Btn_back", scale);
    AddImage(PlaceRect("Img_title", bar, {0.5f, 0.5f}, {0, 0}, Vector2{720, 96} * scale),
             MenuArt().keErTitles[0]);
}

}  // namespace

// The two bars lie on one Bg and share the picture and mode buttons below them. The children are
// made before the component that looks them up by name.
UI_Panel_Change* BuildItemPanel(RectTransform* canvas) {
    RectTransform* panel = FillRect("UI_Panel_Change", canvas);
    RectTransform* bg = FillRect("Bg", panel);
    bg->gameObject()->AddComponent<Image>()->SetColor(kMenuColors.background);
    Bar("ImgBg_H", bg, kMenuBarHeight, 1);
    Bar("ImgBg_V", bg, kMenuBarHeightTall, kTallBarScale);
    RectTransform* screenScale = PlaceRect("ScreenScale", bg, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    AddImage(PlaceRect("ImgImage", screenScale, {0.5f, 0.5f}, {0, kPictureY}, kPictureSize),
             MenuArt().keErPictures[0]);
    const char* names[] = {"Btn_teacher", "Btn_exam", "Btn_training"};
    const char* words[] = {"教学", "考试", "练习"};
    // Taking 1 from i centres the three: x is -420, 0 and 420, with 60 units between buttons 360
    // wide.
    for (int i = 0; i < 3; ++i)
        AddButton(PlaceRect(names[i], screenScale, {0.5f, 0.5f},
                            {kModeGap * static_cast<float>(i - 1), kModeY}, kModeSize),
                  MenuArt().modeButton, words[i], 44);

    auto* p = panel->gameObject()->AddComponent<UI_Panel_Change>();
    // The bars and the picture above start with entry 0 of the first two sets; the panel receives
    // all four to choose from.
    p->sprTitle = MenuArt().keErTitles;
    p->sprImage = MenuArt().keErPictures;
    p->sprTitle_KeSan = MenuArt().keSanTitles;
    p->sprImage_KeSan = MenuArt().keSanPictures;
    return p;
}

}  // namespace content
