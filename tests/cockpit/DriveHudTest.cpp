// The driving HUD as the drive scenes build it: the portrait layout's numbers on real screen
// shapes with the orientation detector's bar height, the landscape layout left alone, the
// mirrors, the look buttons, the hand-brake hook and the touch marker.

#include <string>
#include <vector>

#include "frame/DriveSceneKit.h"
#include "game/cockpit/UIPos.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_TiShi.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"

using namespace drivescenetest;

namespace {

// Listens in two ways: look events are written down as text such as "First:True", while OnHandle
// counts the calls of a hand-brake hook. Listen is a separate step because the hand-brake test
// uses only the counter.
struct LookSpy : Component {
    std::vector<std::string> heard;
    void Listen() {
        EventCenter& bus = EventCenter::Instance();
        bus.AddListener(EventKeys::CarLookAt_First, this, &LookSpy::OnFirst);
        bus.AddListener(EventKeys::CarLookAt_Second, this, &LookSpy::OnSecond);
    }
    void OnFirst(bool left) { heard.push_back(std::string("First:") + FormatBool(left)); }
    void OnSecond(bool left) { heard.push_back(std::string("Second:") + FormatBool(left)); }
    int handle = 0;
    void OnHandle(bool) { ++handle; }
};

// Finds the UI registry in either subject's scene: the GameController_KeMuSan instance is asked
// first, then GameController_KeMuEr. One of them must be loaded, since the second is used without
// a check.
UI_Controller* Registry() {
    if (auto* c = GameController_KeMuSan::GetInstance()) return c->uI_Control.get();
    return GameController_KeMuEr::GetInstance()->uI_Control.get();
}
UI_Panel_Control* Hud() {
    return Registry()->uiPanelControl.get();
}
float Scale(const Component* c) {
    return c->transform()->localScale().x;
}
// Works only for components on a RectTransform; the cast result is used unchecked.
Vector2 Pos(const Component* c) {
    return dynamic_cast<RectTransform*>(c->transform())->anchoredPosition();
}
// Height in canvas units, not pixels, so that it can be compared with anchored positions and rect
// sizes.
float CanvasHeight() {
    return dynamic_cast<RectTransform*>(Registry()->transform())->rect().height;
}
// Raises the same bus event as a view change, with no sender. Starting from view 1, two calls lead
// to view 0.
void ChooseView() {
    EventTriggerExt::TriggerEvent(nullptr, EventKeys::CarCameraChoose);
}

}  // namespace

// Loads the portrait scene once per screen shape and recomputes the layout from the bar height,
// first in the driver's view and then in the top view.
TEST(DriveHudPortrait, BandsAreSizedFromTheDetectorsBarHeightOnEachScreenShape) {
    struct Case {
        int width, height;
        // The expected values fit 1 - 0.15 * k: k = 0.9583 gives 0.85625, the 16:9 screen has k =
        // 0.4722 and gives 0.9291667, and a ratio below 1.4 counts as k = 0 and gives 1.
        float offset;
    };
    // 2340 tall: k = (2.1667 - 1.4) / 0.8 = 0.958; 1920 tall is exactly 16:9; 1440 tall is
    // below the 1.4 ratio.
    for (const Case& k :
         {Case{1080, 2340, 0.85625f}, Case{1080, 1920, 0.9291667f}, Case{1080, 1440, 1.0f}}) {
        SCOPED_TRACE(std::to_string(k.height));
        DriveSceneRig rig({static_cast<float>(k.width), static_cast<float>(k.height)});
        // Turned before the scene is loaded, so the HUD finds the portrait orientation when it
        // starts.
        rig.TurnPortrait(true);
        rig.Info().modes = Mode::Training;
        rig.Load(kKeMuSanPortrait);
        rig.RunUntilStarted();
        const float blackY = ScreenOrientationDetector::Instance()->black_y;
        // A 16:9 picture across the full width leaves two equal bars. At 1080 x 1920 the picture
        // is 607.5 high, 0.316 of the screen, so each bar is (1 - 0.316) / 2 = 0.342.
        EXPECT_NEAR(blackY, (1 - k.width * 9.0f / 16.0f / k.height) * 0.5f, 1e-6f);
        if (k.height == 1920) {
            EXPECT_NEAR(blackY, 0.342f, 1e-3f);
        }
        UI_Panel_Control* hud = Hud();
        // The bar as a fraction of the screen times the canvas height gives the band in canvas
        // units, the measure for all sizes and offsets below.
        const float w = blackY * CanvasHeight();
        EXPECT_NEAR(hud->_width, w, 1e-3f);
        std::vector<float> offsets;
        // The offset is read back from the log: the prefix "offsetValue:" is 12 characters long,
        // and the number follows it.
        for (const std::string& line : rig.log.lines())
            if (line.rfind("offsetValue:", 0) == 0) offsets.push_back(std::stof(line.substr(12)));
        // Without this the loop below would pass on an empty list.
        ASSERT_FALSE(offsets.empty());
        for (float o : offsets)
            EXPECT_NEAR(o, k.offset, 1e-5f);

        // The driver's view: mirrors and minimap at half the band's height, at most double.
        ASSERT_EQ(rig.Info().cameraMode, 1);
        const float mirrorH = dynamic_cast<RectTransform*>(hud->glasses_left.get())->rect().height;
        const float mapH = hud->obj_minMap->rect().height;
        // The scale that makes a mirror half as high as the band. The minimap is expected to share
        // this mirror-based scale here, while the top view works out its own from mapH.
        const float s = std::min(w / mirrorH * 0.5f, 2.0f);
        EXPECT_NEAR(hud->glassesScaleValue, s, 1e-4f);
        EXPECT_NEAR(Scale(hud->glasses_left.get()), s, 1e-4f);
        EXPECT_NEAR(Scale(hud->obj_minMap.get()), s, 1e-4f);
        EXPECT_NEAR(Pos(hud->obj_minMap.get()).y, -0.5f * w, 1e-3f);
        EXPECT_EQ(Pos(hud->glasses_right.get()), (Vector2{0, 0}));
        EXPECT_NEAR(Pos(Registry()->uiTiShi.get()).y, -w, 1e-3f);
        EXPECT_NEAR(Pos(hud->ImageBg.get()).y, k.offset * w, 1e-2f);

        // The top view: a third of the band, mirrors at most 1.5, the minimap unbounded.
        ChooseView();
        ChooseView();
        ASSERT_EQ(rig.Info().cameraMode, 0);
        EXPECT_NEAR(Scale(hud->glasses_left.get()), std::min(w / mirrorH * 0.33f, 1.5f), 1e-4f);
        EXPECT_NEAR(hud->minMapScaleValue, w / mapH * 0.33f, 1e-4f);
        EXPECT_NEAR(Scale(hud->obj_minMap.get()), hud->minMapScaleValue, 1e-4f);
        EXPECT_EQ(Pos(hud->obj_minMap.get()), (Vector2{0, 0}));
        // The checklist strip hangs right under the minimap.
        auto* strip = Registry()->uiPanelControl_KeSan->uI_ExamStep.get();
        // mapH is the unscaled rect height, so it is multiplied by the scale to reach the
        // minimap's lower edge as shown.
        EXPECT_NEAR(strip->transform()->localPosition().y,
                    hud->obj_minMap->localPosition().y - mapH * hud->minMapScaleValue, 1e-3f);
    }
}

// The scale is a band height divided by a holder's height, so a height of 0 has no usable result
// and the holders must stay at 1.
TEST(DriveHudPortrait, AHolderWithoutHeightKeepsScaleOneAndSaysSo) {
    DriveSceneRig rig({1080, 2340});
    rig.TurnPortrait(true);
    rig.Info().modes = Mode::Training;
    rig.Build(kKeMuErPortrait);
    UI_Panel_Control* hud = GameController_KeMuEr::GetInstance()->uI_Control->uiPanelControl.get();
    // The heights are zeroed between Build and the first step here, so the layout meets them from
    // the start.
    hud->glasses_left->SetSizeDelta({440, 0});
    hud->obj_minMap->SetSizeDelta({460, 0});
    rig.rt.Step();
    ChooseView();
    EXPECT_EQ(Scale(hud->glasses_left.get()), 1);
    EXPECT_EQ(Scale(hud->obj_minMap.get()), 1);
    // One message in all, though two holders lack a height and a view change follows.
    EXPECT_EQ(rig.log.CountContaining("a HUD holder has no height"), 1);
}

// In landscape a view change must not move or scale anything; only the player's double tap changes
// a mirror's size.
TEST(DriveHudLandscape, ViewsLeaveTheLayoutAloneAndADoubleTapEnlargesAMirror) {
    DriveSceneRig rig;
    rig.Info().modes = Mode::Training;
    rig.Load(kKeMuSanLandscape);
    rig.RunUntilStarted();
    UI_Panel_Control* hud = Hud();
    // Samples values that the portrait layout would change: mirror and minimap scale, their
    // offsets and the height of ImageBg.
    auto snapshot = [&] {
        return std::vector<float>{Scale(hud->glasses_left.get()), Pos(hud->glasses_left.get()).x,
                                  Scale(hud->obj_minMap.get()), Pos(hud->obj_minMap.get()).y,
                                  Pos(hud->ImageBg.get()).y};
    };
    const std::vector<float> before = snapshot();
    EXPECT_EQ(before[0], 1);
    for (int i = 0; i < 3; ++i) {
        ChooseView();
        EXPECT_EQ(snapshot(), before) << i;
    }
    // The offsetValue line belongs to the portrait sizing, so its absence shows that this sizing
    // did not run.
    EXPECT_EQ(rig.log.CountContaining("offsetValue"), 0);

    // Measured once, before the mirror grows, so the second double tap must still hit the button
    // at its doubled size.
    const Vector2 mirror = DriveSceneRig::Centre(hud->btn_glasses_left.get());
    auto doubleTap = [&] {
        rig.Tap(0, mirror);
        rig.Tap(0, mirror);
    };
    doubleTap();
    EXPECT_TRUE(hud->isBig_left);
    EXPECT_EQ(Scale(hud->glasses_left.get()), 2);
    // The place among the siblings changes along with the size and has to be restored with it.
    EXPECT_EQ(hud->glasses_left->GetSiblingIndex(), hud->glassesUpIndex);
    doubleTap();
    EXPECT_FALSE(hud->isBig_left);
    EXPECT_EQ(Scale(hud->glasses_left.get()), 1);
    EXPECT_EQ(hud->glasses_left->GetSiblingIndex(), hud->glassesDownIndex);
    // Four taps make two double taps; the second and third must not be paired into another one.
    EXPECT_EQ(rig.log.Count("双击了"), 2);
}

// View 1 raises CarLookAt_First, views 0 and 2 raise CarLookAt_Second, and the flag tells left
// from right.
TEST(DriveHudLookButtons, ALookGoesToTheDriversViewOrTheSecondViewByTheViewShown) {
    DriveSceneRig rig;
    rig.Info().modes = Mode::Tutorial;  // the tutorial shows the look buttons
    rig.Load(kKeMuSanLandscape);
    rig.RunUntilStarted();
    auto* hud = Registry()->uiPanelControl_KeSan.get();
    ASSERT_TRUE(hud->btn_LookAt_L->gameObject()->activeInHierarchy());
    auto* spy = GameObject::Create("Spy")->AddComponent<LookSpy>();
    spy->Listen();
    struct Case {
        int view;
        bool left;
        const char* heard;
    };
    for (const Case& k : {Case{1, true, "First:True"}, Case{1, false, "First:False"},
                          Case{2, true, "Second:True"}, Case{0, false, "Second:False"}}) {
        // Set directly rather than through a view change, so the button has to read the mode at
        // the moment of the tap.
        rig.Info().cameraMode = k.view;
        spy->heard.clear();
        rig.Tap(0,
                DriveSceneRig::Centre(k.left ? hud->btn_LookAt_L.get() : hud->btn_LookAt_R.get()));
        // Comparing the whole list also shows that a tap raises one event, not both kinds.
        EXPECT_EQ(spy->heard, std::vector<std::string>{k.heard}) << k.heard;
    }
}

// The hook is added while the automatic set is shown, so it belongs to that lever even after the
// HUD switches to the manual one.
TEST(DriveHudHandBrake, AHookStaysOnTheLeverOfTheSetShownWhenItWasAdded) {
    DriveSceneRig rig;
    rig.SaveSettings(false);
    rig.Info().modes = Mode::Training;
    rig.Load(kKeMuErLandscape);
    UI_Panel_Control* hud = Hud();
    ASSERT_FALSE(hud->manualShown());
    auto* spy = GameObject::Create("Spy")->AddComponent<LookSpy>();
    hud->AddHandleAction(spy, &LookSpy::OnHandle);
    hud->SetC1_C2(true);
    // The manual lever is now the one shown, but the hook was never put on it, so the count stays
    // 0.
    hud->uI_Power_Manual->handle->OnClickBtn_ChangeState();
    EXPECT_EQ(spy->handle, 0);
    hud->uI_Power_Auto->handle->OnClickBtn_ChangeState();
    EXPECT_EQ(spy->handle, 1);
    // The set that was shown when the hook was added is shown again before the hook is removed.
    hud->SetC1_C2(false);
    hud->SubHandleAction(spy, &LookSpy::OnHandle);
    hud->uI_Power_Auto->handle->OnClickBtn_ChangeState();
    EXPECT_EQ(spy->handle, 1);
}

// Touches arrive in screen pixels from the lower left, while the marker is placed in canvas units
// from the centre.
TEST(DriveHudTouchMarker, FollowsTheLatestFingerInCanvasUnitsWhileOn) {
    DriveSceneRig rig({1280, 720});
    rig.Info().modes = Mode::Training;
    rig.Load(kKeMuSanLandscape);
    rig.RunUntilStarted();
    UIPos* marker = Registry()->uihandPos.get();
    ASSERT_TRUE(marker->isView);  // the defaults show it
    EXPECT_EQ(marker->transform()->localScale().x, 1);
    auto* image = marker->GetComponent<Image>();
    const float s = marker->transform()->parent()->localScale().x;
    ASSERT_NEAR(s, 1280.0f / 1920.0f, 1e-5f);
    // The screen centre is (640, 360), so this finger is 100 right of it and 50 above. At a canvas
    // scale of 2/3 the marker belongs at (150, 75); the move below to y = 300 gives -60 / s = -90.
    rig.input->TouchDown(3, {740, 410});
    rig.rt.Step();
    EXPECT_TRUE(image->enabled());
    EXPECT_NEAR(Pos(marker).x, 100 / s, 1e-3f);
    EXPECT_NEAR(Pos(marker).y, 50 / s, 1e-3f);
    rig.input->TouchMove(3, {640, 300});
    rig.rt.Step();
    EXPECT_NEAR(Pos(marker).y, -60 / s, 1e-3f);
    rig.input->TouchUp(3);
    rig.rt.Step();
    EXPECT_FALSE(image->enabled());

    // Under a parent without scale there is no place for the finger.
    GameObject* flat = GameObject::CreateWith<RectTransform>("Flat", marker->transform()->parent());
    // With a parent scale of 0 the conversion would divide by zero, so the marker must keep its
    // position.
    flat->transform()->SetLocalScale({0, 0, 0});
    marker->transform()->SetParent(flat->transform(), false);
    // Read after the change of parent, so only the touch could alter it.
    const Vector2 kept = Pos(marker);
    rig.input->TouchDown(3, {100, 100});
    rig.rt.Step();
    EXPECT_EQ(Pos(marker), kept);
    rig.input->TouchUp(3);
    rig.rt.Step();

    // Off: the marker stays where it is.
    marker->isView = false;
    rig.input->TouchDown(4, {1000, 600});
    rig.rt.Step();
    EXPECT_EQ(Pos(marker), kept);
}

TEST(DriveHudTouchMarker, IsTwiceTheSizeInPortraitAndFollowsASwitch) {
    DriveSceneRig rig({1080, 1920});
    rig.TurnPortrait(true);
    rig.Info().modes = Mode::Training;
    rig.Load(kKeMuSanPortrait);
    UIPos* marker = Registry()->uihandPos.get();
    EXPECT_EQ(marker->transform()->localScale().x, UIPos::kPortraitScale);
    // Turned back with the scene already loaded, so the marker must react to the change itself and
    // not just to the orientation at load.
    rig.TurnPortrait(false);
    EXPECT_EQ(marker->transform()->localScale().x, 1);
}
