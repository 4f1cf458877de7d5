/*
 * Builds the whole canvas of a drive scene in code and returns the handles the scene needs.
 * BuildDriveHud makes the canvas and the sprites, has one builder after another hang its panel
 * under the canvas, and last adds the UI_Controller and fills in its pointers. Inside a panel the
 * order is the same: rects and widgets first, then the panel's component, then its fields. The
 * portrait flag picks positions, parents and scales at build time; isKeEr decides which optional
 * parts exist, and so which returned pointers stay null.
 */
#include "content/hud/DriveHud.h"

#include <string>

#include "content/hud/HudPanels.h"
#include "content/hud/HudSprites.h"
#include "content/hud/HudWidgets.h"
#include "content/menu/MenuLook.h"
#include "content/ui/UiKit.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "game/cockpit/MyBtn.h"
#include "game/cockpit/MyButton.h"
#include "game/cockpit/UIPos.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_Load.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"
#include "game/cockpit/UI_TiShi.h"

using namespace engine;
using namespace content::ui;

namespace content {

namespace {

const Color kFrame{0.06f, 0.07f, 0.09f, 0.92f};
const Color kBand{0.10f, 0.12f, 0.16f, 1};
const Color kCover{0.04f, 0.06f, 0.10f, 0.92f};
// An inset of 8 leaves 424 x 220 for the picture, close to the 2:1 slice that Mirror takes from
// its square source, so the stretch stays small.
const Vector2 kMirrorSize{440, 236};
const Vector2 kMapSize{460, 280};
constexpr float kEdge = 24;
constexpr float kHudButton = 96;
// The controls' band in portrait reaches from the band's top past the canvas's bottom on any
// phone; the controls and the HUD buttons hang from its top, drawn larger than in landscape.
constexpr float kPortraitBand = 2400;
constexpr float kPortraitControls = 1.5f;
constexpr float kPortraitButtons = 1.3f;
// Divided by the scale so that the scaled block fills the reference width: 1280 units here, times
// 1.5, is 1920. The height of 560 becomes 840 the same way.
const Vector2 kPortraitControlsSize{1920 / kPortraitControls, 560};
// The Subject 3 widgets read from further away in portrait.
constexpr float kPortraitWidgetScale = 1.6f;
const TextStyle kCaption{28, Color::white(), TextAnchor::MiddleCenter};

// A picture in a frame: "mask" clips "RawImage".
RawImage* Framed(RectTransform* holder, float inset) {
    Panel(holder, kFrame);
    RectTransform* mask = FillRect("mask", holder, inset);
    mask->gameObject()->AddComponent<RectMask2D>();
    auto* raw = FillRect("RawImage", mask)->gameObject()->AddComponent<RawImage>();
    raw->SetRaycastTarget(false);
    return raw;
}

// A mirror at a top corner, showing the middle band of its square picture turned left for
// right, as a mirror shows it; a double tap enlarges it.
RectTransform* Mirror(const char* name, RectTransform* panel, bool left, bool portrait) {
    const Vector2 corner = left ? kTopLeft : kTopRight;
    const Vector2 pos = portrait ? Vector2{0, 0} : Vector2{left ? kEdge : -kEdge, -kEdge};
    RectTransform* holder = PlaceRect(name, panel, corner, pos, kMirrorSize);
    // The rect starts at u = 1 with width -1, so u runs from 1 back to 0; v runs from 0.25 to
    // 0.75.
    Framed(holder, 8)->SetUvRect({1, 0.25f, -1, 0.5f});
    // The panel is fully transparent: it gives MyButton a touch area over the whole mirror without
    // hiding the picture.
    Panel(FillRect("Btn", holder), Color::clear(), true)->gameObject()->AddComponent<MyButton>();
    return holder;
}

// TButton lets the rotate button be a MyBtn while the others stay plain Buttons. With a null
// caption no Text child is made at all.
template <typename TButton = Button>
TButton* HudButton(const char* name, Transform* parent, Vector2 anchor, Vector2 pos,
                   const std::shared_ptr<Sprite>& icon, const char* caption) {
    RectTransform* r = PlaceRect(name, parent, anchor, pos, {kHudButton, kHudButton});
    auto* b = MakeButton<TButton>(r, icon);
    if (caption) Label(PlaceRect("Text", r, kBottom, {0, -34}, {150, 32}), caption, kCaption);
    return b;
}

// The four HUD buttons: a 2 x 2 block at the right edge in landscape, a row in portrait.
RectTransform* HudButtons(Transform* parent, const HudSprites& s, bool portrait) {
    RectTransform* holder = portrait
                                ? PlaceRect("btnParent", parent, kTop, {0, -16}, {1400, 140})
                                : PlaceRect("btnParent", parent, kRight, {-kEdge, 90}, {250, 290});
    struct Entry {
        const char* name;
        const std::shared_ptr<Sprite>* icon;
        const char* caption;
    };
    const Entry entries[] = {{"btn_camera", &s.camera, "视角"},
                             {"btn_minMap", &s.map, "地图"},
                             {"btn_line", &s.info, "说明"},
                             {"btn_setting", &s.setting, "设置"}};
    // Portrait puts the buttons at x = -420, -140, 140 and 420, evenly about the holder's middle.
    // In landscape i % 2 is the column and i / 2 the row, so i = 3 (btn_setting) lands at (62,
    // -154). The order of `entries` therefore decides the slots.
    for (int i = 0; i < 4; ++i) {
        const Vector2 pos = portrait ? Vector2{-420.0f + 280.0f * static_cast<float>(i), 0}
                                     : Vector2{-62.0f + 124.0f * static_cast<float>(i % 2),
                                               -8.0f - 146.0f * static_cast<float>(i / 2)};
        HudButton(entries[i].name, holder, kTop, pos, *entries[i].icon, entries[i].caption);
    }
    return holder;
}

// Covers the whole canvas with a nearly opaque sheet and a line of text. It is returned active, so
// whoever needs the drive visible has to hide it.
RectTransform* Cover(const char* name, RectTransform* canvas, const char* words) {
    RectTransform* cover = FillRect(name, canvas);
    Panel(cover, kCover, true);
    Label(PlaceRect("Text", cover, kCentre, {0, 0}, {1200, 120}), words,
          {56, Color::white(), TextAnchor::MiddleCenter});
    return cover;
}

// Builds Panel_Control and also fills `cockpit`, since both the panel's component and the returned
// DriveHud hold the cockpit's widgets.
UI_Panel_Control* BuildControlPanel(RectTransform* canvas, const HudSprites& s,
                                    const DriveHudOptions& o, CockpitWidgets& cockpit) {
    ConstructionBatch batch;
    RectTransform* panel = FillRect("Panel_Control", canvas);
    RectTransform* band = nullptr;
    RectTransform* controls = nullptr;
    if (o.portrait) {
        band = PlaceRect("ImageBg", panel, kBottom, {0, 0}, {0, kPortraitBand});
        // Anchored along the panel's bottom edge with the pivot at its top, the band starts out
        // hanging below the panel, to be moved up as one piece. With the anchors spread over the
        // width, a size delta of 0 in x means as wide as the panel.
        band->SetAnchors({0, 0}, {1, 0});
        band->SetPivot(kTop);
        band->SetSizeDelta({0, kPortraitBand});
        Panel(band, kBand);
        // The button row takes the first stretch of the band: 16 down plus 140 x 1.3 = 182 ends at
        // about 198, so 300 keeps the controls clear of it.
        controls = PlaceRect("Controls", band, kTop, {0, -300}, kPortraitControlsSize);
        controls->SetLocalScale({kPortraitControls, kPortraitControls, 1});
    } else {
        // Landscape has no separate band: ImageBg fills the panel, gets no background here, and
        // holds the controls directly.
        band = FillRect("ImageBg", panel);
        controls = band;
    }
    cockpit = BuildCockpitWidgets(controls, o.isC1);

    RectTransform* left = Mirror("glasses_left", panel, true, o.portrait);
    RectTransform* right = Mirror("glasses_right", panel, false, o.portrait);
    RectTransform* map =
        PlaceRect("obj_minMap", panel, kTop, {0, o.portrait ? 0 : -kEdge}, kMapSize);
    RawImage* mapPicture = Framed(map, 6);
    // In portrait the buttons belong to the band, so they travel with it when it moves.
    RectTransform* buttons = HudButtons(o.portrait ? band : panel, s, o.portrait);
    if (o.portrait) buttons->SetLocalScale({kPortraitButtons, kPortraitButtons, 1});
    HudButton<MyBtn>("btn_rotate", panel, kLeft,
                     o.portrait ? Vector2{kEdge, 380} : Vector2{kEdge, 125}, s.rotate, nullptr);
    // The parking items' timer: its holder is the display they switch on and off.
    RectTransform* timer = PlaceRect("timeBg", panel, o.portrait ? kCentre : kTop,
                                     o.portrait ? Vector2{0, 440} : Vector2{0, -330}, {400, 70});
    Text* time =
        Label(FillRect("timeText", timer), "", {48, Color::white(), TextAnchor::MiddleCenter});
    timer->gameObject()->SetActive(false);

    auto* hud = panel->gameObject()->AddComponent<UI_Panel_Control>();
    hud->uI_SteeringWheel = cockpit.wheel;
    hud->uI_Power_Manual = cockpit.manual;
    hud->uI_Power_Auto = cockpit.automatic;
    hud->obj_minMap = map;
    hud->rawImg_minMap = mapPicture;
    hud->glasses_left = left;
    hud->glasses_right = right;
    hud->trans_btnParent = buttons;
    hud->ImageBg = band;
    hud->timeText = time;
    return hud;
}

UI_Panel_Control_KeSan* BuildKeSanPanel(RectTransform* canvas, const HudSprites& s, bool portrait) {
    ConstructionBatch batch;
    RectTransform* panel = FillRect("Panel_Control_KeSan", canvas);
    UI_ExamStep* strip = BuildExamStep(panel, s);
    UI_ExamScore* badge = BuildExamScore(
        panel, s,
        portrait ? WidgetPlace{kTopRight, {-140, -560}} : WidgetPlace{kTopRight, {-520, -40}});
    UI_TrafficLlight* lamps = BuildTrafficLlight(
        panel, s,
        portrait ? WidgetPlace{kTopLeft, {90, -540}} : WidgetPlace{kTopLeft, {478, -kEdge}});
    if (portrait) {
        const Vector3 big{kPortraitWidgetScale, kPortraitWidgetScale, 1};
        badge->transform()->SetLocalScale(big);
        lamps->transform()->SetLocalScale(big);
    }
    RectTransform* remind = PlaceRect("Remind", panel, portrait ? kCentre : kTop,
                                      portrait ? Vector2{0, 300} : Vector2{0, -480}, {1000, 70});
    Panel(remind, Color{0.6f, 0.1f, 0.08f, 0.8f});
    LabelIn(remind, "", {36, Color::white(), TextAnchor::MiddleCenter});
    // Landscape keeps the pair close together at the bottom middle; portrait spreads it to x =
    // -820 and 820, where a 96-wide button still ends inside the 1920-wide canvas (820 + 48 = 868
    // of 960).
    const Vector2 lookAnchor = portrait ? kCentre : kBottom;
    HudButton("Btn_LookAt_L", panel, lookAnchor, portrait ? Vector2{-820, -420} : Vector2{-130, 60},
              s.lookLeft, nullptr);
    HudButton("Btn_LookAt_R", panel, lookAnchor, portrait ? Vector2{820, -420} : Vector2{130, 60},
              s.lookRight, nullptr);

    auto* hud = panel->gameObject()->AddComponent<UI_Panel_Control_KeSan>();
    hud->uI_ExamStep = strip;
    hud->uI_ExamScore = badge;
    hud->uI_TrafficLlight = lamps;
    hud->tranRemind = remind;
    return hud;
}

}  // namespace

DriveHud BuildDriveHud(const DriveHudOptions& o) {
    ConstructionBatch batch;
    HudSprites s = HudSprites::Make();
    DriveHud hud;
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;  // by width
    hud.canvas = canvasObject->transformAs<RectTransform>();

    hud.control = BuildControlPanel(hud.canvas, s, o, hud.cockpit);
    // With isKeEr set, keSan keeps its null default, and the controller below is given that same
    // null.
    if (!o.isKeEr) hud.keSan = BuildKeSanPanel(hud.canvas, s, o.portrait);
    // In landscape the hint starts 330 down, below the minimap, which ends at 24 + 280 = 304.
    UI_TiShi* hint = BuildTiShi(hud.canvas, s, {kTop, {0, o.portrait ? 0.0f : -330.0f}});
    UI_Panel_Load* briefing = BuildPanelLoad(hud.canvas, s);
    UI_Panel_ExamStop* result = BuildPanelExamStop(hud.canvas, s);
    UI_Panel_TeacherStop* end = BuildPanelTeacherStop(hud.canvas, s);
    // Just one of tutorialPanel and wait is created; the other stays null. The tutorial panel
    // starts as an empty, inactive holder, while the wait cover starts active.
    if (o.isKeEr) {
        hud.tutorialPanel = FillRect("Panel_Tutorial", hud.canvas)->gameObject();
        hud.tutorialPanel->SetActive(false);
    } else {
        hud.wait = Cover("Panel_Wait", hud.canvas, "正在准备，请稍候")->gameObject();
    }
    RectTransform* loading = Cover("Panel_Loading", hud.canvas, "加载中");

    RectTransform* marker = PlaceRect("HandPos", hud.canvas, kCentre, {0, 0}, {64, 64});
    // Disabling just the picture hides the marker but keeps its object active, and with it the
    // UIPos added next.
    Picture(marker, s.marker)->SetEnabled(false);
    auto* touch = marker->gameObject()->AddComponent<UIPos>();

    hud.ui = canvasObject->AddComponent<UI_Controller>();
    hud.ui->uiPanelLoading = loading->gameObject();
    hud.ui->uiPanelControl = hud.control;
    hud.ui->uiPanelControl_KeSan = hud.keSan;
    hud.ui->uiTiShi = hint;
    hud.ui->uiPanelLoad = briefing;
    hud.ui->uiPanelExamStop = result;
    hud.ui->uiPanelTeacherStop = end;
    hud.ui->uihandPos = touch;
    return hud;
}

}  // namespace content
