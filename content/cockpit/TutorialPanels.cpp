#include "content/cockpit/TutorialPanels.h"

#include <string>

#include "content/cockpit/StayOver.h"
#include "content/menu/MenuLook.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiAnimator.h"
#include "game/cockpit/UI_Button.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_Tutorial.h"
#include "game/cockpit/UI_Tutorial_Step.h"
#include "game/cockpit/UI_Tutorial_Wheel.h"

using namespace engine;
using namespace content::ui;

namespace content {

namespace {

const Color kCard{0.06f, 0.08f, 0.12f, 0.9f};
const Color kAccent{0.16f, 0.52f, 0.95f, 1};
const Color kDim{0, 0, 0, 0.45f};
const Vector2 kCardSize{1240, 150};
// Portrait canvases are much taller than the 16:9 picture: the cards sit on the picture and
// are drawn larger.
constexpr float kPortraitScale = 1.3f;
// The hands are drawn larger in portrait, like the controls they point at.
constexpr float kPortraitHandScale = 1.5f;
// The hand picture's fingertip, as a share of its size from the bottom left.
const Vector2 kFingertip{0.12f, 0.92f};
const Vector2 kHandSize{128, 160};
// The driving wheel's place in the landscape controls' band (content/cockpit/CockpitWidgets).
const Vector2 kWheelPlace{330, 300};
const Vector2 kWheelSize{400, 400};

const char* const kKeErPages[kKeErTutorialSteps] = {
    "欢迎来到科目二操作教学，点击屏幕任意位置开始",
    "按住屏幕并拖动，环顾车辆四周",
    "点击「视角」按钮，切换到车内视角",
    "起步前先打左转向灯：点击左转向灯",
    "点击手刹，松开手刹",
    "挂入一挡：点击挡位上的「1」",
    "按住离合，慢慢松开离合器，车辆缓慢起步",
    "按住屏幕向右拖动，向左侧观察",
    "车辆前进中，按提示向左打满方向盘",
    "按住屏幕向左拖动，恢复向前观察",
    "向右回正方向盘",
    "教学完成！点击屏幕返回",
};

const char* const kKeSanSteps[kKeSanTutorialSteps] = {
    "下面学习科目三起步操作",
    "踩下离合器",
    "挂入一档",
    "打开左转向灯",
    "按喇叭示意",
    "在驾驶员视角下向左、向右观察",
    "松开手刹",
    "慢慢抬起离合器",
    "向左转动方向盘一圈",
    "方向盘回正",
    "教学完成",
};

// A looping clip that moves the hand by (dx, dy) and back, fading at the far end when `fade`.
UiAnimationClip Sweep(float length, Vector2 from, Vector2 to, bool fade) {
    UiAnimationClip c;
    c.length = length;
    c.loop = true;
    c.positionX = AnimationCurve{{0, from.x}, {length * 0.8f, to.x}, {length, to.x}};
    c.positionY = AnimationCurve{{0, from.y}, {length * 0.8f, to.y}, {length, to.y}};
    if (fade)
        c.alpha = AnimationCurve{{0, 0}, {length * 0.15f, 1}, {length * 0.8f, 1}, {length, 0}};
    return c;
}

// A pointing hand: its rect `name` stands on the point it shows; the picture "Hand" plays the
// tap and drag gestures around it.
RectTransform* PointingHand(const char* name, Transform* parent, const OverlaySprites& s,
                            Vector2 size = {1, 1}) {
    RectTransform* spot = PlaceRect(name, parent, kCentre, {0, 0}, size);
    RectTransform* hand = PlaceRect("Hand", spot, kCentre, {0, 0}, kHandSize);
    hand->SetPivot(kFingertip);
    hand->SetAnchoredPosition({0, 0});
    Picture(hand, s.hand);
    auto* anim = hand->gameObject()->AddComponent<UiAnimator>();
    UiAnimationClip tap;
    tap.length = 0.9f;
    tap.positionX = AnimationCurve{{0, 14}, {0.45f, 0}, {0.9f, 14}};
    tap.positionY = AnimationCurve{{0, -14}, {0.45f, 0}, {0.9f, -14}};
    anim->AddState("default", tap);
    anim->AddState("L_to_R", Sweep(1.4f, {-220, 0}, {220, 0}, true));
    anim->AddState("R_to_L", Sweep(1.4f, {220, 0}, {-220, 0}, true));
    anim->AddState("D_to_T", Sweep(1.4f, {0, -150}, {0, 150}, true));
    anim->Play("default");
    return spot;
}

RectTransform* InstructionCard(const char* name, Transform* parent, Vector2 anchor, Vector2 pos,
                               bool portrait, int step, int steps, const char* words) {
    RectTransform* card = PlaceRect(name, parent, anchor, pos, kCardSize);
    Panel(card, kCard);
    Panel(PlaceRect("Accent", card, kLeft, {0, 0}, {12, kCardSize.y}), kAccent);
    Label(PlaceRect("Step", card, kLeft, {40, 0}, {160, 80}),
          std::to_string(step + 1) + "/" + std::to_string(steps),
          {40, kAccent, TextAnchor::MiddleLeft});
    Label(PlaceRect("Text", card, kLeft, {200, 0}, {kCardSize.x - 240, 130}), words,
          {44, Color::white(), TextAnchor::MiddleLeft});
    if (portrait) card->SetLocalScale({kPortraitScale, kPortraitScale, 1});
    return card;
}

Transform* Under(Component* c, const char* path) {
    Transform* t = c ? c->transform()->Find(path) : nullptr;
    if (c && !t) Log::Error("tutorial steps: no control {0} to point at", path);
    return t;
}

}  // namespace

UI_Panel_Tutorial* BuildPanelTutorial(RectTransform* panel, const OverlaySprites& s,
                                      bool portrait) {
    ConstructionBatch batch;
    RectTransform* pages = FillRect("imgList", panel);
    const Vector2 anchor = portrait ? kCentre : kTop;
    const Vector2 pos = portrait ? Vector2{0, 420} : Vector2{0, -330};
    for (int i = 0; i < kKeErTutorialSteps; ++i)
        InstructionCard(("Page" + std::to_string(i)).c_str(), pages, anchor, pos, portrait, i,
                        kKeErTutorialSteps, kKeErPages[i]);

    // Over the driving wheel: in landscape the wheel stands at this place of the full-screen
    // band; in portrait the driving HUD moves it onto the wheel.
    RectTransform* wheelRect = PlaceRect("Wheel", panel, kBottomLeft, kWheelPlace, kWheelSize);
    wheelRect->SetPivot(kCentre);
    wheelRect->SetAnchoredPosition(kWheelPlace);
    Image* grip = Panel(wheelRect, Color::clear(), true);
    auto* wheel = wheelRect->gameObject()->AddComponent<UI_Tutorial_Wheel>();
    wheel->UI_Element = grip;
    wheelRect->gameObject()->SetActive(false);

    RectTransform* spot = PointingHand("ImgHandPos", panel, s, {140, 140});
    RectTransform* button = FillRect("Btn", spot);
    Panel(button, Color::clear(), true);
    button->gameObject()->AddComponent<Button>();
    button->gameObject()->AddComponent<UI_Button>();
    spot->gameObject()->SetActive(false);

    // Portrait: above the picture, clear of the hint pages on its top edge.
    RectTransform* back = portrait ? PlaceRect("Btn_Back", panel, kCentre, {-800, 600}, {200, 84})
                                   : PlaceRect("Btn_Back", panel, kTopLeft, {24, -284}, {200, 84});
    MakeButton(back, s.pill, "返回", {34, Color::white(), TextAnchor::MiddleCenter});
    if (portrait) back->SetLocalScale({kPortraitScale, kPortraitScale, 1});
    return panel->gameObject()->AddComponent<UI_Panel_Tutorial>();
}

UI_Tutorial_Step* BuildTutorialStep(RectTransform* canvas, const OverlaySprites& s,
                                    const DriveHud& hud, bool portrait) {
    ConstructionBatch batch;
    RectTransform* root = FillRect("Panel_TutorialStep", canvas);
    RectTransform* mask = FillRect("ImgMask", root);
    Panel(mask, kDim);
    mask->gameObject()->SetActive(false);
    RectTransform* group = FillRect("BtnList", root);

    // What each step points at (the tutorial always drives the manual car).
    UI_SteeringWheel* wheel = hud.cockpit.wheel;
    UI_Power_Manual* manual = hud.cockpit.manual;
    Transform* clutch = Under(manual, "slider_clutch");
    Transform* targets[kKeSanTutorialSteps] = {
        nullptr,
        clutch,
        Under(manual, "Gears_Hand/btnList/0_1"),
        Under(wheel, "Light/btn_light/btn_light_left"),
        Under(wheel, "Wheel/btn_horn"),
        nullptr,
        Under(manual, "btn_handle"),
        clutch,
        Under(wheel, "Wheel"),
        Under(wheel, "Wheel"),
        nullptr,
    };
    // Landscape: under the minimap; portrait: on the picture above the controls' band, whose
    // top the HUD puts this group's centre on, and above the look-round buttons on its edge.
    const Vector2 anchor = portrait ? kCentre : kTop;
    const Vector2 pos = portrait ? Vector2{0, 520} : Vector2{0, -330};
    std::vector<Ref<GameObject>> steps;
    for (int i = 0; i < kKeSanTutorialSteps; ++i) {
        RectTransform* step = FillRect(("Step" + std::to_string(i)).c_str(), group);
        InstructionCard("Card", step, anchor, pos, portrait, i, kKeSanTutorialSteps,
                        kKeSanSteps[i]);
        auto point = [&](const char* name, Transform* target) {
            RectTransform* hand = PointingHand(name, step, s);
            hand->gameObject()->AddComponent<StayOver>()->target = target;
            if (portrait) hand->SetLocalScale({kPortraitHandScale, kPortraitHandScale, 1});
            hand->gameObject()->SetActive(false);
        };
        if (i == UI_Tutorial_Step::kTwoHandStep) {
            UI_Panel_Control_KeSan* keSan = hud.keSan;
            point("Imghand_left", keSan ? keSan->transform()->Find("Btn_LookAt_L") : nullptr);
            point("Imghand_right", keSan ? keSan->transform()->Find("Btn_LookAt_R") : nullptr);
        } else if (targets[i]) {
            point("Imghand", targets[i]);
        }
        step->gameObject()->SetActive(false);
        steps.emplace_back(step->gameObject());
    }

    auto* panel = root->gameObject()->AddComponent<UI_Tutorial_Step>();
    panel->objStep = steps;
    panel->trans_Group = group;
    return panel;
}

}  // namespace content
