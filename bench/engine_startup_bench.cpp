// Start-up of the real simulator binary, from the process start to its first presented frame:
// `drivesim --frames 1` in a window (under xvfb-run) with Mesa's shader cache disabled, so the
// shaders compile as on a cold machine, and headless; opening the main menu (the default) and
// the development drive scene. Each iteration is a fresh process, so the time includes
// loading the binary and its libraries, opening the window and GL context, building the
// scene and the first frame. A windowed run's clock stops at the line the host logs as its
// frame loop ends, right after the frame is presented; the process's leaving (the window
// closing, sound and the GL driver shutting down) is the `toExitMs` counter. A headless run
// presents nothing and logs no such line: its time runs to the exit (a few milliseconds
// more). DRIVESIM_BINARY in the environment names another binary to start (to hold two
// builds against each other under the same load).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/NeedsDisplay.h"

extern char** environ;

namespace {

const char* Binary() {
    const char* other = std::getenv("DRIVESIM_BINARY");
    return other && *other ? other : DRIVESIM_BINARY;
}

using Clock = std::chrono::steady_clock;

// Logged by a windowed host once its frame loop has ended: with --frames 1, just after the
// first frame is presented.
constexpr std::string_view kLoopEndedLine = "\nHeld at exit: ";

struct Run {
    Clock::time_point start, exited;
    std::optional<Clock::time_point> loopEnded;
    double cpuSeconds = 0;  // of all its threads
};

// Runs the binary once, reading its log as it comes; false when it could not start or failed.
bool RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
             Run& run) {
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

    int log[2];
    if (pipe2(log, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, log[1], 2);
    pid_t pid = 0;
    run.start = Clock::now();
    const int rc = posix_spawn(&pid, Binary(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(log[1]);
    if (rc != 0) {
        close(log[0]);
        return false;
    }
    // Read to the end, so that the child never waits on a full pipe; the text is kept only
    // as far as the line looked for.
    std::string text = "\n";
    char buffer[4096];
    for (ssize_t n; (n = read(log[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (run.loopEnded) continue;
        text.append(buffer, static_cast<size_t>(n));
        if (text.find(kLoopEndedLine) != std::string::npos) run.loopEnded = Clock::now();
    }
    close(log[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    run.exited = Clock::now();
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// `toFirstFrame`: the clock stops at the first presented frame, else at the exit.
void Measure(benchmark::State& state, const std::vector<std::string>& args,
             const std::vector<std::string>& env, bool toFirstFrame) {
    double cpu = 0, toExit = 0;
    for (auto _ : state) {
        Run run;
        if (!RunOnce(args, env, run)) {
            state.SkipWithError("drivesim did not run to its first frame");
            break;
        }
        if (toFirstFrame && !run.loopEnded) {
            state.SkipWithError("drivesim logged no end of its frame loop");
            break;
        }
        cpu += run.cpuSeconds;
        toExit += Seconds(run.exited - run.start);
        state.SetIterationTime(Seconds((toFirstFrame ? *run.loopEnded : run.exited) - run.start));
    }
    if (state.iterations() > 0) {
        const double n = static_cast<double>(state.iterations());
        state.counters["processCpuMs"] = cpu * 1e3 / n;
        state.counters["toExitMs"] = toExit * 1e3 / n;
    }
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
            {"MESA_SHADER_CACHE_DISABLE=true", "SDL_AUDIODRIVER=dummy"}, true);
}
BENCHMARK_CAPTURE(BM_StartToFirstFrameWindowedColdShaders, MainMenu, "")->Apply(Configure);
BENCHMARK_CAPTURE(BM_StartToFirstFrameWindowedColdShaders, DevDriveScene, "DevDriveScene")
    ->Apply(Configure);

void BM_StartToFirstFrameHeadless(benchmark::State& state, const char* scene) {
    Measure(state, Arguments(scene, true), {"SDL_AUDIODRIVER=dummy"}, false);
}
BENCHMARK_CAPTURE(BM_StartToFirstFrameHeadless, MainMenu, "")->Apply(Configure);
BENCHMARK_CAPTURE(BM_StartToFirstFrameHeadless, DevDriveScene, "DevDriveScene")->Apply(Configure);

}  // namespace
