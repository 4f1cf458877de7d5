/*
 * Puts together the quiz's canvas panels in code. A builder places named rectangles under the
 * canvas at the layout's sizes, dresses them with the sprites and, where a panel has a driving
 * component, adds it once the children exist. The tutorial, the car chooser and the rules page are
 * completed first and hidden afterwards, and the caller gets a pointer to wire them into the
 * scene. The rules page has no quiz component of its own, so its close button is hooked up here.
 * Rows and grids are centred by turning the loop index into an offset from the middle.
 */
#include "content/lightquiz/LightQuizPanels.h"

#include <string>

#include "content/lightquiz/LightQuizDashboard.h"
#include "content/lightquiz/LightQuizUi.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/lightquiz/AudioControl_LS.h"
#include "game/lightquiz/LightQuizTexts.h"
#include "game/lightquiz/UI_LS_CarChange.h"
#include "game/lightquiz/UI_LS_Question.h"
#include "game/lightquiz/UI_LS_TitleUp.h"
#include "game/lightquiz/UI_LS_Tutorial.h"

using namespace engine;
using namespace content::lightquiz_ui;

namespace content {

namespace {

const Color kBoard{0.05f, 0.06f, 0.09f, 0.82f};
const Color kBackdrop{0, 0, 0, 0.78f};
const Color kAccent{0.18f, 0.45f, 0.85f, 1};
const Color kDarkText{0.08f, 0.08f, 0.10f, 1};
// Opaque white, so it does not hide anything by itself. The pointers are hidden by deactivating
// their objects.
const Color kPointerHide{1, 1, 1, 1};

// A full-screen backdrop that takes every touch, so the panel is modal.
RectTransform* Backdrop(const char* name, RectTransform* canvas) {
    RectTransform* r = Stretch(name, canvas);
    Picture(r, nullptr, true, kBackdrop);
    return r;
}

// A closing panel of the tutorial: a board with a text and its button "Btn".
void ClosingPanel(const char* name, Transform* parent, const LightQuizLayout& l,
                  const LightQuizSprites& s, const char* text, const char* button) {
    // Measured from the board's centre, the text box covers y from -20 to 140 and the button -143
    // to -47. Both stay inside the board's -170 to 170 without touching, so a taller text box
    // needs a taller board.
    RectTransform* panel = Place(name, parent, kCentre, {0, l.closingPanelY}, {820, 340});
    Picture(panel, s.board, true, Color{0.06f, 0.08f, 0.12f, 0.95f});
    Label(Place("Text", panel, kCentre, {0, 60}, {760, 160}), text, 44);
    MakeButton("Btn", panel, kCentre, {0, -95}, {300, 96}, s.button, kAccent, button, 36);
}

}  // namespace

UI_LS_Question* BuildQuestionPanel(RectTransform* canvas, const LightQuizLayout& l,
                                   const LightQuizSprites& s) {
    ConstructionBatch batch;
    RectTransform* root = Place("Question", canvas, l.questionAnchor, l.questionAnchor,
                                l.questionPos, l.questionSize);
    MakeButton("btnStart", root, kCentre, {0, 0}, {360, 120}, s.button, kAccent, "开始", 48);
    RectTransform* bg = Stretch("Bg", root);
    Picture(bg, s.board, false, kBoard);
    RectTransform* text = Stretch("textQues", bg, 24);
    // The stretch leaves a margin of 24 all round. Raising only the lower edge to 110 keeps long
    // questions clear of the button row at the bottom of the board.
    text->SetOffsetMin({24, 110});
    Text* t = Label(text, "", l.questionFont);
    t->SetSupportRichText(true);
    const char* names[] = {"btnUp", "btnTiShi", "btnReTry", "btnDown"};
    const char* labels[] = {"上一题", "提示", "重试", "下一题"};
    for (int k = 0; k < 4; ++k) {
        // Subtracting 1.5, the middle of the indices 0 to 3, centres the row: the buttons stand at
        // -1.5, -0.5, 0.5 and 1.5 spacings. A fifth button would need 2 here as well as a higher
        // loop limit.
        const float x = l.questionButtonSpacing * (static_cast<float>(k) - 1.5f);
        MakeButton(names[k], bg, kBottom, {x, 55}, {l.questionButtonWidth, 80}, s.button, kAccent,
                   labels[k], 32);
    }
    root->gameObject()->AddComponent<AudioSource>();
    // The voice and failure clips are not set here. The scene builder fills them in on the
    // returned component.
    return root->gameObject()->AddComponent<UI_LS_Question>();
}

UI_LS_TitleUp* BuildTitleBar(RectTransform* canvas, const LightQuizLayout& l,
                             const LightQuizSprites& s) {
    ConstructionBatch batch;
    auto* bar =
        GameObject::CreateWith<RectTransform>("TitleUp", canvas)->transformAs<RectTransform>();
    // Anchored to both upper corners with a width delta of 0, the bar takes the canvas's full
    // width at any aspect ratio. The pivot on its top edge makes the height grow downwards.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot(kTop);
    bar->SetSizeDelta({0, l.titleHeight});
    bar->SetAnchoredPosition({0, 0});
    Picture(bar, nullptr, false, Color{0.02f, 0.03f, 0.05f, 0.9f});
    const char* names[] = {"btn_Teacher",  "btn_Exam", "btn_Light",
                           "btn_Practise", "btn_Car",  "btn_Back"};
    const char* labels[] = {"灯光教学", "模拟考试", "灯光规则", "自由练习", "切换车型", "返回"};
    const int font = l.portrait ? 28 : 34;
    for (int k = 0; k < 6; ++k) {
        const float x = l.tabSpacing * (static_cast<float>(k) - 2.5f);
        // The practise tab starts lit: the quiz opens in practice.
        const Color plate = std::string(names[k]) == "btn_Practise" ? UI_LS_TitleUp::kHighlight
                                                                    : UI_LS_TitleUp::kPlain;
        MakeButton(names[k], bar, kCentre, {x, 0}, l.tabSize, s.tab, plate, labels[k], font,
                   kDarkText);
    }
    // The 1 is the index of "btn_Exam" in the names above, which puts the list under its own tab
    // at -1.5 spacings. Moving that tab in the array means changing this number too.
    const float examX = l.tabSpacing * (1 - 2.5f);
    RectTransform* exams = Place("ImgExam", bar, kBottom, kTop, {examX, -10}, {440, 580});
    Picture(exams, s.board, true, Color{0.06f, 0.08f, 0.12f, 0.96f});
    RectTransform* list = Stretch("BtnList", exams, 20);
    for (int i = 0; i < 10; ++i) {
        // Two columns of five, filled left to right and then down; the integer division gives the
        // row. Exam 1 (i = 0) lands at (-102, 216) and exam 10 (i = 9) at (102, -216). With
        // buttons of 190 by 90 this leaves gaps of 14 and 18, and the grid just fits the 400 by
        // 540 left inside the margins, so an eleventh exam needs a taller panel.
        const Vector2 pos{(i % 2 == 0 ? -1.0f : 1.0f) * 102,
                          216 - 108.0f * static_cast<float>(i / 2)};
        // The title bar writes the exam's name into the label.
        MakeButton("Exam_" + std::to_string(i + 1), list, kCentre, pos, {190, 90}, s.button,
                   UI_LS_TitleUp::kPlain, " ", 30, kDarkText);
    }
    return bar->gameObject()->AddComponent<UI_LS_TitleUp>();
}

UI_LS_Tutorial* BuildTutorialPanel(RectTransform* canvas, const LightQuizLayout& l,
                                   const LightQuizSprites& s) {
    ConstructionBatch batch;
    // No picture of its own: the controls under it take the touches.
    RectTransform* root = Stretch("Tutorial", canvas);
    // One pointer list for each kind of dashboard. The numbers in the list names are car types,
    // and they must agree with the chooser below, which labels types 0 to 2 as lever cars and 3
    // and 4 as rotary ones.
    for (bool levers : {false, true}) {
        auto* list =
            GameObject::CreateWith<RectTransform>(levers ? "BtnList_0_1_2" : "BtnList_3_4", root)
                ->transformAs<RectTransform>();
        // The list covers the same strip height as the dashboard along the canvas's lower edge, so
        // pointer positions count from the bottom centre of that strip.
        list->SetAnchors({0, 0}, {1, 0});
        list->SetPivot(kBottom);
        list->SetSizeDelta({0, l.dashHeight});
        list->SetAnchoredPosition({0, 0});
        const auto positions = PointerPositions(l, levers);
        const auto swipes = PointerSwipes(levers);
        // Both tables are read at indices 0 to 9 for either kind of car, so they must hold at
        // least ten entries each.
        for (int k = 0; k < 10; ++k) {
            RectTransform* p = Place("Pointer_" + std::to_string(k), list, kBottom, kCentre,
                                     positions[static_cast<size_t>(k)], {150, 150});
            Picture(p, s.pointerRing, false, kPointerHide);
            p->gameObject()->AddComponent<Button>();
            const int swipe = swipes[static_cast<size_t>(k)];
            // The sign gives the direction of the arrow: positive up, negative down. Zero leaves
            // the ring without an arrow.
            if (swipe != 0)
                Picture(Place("Arrow", p, kCentre, {0, 0}, {80, 80}),
                        swipe > 0 ? s.pointerUp : s.pointerDown, false);
            // Shown one at a time by the tutorial and the hints.
            p->gameObject()->SetActive(false);
        }
    }
    // The helper takes a C string, so the text behind `kHintDone` has to end in a null character;
    // its length is not passed on.
    ClosingPanel("EndPanel", root, l, s, LightQuizTexts::kHintDone.data(), "开始训练");
    ClosingPanel("EndPanelTishi", root, l, s, LightQuizTexts::kHintDone.data(), "关闭");
    auto* tutorial = root->gameObject()->AddComponent<UI_LS_Tutorial>();
    root->gameObject()->SetActive(false);
    return tutorial;
}

UI_LS_CarChange* BuildCarChooser(RectTransform* canvas, const LightQuizLayout& l,
                                 const LightQuizSprites& s) {
    ConstructionBatch batch;
    RectTransform* root = Backdrop("CarChange", canvas);
    RectTransform* header = Place("Img_Up", root, kTop, kTop, {0, 0}, {l.reference.x, 120});
    Picture(header, nullptr, false, Color{0.02f, 0.03f, 0.05f, 0.95f});
    Caption("Title", header, {0, 0}, {600, 80}, "选择车型", 44);
    MakeButton("Btn_back", header, {0, 0.5f}, {130, 0}, {200, 84}, s.button, kAccent, "返回", 34);
    RectTransform* list = Place("BtnList", root, kCentre, {0, 0}, {l.reference.x, 400});
    const char* names[] = {"车型一", "车型二", "车型三", "车型四", "车型五"};
    for (int i = 0; i < 5; ++i) {
        // The index minus 2 centres five buttons, with type 2 in the middle. The object names
        // count from 0 like the car types, unlike the exam buttons, which count from 1.
        const Vector2 pos{l.chooserSpacing * (static_cast<float>(i) - 2), 0};
        Button* b = MakeButton("Car_" + std::to_string(i), list, kCentre, pos, l.chooserButton,
                               s.board, Color{0.16f, 0.18f, 0.22f, 1}, "", 0);
        // The face is made of three children placed by fractions of the button's size, so it
        // scales with the layout. The badge sits above the middle and the two captions below it,
        // at 0.28 and 0.40 of the height.
        const float badge = l.chooserButton.x * 0.62f;
        Picture(
            Place("Badge", b->transform(), kCentre, {0, l.chooserButton.y * 0.14f}, {badge, badge}),
            s.badges[static_cast<size_t>(i)], false);
        const bool levers = i < 3;
        Caption("Name", b->transform(), {0, -l.chooserButton.y * 0.28f}, {l.chooserButton.x, 40},
                names[i], 30);
        Caption("Kind", b->transform(), {0, -l.chooserButton.y * 0.40f}, {l.chooserButton.x, 32},
                levers ? "拨杆式" : "旋钮式", 24, Color{0.7f, 0.75f, 0.8f, 1});
    }
    auto* chooser = root->gameObject()->AddComponent<UI_LS_CarChange>();
    root->gameObject()->SetActive(false);
    return chooser;
}

GameObject* BuildRulesPanel(RectTransform* canvas, const LightQuizLayout& l,
                            const LightQuizSprites& s, AudioControl_LS* audio) {
    ConstructionBatch batch;
    RectTransform* root = Backdrop("Obj_Rules", canvas);
    // The page can be taller than the screen, and the mask cuts off whatever has scrolled outside
    // the root.
    root->gameObject()->AddComponent<RectMask2D>();
    constexpr float kRow = 92;
    constexpr float kHead = 150;
    // Leaves at least 60 units free across the screen and stops growing at 1500: a reference width
    // of 1080 gives 1020, one of 1920 gives 1500.
    const float width = std::min(1500.0f, l.reference.x - 60);
    const float height = kHead + kRow * LightQuizTexts::kLastItem + 60;
    RectTransform* page = Place("Image", root, kTop, kTop, {0, 0}, {width, height});
    Picture(page, nullptr, true, Color{0.07f, 0.09f, 0.13f, 0.98f});
    Caption("Title", page, {0, height * 0.5f - 80}, {width, 70}, "夜间灯光使用规则", 48);
    const int rowFont = l.portrait ? 26 : 32;
    for (int i = LightQuizTexts::kFirstItem; i <= LightQuizTexts::kLastItem; ++i) {
        // Row centres are measured down from the page's top edge: item 1 is 150 + 46 = 196 below
        // it, item 2 is 288. The last row ends 60 above the page's bottom, which is the 60 added
        // to the height. The formula counts rows from item 1.
        const float y = height * 0.5f - kHead - kRow * (static_cast<float>(i) - 0.5f);
        const auto k = static_cast<size_t>(i);
        // The situation column runs from -0.48 to 0.10 of the width and the answer column from
        // 0.13 to 0.49, so a 3% gap separates them. The boxes are placed by their centres, and the
        // left alignment gives both columns a straight edge.
        Text* situation =
            Caption("Situation", page, {-width * 0.19f, y}, {width * 0.58f, kRow},
                    std::to_string(i) + ". " + std::string(LightQuizTexts::kQuestions[k]), rowFont);
        situation->SetAlignment(TextAnchor::MiddleLeft);
        Text* answer =
            Caption("Answer", page, {width * 0.31f, y}, {width * 0.36f, kRow},
                    std::string(LightQuizTexts::kAnswers[k]), rowFont, Color{1, 0.8f, 0.2f, 1});
        answer->SetAlignment(TextAnchor::MiddleLeft);
    }
    // Only vertical scrolling is wanted, and clamping stops the page at its ends. The page hangs
    // from the root's top edge, so it starts at the title.
    auto* scroll = root->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(page);
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;

    GameObject* panel = root->gameObject();
    // A child of the root and not of the page, so it stays in its corner while the rules scroll.
    Button* close = MakeButton("Btn_Close", root, {1, 1}, {-130, -70}, {200, 90}, s.button, kAccent,
                               "关闭", 36);
    // The handle is tested at the click, so a panel built with a null `audio` still closes, only
    // silently. The audio component sits outside this panel, so hiding the panel first does not
    // switch it off.
    Ref<AudioControl_LS> sound = audio;
    close->onClick().AddPersistentListener(
        [panel, sound] {
            panel->SetActive(false);
            if (sound) sound->PlayBtnSouce();
        },
        panel);
    panel->SetActive(false);
    return panel;
}

}  // namespace content
