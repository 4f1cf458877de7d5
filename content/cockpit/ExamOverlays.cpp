/*
 * Builds the overlays that lie over the driving picture: the exam panel, the teaching panel and
 * the pause panel, with the question card, step list and check bar that the first two use. Each
 * panel builder creates a root filling the canvas, puts its pieces on it, then adds the game
 * script and, for exam and teaching, hands it pointers to the pieces. Positions come from tables
 * holding one spot per orientation. Shared pieces are built at a neutral place and then moved and
 * scaled by Move. The order of creation matters, because later children are drawn over earlier
 * ones.
 */
#include "content/cockpit/ExamOverlays.h"

#include <string>

#include "content/menu/MenuLook.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/cockpit/UI_Check.h"
#include "game/cockpit/UI_Order.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_Panel_KeSanPause.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/cockpit/UI_StepQuestion.h"

using namespace engine;
using namespace content::ui;

namespace content {

namespace {

const Color kCard{0.07f, 0.09f, 0.13f, 0.92f};
const Color kBanner{0.04f, 0.07f, 0.12f, 0.86f};
const Color kAccent{0.16f, 0.52f, 0.95f, 1};
const Color kTitle{0.12f, 0.42f, 0.85f, 0.92f};
const Color kOption{0.2f, 0.24f, 0.31f, 1};
const Color kMuted{0.72f, 0.76f, 0.82f, 1};
const Color kTrack{1, 1, 1, 0.14f};
const Color kCount{1.0f, 0.62f, 0.2f, 1};
const Color kDim{0, 0, 0, 0.55f};
const TextStyle kBannerText{44, Color::white(), TextAnchor::MiddleCenter};
const TextStyle kButtonText{36, Color::white(), TextAnchor::MiddleCenter};
// Portrait canvases are as wide as landscape ones but much taller: the overlays sit on the
// 16:9 picture in the middle and are drawn larger.
constexpr float kPortraitScale = 1.3f;

// Sizes are in canvas units before any portrait scaling. At 1.3 the banner is 1820 wide, which
// still fits a canvas of 1920.
const Vector2 kBannerSize{1400, 110};
const Vector2 kTitleSize{900, 90};
const Vector2 kQuesSize{1200, 470};
const Vector2 kOptionSize{540, 130};
const Vector2 kCheckSize{1000, 250};
const Vector2 kOrderSize{560, 540};
const Vector2 kOrderCell{500, 90};
constexpr float kOrderSpacing = 14;
constexpr int kOrderVisible = 4;

// Where a piece stands in each orientation: anchor and offset on the canvas.
struct Spot {
    // Move uses `anchor` as the pivot too, so `pos` is the distance between matching points, such
    // as top edge to top edge.
    Vector2 anchor, pos;
};
struct Spots {
    Spot landscape, portrait;
    const Spot& Of(bool portraitCanvas) const { return portraitCanvas ? portrait : landscape; }
};
// The portrait picture reaches 540 above and below the middle. A banner 143 tall after scaling,
// centred at 420, therefore stays inside it.
const Spots kBannerSpot{{kTop, {0, -330}}, {kCentre, {0, 420}}};
const Spots kTitleSpot{{kTop, {0, -450}}, {kCentre, {0, 270}}};
// Portrait puts the question, the check bar and the step list into the band under the
// picture, where the controls stand (the items hide them meanwhile).
const Spots kQuesSpot{{kCentre, {0, -170}}, {kCentre, {0, -960}}};
// In portrait the bar is 350 tall after scaling and reaches from -565 to -915, just under the
// picture's lower edge at -540.
const Spots kCheckSpot{{kCentre, {0, -120}}, {kCentre, {0, -740}}};
// Landscape: the step list stands on the left under the banner, the check bar beside it.
const Spots kOrderSpot{{kLeft, {140, -190}}, {kCentre, {0, -1290}}};
// On a canvas 1920 wide the step list ends 260 left of the middle and the bar starts at 280 - 500
// = -220, so 40 units stay free between them.
const Spots kTeachCheckSpot{{kCentre, {280, -120}}, {kCentre, {0, -740}}};
// Between the left mirror and the look-round button; portrait: just above the picture.
const Spots kPauseSpot{{kTopLeft, {24, -270}}, {kCentre, {-860, 600}}};
// The question card, 1200 wide, becomes 1800 at this scale, close to the full canvas width of
// 1920. A larger value would soon cut it off.
constexpr float kPortraitPanelScale = 1.5f;
constexpr float kPortraitOrderScale = 1.4f;

RectTransform* Place(const char* name, Transform* parent, const Spots& spots, bool portrait,
                     Vector2 size) {
    const Spot& s = spots.Of(portrait);
    RectTransform* r = PlaceRect(name, parent, s.anchor, s.pos, size);
    // Landscape keeps scale 1. The portrait spots are all anchored at the centre.
    if (portrait) r->SetLocalScale({kPortraitScale, kPortraitScale, 1});
    return r;
}

// A banner: a dark band with an accent edge and a caption "Text".
Text* Banner(RectTransform* band, Color colour, const TextStyle& style) {
    Panel(band, colour);
    // Takes the edge's height from sizeDelta, which is the real height only while the band's
    // anchors coincide. A stretched band would give a wrong edge.
    Panel(PlaceRect("Accent", band, kLeft, {0, 0}, {12, band->sizeDelta().y}), kAccent);
    return LabelIn(band, "", style);
}

// Puts a built widget at its spot; in portrait it is drawn `scale` times larger.
void Move(Component* widget, const Spots& spots, bool portrait, float scale) {
    auto* r = widget->gameObject()->transformAs<RectTransform>();
    const Spot& s = spots.Of(portrait);
    // Replaces the anchors, pivot and position the builder chose, so those values in
    // BuildStepQuestion, BuildOrder and BuildCheck only matter until this call.
    r->SetAnchors(s.anchor, s.anchor);
    r->SetPivot(s.anchor);
    r->SetAnchoredPosition(s.pos);
    if (portrait) r->SetLocalScale({scale, scale, 1});
}

Text* CountNumber(RectTransform* root) {
    RectTransform* r = PlaceRect("text_numb", root, kCentre, {0, 40}, {400, 320});
    // The digit is just a starting text; the panel's script receives the Text through text_numb.
    return Label(r, "3", {260, kCount, TextAnchor::MiddleCenter});
}

Button* CaptionButton(const char* name, RectTransform* parent, Vector2 anchor, Vector2 pos,
                      Vector2 size, const std::shared_ptr<Sprite>& face, const char* caption) {
    return MakeButton(PlaceRect(name, parent, anchor, pos, size), face, caption, kButtonText);
}

}  // namespace

UI_StepQuestion* BuildStepQuestion(RectTransform* parent, const OverlaySprites& s) {
    ConstructionBatch batch;
    RectTransform* root = PlaceRect("Ques", parent, kCentre, {0, 0}, kQuesSize);
    Panel(root, kCard, true);
    Label(PlaceRect("Header", root, kTop, {0, -16}, {1100, 64}), "下一步该做什么？",
          {42, Color::white(), TextAnchor::MiddleCenter});
    RectTransform* buttons = PlaceRect("btnParent", root, kCentre, {0, 5}, {1120, 300});
    for (int i = 0; i < 4; ++i) {
        // Fills a grid of two columns row by row: 0 top left, 1 top right, 2 bottom left, 3 bottom
        // right. Buttons of 540 by 130 leave gaps of 30 and 20.
        const Vector2 pos{i % 2 == 0 ? -285.0f : 285.0f, i < 2 ? 75.0f : -75.0f};
        RectTransform* r =
            PlaceRect(("Btn" + std::to_string(i)).c_str(), buttons, kCentre, pos, kOptionSize);
        Picture(r, s.option, kOption, true);
        r->gameObject()->AddComponent<Button>();
        // The caption is built empty, because the answers are not known here.
        LabelIn(r, "", {34, Color::white(), TextAnchor::MiddleCenter});
    }
    // One mark serves both results. It starts hidden with the right picture, and the script also
    // holds the wrong one to swap in.
    RectTransform* mark = PlaceRect("rightHint", root, kRight, {0, 0}, {84, 84});
    Image* hint = Picture(mark, s.markRight);
    mark->gameObject()->SetActive(false);
    // Kept outside btnParent, so that the children there are the four answers and nothing else.
    CaptionButton("BtnJump", root, kBottomRight, {-30, 14}, {200, 64}, s.pill, "跳过");

    auto* q = root->gameObject()->AddComponent<UI_StepQuestion>();
    q->rightHint = hint;
    q->btnParent = buttons;
    q->spr_true = s.markRight;
    q->spr_false = s.markWrong;
    return q;
}

UI_Order* BuildOrder(RectTransform* parent, const OverlaySprites& s) {
    ConstructionBatch batch;
    RectTransform* root = PlaceRect("Order", parent, kLeft, {0, 0}, kOrderSize);
    Panel(root, kCard, true);
    Label(PlaceRect("Header", root, kTop, {0, -10}, {520, 60}), "操作步骤",
          {34, kMuted, TextAnchor::MiddleCenter});
    // Four rows of 90 + 14 make 416. Starting 76 below the card's top, the view ends at 492 of
    // 540.
    const float viewHeight = (kOrderCell.y + kOrderSpacing) * kOrderVisible;
    RectTransform* view =
        PlaceRect("Scroll", root, kTop, {0, -76}, {kOrderCell.x + 20, viewHeight});
    // Almost invisible, but it gives a finger something to take hold of between the steps when
    // scrolling.
    Panel(view, {0, 0, 0, 0.001f}, true);
    // Cuts off rows that scroll past the edge of the view, which would otherwise be drawn over the
    // header and below the card.
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = PlaceRect("Content", view, kTop, {0, 0}, {0, viewHeight});
    // The anchors now span the parent's top edge, so the width follows the view and a size delta
    // of 0 across means equal width. That is why the size is set again after the anchors.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetSizeDelta({0, viewHeight});
    RectTransform* group = PlaceRect("Group", content, kTop, {0, 0}, {0, kOrderCell.y});
    group->SetAnchors({0, 1}, {1, 1});
    group->SetSizeDelta({0, kOrderCell.y});
    auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = kOrderCell;
    grid->spacing = {0, kOrderSpacing};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // One column, so the steps stand under each other in the order in which they are added.
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::UpperCenter;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->SetContent(content);

    auto* order = root->gameObject()->AddComponent<UI_Order>();
    order->scrollRect = scroll;
    // The lambda captures its own copy of the sprite pointer, so it does not depend on `s` still
    // existing when it runs.
    auto face = s.option;
    order->pref_btn = Template("OrderStep", [face] {
        auto* r = GameObject::CreateWith<RectTransform>("Step")->transformAs<RectTransform>();
        r->SetSizeDelta(kOrderCell);
        Picture(r, face, {0, 0, 0, 0.5f}, true);
        r->gameObject()->AddComponent<Button>();
        LabelIn(r, "", {32, Color::white(), TextAnchor::MiddleCenter});
        return r->gameObject();
    });
    return order;
}

UI_Check* BuildCheck(RectTransform* parent) {
    ConstructionBatch batch;
    RectTransform* root = PlaceRect("Check", parent, kCentre, {0, 0}, kCheckSize);
    Panel(root, kCard, true);
    Text* title = Label(PlaceRect("Title", root, kTopLeft, {40, -26}, {920, 64}), "",
                        {42, Color::white(), TextAnchor::MiddleLeft});
    Text* prompt = Label(PlaceRect("Prompt", root, kTopLeft, {40, -96}, {920, 50}), "",
                         {32, kMuted, TextAnchor::MiddleLeft});
    RectTransform* track = PlaceRect("Bar", root, kBottom, {0, 36}, {920, 40});
    Panel(track, kTrack);
    // The fill covers the whole track and the fill amount decides how much of it is drawn: 0.25
    // would show 230 of the 920 units.
    Image* fill = Panel(FillRect("Fill", track), Color::white());
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0);

    auto* check = root->gameObject()->AddComponent<UI_Check>();
    check->text_Title = title;
    check->text_Prompt = prompt;
    check->img_Slider = fill;
    return check;
}

UI_Panel_KeSanExam* BuildKeSanExam(RectTransform* canvas, const OverlaySprites& s, bool portrait) {
    ConstructionBatch batch;
    RectTransform* root = FillRect("Panel_KeSanExam", canvas);
    RectTransform* banner = Place("tranText", root, kBannerSpot, portrait, kBannerSize);
    Text* caption = Banner(banner, kBanner, kBannerText);
    RectTransform* titleArea = Place("tranTitle", root, kTitleSpot, portrait, kTitleSize);
    Text* title = Banner(titleArea, kTitle, {40, Color::white(), TextAnchor::MiddleCenter});
    // Created after the banner and title, so the card is drawn over them where they meet.
    UI_StepQuestion* question = BuildStepQuestion(root, s);
    Move(question, kQuesSpot, portrait, kPortraitPanelScale);
    UI_Check* check = BuildCheck(root);
    Move(check, kCheckSpot, portrait, kPortraitOrderScale);
    // Last, so that the number stands over the question it counts down to.
    Text* number = CountNumber(root);

    // Added once all pieces exist, as the script needs a pointer to each. `tranText` is the banner
    // here and `tranTitle` the smaller strip under it.
    auto* exam = root->gameObject()->AddComponent<UI_Panel_KeSanExam>();
    exam->tranText = banner;
    exam->text_text = caption;
    exam->tranTitle = titleArea;
    exam->text_title = title;
    exam->text_numb = number;
    exam->ui_Ques = question;
    exam->ui_Check = check;
    return exam;
}

UI_Panel_KeSanTeacher* BuildKeSanTeacher(RectTransform* canvas, const OverlaySprites& s,
                                         bool portrait) {
    ConstructionBatch batch;
    RectTransform* root = FillRect("Panel_KeSanTeacher", canvas);
    // In this panel the name tranTitle belongs to the main banner, while in the exam panel it is
    // the smaller strip. Take care when moving code between the two.
    RectTransform* banner = Place("tranTitle", root, kBannerSpot, portrait, kBannerSize);
    Text* caption = Banner(banner, kBanner, kBannerText);
    // A clear button over the whole banner, created after the caption, so a tap anywhere on the
    // banner counts and not just one on the hint.
    RectTransform* skip = FillRect("btn_title", banner);
    Panel(skip, Color::clear(), true);
    auto* skipButton = skip->gameObject()->AddComponent<Button>();
    Label(PlaceRect("Hint", skip, kRight, {-24, 0}, {200, 60}), "点击跳过",
          {28, kMuted, TextAnchor::MiddleRight});
    UI_Order* order = BuildOrder(root, s);
    // The list and the check bar get the same portrait scale, so they look like one group in the
    // band under the picture.
    Move(order, kOrderSpot, portrait, kPortraitOrderScale);
    UI_Check* check = BuildCheck(root);
    Move(check, kTeachCheckSpot, portrait, kPortraitOrderScale);
    Text* number = CountNumber(root);

    auto* teacher = root->gameObject()->AddComponent<UI_Panel_KeSanTeacher>();
    teacher->tranTitle = banner;
    teacher->text_title = caption;
    teacher->btn_title = skipButton;
    teacher->text_numb = number;
    teacher->ui_Order = order;
    teacher->ui_Check = check;
    return teacher;
}

UI_Panel_KeSanPause* BuildKeSanPause(RectTransform* canvas, const OverlaySprites& s,
                                     bool portrait) {
    ConstructionBatch batch;
    RectTransform* root = FillRect("Panel_KeSanPause", canvas);
    // Comes before the menu, so the dimmed menu covers this button whenever it is shown.
    RectTransform* pause = Place("btn_Pause", root, kPauseSpot, portrait, {88, 88});
    MakeButton(pause, s.pause);
    RectTransform* menu = FillRect("Image", root);
    // Fills the canvas and takes touches, so the driving controls behind it cannot be worked
    // through the menu.
    Panel(menu, kDim, true);
    RectTransform* card = PlaceRect("Card", menu, kCentre, {0, 0}, {700, 640});
    Panel(card, kCard, true);
    Label(PlaceRect("Title", card, kTop, {0, -40}, {600, 80}), "已暂停",
          {52, Color::white(), TextAnchor::MiddleCenter});
    const Vector2 size{480, 104};
    // The buttons are children of the full-size menu, not of the card, and count from its centre.
    // Steps of 130 with a height of 104 leave gaps of 26.
    CaptionButton("btn_Close", menu, kCentre, {0, 90}, size, s.pillAccent, "继续");
    CaptionButton("btn_ReStart", menu, kCentre, {0, -40}, size, s.pill, "重新开始");
    CaptionButton("btn_Back", menu, kCentre, {0, -170}, size, s.pill, "返回");
    // Scales the menu by 1.56 as a whole. The card becomes 1092 wide, and the dim layer only grows
    // past the canvas edges, so it still covers everything.
    if (portrait) menu->SetLocalScale({kPortraitScale * 1.2f, kPortraitScale * 1.2f, 1});
    // Unlike the exam and teacher scripts, this one is given no pointers here, so the object names
    // and their nesting are all that tells the buttons apart. Keep them as they are.
    return root->gameObject()->AddComponent<UI_Panel_KeSanPause>();
}

}  // namespace content
