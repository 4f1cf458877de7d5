/*
 * Builds the object trees of four in-drive widgets and wires each one's script to the parts it
 * works on. The builders share one path: place a root under `parent`, add pictures and labels, add
 * the script to the root, then fill in its fields and return it. The traffic-light builder runs
 * one helper three times, once per head. Just the starting look and the references are set here;
 * later changes are left to the scripts.
 */
#include "content/hud/HudWidgets.h"

#include <string>

#include "content/menu/MenuLook.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/cockpit/UI_ExamScore.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Numb.h"
#include "game/cockpit/UI_TiShi.h"
#include "game/cockpit/UI_TrafficLlight.h"

using namespace engine;
using namespace content::ui;

namespace content {

namespace {

const Color kPlate{0.06f, 0.08f, 0.11f, 0.8f};
// The title holds two lines: gear shifting's title carries its speeds on a second line.
constexpr float kStripTitle = 64;
constexpr int kStripTitleFont = 22;
// 64 + 96 + 16 = 176: the title, one row of cells and 16 to spare, of which 8 go below the cells.
constexpr float kStripHeight = kStripTitle + kExamStepCell.y + 16;

// One lamp widget: three lamps stacked red over yellow over green, the digits under them.
UI_Numb* BuildNumb(RectTransform* parent, const HudSprites& s, int head, float x) {
    RectTransform* root =
        PlaceRect(("Numb_" + std::to_string(head)).c_str(), parent, kTop, {x, -12}, {64, 212});
    RectTransform* light = PlaceRect("Light", root, kTop, {0, 0}, {64, 160});
    const char* names[] = {"green", "yellow", "red"};
    Image* lamps[3];
    for (int phase = 0; phase < 3; ++phase) {
        // Steps of 54 put green at -108, yellow at -54 and red at 0, with 4 between the 50-high
        // lamps. The index is also the phase in `s.lamps`, so `names` must stay in the order
        // green, yellow, red.
        const float y = -108.0f + 54.0f * static_cast<float>(phase);
        lamps[phase] =
            Picture(PlaceRect(names[phase], light, kTop, {0, y}, {50, 50}),
                    s.lamps[static_cast<size_t>(head)][static_cast<size_t>(phase)],
                    Color{UI_Numb::kDimLevel, UI_Numb::kDimLevel, UI_Numb::kDimLevel, 1});
    }
    auto* numb = root->gameObject()->AddComponent<UI_Numb>();
    // Also set here: item scripts bind the lamps before the display is first shown and wakes.
    numb->imgTen = Picture(PlaceRect("Ten", root, kBottom, {-14, 0}, {26, 42}), s.digits[0]);
    numb->imgOne = Picture(PlaceRect("One", root, kBottom, {14, 0}, {26, 42}), s.digits[0]);
    numb->light = light->gameObject();
    numb->img_green = lamps[0];
    numb->img_yellow = lamps[1];
    numb->img_red = lamps[2];
    numb->sprs.assign(s.digits.begin(), s.digits.end());
    return numb;
}

}  // namespace

UI_ExamStep* BuildExamStep(RectTransform* parent, const HudSprites& s) {
    // Lives until the return, so it spans both the making of the parts and the filling in of the
    // script's fields.
    ConstructionBatch batch;
    // Its top edge sits just under the minimap.
    RectTransform* root =
        PlaceRect("ExamStep", parent, kTop, {0, -220 - kStripHeight / 2}, {630, kStripHeight});
    Panel(root, kPlate);
    Label(PlaceRect("text_Title", root, kTop, {0, -4}, {610, kStripTitle}), "",
          {kStripTitleFont, Color::white(), TextAnchor::MiddleCenter});
    RectTransform* cells = FillRect("Group", root);
    // Leaves 600 x 104 of the 630 x 176 strip: room for a row of four 150-wide cells, with 8 units
    // of height over.
    cells->SetOffsetMax({-15, -kStripTitle});
    cells->SetOffsetMin({15, 8});
    auto* grid = cells->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = kExamStepCell;
    grid->childAlignment = TextAnchor::UpperLeft;

    auto* strip = root->gameObject()->AddComponent<UI_ExamStep>();
    strip->tranParent = cells;
    strip->spr_default = s.tickDefault;
    strip->spr_over = s.tickOver;
    // Found by the name given to the title above, so the two strings must stay equal.
    strip->text_Title = root->Find("text_Title")->gameObject()->GetComponent<Text>();
    // A copy for the lambda to capture by value: it shares ownership of the sprite and does not
    // depend on the reference `s`.
    auto tick = s.tickDefault;
    strip->pref = Template("ExamStepCell", [tick] {
        auto* cell = GameObject::CreateWith<RectTransform>("Cell")->transformAs<RectTransform>();
        cell->SetSizeDelta(kExamStepCell);
        // 4 + 40 for the box and 48 + 2 for the text take 94 of the cell's 96 units, so a larger
        // box or text needs a taller kExamStepCell.
        Picture(PlaceRect("Img", cell, kTop, {0, -4}, {40, 40}), tick);
        Label(PlaceRect("Text", cell, kBottom, {0, 2}, {kExamStepCell.x - 6, 48}), "",
              {22, Color::white(), TextAnchor::UpperCenter});
        return cell->gameObject();
    });
    return strip;
}

UI_ExamScore* BuildExamScore(RectTransform* parent, const HudSprites& s, WidgetPlace place) {
    ConstructionBatch batch;
    RectTransform* root = PlaceRect("ExamScore", parent, place.anchor, place.pos, {150, 150});
    Picture(root, s.badge);
    RectTransform* red = FillRect("obj_red", root);
    Picture(red, s.badgeRed);
    // The badge starts at 100 with the red face and the reminder hidden; both exist from the
    // start, so the script can be given references to them.
    red->gameObject()->SetActive(false);
    Text* score = Label(PlaceRect("text_Score", root, kCentre, {0, 10}, {150, 70}), "100",
                        {56, Color::white(), TextAnchor::MiddleCenter});
    Label(PlaceRect("Caption", root, kCentre, {0, -42}, {150, 36}), "成绩",
          {26, Color::white(), TextAnchor::MiddleCenter});
    RectTransform* remind = PlaceRect("obj_Remind", root, kBottom, {0, -46}, {240, 40});
    Text* remindText = LabelIn(remind, "", {24, Color::white(), TextAnchor::MiddleCenter});
    remind->gameObject()->SetActive(false);

    auto* badge = root->gameObject()->AddComponent<UI_ExamScore>();
    badge->obj_red = red->gameObject();
    badge->text_Score = score;
    badge->obj_Remind = remind->gameObject();
    badge->text_Remind = remindText;
    return badge;
}

UI_TrafficLlight* BuildTrafficLlight(RectTransform* parent, const HudSprites& s,
                                     WidgetPlace place) {
    ConstructionBatch batch;
    RectTransform* root = PlaceRect("TrafficLlight", parent, place.anchor, place.pos, {236, 236});
    Panel(root, kPlate);
    auto* display = root->gameObject()->AddComponent<UI_TrafficLlight>();
    // The head number picks the row of lamp sprites (0 left arrow, 1 straight on, 2 right arrow)
    // and must agree with the field the result goes to.
    display->arraw_left = BuildNumb(root, s, 0, -74);
    display->light = BuildNumb(root, s, 1, 0);
    display->arraw_right = BuildNumb(root, s, 2, 74);
    return display;
}

UI_TiShi* BuildTiShi(RectTransform* parent, const HudSprites& s, WidgetPlace place) {
    ConstructionBatch batch;
    RectTransform* root = PlaceRect("TiShi", parent, place.anchor, place.pos, {1100, 120});
    Panel(root, kPlate);
    RectTransform* img = PlaceRect("Img", root, kLeft, {16, 0}, {88, 88});
    Picture(img, s.info);
    // The picture ends at 16 + 88 = 104; the text runs from 120 to 1080, 20 short of the panel's
    // width.
    Text* text = Label(PlaceRect("Text", root, kLeft, {120, 0}, {960, 110}), "",
                       {32, Color::white(), TextAnchor::MiddleLeft});
    auto* hint = root->gameObject()->AddComponent<UI_TiShi>();
    hint->text = text;
    hint->transImg = img->gameObject();
    return hint;
}

}  // namespace content
