// A failed reverse parking's result as the learner sees it, drawn by the real GL backend: the
// scripted learner backs over the garage's back line, and the result panel shows the fail
// look, the deduction and the picture of the track from above. Kept as a PNG for a person to
// look at. Run under an X server (xvfb-run); skipped without one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "KeErParking.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "tools/GlShot.h"
#include "tools/GlTestWindow.h"

using namespace keertest;

namespace {

constexpr int kWidth = 960, kHeight = 540;

TEST(KeErGl, AFailedReverseParkingShowsItsResultAndTrackPicture) {
    std::unique_ptr<Window> window;
    {
        KeErExamRig rig(Vector2{kWidth, kHeight});
        if (std::string why = OpenGlWindow(rig.rt, kWidth, kHeight, true, window); !why.empty())
            GTEST_SKIP() << why;
        rig.Open(4, true, true);
        GarageRun run(rig);
        run.Run({.deeper = 0.6f});
        ASSERT_TRUE(run.Ended());
        EXPECT_EQ(run.judge->score, 0);
        rig.rt.RunFrames(3);
        EXPECT_TRUE(rig.Panel()->bg_lost->activeSelf());
        const GlShot shot = ShootScreen(rig.rt.System<RenderSystem>(), "keer-reverse-fail.png");
        ASSERT_TRUE(shot.read);
        EXPECT_GE(shot.colours, 20u) << "the result looks blank";
        EXPECT_TRUE(shot.written) << shot.error;
    }
}

}  // namespace
