/*
 * Turns a menu choice into GameInfo entries and then asks the game controller to open the loading
 * scene. SetUI stores the item under the subject that isKeEr names; a mode button then adds scene,
 * road side and mode in LoadScene, so SetUI has to come first. The light quiz and the tutorial
 * skip that sequence and fill in only what they need. All these paths end in OpenLoading once
 * their entries are written.
 */
#include "game/frame/UI_Panel_Change.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frame/GameController.h"
#include "game/frame/GameInfo.h"
#include "game/frame/PartLookup.h"
#include "game/frame/ScreenOrientationDetector.h"
#include "game/frame/UICotroller_Main.h"

using engine::Button;
using engine::Vector3;

namespace {

constexpr std::string_view kOwner = "UI_Panel_Change";

// Subject scenes: base build index, plus 1 in landscape.
constexpr int kKeErScene = 2;
constexpr int kKeSanScene = 4;
constexpr int kLightScene = 6;

// The orientation is read when the scene is chosen, not when the panel opens. Base 4 gives 4 in
// portrait and 5 in landscape.
int InLandscape(int base) {
    return base + (ScreenOrientationDetector::Instance()->isPortrait ? 0 : 1);
}

}  // namespace

void UI_Panel_Change::Awake() {
    gameInfo = GameInfo::Instance();
    FindParts();
    ScreenOrientationDetector* detector = ScreenOrientationDetector::Instance();
    SetScaleWithScreen(detector->isPortrait, detector->scale);
    detector->OnScreenChanged.Add(this, &UI_Panel_Change::SetScaleWithScreen);
}

void UI_Panel_Change::OnDestroy() {
    // Leaves the detector only if one still exists, so that it does not call a destroyed panel.
    if (ScreenOrientationDetector* d = ScreenOrientationDetector::Existing())
        d->OnScreenChanged.Remove(this, &UI_Panel_Change::SetScaleWithScreen);
}

void UI_Panel_Change::FindParts() {
    using part_lookup::Find;
    const engine::Transform* bg = Find(transform(), "Bg", kOwner);
    if (!bg) return;
    if (engine::Transform* t = Find(bg, "ScreenScale", kOwner))
        screenScale = dynamic_cast<engine::RectTransform*>(t);
    imgImage = Find<engine::Image>(bg, "ScreenScale/ImgImage", kOwner);
    btn_teacher = Find<Button>(bg, "ScreenScale/Btn_teacher", kOwner);
    btn_exam = Find<Button>(bg, "ScreenScale/Btn_exam", kOwner);
    btn_training = Find<Button>(bg, "ScreenScale/Btn_training", kOwner);
    // LoadScene needs a mode, so each button gets a lambda that supplies its own.
    if (btn_teacher) btn_teacher->onClick().AddListener([this] { LoadScene(Mode::Teacher); }, this);
    if (btn_exam) btn_exam->onClick().AddListener([this] { LoadScene(Mode::Exam); }, this);
    if (btn_training)
        btn_training->onClick().AddListener([this] { LoadScene(Mode::Training); }, this);

    auto bar = [&](const char* name, engine::Ref<engine::GameObject>& object,
                   engine::Ref<engine::Image>& title, engine::Ref<Button>& back) {
        engine::Transform* t = Find(bg, name, kOwner);
        if (!t) return;
        object = t->gameObject();
        // Paths start at "Bg", so the bar's name is put in front, as in "ImgBg_H/Img_title".
        title = Find<engine::Image>(bg, std::string(name) + "/Img_title", kOwner);
        back = Find<Button>(bg, std::string(name) + "/Btn_back", kOwner);
        if (back) back->onClick().AddListener(this, &UI_Panel_Change::OnClickBack);
    };
    bar("ImgBg_H", imgBg_H, img_title_H, btn_back_H);
    bar("ImgBg_V", imgBg_V, img_title_V, btn_back_V);
}

void UI_Panel_Change::ShowItem(const std::vector<std::shared_ptr<engine::Sprite>>& titles,
                               const std::vector<std::shared_ptr<engine::Sprite>>& images,
                               int index) {
    const auto at = static_cast<size_t>(index);
    // The index must fit both lists. On failure neither is applied, so title and picture never
    // come from different items.
    if (index < 0 || at >= titles.size() || at >= images.size()) {
        engine::Log::Error("UI_Panel_Change: no title or picture for item {0}", index);
        return;
    }
    if (img_title_H) img_title_H->SetSprite(titles[at]);
    if (img_title_V) img_title_V->SetSprite(titles[at]);
    if (imgImage) imgImage->SetSprite(images[at]);
}

void UI_Panel_Change::SetUI(int index) {
    bool teacher = true;
    if (gameInfo->isKeEr) {
        ShowItem(sprTitle, sprImage, index);
        gameInfo->keErNumb = index;
        gameInfo->keErPos = index;
        // The combined run has number 5 but position 0: keErNumb stays 5 while keErPos goes back
        // to the first item. Teacher mode is not offered for it.
        if (index == kKeErAllFive) {
            gameInfo->keErPos = 0;
            teacher = false;
        }
    } else {
        ShowItem(sprTitle_KeSan, sprImage_KeSan, index);
        gameInfo->keSanNumb = index;
        gameInfo->keSanPos = index;
        // Clears the mark a previously chosen full route may have left.
        gameInfo->isAllExam = false;
        // Item 16 is stored as number 2 and position 2, exactly like item 2 on its own. Only
        // isAllExam tells the two apart.
        if (index == kKeSanFullRoute) {
            gameInfo->keSanNumb = kFullRouteItem;
            gameInfo->keSanPos = kFullRouteItem;
            gameInfo->isAllExam = true;
            // Every full route starts with its first item, whatever ran before.
            gameInfo->AllExamIndex = kFullRouteItem;
            teacher = false;
        }
    }
    // Set on each call, so the button comes back when a single item follows a combined run.
    if (btn_teacher) btn_teacher->SetInteractable(teacher);
}

void UI_Panel_Change::LoadScene(Mode mode) {
    // Subject 2 in landscape gives 2 + 1 = 3; Subject 3 in portrait gives 4.
    gameInfo->sceneID = InLandscape(gameInfo->isKeEr ? kKeErScene : kKeSanScene);
    gameInfo->isLeftRoad = true;
    gameInfo->modes = mode;
    OpenLoading();
}

void UI_Panel_Change::LoadLightScene() {
    // Only the scene is stored; mode and item keep their earlier values.
    gameInfo->sceneID = InLandscape(kLightScene);
    OpenLoading();
}

void UI_Panel_Change::LoadTutorialScene() {
    gameInfo->keSanNumb = kTutorialItem;
    gameInfo->modes = Mode::Tutorial;
    // Takes the Subject 3 scene whatever isKeEr holds.
    gameInfo->sceneID = InLandscape(kKeSanScene);
    OpenLoading();
}

void UI_Panel_Change::OpenLoading() {
    // Call this last, after the store is filled. Without a menu or controller it does nothing.
    if (ui_Main && ui_Main->gameControl) ui_Main->gameControl->InToLoading();
}

void UI_Panel_Change::SetScaleWithScreen(bool isPortrait, float scale) {
    if (imgBg_H) imgBg_H->SetActive(!isPortrait);
    if (imgBg_V) imgBg_V->SetActive(isPortrait);
    const float s = isPortrait ? kPortraitScale : scale;
    if (screenScale) screenScale->SetLocalScale(Vector3(s, s, 1));
}

void UI_Panel_Change::OnClickBack() {
    // Only hides the panel; the item stored by SetUI stays in GameInfo.
    gameObject()->SetActive(false);
}
