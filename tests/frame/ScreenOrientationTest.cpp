// The orientation detector, the 16:9 camera band and the portrait panel band.

#include "engine/render/Render.h"
#include "frame/MenuTestKit.h"
#include "game/frame/CameraSetting.h"
#include "game/frame/ScreenLightSimulation.h"

namespace menutest {
namespace {

// Fixture with a bare runtime and no scenes, so a test creates only the objects it measures. The
// runtime has to be declared first, because the initialiser of input already asks it for the input
// system. Events land in changes and rotations only in tests that fetch the detector through
// Detector().
struct Orientation : ::testing::Test {
    Runtime rt;
    LogCapture log;
    ScriptedInputSource* input = &rt.System<InputSystem>().UseScriptedSource();
    std::vector<std::string> changes;
    std::vector<bool> rotations;

    // The input source and Screen each hold a size, so both are set together and a test never runs
    // with the two disagreeing.
    void SetScreen(int w, int h) {
        input->SetScreenSize(static_cast<float>(w), static_cast<float>(h));
        Screen::SetSize(w, h);
    }
    // Each call adds another pair of listeners, so a test calls this once; a second call would
    // record each event twice. Tests that do not look at events take Instance() directly.
    ScreenOrientationDetector* Detector() {
        auto* d = ScreenOrientationDetector::Instance();
        d->OnScreenChanged.Add(
            [this](bool p, float s) { changes.push_back(Format("{0} {1}", p, s)); });
        d->OnScreenRotation.Add([this](bool start) { rotations.push_back(start); });
        return d;
    }
};

// The scale is 16:9 divided by the screen's own ratio when the screen is wider than 16:9, and 1
// otherwise: for 2400x1080 it is 1.7778 / 2.2222 = 0.8.
TEST_F(Orientation, ScaleFollowsTheScreenAndOnlyAnOddScreenLogsIt) {
    struct Case {
        int w, h;
        float scale;
        int scaleLines;
    };
    // 1280x720 is 16:9 too and keeps scale 1, yet it logs its two lines: the silent case is
    // 1920x1080, not the ratio.
    const Case cases[] = {
        {1920, 1080, 1.0f, 0}, {2400, 1080, 0.8f, 2}, {1080, 1920, 1.0f, 2}, {1280, 720, 1.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("{0}x{1}", c.w, c.h));
        SetScreen(c.w, c.h);
        // Cleared before Instance(), so in the first case lines logged while the detector is
        // created would count as well.
        log.Clear();
        auto* d = ScreenOrientationDetector::Instance();
        d->SetScale();
        EXPECT_NEAR(d->scale, c.scale, 1e-6f);
        EXPECT_EQ(static_cast<int>(log.lines().size()), c.scaleLines);
    }
    log.Clear();
    SetScreen(2400, 1080);
    ScreenOrientationDetector::Instance()->SetScale();
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "height: 1080, width: 2400");
    EXPECT_EQ(log.lines()[1],
              "width/height: 2.2222223__defaultW/defaultH: 1.7777778____scale: 0.8");
}

// On 1080x1920 a 16:9 picture of full width is 1080 * 9 / 16 = 607.5 pixels high, which is 607.5 /
// 1920 = 0.316 of the screen. The bars above and below take (1 - 0.316) / 2 = 0.342 each, the
// value of black_y.
TEST_F(Orientation, APortraitScreenIsMeasuredAtCreationAndTheCameraGetsItsBand) {
    SetScreen(1080, 1920);
    auto* d = ScreenOrientationDetector::Instance();
    // Before its first frame: readers never see the creation values on a portrait screen.
    EXPECT_NEAR(d->black_y, 0.342f, 5e-4f);
    EXPECT_EQ(d->scale, 1.0f);
    EXPECT_FALSE(d->isPortrait);  // until the first request

    GameObject* go = GameObject::Create("Camera");
    auto* camera = go->AddComponent<Camera>();
    go->AddComponent<CameraSetting>();
    rt.Step();
    EXPECT_NEAR(camera->rect().height, 0.316f, 5e-4f);
    // The band is centred, so its lower edge equals the height of one bar.
    EXPECT_NEAR(camera->rect().y, (1 - camera->rect().height) / 2, 1e-6f);
    EXPECT_EQ(camera->depth(), 5);
    // The component adds this child camera itself. With depth 4 it comes before the main camera at
    // 5, and with an empty culling mask it draws no objects, only the background colour that stays
    // visible in the bars.
    Transform* bg = go->transform()->Find("BackgroundCamera");
    ASSERT_NE(bg, nullptr);
    auto* background = bg->gameObject()->GetComponent<Camera>();
    EXPECT_EQ(background->depth(), 4);
    EXPECT_EQ(background->cullingMask(), 0);
    const Color bars = background->backgroundColor();
    EXPECT_NEAR(bars.r, 0, 1e-6f);
    EXPECT_NEAR(bars.g, 0x3F / 255.0f, 1e-6f);
    EXPECT_NEAR(bars.b, 0x75 / 255.0f, 1e-6f);
    EXPECT_EQ(bars.a, 1);

    // Turned to landscape wider than 16:9, the band reaches past the screen.
    SetScreen(2400, 1080);
    // A 16:9 picture as wide as 2400 pixels needs 1350 in height, so the rect is 1350 / 1080 =
    // 1.25 of the screen and starts at (1 - 1.25) / 2 = -0.125.
    d->RotationScreen(false);
    rt.RunFrames(10);
    EXPECT_NEAR(camera->rect().height, 1.25f, 1e-5f);
    EXPECT_NEAR(camera->rect().y, -0.125f, 1e-5f);
}

// The screen is portrait already, so nothing has to turn, but the full sequence still runs: the
// start event fires inside the call, the change event by the fourth frame, and the end event with
// the flag cleared by the sixth.
TEST_F(Orientation, ASwitchNotifiesAfterTheTurnAndAPauseEvenWhenNothingTurns) {
    SetScreen(1080, 1920);
    auto* d = Detector();
    rt.Step();
    d->RotationScreen(true);
    EXPECT_TRUE(d->isRotation);
    EXPECT_TRUE(d->isPortrait);
    EXPECT_EQ(rotations, std::vector<bool>{true});
    // 0.05 s of game time: nothing before the third frame.
    rt.RunFrames(2);
    EXPECT_TRUE(changes.empty());
    rt.RunFrames(2);
    EXPECT_EQ(changes, std::vector<std::string>{"True 1"});
    EXPECT_NEAR(d->black_y, 0.342f, 5e-4f);
    rt.RunFrames(2);
    EXPECT_FALSE(d->isRotation);
    EXPECT_EQ(rotations, (std::vector<bool>{true, false}));

    // A request while one runs is refused with its line; nothing else happens.
    d->RotationScreen(false);
    d->RotationScreen(true);
    EXPECT_EQ(log.Count("切换屏幕中，请等待"), 1);
    // The refused call must not touch isPortrait, which still holds the value of the request that
    // is running.
    EXPECT_FALSE(d->isPortrait);
    rt.RunFrames(10);
    // Two accepted requests give two start and end pairs; the refused one adds neither.
    EXPECT_EQ(rotations, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Orientation, AWindowThatKeepsItsShapeStillCompletesTheSwitchWithOneWarning) {
    // The scripted screen stays landscape whatever is asked, as a window manager may.
    SetScreen(1920, 1080);
    auto* d = Detector();
    rt.Step();
    d->RotationScreen(true);
    // The wait for the turn is limited to kTurnWaitFrames, and the ten extra frames cover the
    // pause and the closing event. Without that limit isRotation would stay set and block later
    // requests.
    rt.RunFrames(ScreenSystem::kTurnWaitFrames + 10);
    EXPECT_FALSE(d->isRotation);
    // The orientation records what was asked for, although the size is still landscape.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(log.CountContaining("The window kept its shape 1920x1080"), 1);
    // More frames after the switch show that the warning belongs to the request and is not
    // repeated per frame.
    rt.RunFrames(30);
    EXPECT_EQ(log.CountContaining("kept its shape"), 1);
}

TEST_F(Orientation, PortraitPanelsAreInsetOnceHoweverOftenTheScreenTurns) {
    SetScreen(1080, 1920);
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    // Matching on width alone fixes the canvas width at 1920 units, so its height follows the
    // screen: 1920 * 1920 / 1080 = 3413.3 in portrait and 1080 in landscape.
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    auto* canvas = canvasObject->transformAs<RectTransform>();
    auto* panel =
        GameObject::CreateWith<RectTransform>("Panel", canvas)->transformAs<RectTransform>();
    // Stretched to the canvas with zero offsets, the panel is as high as the canvas until it is
    // inset, so its height shows the inset directly.
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetOffsetMin({0, 0});
    panel->SetOffsetMax({0, 0});
    auto* fit = canvasObject->AddComponent<ScreenLightSimulation>();
    // The list is filled before the first frame, and the inset is in place once that frame has
    // run.
    fit->uiPanels.emplace_back(panel);
    rt.Step();
    // The canvas is 1920 × 3413.3: a band of 1080 in the middle, bars of 1166.7 each.
    ASSERT_NEAR(fit->canvasHeight, 1920.0f * 1920 / 1080, 0.1f);
    const float bar = (fit->canvasHeight - 1080) / 2;
    // offset_y is the total taken from the panel's height, top and bottom together: 3413.3 - 1080
    // = 2333.3.
    EXPECT_NEAR(fit->offset_y, 2 * bar, 0.1f);
    EXPECT_NEAR(panel->rect().height, 1080, 0.1f);
    ASSERT_TRUE(fit->imgUp && fit->imgDown);
    EXPECT_NEAR(fit->imgUp->rectTransform()->rect().height, bar, 0.1f);
    EXPECT_TRUE(fit->imgUp->gameObject()->activeSelf());

    auto* d = ScreenOrientationDetector::Instance();
    // The first pass asks for the portrait it already has, the second must give the inset back,
    // the third must apply it afresh. Insetting twice would leave 3413.3 - 2 * 2333.3, a negative
    // height.
    for (bool portrait : {true, false, true}) {
        SetScreen(portrait ? 1080 : 1920, portrait ? 1920 : 1080);
        d->RotationScreen(portrait);
        rt.RunFrames(10);
        // Both shapes give 1080: in portrait the canvas less two bars, in landscape the whole
        // canvas with no inset.
        EXPECT_NEAR(panel->rect().height, portrait ? 1080 : 1080, 0.1f);
        EXPECT_EQ(fit->imgUp->gameObject()->activeSelf(), portrait);
        EXPECT_NEAR(panel->offsetMin().y, portrait ? bar : 0, 0.1f);
    }
}

}  // namespace
}  // namespace menutest
