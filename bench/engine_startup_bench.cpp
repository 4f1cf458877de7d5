// Start-up of the real simulator binary, from the process start to its first presented frame:
// `drivesim --frames 1` in a window (under xvfb-run) with Mesa's shader cache disabled, so the
// shaders compile as on a cold machine, and headless; opening the main menu (the default) and
// the development drive scene. Each iteration is a fresh process, so the time includes
// loading the binary and its libraries, opening the window and GL context, building the
// scene, the first frame, and leaving. DRIVESIM_BINARY in the environment names another
// binary to start (to hold two builds against each other under the same load).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/NeedsDisplay.h"

extern char** environ;

namespace {

const char* Binary() {
    const char* other = std::getenv("DRIVESIM_BINARY");
    return other && *other ? other : DRIVESIM_BINARY;
}

// Runs the binary once; false when it could not start or failed. `cpuSeconds`: the CPU time
// of all its threads.
bool RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
             double& cpuSeconds) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(Binary()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        envStore.emplace_back(*e);
    for (const std::string& e : extraEnv)
        envStore.push_back(e);
    std::vector<char*> envp;
    for (std::string& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The log lines of a hundred starts are of no interest here.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, Binary(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args,
             const std::vector<std::string>& env) {
    double cpu = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        double runCpu = 0;
        const bool ok = RunOnce(args, env, runCpu);
        const auto t1 = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("drivesim did not run to its first frame");
            break;
        }
        cpu += runCpu;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (state.iterations() > 0)
        state.counters["processCpuMs"] = cpu * 1e3 / static_cast<double>(state.iterations());
}

// One start per repetition; the median of five is the figure to read.
void Configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
}

// The arguments that open `scene` (empty: the main menu, as the binary starts by default).
std::vector<std::string> Arguments(const std::string& scene, bool headless) {
    std::vector<std::string> args;
    if (headless) args.push_back("--headless");
    args.insert(args.end(), {"--frames", "1"});
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    return args;
}

void BM_StartToFirstFrameWindowedColdShaders(benchmark::State& state, const char* scene) {
    if (bench::SkippedWithoutDisplay(state)) return;
    Measure(state, Arguments(scene, false),
            {"MESA_SHADER_CACHE_DISABLE=true", "SDL_AUDIODRIVER=dummy"});
}
BENCHMARK_CAPTURE(BM_StartToFirstFrameWindowedColdShaders, MainMenu, "")->Apply(Configure);
BENCHMARK_CAPTURE(BM_StartToFirstFrameWindowedColdShaders, DevDriveScene, "DevDriveScene")
    ->Apply(Configure);

void BM_StartToFirstFrameHeadless(benchmark::State& state, const char* scene) {
    Measure(state, Arguments(scene, true), {"SDL_AUDIODRIVER=dummy"});
}
BENCHMARK_CAPTURE(BM_StartToFirstFrameHeadless, MainMenu, "")->Apply(Configure);
BENCHMARK_CAPTURE(BM_StartToFirstFrameHeadless, DevDriveScene, "DevDriveScene")->Apply(Configure);

}  // namespace
