#pragma once
// The event object of a widget (a button's click, a slider's change). Listeners added with
// the scene's construction as "persistent" stay when code removes all run-time listeners.
// Widgets hold their click event through a shared pointer, so one event object can be given
// to another widget and then serves both.

#include "engine/core/Signal.h"

namespace engine {

template <typename... Args>
class UiEvent {
  public:
    using Fn = typename Signal<Args...>::Fn;
    using Id = typename Signal<Args...>::Id;

    // Run-time listeners.
    Id AddListener(Fn fn, const Object* owner = nullptr) {
        return runtime_.Add(std::move(fn), owner);
    }
    template <typename T>
    void AddListener(T* owner, void (T::*method)(Args...)) {
        runtime_.Add(owner, method);
    }
    bool RemoveListener(Id id) { return runtime_.Remove(id); }
    template <typename T>
    bool RemoveListener(T* owner, void (T::*method)(Args...)) {
        return runtime_.Remove(owner, method);
    }
    void RemoveAllListeners() { runtime_.Clear(); }

    // Listeners that belong to the authored scene.
    Id AddPersistentListener(Fn fn, const Object* owner = nullptr) {
        return persistent_.Add(std::move(fn), owner);
    }

    // Persistent listeners first, then run-time ones, each in the order added.
    void Invoke(Args... args) const {
        persistent_.Invoke(args...);
        runtime_.Invoke(args...);
    }
    size_t listenerCount() const { return runtime_.size(); }
    size_t persistentListenerCount() const { return persistent_.size(); }

  private:
    Signal<Args...> persistent_;
    Signal<Args...> runtime_;
};

}  // namespace engine
