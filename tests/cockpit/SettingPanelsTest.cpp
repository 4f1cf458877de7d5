// The settings, seat and mirror panels in the running Subject 3 scene: what each option does
// to the real HUD, car and wheel, what is saved when, the start-up from the settings file and
// from the defaults, the seat's bounds, and the mirror arrows' press and release events.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Chair.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Glasses.h"
#include "game/cockpit/UI_Panel_Setting.h"
#include "game/frame/EventName.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarLine.h"
#include "game/vehicle/CarSouce.h"

using namespace drivescenetest;

namespace {

// Notes the seat and mirror events, and the resume and save requests, in order.
struct PanelEvents : Component {
    std::vector<std::string> heard;
    // Unlike the spy for the result panels, this one removes nothing first: Open makes a new
    // listener each time, and it registers once.
    void Listen() {
        EventCenter& bus = EventCenter::Instance();
        bus.AddListener(EventKeys::SetChair, this, &PanelEvents::OnChair);
        bus.AddListener(EventKeys::CarCameraRote, this, &PanelEvents::OnRote);
        bus.AddListener(EventKeys::CarCameraAngle, this, &PanelEvents::OnAngle);
        bus.AddListener(EventKeys::RePlay, this, &PanelEvents::OnRePlay);
        bus.AddListener(EventKeys::SaveMsg, this, &PanelEvents::OnSave);
    }
    void OnChair(int x, int y) { heard.push_back(Format("SetChair({0},{1})", x, y)); }
    void OnRote(bool left, bool isX, bool start, int dir) {
        heard.push_back(Format("Rote({0},{1},{2},{3})", left, isX, start, dir));
    }
    void OnAngle(bool left, float x, float y) {
        heard.push_back(Format("Angle({0},{1},{2})", left, x, y));
    }
    void OnRePlay() { heard.push_back("RePlay"); }
    void OnSave() { heard.push_back("SaveMsg"); }
    // Swapping hands over the list and leaves an empty one behind, so each check sees just the
    // events since the previous call. Events left untaken would turn up in the next comparison.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }
};

// The rig is kept apart from the test fixture so that a plain TEST can build one itself, with its
// own screen or one per loop pass.
struct PanelRig : DriveSceneRig {
    explicit PanelRig(Vector2 screen = {1920, 1080}) : DriveSceneRig(screen) {}

    UI_Controller* ui = nullptr;
    CarController* car = nullptr;
    PanelEvents* events = nullptr;

    void Open(int scene = kKeMuSanLandscape, Mode mode = Mode::Training) {
        // Mode and item are stored before the load, so that the scene starts with them.
        Info().modes = mode;
        Info().keSanPos = 1;
        Load(scene);
        RunUntilStarted();
        // The cast gives both branches of the choice one common type. Scene numbers below
        // kKeMuSanPortrait count as Subject 2, the rest as Subject 3, so the choice depends on the
        // order of these constants.
        DriveSceneController* c =
            scene < kKeMuSanPortrait
                ? static_cast<DriveSceneController*>(GameController_KeMuEr::GetInstance())
                : GameController_KeMuSan::GetInstance();
        ui = c->uI_Control.get();
        car = c->carControl.get();
        // The listener is made once the scene has started, so events raised during the start-up
        // are not in its list.
        events = GameObject::Create("Events")->AddComponent<PanelEvents>();
        events->Listen();
    }
    UI_Panel_Setting* Settings() { return ui->uiPanelSetting.get(); }
    UI_Panel_Chair* Seat() { return ui->uiPanelChair.get(); }
    UI_Panel_Glasses* Mirrors() { return ui->uiPanelGlasses.get(); }
    UI_Panel_Control* Hud() { return ui->uiPanelControl.get(); }
    UI_SteeringWheel* Wheel() { return Hud()->uI_SteeringWheel.get(); }
    void OpenSettings() { Tap(0, Centre(Hud()->btn_setting.get())); }
    void Press(const Component* button) { Tap(0, Centre(button)); }
    // Returns the index of the one lit mark, -1 when none is lit and -2 when several are. With
    // marks 1 and 3 lit, shown goes from -1 to 1 and then to -2, and a further lit mark leaves it
    // at -2.
    static int Shown(const std::vector<Ref<GameObject>>& marks) {
        int shown = -1;
        for (size_t i = 0; i < marks.size(); ++i)
            if (marks[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
};

struct SettingPanels : ::testing::Test, PanelRig {};

}  // namespace

TEST_F(SettingPanels, EachOptionActsOnTheDriveAtOnceAndIsTheStoresOwnFlag) {
    Open();
    // In landscape the picture keeps its natural size; the portrait test further down expects 1.6
    // for the same object.
    EXPECT_FLOAT_EQ(Settings()->transform()->Find("Image")->localScale().x, 1.0f);
    OpenSettings();
    ASSERT_TRUE(Settings()->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);  // the setting button paused the drive
    // The defaults start-up: every option on but the wheel's spring-back.
    struct Case {
        int option;
        std::function<bool(PanelRig&)> effect;  // the option's state as the drive shows it
    };
    // The option number is the position in btnList. Option 0 has no effect to look at here, so its
    // flag and its picture are all that is checked.
    const Case cases[] = {
        {0, nullptr},
        {1, [](PanelRig& r) { return r.car->carLine->isOpen; }},
        {2,
         [](PanelRig& r) {
             return r.Hud()->glasses_left->gameObject()->activeSelf() &&
                    r.Hud()->glasses_right->gameObject()->activeSelf();
         }},
        {3, [](PanelRig& r) { return r.Wheel()->numbObject->activeSelf(); }},
        {4, [](PanelRig& r) { return r.car->carSouce->bl_yinqin; }},
        {5, [](PanelRig& r) { return r.Wheel()->isAutoReleased; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        Button* button = Settings()->btnList[static_cast<size_t>(c.option)].get();
        auto* picture = button->GetComponent<Image>();
        // The old state is read rather than assumed, because the spring-back starts off while the
        // others start on. The same steps thus switch five options off and one on.
        const bool before = (*Info().btnList)[static_cast<size_t>(c.option)];
        if (c.effect) {
            // Checked before the press too, so that an effect that never followed its option
            // cannot pass by happening to match afterwards.
            EXPECT_EQ(c.effect(*this), before);
        }
        Press(button);
        EXPECT_EQ((*Info().btnList)[static_cast<size_t>(c.option)], !before);
        // This compares the handles and not the values: after a press the panel and the store
        // share one list. Without a settings file they start with two separate lists, as the
        // defaults test shows.
        EXPECT_EQ(Info().btnList, Settings()->bl_onOff);
        EXPECT_EQ(picture->sprite(), !before ? Settings()->spr_on : Settings()->spr_off);
        if (c.effect) {
            EXPECT_EQ(c.effect(*this), !before);
        }
    }
}

TEST_F(SettingPanels, ConfirmingSavesTheSettingsFileAndClosingKeepsTheChangesUnsaved) {
    Open();
    // A file is written first, so that there is a saved line that closing the panel could wrongly
    // change.
    SaveSettings(true);
    ASSERT_EQ(FileLine("btn2"), "btn2=True");
    OpenSettings();
    Press(Settings()->btnList[2].get());  // mirror views off
    Press(Settings()->btn_close.get());
    EXPECT_FALSE(Settings()->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Hud()->glasses_left->gameObject()->activeSelf());
    // Closing leaves the change active in the drive, with the mirror views gone from the HUD,
    // while the file still holds the old value.
    EXPECT_EQ(FileLine("btn2"), "btn2=True");
    EXPECT_EQ(events->Take(), (std::vector<std::string>{"RePlay"}));

    OpenSettings();
    Press(Settings()->btn_ok.get());
    EXPECT_EQ(FileLine("btn2"), "btn2=False");
    // Confirming raises the resume request first and the save request second, and the comparison
    // holds the panel to that order.
    EXPECT_EQ(events->Take(), (std::vector<std::string>{"RePlay", "SaveMsg"}));
    EXPECT_FALSE(Settings()->gameObject()->activeSelf());

    OpenSettings();
    // Switching to the seat panel hides the settings, so the two are not open together.
    Press(Settings()->btn_chair.get());
    EXPECT_TRUE(Seat()->gameObject()->activeSelf());
    EXPECT_FALSE(Settings()->gameObject()->activeSelf());
    Press(Seat()->btn_close.get());
    // The pair covers the whole way from the settings through the seat panel to its closing.
    // Leaving the settings by this button therefore asks for a save, just as confirming does.
    EXPECT_EQ(events->Take(), (std::vector<std::string>{"RePlay", "SaveMsg"}));
    OpenSettings();
    Press(Settings()->btn_glasses.get());
    EXPECT_TRUE(Mirrors()->gameObject()->activeSelf());
    Press(Mirrors()->btn_close.get());
    EXPECT_EQ(events->Take(), (std::vector<std::string>{"RePlay", "SaveMsg"}));
    EXPECT_FALSE(Mirrors()->gameObject()->activeSelf());
}

// Both scene controllers give the panels the stored settings; a fresh runtime per scene.
TEST(SettingPanelsStartUp, TheStoredSizesOptionsAndSeatTakeEffectInBothSubjects) {
    for (int scene : {kKeMuSanLandscape, kKeMuErLandscape}) {
        SCOPED_TRACE(scene);
        // The rig is declared inside the loop, so it is torn down before the next subject and no
        // changed setting carries over.
        PanelRig r;
        // The wheel's size stands at the slider's own starting value.
        r.Info().wheelSlider = 0;
        r.Info().gearsSlider = 0.5f;
        (*r.Info().btnList) = {false, false, false, true, false, true};
        r.Info().chair_x = -1;
        r.Info().chair_y = 2;
        // The values are written to the file before Open, so the start-up finds a stored setting
        // and not the defaults.
        r.SaveSettings(true);
        r.Open(scene);
        // The sliders run from 0 to 1 and map onto sizes from 0.7 to 1. A stored 0 gives 0.7, and
        // the gear slider's 0.5 gives 0.7 + 0.5 * 0.3 = 0.85.
        EXPECT_FLOAT_EQ(r.Wheel()->transform()->localScale().x, 0.7f);
        EXPECT_FLOAT_EQ(r.Hud()->uI_Power_Manual->transform()->localScale().x, 0.85f);
        EXPECT_FALSE(r.Hud()->glasses_left->gameObject()->activeSelf());
        EXPECT_TRUE(r.Wheel()->numbObject->activeSelf());
        EXPECT_TRUE(r.Wheel()->isAutoReleased);
        EXPECT_FALSE(r.car->carLine->isOpen);
        EXPECT_EQ(r.Settings()->bl_onOff, r.Info().btnList);
        // The marks count from the low end of each track, so the centre is mark 2 across and mark
        // 3 along. A stored -1 lights mark 1, and a stored 2 lights mark 5.
        EXPECT_EQ(PanelRig::Shown(r.Seat()->marksX()), 1);
        EXPECT_EQ(PanelRig::Shown(r.Seat()->marksY()), 5);

        // Both sliders go to the end they did not start from, so a size that merely kept its
        // stored value would be noticed.
        r.Settings()->slider_steering->SetValue(1);
        r.Settings()->slider_gears->SetValue(0);
        EXPECT_FLOAT_EQ(r.Wheel()->transform()->localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(r.Hud()->uI_Power_Manual->transform()->localScale().x, 0.7f);
        // One slider sizes both gear controls, the automatic one as well as the manual one.
        EXPECT_FLOAT_EQ(r.Hud()->uI_Power_Auto->transform()->localScale().x, 0.7f);
        // Moving a slider writes the store at once, with no confirmation.
        EXPECT_EQ(r.Info().wheelSlider, 1);
        EXPECT_EQ(r.Info().gearsSlider, 0);
    }
}

TEST_F(SettingPanels, WithoutASettingsFileThePanelsStartFromTheDefaults) {
    Open();
    // The default slider value is 1, which gives the full size.
    EXPECT_FLOAT_EQ(Wheel()->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Settings()->slider_steering->value(), 1.0f);
    EXPECT_EQ(*Settings()->bl_onOff,
              (UI_Panel_Setting::Options{true, true, true, true, true, false}));
    // The panel's list is its own; the store got the same values.
    EXPECT_NE(Settings()->bl_onOff, Info().btnList);
    EXPECT_EQ(*Info().btnList, *Settings()->bl_onOff);
    // With no stored seat both tracks stand at step 0, which is the middle mark of five and of
    // seven.
    EXPECT_EQ(Shown(Seat()->marksX()), 2);
    EXPECT_EQ(Shown(Seat()->marksY()), 3);
}

// One runtime per test: the portrait scene needs a screen of its own.
TEST(SettingPanelsPortrait, TheSettingsAreDrawnLarger) {
    PanelRig portrait({1080, 2340});
    // The device is turned before the scene is opened, so the panel already finds the portrait
    // layout when it starts.
    portrait.TurnPortrait(true);
    portrait.Open(kKeMuSanPortrait);
    EXPECT_FLOAT_EQ(portrait.Settings()->transform()->Find("Image")->localScale().x, 1.6f);
}

TEST_F(SettingPanels, TheSeatMovesInStepsWithinItsTracksAndReportsEveryPress) {
    Open();
    Seat()->gameObject()->SetActive(true);
    rt.Step();
    UI_Panel_Chair* s = Seat();
    // The sideways track ends at 2 and the upward one at 3, so each loop presses once more than
    // there is room for.
    for (int i = 0; i < 3; ++i)
        Press(s->btn_x_right.get());
    for (int i = 0; i < 4; ++i)
        Press(s->btn_y_up.get());
    // The press against the end still raises an event with the unchanged position, which is why
    // (2,0) and (2,3) each appear twice.
    EXPECT_EQ(events->Take(),
              (std::vector<std::string>{"SetChair(1,0)", "SetChair(2,0)", "SetChair(2,0)",
                                        "SetChair(2,1)", "SetChair(2,2)", "SetChair(2,3)",
                                        "SetChair(2,3)"}));
    EXPECT_EQ(Shown(s->marksX()), 4);
    EXPECT_EQ(Shown(s->marksY()), 6);
    EXPECT_EQ(Info().chair_x, 2);
    EXPECT_EQ(Info().chair_y, 3);
    // The driver's view moved back and down with the seat.
    Vector3 view = car->carCamera->trans_first->localPosition();
    // Each step moves the view by 0.015 against the sign of the seat value: two steps give -0.03
    // in z and three give -0.045 in y.
    EXPECT_NEAR(view.z, -2 * 0.015f, 1e-6f);
    EXPECT_NEAR(view.y, -3 * 0.015f, 1e-6f);
    Press(s->btn_x_left.get());
    Press(s->btn_y_down.get());
    // The default button goes from (1,2) to the centre in one event and does not walk back step by
    // step.
    Press(s->btn_default.get());
    EXPECT_EQ(events->Take(),
              (std::vector<std::string>{"SetChair(1,3)", "SetChair(1,2)", "SetChair(0,0)"}));
    EXPECT_EQ(Shown(s->marksX()), 2);
    EXPECT_EQ(Shown(s->marksY()), 3);

    // Values from outside are drawn to the nearest end, 5 to 2 and -9 to -3, with one log line for
    // the pair. No event is raised, so setting the panel is not taken for a press.
    s->Set_Message(5, -9);
    EXPECT_EQ(s->numb_x, 2);
    EXPECT_EQ(s->numb_y, -3);
    EXPECT_EQ(Shown(s->marksX()), 4);
    EXPECT_EQ(Shown(s->marksY()), 0);
    EXPECT_EQ(log.CountContaining("seat steps (5, -9) lie off the tracks"), 1);
    EXPECT_TRUE(events->Take().empty());
}

TEST_F(SettingPanels, AHeldMirrorArrowStartsAndStopsItsMirrorOnce) {
    Open();
    Mirrors()->gameObject()->SetActive(true);
    rt.Step();
    struct Case {
        MyBtn* arrow;
        const char* start;
        const char* stop;
    };
    const BtnGlasset& l = Mirrors()->btn_left;
    const BtnGlasset& r = Mirrors()->btn_right;
    // The fields are the left mirror, the x axis, the start and the direction. The start and the
    // stop of an arrow differ in the third field alone, so the release names the same mirror, axis
    // and direction as the press.
    const Case cases[] = {
        {l.btn_y_up.get(), "Rote(True,False,True,-1)", "Rote(True,False,False,-1)"},
        {l.btn_y_down.get(), "Rote(True,False,True,1)", "Rote(True,False,False,1)"},
        {l.btn_x_left.get(), "Rote(True,True,True,1)", "Rote(True,True,False,1)"},
        {l.btn_x_right.get(), "Rote(True,True,True,-1)", "Rote(True,True,False,-1)"},
        {r.btn_y_up.get(), "Rote(False,False,True,-1)", "Rote(False,False,False,-1)"},
        {r.btn_x_left.get(), "Rote(False,True,True,1)", "Rote(False,True,False,1)"},
    };
    // Taken before the loop, because the first arrow is the one that changes this angle.
    const float pitch = car->carCamera->rotate_left_y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        input->TouchDown(0, Centre(c.arrow));
        // The finger stays down for ten frames, so an arrow that reported its start on every frame
        // would fill the list and fail.
        rt.RunFrames(10);
        input->TouchUp(0);
        rt.Step();
        EXPECT_EQ(events->Take(), (std::vector<std::string>{c.start, c.stop}));
        // The upward arrow carries direction -1, so the angle has to fall while it is held. Ten
        // more frames after the release then show that the turning has ended.
        if (c.arrow == l.btn_y_up.get()) {
            // The left mirror turned up while the arrow was held, and stands since.
            const float turned = car->carCamera->rotate_left_y;
            EXPECT_LT(turned, pitch);
            rt.RunFrames(10);
            EXPECT_EQ(car->carCamera->rotate_left_y, turned);
        }
    }

    // Hidden while held, the arrow still reports its release.
    input->TouchDown(0, Centre(l.btn_y_down.get()));
    rt.Step();
    // The panel is hidden with the finger still down. The events are taken after the finger has
    // lifted too, so the check asks for exactly one stop, without saying which of the two moments
    // raised it.
    Mirrors()->gameObject()->SetActive(false);
    rt.Step();
    input->TouchUp(0);
    rt.Step();
    EXPECT_EQ(events->Take(),
              (std::vector<std::string>{"Rote(True,False,True,1)", "Rote(True,False,False,1)"}));
    // If this flag stayed set, the mirror would go on turning with no arrow left to stop it.
    EXPECT_FALSE(car->carCamera->bl_left_y);

    Mirrors()->gameObject()->SetActive(true);
    rt.Step();
    Press(l.btn_default.get());
    Press(r.btn_default.get());
    // The default angles of the two mirrors are opposite in the first value and equal in the
    // second, and the left one is also written to the store.
    EXPECT_EQ(events->Take(),
              (std::vector<std::string>{"Angle(True,-5.4,9.4)", "Angle(False,5.4,9.4)"}));
    EXPECT_EQ(Info().left_x, -5.4f);
}
