/*
 * Builds the three full-screen panels, each a dim layer over the whole canvas with a sheet centred
 * on it. The exam result and the briefing share Sheet for that pair and fill a scrolling column
 * from Column with titled text boxes from Section; the demonstration's end builds its own, smaller
 * sheet. The panel's component sits on the dim layer and is added once the tree under it is
 * complete. The briefing's component is then handed its parts by pointer, while the other two get
 * none, so their child names have to stay as they are.
 */
#include "content/hud/HudPanels.h"

#include <string>

#include "content/menu/MenuLook.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ScrollRect.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_Load.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"

using namespace engine;
using namespace content::ui;

namespace content {

namespace {

const Color kDim{0, 0, 0, 0.55f};
const Color kSheet{0.11f, 0.13f, 0.17f, 0.97f};
const Color kBox{1, 1, 1, 0.06f};
const Color kTitleBar{1, 1, 1, 0.1f};
const Color kBody{0.9f, 0.92f, 0.95f, 1};
const Vector2 kSheetSize{1600, 920};
constexpr float kTitleHeight = 70;
constexpr int kBodySize = 30;

const TextStyle kButtonText{34, Color::white(), TextAnchor::MiddleCenter};

// Returns the sheet to lay things out on and gives the dim layer back through `dim`, which is
// where the caller puts the panel's component.
RectTransform* Sheet(const std::string& name, RectTransform* canvas, RectTransform*& dim) {
    dim = FillRect(name.c_str(), canvas);
    Panel(dim, kDim, true);
    RectTransform* sheet = PlaceRect("ImgBg", dim, kCentre, {0, 0}, kSheetSize);
    Panel(sheet, kSheet, true);
    return sheet;
}

// A rect across the content's width, hanging from its top.
RectTransform* Row(const std::string& name, RectTransform* content, float height) {
    auto* r = GameObject::CreateWith<RectTransform>(name, content)->transformAs<RectTransform>();
    // With both anchors on the parent's top edge, the offsets act as margins: 12 free at either
    // side, and y from -height to 0. Each new row therefore lies at the very top until something
    // moves it down.
    r->SetAnchors({0, 1}, {1, 1});
    r->SetPivot({0.5f, 1});
    r->SetOffsetMin({12, -height});
    r->SetOffsetMax({-12, 0});
    return r;
}

// A section title bar and the box with its text (the column stacks them).
Text* Section(RectTransform* content, int n, const std::string& title, const char* boxName) {
    RectTransform* bar = Row("Img_Title" + std::to_string(n), content, kTitleHeight);
    Panel(bar, kTitleBar);
    LabelIn(bar, title, {34, Color::white(), TextAnchor::MiddleLeft})
        ->gameObject()
        ->transformAs<RectTransform>()
        ->SetOffsetMin({20, 0});
    // The height of 100 is just a starting value for box and text, as the text is still empty. The
    // returned Text is the caller's handle for filling it.
    RectTransform* box = Row(boxName, content, 100);
    Panel(box, kBox);
    RectTransform* textRect = Row("Text", box, 100);
    textRect->SetOffsetMin({20, -100});
    textRect->SetOffsetMax({-20, 0});
    Text* t = Label(textRect, "", {kBodySize, kBody, TextAnchor::UpperLeft});
    return t;
}

// A scroll view at `pos` of the sheet whose content the text column lays out.
ScrollRect* Column(RectTransform* sheet, Vector2 pos, Vector2 size, RectTransform*& content) {
    RectTransform* view = PlaceRect("maskRect", sheet, kTopLeft, pos, size);
    // Almost invisible, yet still a surface to take the drags that scroll the column, also between
    // the rows.
    Panel(view, Color{0, 0, 0, 0.001f}, true);
    view->gameObject()->AddComponent<RectMask2D>();
    // Row's side margins are undone right away, so the rows' own 12 are the only ones. The content
    // begins exactly as tall as the view, which leaves nothing to scroll until it grows.
    content = Row("Content", view, size.y);
    content->SetOffsetMin({0, -size.y});
    content->SetOffsetMax({0, 0});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->SetContent(content);
    return scroll;
}

// 240 x 88 is the size the pill sprites are painted at, so the face keeps its proportions.
Button* CaptionButton(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 pos,
                      const std::shared_ptr<Sprite>& face, const std::string& caption) {
    return MakeButton(PlaceRect(name.c_str(), parent, anchor, pos, {240, 88}), face, caption,
                      kButtonText);
}

}  // namespace

UI_Panel_ExamStop* BuildPanelExamStop(RectTransform* canvas, const HudSprites& s) {
    ConstructionBatch batch;
    RectTransform* dim = nullptr;
    RectTransform* sheet = Sheet("Panel_ExamStop", canvas, dim);
    // Both bands are built in the same place and left active; choosing between them is left to the
    // component. The two tuples need the same element types for the braced list to be deduced.
    for (const auto& [name, colour, words] :
         {std::tuple{"Bg_win", Color{0.55f, 0.42f, 0.08f, 1}, "考试合格"},
          std::tuple{"Bg_lost", Color{0.09f, 0.27f, 0.46f, 1}, "考试不合格"}}) {
        RectTransform* band = PlaceRect(name, sheet, kTop, {0, 0}, {kSheetSize.x, 120});
        Panel(band, colour);
        LabelIn(band, words, {48, Color::white(), TextAnchor::MiddleCenter});
    }
    Label(PlaceRect("text_scoreTitle", sheet, kTopLeft, {60, -160}, {200, 60}), "成绩",
          {40, Color::white(), TextAnchor::MiddleLeft});
    Label(PlaceRect("text_scoreNumb", sheet, kTopLeft, {200, -140}, {400, 110}), "0",
          {96, Color::white(), TextAnchor::MiddleLeft});
    RectTransform* picture = PlaceRect("maskCar", sheet, kTopLeft, {60, -280}, {640, 405});
    picture->gameObject()->AddComponent<RectMask2D>();
    RawImage* car = FillRect("img_car", picture)->gameObject()->AddComponent<RawImage>();
    car->SetRaycastTarget(false);
    RectTransform* frame = FillRect("img_carLine", picture);
    // The frame sprite is painted at 320 x 203, about half of this 640 x 405 window, so it keeps
    // its proportions when stretched.
    Picture(frame, s.frame);

    RectTransform* content = nullptr;
    // The column ends at 760 + 780 = 1540, which leaves the same 60 on the right of the 1600-wide
    // sheet as the score has on its left.
    Column(sheet, {760, -150}, {780, 620}, content);
    Section(content, 1, "扣分明细", "Img_1");
    Section(content, 2, "项目要求", "Img_2");
    Section(content, 3, "操作技巧", "Img_3");

    CaptionButton("btn_restart", sheet, kBottom, {-160, 40}, s.pillAccent, "重新开始");
    CaptionButton("btn_back", sheet, kBottom, {160, 40}, s.pill, "返回");
    return dim->gameObject()->AddComponent<UI_Panel_ExamStop>();
}

UI_Panel_Load* BuildPanelLoad(RectTransform* canvas, const HudSprites& s) {
    ConstructionBatch batch;
    RectTransform* dim = nullptr;
    RectTransform* sheet = Sheet("Panel_Load", canvas, dim);
    Label(PlaceRect("Title", sheet, kTop, {0, -20}, {800, 80}), "项目说明",
          {48, Color::white(), TextAnchor::MiddleCenter});

    RectTransform* content = nullptr;
    ScrollRect* scroll = Column(sheet, {60, -120}, {1480, 650}, content);
    Text* rules = Section(content, 1, "扣分明细", "Img_1");
    // The points stand beside their rules, line for line.
    auto* rulesRect = rules->gameObject()->transformAs<RectTransform>();
    // Widening the right margin of the rules from 20 to 240 frees a strip for the points, which
    // run from -220 to -20: 200 wide, with a gap of 20 between the two texts.
    rulesRect->SetOffsetMax({-240, 0});
    RectTransform* pointsRect =
        Row("Text_Score", rulesRect->parent()->gameObject()->transformAs<RectTransform>(), 100);
    pointsRect->SetAnchors({1, 1}, {1, 1});
    pointsRect->SetOffsetMin({-220, -100});
    pointsRect->SetOffsetMax({-20, 0});
    // Both texts use kBodySize, because only equal line heights keep a rule and its points level.
    Text* points =
        Label(pointsRect, "", {kBodySize, Color{1, 0.78f, 0.3f, 1}, TextAnchor::UpperRight});
    Text* yaoqiu = Section(content, 2, "项目要求", "Img_2");
    Text* jiqiao = Section(content, 3, "操作技巧", "Img_3");

    Button* left =
        CaptionButton("btn_left", sheet, kBottomLeft, {60, 40}, s.pillAccent, "左侧考场");
    Button* right =
        CaptionButton("btn_right", sheet, kBottomLeft, {330, 40}, s.pillAccent, "右侧考场");
    Button* score = CaptionButton("btn_score", sheet, kBottom, {0, 40}, s.pill, "评分标准");
    Button* close = CaptionButton("btn_close", sheet, kBottomRight, {-60, 40}, s.pill, "关闭");

    RectTransform* sheetOfPoints = PlaceRect("panel_score", sheet, kCentre, {0, 0}, {1000, 520});
    Panel(sheetOfPoints, Color{0.16f, 0.19f, 0.25f, 1}, true);
    Label(PlaceRect("Title", sheetOfPoints, kTop, {0, -20}, {900, 70}), "评分标准",
          {44, Color::white(), TextAnchor::MiddleCenter});
    Label(PlaceRect("Text", sheetOfPoints, kCentre, {0, 10}, {880, 240}),
          "考试满分100分，成绩达到80分及以上为合格。\n扣分项目见扣分明细，扣满100分的项目当即不合格"
          "。",
          {kBodySize, kBody, TextAnchor::MiddleCenter});
    Button* scoreClose =
        CaptionButton("btn_Scoreclose", sheetOfPoints, kBottom, {0, 30}, s.pill, "关闭");

    auto* panel = dim->gameObject()->AddComponent<UI_Panel_Load>();
    panel->btn_left = left;
    panel->btn_right = right;
    panel->btn_score = score;
    panel->btn_close = close;
    panel->btn_Scoreclose = scoreClose;
    panel->panel_score = sheetOfPoints->gameObject();
    panel->scrollRect = scroll;
    panel->rectContent = content;
    // The names differ by one digit only: text_score holds the rules, text_score1 the points.
    panel->text_score = rules;
    panel->text_score1 = points;
    panel->text_yaoqiu = yaoqiu;
    panel->text_jiqiao = jiqiao;
    return panel;
}

UI_Panel_TeacherStop* BuildPanelTeacherStop(RectTransform* canvas, const HudSprites& s) {
    ConstructionBatch batch;
    RectTransform* dim = FillRect("Panel_TeacherStop", canvas);
    Panel(dim, kDim, true);
    RectTransform* sheet = PlaceRect("Sheet", dim, kCentre, {0, 0}, {1160, 860});
    Panel(sheet, kSheet, true);
    Label(PlaceRect("Title", sheet, kTop, {0, -20}, {800, 80}), "教学结束",
          {48, Color::white(), TextAnchor::MiddleCenter});
    // The picture hangs off the panel itself, as the panel looks it up.
    RawImage* picture = PlaceRect("img_car", dim, kCentre, {0, 40}, {960, 540})
                            ->gameObject()
                            ->AddComponent<RawImage>();
    picture->SetRaycastTarget(false);
    // The buttons hang off the dim layer too, so they are measured from the canvas's centre: 350
    // down is below the picture, which ends 230 down, and inside the sheet, which ends 430 down.
    CaptionButton("Btn_ReStart", dim, kCentre, {-150, -350}, s.pillAccent, "重新开始");
    CaptionButton("Btn_back", dim, kCentre, {150, -350}, s.pill, "返回");
    return dim->gameObject()->AddComponent<UI_Panel_TeacherStop>();
}

}  // namespace content
