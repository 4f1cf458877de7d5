// The meeting, straight-line, lane-change, overtaking, intersection, U-turn and pull-over
// demonstrations in the real Subject 3 scene, headless in both orientations: each runs to its
// end panel with nothing logged as an error. Under an X server the U-turn mid-turn and the
// pull-over at the kerb are drawn by the real GL backend and kept as PNGs to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "game/subject3/Z_Teacher_K311.h"
#include "game/subject3/Z_Teacher_K316.h"
#include "subject3/RoadItemKit.h"
#include "tools/GlShot.h"
#include "tools/GlTestWindow.h"

using namespace roaditemtest;

namespace {

constexpr int kDemos[] = {304, 306, 307, 308, 311, 312, 313, 315, 316};

}  // namespace

TEST(RoadDemos, EachRunsToItsEndPanelInBothOrientations) {
    for (bool portrait : {false, true})
        for (int item : kDemos) {
            std::string what = "K";
            what += std::to_string(item);
            what += portrait ? " portrait" : " landscape";
            SCOPED_TRACE(what);
            RoadItemRig rig(item, Mode::Teacher, RoadItemRig::Options{true, 1, portrait, nullptr});
            RoadDemoFrame* demo = rig.Demo();
            ASSERT_TRUE(demo);
            rig.RunUntil([&] { return demo->ended(); }, kWatchdog, "the demonstration");
            EXPECT_TRUE(rig.TeacherEndShown());
            EXPECT_EQ(rig.log.errors().size(), 0u);
        }
}

namespace {

// A window and a runtime drawing into it, with the scenes registered.
struct GlDrive {
    drivescenetest::TempDataDir data;
    LogCapture log;
    std::unique_ptr<Window> window;
    std::unique_ptr<Runtime> rt;

    bool Open(std::string& error) {
        EventCenter::Instance().Clear();
        rt = std::make_unique<Runtime>();
        error = OpenGlWindow(*rt, 960, 540, true, window);
        if (!error.empty()) return false;
        content::RegisterScenes(rt->scenes());
        return true;
    }
    ~GlDrive() {
        rt.reset();
        window.reset();
        EventCenter::Instance().Clear();
    }
    void Step() {
        window->PumpEvents();
        rt->Step();
    }
    // The demonstration of item K-`number` in a manual car, landscape.
    RoadDemoFrame* Demonstrate(int number) {
        GameInfo* info = GameInfo::Instance();
        info->modes = Mode::Teacher;
        info->isAllExam = false;
        info->keSanNumb = number - kIndexOffset;
        info->keSanPos = number - kIndexOffset;
        info->isC1 = true;
        rt->scenes().LoadNow(drivescenetest::kKeMuSanLandscape);
        Step();
        auto* c = GameController_KeMuSan::GetInstance();
        return c ? c->teacherList[static_cast<size_t>(number - kIndexOffset)]
                       ->GetComponent<RoadDemoFrame>()
                 : nullptr;
    }
    bool RunUntil(const std::function<bool()>& done, double limit) {
        const double end = Time::time() + limit;
        while (!done()) {
            if (Time::time() >= end) return false;
            Step();
        }
        return true;
    }
};

}  // namespace

TEST(RenderGl, TheUTurnMidTurnAndThePullOverAtTheKerb) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    struct Moment {
        int item;
        const char* file;
        std::function<bool(RoadDemoFrame*)> reached;
    };
    const Moment moments[] = {
        {311, "road-demo-K311-mid-turn.png",
         [](RoadDemoFrame* d) {
             const float h = d->CarHeading();
             return d->headingWait().active && h < 280 && h > 250;
         }},
        {316, "road-demo-K316-at-the-kerb.png",
         [](RoadDemoFrame* d) { return static_cast<Z_Teacher_K316*>(d)->isViewPart2; }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.file);
        GlDrive gl;
        std::string error;
        if (!gl.Open(error)) GTEST_SKIP() << error;
        RoadDemoFrame* demo = gl.Demonstrate(m.item);
        ASSERT_TRUE(demo);
        ASSERT_TRUE(gl.RunUntil([&] { return m.reached(demo); }, kWatchdog));
        gl.Step();
        const GlShot shot = ShootScreen(gl.rt->System<RenderSystem>(), m.file);
        ASSERT_TRUE(shot.read);
        EXPECT_GE(shot.colours, 20u) << "looks blank";
        EXPECT_TRUE(shot.written) << shot.error;
        EXPECT_EQ(gl.log.errors().size(), 0u);
    }
}
