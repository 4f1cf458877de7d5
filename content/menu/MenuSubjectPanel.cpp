// The subject panel's tree: landscape and portrait title bars, the tab row, both item grids.

#include <string>

#include "content/menu/MainMenu.h"
#include "content/menu/MenuLook.h"
#include "content/menu/MenuSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/frame/UI_Panel_SceneChange.h"
#include "game/frame/alphaHitImage.h"

using namespace engine;

namespace content {

namespace {

// The tab row hangs just under the bar in both layouts; the grids hang from the middle of the
// 16:9 picture, below the tabs.
constexpr float kTabsTop = -136;
constexpr Vector2 kTabSize{300, 84};
constexpr float kGridTop = 300;
// In portrait the banner and the three actions sit between the tabs and the grids.
constexpr float kPortraitHeader = 330;
constexpr float kPortraitTitleScale = 1.2f;  // the title, clear of the back button
constexpr float kPortraitBarScale = 1.45f;   // the back button, within the top band
constexpr float kHeroTop = -20;              // below the header's lower edge
constexpr Vector2 kHeroSize{1840, 695};
constexpr float kActionsY = -885;  // the buttons' lower edge, under the banner
constexpr Vector2 kActionSizeTall{520, 150};
constexpr float kActionGapTall = 600;

void TitleImage(RectTransform* bar, Vector2 anchor, Vector2 pos, float scale) {
    AddImage(PlaceRect("Img_title", bar, anchor, pos, Vector2{720, 96} * scale), MenuArt().title2);
}

void LandscapeBar(RectTransform* bg) {
    RectTransform* bar = HeaderBar("ImgBg_H", bg, kMenuBarHeight);
    AddBackButton(bar, "Btn_back");
    TitleImage(bar, {0.5f, 0.5f}, {0, 0}, 1);
    const char* names[] = {"Btn_teacher", "Btn_carChange", "Btn_carSet"};
    const char* words[] = {"操作教程", "选择车型", "车辆设置"};
    for (int i = 0; i < 3; ++i)
        AddButton(PlaceRect(names[i], bar, {1, 0.5f}, {-24 - 260.0f * static_cast<float>(2 - i), 0},
                            {240, 84}),
                  MenuArt().actionButton, words[i], 34);
}

void PortraitBar(RectTransform* bg) {
    // A tall header: back and title in its top band, the tab row (drawn over it) below them.
    RectTransform* bar = HeaderBar("ImgBg_V", bg, kPortraitHeader);
    AddBackButton(bar, "Btn_back", kPortraitBarScale, {0, 1}, {24, -6});
    TitleImage(bar, {0.5f, 1}, {0, -10}, kPortraitTitleScale);
    RectTransform* hero = PlaceRect("Hero", bar, {0.5f, 0}, {0, 0}, kHeroSize);
    hero->SetPivot({0.5f, 1});
    hero->SetAnchoredPosition({0, kHeroTop});
    AddImage(hero, MenuArt().heroBanner);
    const char* names[] = {"Btn_teacher", "Btn_carChange", "Btn_carSet"};
    const char* words[] = {"操作教程", "选择车型", "车辆设置"};
    for (int i = 0; i < 3; ++i) {
        RectTransform* r =
            PlaceRect(names[i], bar, {0.5f, 0},
                      {kActionGapTall * static_cast<float>(i - 1), kActionsY}, kActionSizeTall);
        AddButton(r, MenuArt().actionButtonTall, words[i], 56, kMenuColors.primary);
    }
}

void Tabs(RectTransform* bg) {
    RectTransform* row = PlaceRect("typeList", bg, {0.5f, 1}, {0, kTabsTop}, {680, kTabSize.y});
    // Tab 0 is a spacer: invisible and never pressed, so the subjects carry indices 1 and 2.
    RectTransform* spacer = PlaceRect("Tab_0", row, {0, 0.5f}, {0, 0}, {20, kTabSize.y});
    Button* none = AddButton(spacer, MenuArt().tabPlain[0]);
    none->SetInteractable(false);
    spacer->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
    for (int t = 1; t < kTabCount; ++t) {
        RectTransform* r = PlaceRect(("Tab_" + std::to_string(t)).c_str(), row, {0.5f, 0.5f},
                                     {t == 1 ? -170.0f : 170.0f, 0}, kTabSize);
        AddButton(r, MenuArt().tabPlain[static_cast<size_t>(t)]);
        r->gameObject()->AddComponent<alphaHitImage>();
    }
}

RectTransform* Grid(const char* name, RectTransform* screenScale,
                    const std::vector<SpriteRef>& cards) {
    RectTransform* area = PlaceRect(name, screenScale, {0.5f, 0.5f}, {0, 0}, {1650, 787});
    area->SetPivot({0.5f, 1});
    area->SetAnchoredPosition({0, kGridTop});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->childAlignment = TextAnchor::UpperCenter;
    for (size_t i = 0; i < cards.size(); ++i) {
        RectTransform* cell =
            PlaceRect(("Btn_" + std::to_string(i)).c_str(), area, {0, 1}, {0, 0}, {100, 100});
        AddButton(cell, cards[i]);
        cell->gameObject()->AddComponent<alphaHitImage>();
    }
    return area;
}

// The gear-shifting button's note, shown over it when the car is automatic.
void GearShiftNote(RectTransform* button) {
    RectTransform* note = FillRect("Text", button, 4);
    auto* veil = note->gameObject()->AddComponent<Image>();
    veil->SetColor({0.12f, 0.16f, 0.22f, 0.72f});
    veil->SetRaycastTarget(false);
    Text* words = AddLabel(FillRect("Label", note, 6), "自动挡无此项目", 32, Color::white());
    words->SetAlignment(TextAnchor::MiddleCenter);
    note->gameObject()->SetActive(false);
}

}  // namespace

UI_Panel_SceneChange* BuildSubjectPanel(RectTransform* canvas) {
    RectTransform* panel = FillRect("UI_Panel_SceneChange", canvas);
    RectTransform* bg = FillRect("Bg", panel);
    bg->gameObject()->AddComponent<Image>()->SetColor(kMenuColors.background);
    LandscapeBar(bg);
    PortraitBar(bg);
    RectTransform* screenScale = PlaceRect("ScreenScale", bg, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    Grid("btnList_ke2", screenScale, MenuArt().keErCards);
    RectTransform* ke3 = Grid("btnList_ke3", screenScale, MenuArt().keSanCards);
    GearShiftNote(ke3->GetChild(UI_Panel_SceneChange::kGearShiftButton)
                      ->gameObject()
                      ->transformAs<RectTransform>());
    Tabs(bg);

    auto* p = panel->gameObject()->AddComponent<UI_Panel_SceneChange>();
    p->spr_title2 = MenuArt().title2;
    p->spr_title3 = MenuArt().title3;
    p->sprBtn_change = MenuArt().tabSelected;
    p->sprBtn_default = MenuArt().tabPlain;
    return p;
}

}  // namespace content
