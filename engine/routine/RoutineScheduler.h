#pragma once
// Runs routines on the main thread: resumes each when its wait is over, stops those whose
// owner has been switched off, and frees nothing while a resume pass is under way.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class GameClock;

struct RoutineState {
    Routine root;
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> current;
    Component* owner = nullptr;
    WaitKind kind = WaitKind::None;
    int64_t wakeMicros = 0;
    uint64_t registeredTick = 0;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
};

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const GameClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine, runs it to its first wait. Owner may be null (runtime-owned).
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineState* state);
    void StopAllOf(Component* owner);
    void StopAll();

    void ResumeFixedStep();
    void ResumeFrame();  // next-frame, scaled and real-time waits
    void ResumeEndOfFrame();

    // Called by the waits.
    void Register(RoutineState* state, WaitKind kind, int64_t micros);

    size_t count() const { return all_.size(); }

  private:
    void Run(RoutineState* s);
    void Kill(RoutineState* s);
    void Collect();
    void ResumeList(std::vector<RoutineState*>& list, uint64_t tick, bool timed, int64_t now);

    const GameClock& clock_;
    std::vector<std::shared_ptr<RoutineState>> all_;
    std::vector<RoutineState*> frameWait_, fixedWait_, endWait_, timeWait_, realWait_;
    std::vector<RoutineState*> pass_;
    uint64_t endPass_ = 0;
    int passDepth_ = 0;
    bool hasDead_ = false;
};

}  // namespace engine
