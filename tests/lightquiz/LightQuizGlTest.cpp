// The night view on a real GL context, driven through the real controls: one picture per
// light state, checked where each lamp and beam pool stands (lit where the state says, dark
// elsewhere) and kept as PNG for a look. Runs under an X server (xvfb-run in CI).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LightQuizTestKit.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Render.h"
#include "tools/GlTestWindow.h"

namespace lightquiztest {
namespace {

using Probe = content::LightQuizNightView::Probe;
using Night = content::LightQuizNightView;

// A probe counts as lit when it is this much brighter than with every light off, and as dark
// when it is within the second margin of it (0..255 luminance, mean of a small square).
constexpr float kLitRise = 30;
constexpr float kDarkMargin = 8;
constexpr int kProbeHalf = 1;  // pixels round the probe's point

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

class LightQuizGl : public ::testing::Test {
  protected:
    void Open(bool portrait) {
        const int width = portrait ? 540 : 1280, height = portrait ? 960 : 720;
        rig_ = std::make_unique<QuizRig>(portrait, false);
        if (std::string why = OpenGlWindow(rig_->rt, width, height, true, window_); !why.empty())
            GTEST_SKIP() << why;
        rig_->input->SetScreenSize(static_cast<float>(width), static_cast<float>(height));
        rig_->Build(portrait);
        rig_->rt.RunFrames(5);
    }
    void TearDown() override {
        rig_.reset();
        window_.reset();
    }

    Picture Shoot(const std::string& name) {
        Picture p;
        EXPECT_TRUE(
            rig_->rt.System<RenderSystem>().backend().ReadScreenPixels(p.rgba, p.width, p.height));
        const char* dir = std::getenv("DRIVESIM_ARTIFACTS");
        const std::string folder = dir && *dir ? dir : "/tmp";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/lightquiz-" + name + ".png";
        std::string error;
        EXPECT_TRUE(WritePng(path, p.width, p.height, p.rgba, &error)) << error;
        return p;
    }

    // Where a world point shows on the screen, in pixels from the bottom left.
    Vector2 OnScreen(Vector3 world) const {
        const Camera& cam = *rig_->scene.night.camera;
        const Vector3 ndc =
            (cam.projectionMatrix() * cam.worldToCameraMatrix()).MultiplyPoint(world);
        const PixelRect r = cam.pixelRect();
        return {static_cast<float>(r.x) + (ndc.x + 1) * 0.5f * static_cast<float>(r.width),
                static_cast<float>(r.y) + (ndc.y + 1) * 0.5f * static_cast<float>(r.height)};
    }

    float Luminance(const Picture& p, Probe probe) const {
        const Vector2 at = OnScreen(rig_->scene.night.probes[probe]);
        float sum = 0;
        int n = 0;
        for (int dy = -kProbeHalf; dy <= kProbeHalf; ++dy)
            for (int dx = -kProbeHalf; dx <= kProbeHalf; ++dx) {
                const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
                if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
                const Color32 c = RenderTexture::PixelAt(p.rgba, p.width, x, y);
                sum += 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
                ++n;
            }
        return n ? sum / static_cast<float>(n) : -1;
    }

    // Steps until the dashboard's indicator blink is at its brightest, so blinking lamps show.
    void WaitForBlinkPeak() {
        const Image* arrow = rig_->levers().img_l->GetComponent<Image>();
        for (int i = 0; i < 200 && arrow->color().r < 0.97f; ++i)
            rig_->rt.Step();
    }

    // A lit headlamp's glare covers the car's front face; there only the lit lamps are
    // checked, the rest of the view is checked dark.
    void ExpectLit(const Picture& off, const Picture& on, const std::set<Probe>& lit,
                   const std::string& state) {
        const bool glare = lit.count(Night::kHeadlampLeft) > 0;
        for (int k = 0; k < Night::kProbeCount; ++k) {
            const auto probe = static_cast<Probe>(k);
            const float before = Luminance(off, probe), after = Luminance(on, probe);
            ASSERT_GE(before, 0) << state << ": probe " << k << " is off the screen at "
                                 << OnScreen(rig_->scene.night.probes[probe]).x << ", "
                                 << OnScreen(rig_->scene.night.probes[probe]).y;
            if (glare && k < Night::kFrontFaceProbes && !lit.count(probe)) continue;
            if (lit.count(probe))
                EXPECT_GT(after, before + kLitRise) << state << ": probe " << k << " not lit";
            else
                EXPECT_LT(std::abs(after - before), kDarkMargin)
                    << state << ": probe " << k << " lit (" << before << " -> " << after << ")";
        }
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<QuizRig> rig_;
};

TEST_F(LightQuizGl, EachLightStateLightsItsLampsAndPoolsAndNothingElse) {
    Open(false);
    if (IsSkipped() || HasFatalFailure()) return;
    QuizRig& q = *rig_;
    const Picture off = Shoot("off");

    struct State {
        const char* name;
        std::function<void()> work;
        std::set<Probe> lit;
        bool blinks;
    };
    const State states[] = {
        {"side-lights", [&] { q.SwipeHeadlight(1); }, {Night::kTailLampLeft}, false},
        // The lever passes the side lights on its way to dipped beam, and they stay on.
        {"dipped",
         [&] { q.SwipeHeadlight(2); },
         {Night::kTailLampLeft, Night::kHeadlampLeft, Night::kNearPool},
         false},
        {"high-beam",
         [&] {
             q.SwipeHeadlight(2);
             q.StalkTap(UI_LS_RightUp::kPush);
         },
         {Night::kTailLampLeft, Night::kHeadlampLeft, Night::kNearPool, Night::kFarPool},
         false},
        {"hazard", [&] { q.Hazard(); }, {Night::kIndicatorLeft, Night::kIndicatorRight}, true},
        {"left", [&] { q.StalkTap(UI_LS_RightUp::kDown); }, {Night::kIndicatorLeft}, true},
        {"right", [&] { q.StalkTap(UI_LS_RightUp::kUp); }, {Night::kIndicatorRight}, true},
    };
    for (const State& s : states) {
        q.ui().ReSetAllLight();
        s.work();
        q.rt.RunFrames(10);
        if (s.blinks) WaitForBlinkPeak();
        ExpectLit(off, Shoot(s.name), s.lit, s.name);
    }

    // Fog lamps come with the rotary switch of car type 3, at dipped beam.
    q.ChooseCar(3);
    q.Rotary(UI_LS_RotateLeft::kNear);
    q.Rotary(UI_LS_RotateLeft::kNearFog);
    q.rt.RunFrames(15);
    ExpectLit(off, Shoot("fog"),
              {Night::kHeadlampLeft, Night::kNearPool, Night::kFogLampLeft, Night::kFogPool},
              "fog");
}

TEST_F(LightQuizGl, PortraitDippedBeam) {
    Open(true);
    if (IsSkipped() || HasFatalFailure()) return;
    QuizRig& q = *rig_;
    const Picture off = Shoot("portrait-off");
    q.SwipeHeadlight(2);
    q.rt.RunFrames(10);
    ExpectLit(off, Shoot("portrait-dipped"),
              {Night::kTailLampLeft, Night::kHeadlampLeft, Night::kNearPool}, "portrait dipped");
}

}  // namespace
}  // namespace lightquiztest
