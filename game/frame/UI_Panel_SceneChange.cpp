/*
 * Shows one subject's grid at a time, fits it to the screen and passes clicks on. OnClickType
 * picks the tab and sets isKeEr, which UI_Panel_Change::SetUI reads, so the tab choice has to
 * precede an item click. Item buttons become item indices that the item panel stores, while the
 * light quiz and the tutorial lead straight to loading. Awake collects the parts and subscribes to
 * the detector and the event center; OnDestroy undoes both subscriptions. Parts that were not
 * found are skipped throughout.
 */
#include "game/frame/UI_Panel_SceneChange.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameController.h"
#include "game/frame/GameInfo.h"
#include "game/frame/PartLookup.h"
#include "game/frame/ScreenOrientationDetector.h"
#include "game/frame/UICotroller_Main.h"
#include "game/frame/UI_Panel_CarChange.h"
#include "game/frame/UI_Panel_CarSetting.h"
#include "game/frame/UI_Panel_Change.h"

using engine::Button;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr std::string_view kOwner = "UI_Panel_SceneChange";

// Grid areas and cells, canvas units.
constexpr Vector2 kPortraitGrid{1650, 1690};
// With the spacing below, two columns take 2 × 770 + 60 = 1600 of 1650, and three rows take 3 ×
// 551 + 2 × 18 = 1689 of 1690. The height has one unit to spare, so a larger cell or gap needs a
// larger area.
constexpr Vector2 kPortraitKeErCell{770, 551};
constexpr Vector2 kPortraitKeSanCell{350, 320};
constexpr Vector2 kLandscapeKeErGrid{1650, 787};
constexpr Vector2 kLandscapeKeErCell{500, 358};
constexpr Vector2 kLandscapeKeSanGrid{1371.336f, 657.6691f};
constexpr Vector2 kLandscapeKeSanCell{175, 175};
// Spacing that fits the cells into the areas: 2 × 3 and 4 × 5 in portrait, 3 × 2 and 7 × 3
// in landscape.
constexpr Vector2 kPortraitKeErSpacing{60, 18};
// Four columns take 4 × 350 + 3 × 80 = 1640 of 1650, and five rows take 5 × 320 + 4 × 20 = 1680 of
// 1690.
constexpr Vector2 kPortraitKeSanSpacing{80, 20};
constexpr Vector2 kLandscapeKeErSpacing{50, 50};
// Seven columns take 7 × 175 + 6 × 24 = 1369 of about 1371. A gap of 25 would already need 1375
// and no longer fit.
constexpr Vector2 kLandscapeKeSanSpacing{24, 60};
// The tab row is doubled in portrait, where the canvas is tall.
constexpr float kPortraitTabScale = 2.0f;

// Subject scenes: base build index, plus 1 in landscape.
constexpr int kKeErScene = 2;
constexpr int kKeSanScene = 4;
// Goes into the Subject 2 fields keErNumb and keErPos. It is separate from the constant of the
// same name in UI_Panel_Change, which is 2 and goes into keSanNumb.
constexpr int kTutorialItem = 1;

void ShowOnly(engine::GameObject* on, engine::GameObject* off) {
    if (on) on->SetActive(true);
    if (off) off->SetActive(false);
}

void SetGrid(RectTransform* area, engine::GridLayoutGroup* grid, Vector2 size, Vector2 cell,
             Vector2 spacing) {
    if (area) area->SetSizeDelta(size);
    if (!grid) return;
    grid->cellSize = cell;
    grid->spacing = spacing;
    // Comes last so that the cells are placed with the new area, cell size and spacing together.
    grid->Layout();
}

bool Landscape() {
    return !ScreenOrientationDetector::Instance()->isPortrait;
}

}  // namespace

void UI_Panel_SceneChange::Awake() {
    gameInfo = GameInfo::Instance();
    EventCenter::Instance().AddListener(EventKeys::Main_ModeflyCar, this,
                                        &UI_Panel_SceneChange::Main_ModeflyCarEvent);
    // The sprite, grid and scale steps below all work on the parts found here.
    FindParts();
    if (img_title_H) img_title_H->SetSprite(spr_title2);
    if (img_title_V) img_title_V->SetSprite(spr_title2);
    for (size_t j = 0; j < btns_type.size(); ++j) {
        auto* image = btns_type[j] ? btns_type[j]->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        // Gives the first tab its selected look and the others their default one. A tab with no
        // sprite in the list keeps its present image.
        const auto& sprites = j == kKeErTab ? sprBtn_change : sprBtn_default;
        if (j < sprites.size()) image->SetSprite(sprites[j]);
    }
    // Both grids stay hidden until OnClickType shows one. The tab look set above does not touch
    // isKeEr.
    if (btnList_ke2) btnList_ke2->gameObject()->SetActive(false);
    if (btnList_ke3) btnList_ke3->gameObject()->SetActive(false);
    ScreenOrientationDetector* detector = ScreenOrientationDetector::Instance();
    SetScaleWithScreen(detector->isPortrait, detector->scale);
    detector->OnScreenChanged.Add(this, &UI_Panel_SceneChange::SetScaleWithScreen);
}

void UI_Panel_SceneChange::Start() {
    // Brings the gear-shift button in line with isC1 as it stands, without waiting for the event.
    Main_ModeflyCarEvent();
}

void UI_Panel_SceneChange::OnDestroy() {
    // Both sources hold a pointer to this panel, so both must be left before it goes away.
    if (ScreenOrientationDetector* d = ScreenOrientationDetector::Existing())
        d->OnScreenChanged.Remove(this, &UI_Panel_SceneChange::SetScaleWithScreen);
    EventCenter::Instance().RemoveListener(EventKeys::Main_ModeflyCar, this,
                                           &UI_Panel_SceneChange::Main_ModeflyCarEvent);
}

void UI_Panel_SceneChange::FindParts() {
    using part_lookup::Find;
    const engine::Transform* bg = Find(transform(), "Bg", kOwner);
    if (!bg) return;
    auto bar = [&](const char* name, engine::Ref<GameObject>& object,
                   engine::Ref<engine::Image>& title, engine::Ref<Button>& back,
                   engine::Ref<Button>& teacher, engine::Ref<Button>& carChange,
                   engine::Ref<Button>& carSet) {
        engine::Transform* t = Find(bg, name, kOwner);
        // A missing bar leaves all six of its references null, and the wiring loops below pass
        // over them.
        if (!t) return;
        object = t->gameObject();
        const std::string n(name);
        title = Find<engine::Image>(bg, n + "/Img_title", kOwner);
        back = Find<Button>(bg, n + "/Btn_back", kOwner);
        teacher = Find<Button>(bg, n + "/Btn_teacher", kOwner);
        carChange = Find<Button>(bg, n + "/Btn_carChange", kOwner);
        carSet = Find<Button>(bg, n + "/Btn_carSet", kOwner);
    };
    bar("ImgBg_H", imgBg_H, img_title_H, btn_back_H, btn_teacher_H, btn_carChange_H, btn_carSet_H);
    bar("ImgBg_V", imgBg_V, img_title_V, btn_back_V, btn_teacher_V, btn_carChange_V, btn_carSet_V);
    // The landscape and portrait copies share one handler, so the handlers need not know which bar
    // is showing.
    for (Button* b : {btn_back_H.get(), btn_back_V.get()})
        if (b) b->onClick().AddListener(this, &UI_Panel_SceneChange::OnClickBack);
    for (Button* b : {btn_teacher_H.get(), btn_teacher_V.get()})
        if (b) b->onClick().AddListener(this, &UI_Panel_SceneChange::OnClickTeacher);
    for (Button* b : {btn_carChange_H.get(), btn_carChange_V.get()})
        if (b) b->onClick().AddListener(this, &UI_Panel_SceneChange::OnClickCarChange);
    for (Button* b : {btn_carSet_H.get(), btn_carSet_V.get()})
        if (b) b->onClick().AddListener(this, &UI_Panel_SceneChange::OnClickCarSet);

    auto rect = [&](const char* path) -> RectTransform* {
        engine::Transform* t = Find(bg, path, kOwner);
        return t ? dynamic_cast<RectTransform*>(t) : nullptr;
    };
    screenScale = rect("ScreenScale");
    btnList_ke2 = rect("ScreenScale/btnList_ke2");
    btnList_ke3 = rect("ScreenScale/btnList_ke3");
    typeList = rect("typeList");
    if (btnList_ke2) grid_ke2 = btnList_ke2->gameObject()->GetComponent<engine::GridLayoutGroup>();
    if (btnList_ke3) grid_ke3 = btnList_ke3->gameObject()->GetComponent<engine::GridLayoutGroup>();

    // Buttons in child order, button i wired to its index i.
    auto wire = [&](RectTransform* parent, std::vector<engine::Ref<Button>>& out,
                    void (UI_Panel_SceneChange::*handler)(int)) {
        if (!parent) return;
        for (int i = 0; i < parent->childCount(); ++i) {
            Button* b = parent->GetChild(i)->gameObject()->GetComponent<Button>();
            // A child without a Button still gets an entry, a null one. This keeps list position
            // equal to child index, on which kGearShiftButton and the tab numbers depend.
            out.emplace_back(b);
            // The index and handler are captured by value, because both are gone by the time a
            // click arrives.
            if (b) b->onClick().AddListener([this, handler, i] { (this->*handler)(i); }, this);
        }
    };
    // The order of the children in the scene decides what each button means; moving one changes
    // the item it opens.
    wire(btnList_ke2, btns_ke2, &UI_Panel_SceneChange::OnClickKeEr);
    wire(btnList_ke3, btns_ke3, &UI_Panel_SceneChange::OnClickKeSan);
    wire(typeList, btns_type, &UI_Panel_SceneChange::OnClickType);
}

void UI_Panel_SceneChange::SetParentView(bool isKeEr) {
    // Goes through the tab handler, so grids, titles, sprites and isKeEr change together.
    OnClickType(isKeEr ? kKeErTab : kKeSanTab);
}

void UI_Panel_SceneChange::OnClickType(int tab) {
    for (size_t j = 0; j < btns_type.size(); ++j) {
        auto* image = btns_type[j] ? btns_type[j]->GetComponent<engine::Image>() : nullptr;
        // The tapped tab gets the selected sprite and the rest the default one, which also clears
        // the earlier selection.
        const auto& sprites = static_cast<int>(j) == tab ? sprBtn_change : sprBtn_default;
        if (image && j < sprites.size()) image->SetSprite(sprites[j]);
    }
    GameObject* ke2 = btnList_ke2 ? btnList_ke2->gameObject() : nullptr;
    GameObject* ke3 = btnList_ke3 ? btnList_ke3->gameObject() : nullptr;
    std::shared_ptr<engine::Sprite> title;
    if (tab == kKeErTab) {
        ShowOnly(ke2, ke3);
        title = spr_title2;
    } else if (tab == kKeSanTab) {
        ShowOnly(ke3, ke2);
        title = spr_title3;
    } else {
        // A tab other than 1 or 2 changes the tab sprites only; grid, title and isKeEr stay with
        // the subject chosen before.
        return;
    }
    if (img_title_H) img_title_H->SetSprite(title);
    if (img_title_V) img_title_V->SetSprite(title);
    if (btn_teacher_H) btn_teacher_H->SetInteractable(true);
    gameInfo->isKeEr = tab == kKeErTab;
}

void UI_Panel_SceneChange::Main_ModeflyCarEvent() {
    // The list is empty until FindParts has run, and short if the grid has fewer than five
    // children. In both cases there is no gear-shift button to update.
    if (kGearShiftButton >= static_cast<int>(btns_ke3.size())) return;
    Button* gears = btns_ke3[kGearShiftButton];
    if (!gears) return;
    gears->SetInteractable(gameInfo->isC1);
    // The note is the inverse of the button: visible while isC1 is false and the button is locked,
    // hidden otherwise.
    if (engine::Transform* note = gears->transform()->Find("Text"))
        note->gameObject()->SetActive(!gears->interactable());
}

void UI_Panel_SceneChange::SetScaleWithScreen(bool isPortrait, float scale) {
    engine::Log::Info("SetScaleWithScreen({0}, {1})", isPortrait, scale);
    // Here the detector's scale applies in portrait too; the portrait layout differs through its
    // grid sizes and tab row.
    if (screenScale) screenScale->SetLocalScale(Vector3(scale, scale, 1));
    if (isPortrait) {
        ShowOnly(imgBg_V, imgBg_H);
        // Both grids are laid out, the hidden one included, so changing tabs needs no new layout.
        SetGrid(btnList_ke2, grid_ke2, kPortraitGrid, kPortraitKeErCell, kPortraitKeErSpacing);
        SetGrid(btnList_ke3, grid_ke3, kPortraitGrid, kPortraitKeSanCell, kPortraitKeSanSpacing);
        if (typeList) typeList->SetLocalScale(Vector3(kPortraitTabScale, kPortraitTabScale, 1));
    } else {
        ShowOnly(imgBg_H, imgBg_V);
        SetGrid(btnList_ke2, grid_ke2, kLandscapeKeErGrid, kLandscapeKeErCell,
                kLandscapeKeErSpacing);
        SetGrid(btnList_ke3, grid_ke3, kLandscapeKeSanGrid, kLandscapeKeSanCell,
                kLandscapeKeSanSpacing);
        if (typeList) typeList->SetLocalScale(Vector3(scale, scale, 1));
    }
}

void UI_Panel_SceneChange::OnClickKeEr(int button) {
    const int count = static_cast<int>(std::size(kKeErItemOfButton));
    // Button 0 gives item 2 and button 4 gives item 0. Button 6 is past the table's six entries
    // and falls back to item 2.
    const int item = button >= 0 && button < count ? kKeErItemOfButton[button] : kKeErDefaultItem;
    UI_Panel_Change* items = ui_Main ? ui_Main->uI_Panel_Change.get() : nullptr;
    if (!items) return;
    // Shown before it is filled: SetUI needs gameInfo and the parts, which the item panel sets up
    // in its Awake.
    items->gameObject()->SetActive(true);
    items->SetUI(item);
}

void UI_Panel_SceneChange::OnClickKeSan(int button) {
    UI_Panel_Change* items = ui_Main ? ui_Main->uI_Panel_Change.get() : nullptr;
    if (!items) return;
    // Tested before the item panel is activated, so the quiz opens without that panel appearing.
    if (button == kLightQuizButton) {
        items->LoadLightScene();
        return;
    }
    items->gameObject()->SetActive(true);
    // Unlike Subject 2, the button index is the item index: button 4 is item 4, and button 16 is
    // the full route.
    items->SetUI(button);
}

void UI_Panel_SceneChange::OnClickTeacher() {
    gameInfo->isLeftRoad = true;
    gameInfo->modes = Mode::Tutorial;
    gameInfo->keErNumb = kTutorialItem;
    gameInfo->keErPos = kTutorialItem;
    // Subject 2 in portrait gives 2, and Subject 3 in landscape gives 4 + 1 = 5.
    gameInfo->sceneID = (gameInfo->isKeEr ? kKeErScene : kKeSanScene) + (Landscape() ? 1 : 0);
    // Replaces whatever car choice the store held, so the tutorial starts with isC1 set.
    gameInfo->isC1 = true;
    if (ui_Main && ui_Main->gameControl) ui_Main->gameControl->InToLoading();
}

void UI_Panel_SceneChange::OnClickBack() {
    // Going back is left to the game controller; this panel does not hide itself as the item and
    // settings panels do.
    if (ui_Main && ui_Main->gameControl) ui_Main->gameControl->Back();
}

void UI_Panel_SceneChange::OnClickCarChange() {
    // This panel stays active underneath, so closing the car choice returns to it.
    if (ui_Main && ui_Main->uI_Panel_CarChange)
        ui_Main->uI_Panel_CarChange->gameObject()->SetActive(true);
}

// Does not call SetMessage, so the settings panel shows the flags it already holds.
void UI_Panel_SceneChange::OnClickCarSet() {
    if (ui_Main && ui_Main->uI_Panel_CarSetting)
        ui_Main->uI_Panel_CarSetting->gameObject()->SetActive(true);
}
