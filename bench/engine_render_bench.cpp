// Frame cost of the render layer at 960 × 540: a synthetic scene (500 boxes, two cameras into
// render textures shown on quads, world-space Chinese text, and a canvas of 100 elements with a
// Chinese label each), the development drive scene (the car on its road with the cockpit and
// both mirror pictures), and the Subject 2 and Subject 3 drive scenes in free training with
// their driving display (mirrors, minimap, controls). The GL cases need an X display
// (xvfb-run); on the software rasteriser they also report the fragments shaded per frame and
// the CPU time of all threads.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "bench/NeedsDisplay.h"
#include "content/scenes/DevDriveScene.h"
#include "content/scenes/SceneRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/frame/GameInfo.h"
#include "game/frame/Mode.h"
#include "game/frame/ScreenOrientationDetector.h"

using namespace engine;

namespace {

class Spin : public Component {
  public:
    void Update() override { transform()->Rotate({0, 90 * Time::deltaTime(), 0}); }
};

// The mirror screens stand on a layer the mirror cameras leave out, as a car's mirrors do.
constexpr int kScreenLayer = 9;

// A 10 x 10 grid of panels, each with a Chinese label, on the 1920 x 1080 reference.
void BuildCanvas() {
    SpriteAtlas atlas;
    PixelImage panel(96, 48);
    panel.FillRoundedRect({0, 0, 96, 48}, 10, Color::white());
    atlas.Add("panel", std::move(panel));
    atlas.Build();
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    const char* labels[] = {"倒车入库", "侧方停车", "直角转弯", "曲线行驶", "坡道定点",
                            "直线行驶", "加减挡位", "变更车道", "靠边停车", "掉头"};
    for (int i = 0; i < 100; ++i) {
        auto* r = GameObject::CreateWith<RectTransform>("Item", root->transform())
                      ->transformAs<RectTransform>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetSizeDelta({170, 80});
        r->SetAnchoredPosition({110.0f + (i % 10) * 190.0f, 100.0f + (i / 10) * 95.0f});
        auto* image = r->gameObject()->AddComponent<Image>();
        image->SetSprite(atlas.Find("panel"));
        image->SetColor({0.1f, 0.2f, 0.4f, 0.7f});
        auto* t = GameObject::CreateWith<RectTransform>("Label", r)->transformAs<RectTransform>();
        t->SetSizeDelta({160, 60});
        auto* text = t->gameObject()->AddComponent<Text>();
        text->SetText(labels[i % 10]);
        text->SetFontSize(30);
        text->SetAlignment(TextAnchor::MiddleCenter);
    }
}

void BuildScene() {
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});
    GameObject* cam = GameObject::Create("Main");
    cam->transform()->SetPosition({0, 18, -30});
    cam->transform()->LookAt({0, 0, 5});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color::FromBytes(0x00, 0x3F, 0x75));

    std::shared_ptr<Material> materials[5];
    const Color colours[5] = {Color::red(), Color::green(), Color::blue(), Color::yellow(),
                              Color::gray()};
    for (int i = 0; i < 5; ++i) {
        materials[i] = std::make_shared<Material>("Box");
        materials[i]->SetColor(colours[i]);
    }
    for (int i = 0; i < 500; ++i) {
        GameObject* box = CreatePrimitive(PrimitiveType::Box, "Box");
        box->transform()->SetPosition(
            {(i % 25) * 1.6f - 20, 0.5f + (i % 3) * 0.3f, (i / 25) * 1.6f - 5});
        box->GetComponent<MeshRenderer>()->SetSharedMaterial(materials[i % 5]);
        if (i % 10 == 0) box->AddComponent<Spin>();
    }
    CreatePrimitive(PrimitiveType::Plane, "Ground")->transform()->SetLocalScale({5, 1, 5});

    for (int m = 0; m < 2; ++m) {
        auto target = std::make_shared<RenderTexture>(512, 512, 24);
        GameObject* mirror = GameObject::Create("Mirror");
        mirror->transform()->SetPosition({m ? 12.0f : -12.0f, 4, 30});
        mirror->transform()->LookAt({0, 0, 5});
        Camera* mirrorCam = mirror->AddComponent<Camera>();
        mirrorCam->SetTargetTexture(target);
        mirrorCam->SetCullingMask(~(1 << kScreenLayer));
        GameObject* screen = CreatePrimitive(PrimitiveType::Quad, "MirrorScreen");
        screen->transform()->SetPosition({m ? 10.0f : -10.0f, 8, 5});
        screen->transform()->SetLocalScale({6, 6, 1});
        screen->SetLayer(kScreenLayer);
        auto show = std::make_shared<Material>("Mirror", MaterialShading::Unlit);
        show->SetTexture(Material::kBaseMap, target);
        screen->GetComponent<MeshRenderer>()->SetSharedMaterial(show);
    }
    const char* texts[] = {"岚途学车", "科目二 倒车入库", "科目三 路考", "请系好安全带", "后视镜"};
    for (int i = 0; i < 5; ++i) {
        GameObject* t = GameObject::Create("Text");
        t->transform()->SetPosition({-14.0f + i * 7, 4, 0});
        auto* text = t->AddComponent<TextMesh>();
        text->SetText(texts[i]);
        text->SetCharacterSize(1.2f);
    }
    BuildCanvas();
}

// Opens the scene to measure in the runtime.
using SceneOpener = std::function<void(Runtime&)>;

SceneOpener Built(std::function<void()> build) {
    return [build](Runtime& rt) {
        rt.scenes().Register(0, "Bench", build);
        rt.scenes().LoadNow(0);
    };
}

// A drive scene opened by name in free training, landscape, as `drivesim --scene` opens it.
SceneOpener DriveScene(const char* name) {
    return [name](Runtime& rt) {
        content::RegisterScenes(rt.scenes());
        GameInfo::Instance()->modes = Mode::Training;
        ScreenOrientationDetector::Instance()->RotationScreen(false);
        rt.scenes().LoadNow(name);
    };
}

const SceneOpener kSynthetic = Built(BuildScene);
const SceneOpener kDevDrive = Built([] { content::BuildDevDriveScene(); });
const SceneOpener kSubject2 = DriveScene("KeMuEr_H");
const SceneOpener kSubject3 = DriveScene("KeMuSan_H");

// CPU time of every thread of the process (the software rasteriser's threads included).
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// A timed frame, apart from the settling ones, so that an instruction counter can be given
// just this function (valgrind --tool=callgrind --toggle-collect=TimedFrame*).
[[gnu::noinline]] void TimedFrame(Runtime& rt) {
    rt.Step();
}

// Frames settle (glyphs, uploads, the car on its wheels, the Subject 3 driver in his seat)
// before they are timed.
constexpr int kWarmFrames = 60;

void Run(benchmark::State& state, Runtime& rt, const SceneOpener& open) {
    open(rt);
    rt.RunFrames(kWarmFrames);
    RenderBackend& backend = rt.System<RenderSystem>().backend();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state)
        TimedFrame(rt);
    const double cpu = ProcessCpuSeconds() - cpu0;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpuMsPerFrame"] = cpu * 1e3 / static_cast<double>(state.iterations());
    state.counters["cameras"] = rt.System<RenderSystem>().lastFrameStats().cameras;
    state.counters["draws"] = rt.System<RenderSystem>().lastFrameStats().drawItems;
    if (auto* null = rt.System<RenderSystem>().nullBackend())
        state.counters["canvasCommands"] = static_cast<double>(null->lastFrame().screenCommands);
    // Counted in one extra frame: the count makes the frame wait for the rasteriser.
    if (backend.SetCountFragments(true)) {
        rt.Step();
        state.counters["fragments"] = static_cast<double>(backend.lastFrameFragments());
        backend.SetCountFragments(false);
    }
}

void RunNull(benchmark::State& state, const SceneOpener& open) {
    Runtime rt;
    Screen::SetSize(960, 540);
    Run(state, rt, open);
}

// The headless frame: everything but the pixels.
void BM_RenderFrameNull(benchmark::State& state, const SceneOpener* open) {
    RunNull(state, *open);
}
BENCHMARK_CAPTURE(BM_RenderFrameNull, Synthetic, &kSynthetic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderFrameNull, DevDrive, &kDevDrive)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderFrameNull, Subject2, &kSubject2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderFrameNull, Subject3, &kSubject3)->Unit(benchmark::kMicrosecond);

void RunGl(benchmark::State& state, const SceneOpener& open) {
    if (bench::SkippedWithoutDisplay(state)) return;
    WindowOptions wo;
    wo.width = 960;
    wo.height = 540;
    wo.vsync = false;
    std::string error;
    auto window = Window::Open(wo, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    {
        Runtime rt;
        rt.AddSystem(std::make_unique<RenderSystem>(window->CreateRenderBackend()));
        window->AttachScreen(rt.System<ScreenSystem>());
        Run(state, rt, open);
    }
}

// Frames per second at 960 x 540 on the machine's GL (the software rasteriser under Xvfb).
void BM_RenderFrameGl(benchmark::State& state, const SceneOpener* open) {
    RunGl(state, *open);
}
BENCHMARK_CAPTURE(BM_RenderFrameGl, Synthetic, &kSynthetic)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderFrameGl, DevDrive, &kDevDrive)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderFrameGl, Subject2, &kSubject2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderFrameGl, Subject3, &kSubject3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
