#pragma once
// Resumable timed routines as C++20 coroutines.
//
//   Routine Blink() {
//       while (true) {
//           lamp->SetActive(true);
//           co_await WaitForSeconds(0.5f);
//           lamp->SetActive(false);
//           co_await WaitForSeconds(0.5f);
//       }
//   }
//   handle = StartCoroutine(Blink());
//
// A Routine does nothing until a component starts it (it then runs synchronously up to its
// first wait) or another routine awaits it (nested: it runs at once, its caller resumes when
// it ends, and it dies with its caller).

#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

struct RoutineState;
class RoutineScheduler;

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // Awaiting a routine runs it nested inside the caller.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

  private:
    Handle handle_;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this)};
}

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, FixedStep, EndOfFrame };

// Waits. Scaled seconds freeze at time scale 0; real seconds do not.
struct WaitBase {
    WaitKind kind;
    int64_t micros;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(double seconds)
        : WaitBase{WaitKind::Seconds,
                   static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5))} {}
};
struct WaitForSecondsRealtime : WaitBase {
    explicit WaitForSecondsRealtime(double seconds)
        : WaitBase{WaitKind::RealSeconds,
                   static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5))} {}
};
struct WaitForNextFrame : WaitBase {
    WaitForNextFrame() : WaitBase{WaitKind::NextFrame, 0} {}
};
struct WaitForFixedUpdate : WaitBase {
    WaitForFixedUpdate() : WaitBase{WaitKind::FixedStep, 0} {}
};
struct WaitForEndOfFrame : WaitBase {
    WaitForEndOfFrame() : WaitBase{WaitKind::EndOfFrame, 0} {}
};

// A started routine; empty (and harmless to stop) once it has ended or was never started.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    void reset() { state_.reset(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }
    bool operator==(const RoutineHandle& o) const {
        return !state_.owner_before(o.state_) && !o.state_.owner_before(state_);
    }

  private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
