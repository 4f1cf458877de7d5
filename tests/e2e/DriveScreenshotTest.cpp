// The drive scenes in a 960 x 540 window as they are drawn every frame, against the reference
// picture in which every camera with a target draws whole at full size in every frame: what
// the learner sees must be the same within rounding: the development drive scene in the orbit
// and the driver's view, and the Subject 2 and Subject 3 scenes in free training with their
// driving display. Outside the pictures of render targets (mirrors, minimap) the two are the
// same picture; inside them nearly all of it, since a target drawn smaller than it is (the
// Subject 3 minimap) may move an edge by a pixel. Runs under Xvfb (its own ctest); skipped
// without a display.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <functional>

#include "content/scenes/DevDriveScene.h"
#include "content/scenes/SceneRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/frame/GameInfo.h"
#include "game/frame/Mode.h"
#include "game/frame/ScreenOrientationDetector.h"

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
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::vector<PixelRect> mirrors;  // screen rects of the raw images showing render targets
};

struct Scene {
    const char* what;
    std::function<void(Runtime&)> open;
};

Scene DevDrive(const char* what, CarCameraType view) {
    return {what, [view](Runtime& rt) {
                rt.scenes().Register(0, "DevDriveScene",
                                     [view] { content::BuildDevDriveScene().start->view = view; });
                rt.scenes().LoadNow(0);
            }};
}

// Opened by name in free training, landscape, as `drivesim --scene` opens it.
Scene DriveScene(const char* name) {
    return {name, [name](Runtime& rt) {
                content::RegisterScenes(rt.scenes());
                GameInfo::Instance()->modes = Mode::Training;
                ScreenOrientationDetector::Instance()->RotationScreen(false);
                rt.scenes().LoadNow(name);
            }};
}

Picture Draw(Window& window, const Scene& scene, bool allTargets) {
    Picture p;
    Runtime rt;
    rt.AddSystem(std::make_unique<RenderSystem>(window.CreateRenderBackend()));
    window.AttachScreen(rt.System<ScreenSystem>());
    auto& render = rt.System<RenderSystem>();
    render.SetDrawAllTargets(allTargets);
    scene.open(rt);
    rt.RunFrames(kSettleFrames);
    render.backend().RequestScreenReadBack();
    rt.Step();
    EXPECT_TRUE(render.backend().ReadScreenPixels(p.rgba, p.width, p.height));
    EXPECT_EQ(p.width, kWidth);
    EXPECT_EQ(p.height, kHeight);
    for (const auto& o : rt.objects()) {
        const auto* raw = o->GetComponent<RawImage>();
        if (!raw || !raw->isActiveAndEnabled() || !raw->texture()) continue;
        // With the pixels its edges cover in part.
        const Rect r = raw->rectTransform()->worldRect();
        const int x0 = static_cast<int>(std::floor(r.xMin())) - 1;
        const int y0 = static_cast<int>(std::floor(r.yMin())) - 1;
        const int x1 = static_cast<int>(std::ceil(r.xMax())) + 1;
        const int y1 = static_cast<int>(std::ceil(r.yMax())) + 1;
        p.mirrors.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return p;
}

int Difference(const Picture& a, const Picture& b, int x, int y) {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
    int d = 0;
    for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
    return d;
}

bool Inside(const PixelRect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

TEST(RenderGl, DriveScenesAndTheirMirrorsLookAsWhenEveryTargetDrawsWhole) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.vsync = false;
    std::string error;
    auto window = Window::Open(wo, &error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;

    const Scene scenes[] = {
        DevDrive("orbit view", CarCameraType::Fllow),
        DevDrive("driver's view", CarCameraType::Default),
        DriveScene("KeMuEr_H"),
        DriveScene("KeMuSan_H"),
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.what);
        const Picture usual = Draw(*window, scene, false);
        const Picture reference = Draw(*window, scene, true);
        ASSERT_EQ(usual.rgba.size(), reference.rgba.size());
        ASSERT_GE(usual.mirrors.size(), 2u);
        int outsideOff = 0;
        std::vector<int> same(usual.mirrors.size()), count(usual.mirrors.size());
        std::vector<double> total(usual.mirrors.size());
        for (int y = 0; y < usual.height; ++y)
            for (int x = 0; x < usual.width; ++x) {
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
