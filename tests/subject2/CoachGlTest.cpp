// The coached parallel parking's stop as the learner sees it, drawn by the real GL backend: the
// car stopped where the prompt means, and the outline on the right mirror's picture lit round
// the bay's front corner. Kept as a PNG for a person to look at. Run under an X server
// (xvfb-run); skipped without one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KeErCoachKit.h"
#include "KeErParking.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "game/subject2/Z_Teacher_KeEr_CFTC.h"
#include "tools/GlShot.h"
#include "tools/GlTestWindow.h"

using namespace keertest;

namespace {

constexpr int kWidth = 960, kHeight = 540;

TEST(KeErGl, TheCoachedParallelStopOutlinesTheBayCornerInTheRightMirror) {
    std::unique_ptr<Window> window;
    {
        KeErCoachRig rig(Vector2{kWidth, kHeight});
        if (std::string why = OpenGlWindow(rig.rt, kWidth, kHeight, true, window); !why.empty())
            GTEST_SKIP() << why;
        rig.OpenCoached(3, true);
        rig.DefaultMirrors();
        // The mirror views on, as the settings' defaults have them.
        rig.Hud()->ViewGlasses(true);
        ParkingLearner l(rig, 3);
        const content::ParallelItem::Park plan =
            content::ParallelItem::PlanPark(l.car, content::TestGroundDesc().lineWidth);
        l.LaneTo(plan.stop.x, plan.stop.z, CarGears::One);
        l.d.StopWithBrake();
        ASSERT_EQ(rig.Hint(), Z_Teacher_KeEr_CFTC::kPrompts[1]);
        // The outline flashes: the picture in its lit phase.
        GameObject* outline = rig.Coach(3)->ui_marks[0].get();
        ASSERT_NE(outline, nullptr);
        for (int i = 0; i < 60 && !outline->activeSelf(); ++i)
            rig.rt.Step();
        ASSERT_TRUE(outline->activeSelf());
        EXPECT_TRUE(rig.Outlines(3, 1, rig.FloorLine(3, "ui_mark_1").sight->point));
        const GlShot shot =
            ShootScreen(rig.rt.System<RenderSystem>(), "keer-coach-parallel-mirror.png");
        ASSERT_TRUE(shot.read);
        EXPECT_GE(shot.colours, 20u) << "the picture looks blank";
        EXPECT_TRUE(shot.written) << shot.error;
    }
}

}  // namespace
