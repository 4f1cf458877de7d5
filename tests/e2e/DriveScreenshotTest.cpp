// The development drive scene in a 960 x 540 window as it is drawn every frame, against the
// reference picture in which every camera with a target draws whole at full size in every
// frame: what the learner sees must be the same within rounding, in the orbit view and in the
// driver's view. Outside the mirror pictures the two are the same picture; inside them the
// mirror is drawn at the size it is shown at, so edges may move by up to a pixel.
// Runs under Xvfb (its own ctest); skipped without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/DevDriveScene.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

constexpr int kWidth = 960, kHeight = 540;
// Frames before the picture: the car settles on its wheels, the cameras in their places.
constexpr int kSettleFrames = 60;
// Outside the mirror pictures: the same picture, bar rounding.
constexpr int kRounding = 2;
// Inside them, where edges may move by a pixel: most pixels the same, and little on average.
constexpr double kMirrorSamePixels = 0.95;
constexpr double kMirrorMeanDifference = 2.0;

struct Picture {
    std::vector<uint8_t> rgba;
    std::vector<PixelRect> mirrors;  // screen rects of the raw images showing render targets
};

Picture Draw(Window& window, CarCameraType view, bool allTargets) {
    Picture p;
    Runtime rt;
    rt.AddSystem(std::make_unique<RenderSystem>(window.CreateRenderBackend()));
    window.AttachScreen(rt.System<ScreenSystem>());
    auto& render = rt.System<RenderSystem>();
    render.SetDrawAllTargets(allTargets);
    rt.scenes().Register(0, "DevDriveScene",
                         [view] { content::BuildDevDriveScene().start->view = view; });
    rt.scenes().LoadNow(0);
    rt.RunFrames(kSettleFrames);
    render.backend().RequestScreenReadBack();
    rt.Step();
    int w = 0, h = 0;
    EXPECT_TRUE(render.backend().ReadScreenPixels(p.rgba, w, h));
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    for (const auto& o : rt.objects()) {
        const auto* raw = o->GetComponent<RawImage>();
        if (!raw || !raw->isActiveAndEnabled() || !raw->texture()) continue;
        const Rect r = raw->rectTransform()->worldRect();
        p.mirrors.push_back({static_cast<int>(r.x), static_cast<int>(r.y),
                             static_cast<int>(r.width) + 1, static_cast<int>(r.height) + 1});
    }
    return p;
}

int Difference(const Picture& a, const Picture& b, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    int d = 0;
    for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
    return d;
}

bool Inside(const PixelRect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

TEST(RenderGl, DriveSceneAndMirrorsLookAsWhenEveryTargetDrawsWhole) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.vsync = false;
    std::string error;
    auto window = Window::Open(wo, &error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;

    for (CarCameraType view : {CarCameraType::Fllow, CarCameraType::Default}) {
        SCOPED_TRACE(view == CarCameraType::Fllow ? "orbit view" : "driver's view");
        const Picture usual = Draw(*window, view, false);
        const Picture reference = Draw(*window, view, true);
        ASSERT_EQ(usual.rgba.size(), reference.rgba.size());
        ASSERT_EQ(usual.mirrors.size(), 2u);
        int outsideOff = 0;
        std::vector<int> same(usual.mirrors.size()), count(usual.mirrors.size());
        std::vector<double> total(usual.mirrors.size());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int d = Difference(usual, reference, x, y);
                bool inMirror = false;
                for (size_t m = 0; m < usual.mirrors.size(); ++m) {
                    if (!Inside(usual.mirrors[m], x, y)) continue;
                    inMirror = true;
                    ++count[m];
                    total[m] += d;
                    if (d <= kRounding) ++same[m];
                }
                if (!inMirror && d > kRounding) ++outsideOff;
            }
        EXPECT_EQ(outsideOff, 0);
        for (size_t m = 0; m < usual.mirrors.size(); ++m) {
            ASSERT_GT(count[m], 0);
            EXPECT_GE(same[m], kMirrorSamePixels * count[m]) << "mirror " << m;
            EXPECT_LE(total[m] / count[m], kMirrorMeanDifference) << "mirror " << m;
        }
    }
}

}  // namespace
