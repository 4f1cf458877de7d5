// The light-use quiz on the null backend in the middle of a practice question: dipped beam,
// right signal and hazard lights on, both indicator blinks and the night view's lamps
// following them, the countdown routine waiting. One whole frame.

#include <benchmark/benchmark.h>

#include "content/lightquiz/LightQuizScene.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/lightquiz/UI_Control_LS.h"
#include "game/lightquiz/UI_LS_Levers.h"
#include "game/lightquiz/UI_LS_Question.h"
#include "game/lightquiz/UI_LS_RightUp.h"

using namespace engine;

namespace {

struct QuizScene {
    Runtime rt;
    content::LightQuizScene scene;

    QuizScene() {
        Log::SetSink([](LogLevel, std::string_view) {});
        rt.System<InputSystem>().UseScriptedSource().SetScreenSize(1920, 1080);
        UiSystem::Get();
        scene = content::BuildLightQuizScene(false);
        rt.Step();
        scene.question->OnClickBtn_Start();
        rt.RunFor(13);  // through the introduction into the first item's countdown
        scene.dashboard.levers->OnClickBtn_Left(1);
        scene.dashboard.levers->OnClickBtn_Left(1);
        scene.dashboard.stalk->OnClickBtn_RightUp(UI_LS_RightUp::kUp);
        scene.dashboard.levers->DoubleFlash();
        rt.RunFrames(10);
    }
    ~QuizScene() { Log::SetSink({}); }
};

}  // namespace

static void BM_LightQuizFrame(benchmark::State& state) {
    QuizScene quiz;
    for (auto _ : state)
        quiz.rt.Step();
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LightQuizFrame)->Unit(benchmark::kMicrosecond);
