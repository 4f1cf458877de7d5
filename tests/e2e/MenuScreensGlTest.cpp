// The menu drawn by the real GL backend in a window, in landscape and in portrait (a settings
// file asking for portrait): every panel is opened through its buttons and its picture kept
// as a PNG for a person to look at. Run under an X server (xvfb-run); skipped without one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "frame/MenuTestKit.h"
#include "tools/GlShot.h"
#include "tools/GlTestWindow.h"

namespace menutest {
namespace {

class MenuGl : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        rt_ = std::make_unique<Runtime>();
        if (std::string why = OpenGlWindow(*rt_, 960, 540, true, window_); !why.empty())
            GTEST_SKIP() << why;
        content::RegisterScenes(rt_->scenes());
    }
    void TearDown() override {
        rt_.reset();
        window_.reset();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            window_->PumpEvents();
            rt_->Step();
        }
    }
    // Keeps the screen as a PNG and checks it is a picture of many colours.
    void Shoot(const std::string& name) {
        Run(2);
        const GlShot shot = ShootScreen(
            rt_->System<RenderSystem>(),
            std::string("menu-") + (GetParam() ? "portrait-" : "landscape-") + name + ".png");
        ASSERT_TRUE(shot.read);
        EXPECT_GE(shot.colours, 20u) << name << " looks blank";
        EXPECT_TRUE(shot.written) << shot.error;
        if (GetParam()) {
            EXPECT_GT(shot.height, shot.width) << name << " is not portrait";
        } else {
            EXPECT_GT(shot.width, shot.height) << name << " is not landscape";
        }
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<Runtime> rt_;
};

TEST_P(MenuGl, EveryPanelDrawsInItsLayout) {
    DataDir data;
    data.Write(ConfigText(false, 2, GetParam()));
    LogCapture log;
    rt_->scenes().LoadNow(content::kMainSceneIndex);
    Run(3);
    Shoot("cover");
    rt_->System<HostBridge>().Deliver(AppUtil::kObjectName, AppUtil::kReceiveMethod, "a|b|2|d|e|f");
    Run(5);
    Shoot("subject2");
    Press(Tab(2));
    Shoot("subject3");
    Press(KeSanButton(2));
    Shoot("item");
    const std::string bar = GetParam() ? "/Bg/ImgBg_V" : "/Bg/ImgBg_H";
    Press(std::string(kItems) + bar + "/Btn_back");
    Press(std::string(kSubjects) + bar + "/Btn_carChange");
    Shoot("cars");
    Press(std::string(kCars) + (GetParam() ? "/Bg_V" : "/Bg_H") + "/Btn_start");
    Press(std::string(kSubjects) + bar + "/Btn_carSet");
    for (int i = 0; i < 7; ++i) {
        Press(std::string(kSettings) + "/Bg/btn_textView");
        Press(std::string(kSettings) + "/Bg/btn_rotationView");
    }
    Shoot("settings");
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

INSTANTIATE_TEST_SUITE_P(Orientations, MenuGl, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace
}  // namespace menutest
