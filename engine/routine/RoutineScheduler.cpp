/*
 * Drives coroutines in a cycle: Start takes a routine over and runs it, a wait inside it calls
 * Register, and Register files its state in the list for that kind of wait. The Resume functions
 * later walk a list, pass what is due to Run and put the rest back. Kill destroys the coroutine
 * frames but leaves the RoutineState to Collect, because wait lists, passes and owners hold bare
 * pointers to it. passDepth_ counts the passes and loops under way; Kill and ResumeList collect
 * only when it is zero.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// ---- Routine ----------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Rethrown to learn its type. Nothing escapes from here, so the routine goes on to its final
    // suspend and a parent awaiting it is resumed as after a normal end.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine failed: {0}", e.what());
    } catch (...) {
        Log::Error("Routine failed: unknown exception");
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// Hands the parent's state down so that a wait inside the child can reach the scheduler. Returning
// the child's handle starts it at once, within the same resume.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.handle().promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    if (cp.state) cp.state->current = child.handle();
    return child.handle();
}

void WaitBase::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    if (!s || !s->scheduler) return;  // not started by a scheduler: stays suspended
    // Run must later resume the frame that waits, which may be nested several levels below the
    // root.
    s->current = h;
    s->scheduler->Register(s, kind, micros);
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->dead && !s->stopRequested;
}

// ---- Scheduler --------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.valid() || routine.done()) return {};
    auto state = std::make_shared<RoutineState>();
    state->scheduler = this;
    state->owner = owner;
    state->root = std::move(routine);
    state->root.handle().promise().state = state.get();
    state->current = state->root.handle();
    all_.push_back(state);
    if (owner) owner->routines_.push_back(state.get());
    RoutineHandle handle{state};
    // The raised depth puts off collecting until Run has returned. A routine that ends before its
    // first wait leaves a handle that reports not running.
    ++passDepth_;
    Run(state.get());
    --passDepth_;
    if (passDepth_ == 0 && hasDead_) Collect();
    return handle;
}

void RoutineScheduler::Run(RoutineState* s) {
    // Cleared before the resume, since the routine may register its next wait during it. The
    // running flag makes Kill defer, as destroying a coroutine while it executes is undefined; the
    // last line then carries out that stop.
    s->kind = WaitKind::None;
    s->running = true;
    s->current.resume();
    s->running = false;
    if (s->stopRequested || s->root.done()) Kill(s);
}

void RoutineScheduler::Register(RoutineState* s, WaitKind kind, int64_t micros) {
    s->kind = kind;
    switch (kind) {
        case WaitKind::NextFrame:
            s->registeredTick = clock_.frameCount();
            frameWait_.push_back(s);
            break;
        case WaitKind::FixedStep:
            s->registeredTick = clock_.fixedStepCount();
            fixedWait_.push_back(s);
            break;
        case WaitKind::EndOfFrame:
            // A count of its own: a wait made before pass 7 is stamped 6 and resumes in it, one
            // made during pass 7 is stamped 7 and resumes in pass 8.
            s->registeredTick = endPass_;
            endWait_.push_back(s);
            break;
        case WaitKind::Seconds:
            s->registeredTick = clock_.frameCount();
            s->wakeMicros = clock_.nowMicros() + micros;
            timeWait_.push_back(s);
            break;
        case WaitKind::RealSeconds:
            s->registeredTick = clock_.frameCount();
            s->wakeMicros = clock_.unscaledMicros() + micros;
            realWait_.push_back(s);
            break;
        case WaitKind::None:
            break;
    }
}

void RoutineScheduler::Kill(RoutineState* s) {
    if (s->dead) return;
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    // Set before the frames go, so a destructor in them that stops this routine again returns at
    // once.
    s->dead = true;
    s->kind = WaitKind::None;
    // Destroying the root frame destroys every nested routine it awaits.
    s->root.Reset();
    s->current = {};
    hasDead_ = true;
    if (passDepth_ == 0) Collect();
}

void RoutineScheduler::Stop(RoutineState* s) {
    if (s) Kill(s);
}

void RoutineScheduler::StopAllOf(Component* owner) {
    if (!owner || owner->routines_.empty()) return;
    // Copy: collecting edits the owner's list.
    std::vector<RoutineState*> victims = owner->routines_;
    // Without the raised depth, a frame's destructor that kills another victim would get it freed
    // while this copy still points to it.
    ++passDepth_;
    for (RoutineState* s : victims)
        Kill(s);
    --passDepth_;
    if (passDepth_ == 0) Collect();
}

void RoutineScheduler::StopAll() {
    ++passDepth_;
    for (auto& s : all_)
        Kill(s.get());
    --passDepth_;
    Collect();
}

void RoutineScheduler::Collect() {
    if (!hasDead_) return;
    hasDead_ = false;
    auto deadPtr = [](RoutineState* s) { return s->dead; };
    // The bare pointers go first, as the test reads through them; erasing from all_ gives up the
    // scheduler's ownership.
    std::erase_if(frameWait_, deadPtr);
    std::erase_if(fixedWait_, deadPtr);
    std::erase_if(endWait_, deadPtr);
    std::erase_if(timeWait_, deadPtr);
    std::erase_if(realWait_, deadPtr);
    for (auto& s : all_) {
        if (s->dead && s->owner) {
            auto& v = s->owner->routines_;
            v.erase(std::remove(v.begin(), v.end(), s.get()), v.end());
            s->owner = nullptr;
        }
    }
    std::erase_if(all_, [](const std::shared_ptr<RoutineState>& s) { return s->dead; });
}

void RoutineScheduler::ResumeList(std::vector<RoutineState*>& list, uint64_t tick, bool timed,
                                  int64_t now) {
    if (list.empty()) return;
    ++passDepth_;
    // The waiting list and the pass buffer trade places so that neither reallocates.
    pass_.clear();
    pass_.swap(list);
    for (RoutineState* s : pass_) {
        if (s->dead) continue;
        // Strictly less: a wait of 0 seconds made in frame 10 resumes in frame 11, not later in
        // the same frame.
        bool due = s->registeredTick < tick && (!timed || now >= s->wakeMicros);
        if (due)
            Run(s);
        else
            list.push_back(s);
    }
    pass_.clear();
    --passDepth_;
    if (passDepth_ == 0) Collect();
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeList(fixedWait_, clock_.fixedStepCount(), false, 0);
}
void RoutineScheduler::ResumeFrame() {
    uint64_t frame = clock_.frameCount();
    ResumeList(frameWait_, frame, false, 0);
    ResumeList(timeWait_, frame, true, clock_.scaledMicros());
    ResumeList(realWait_, frame, true, clock_.unscaledMicros());
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++endPass_;
    ResumeList(endWait_, endPass_, false, 0);
}

}  // namespace engine
