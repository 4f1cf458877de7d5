#pragma once
// A lazily created process-wide instance of a plain class (not a scene component). The one T
// is made on first request and never released.

#include <atomic>
#include <mutex>

template <typename T>
class SingletonBase {
  public:
    static T& Instance() {
        T* p = instance.load(std::memory_order_acquire);
        if (!p) {
            // The lock only serialises the first creation; a constructor that throws leaves the
            // instance empty and releases the lock on the way out.
            std::lock_guard<std::mutex> guard(locker);
            p = instance.load(std::memory_order_relaxed);
            if (!p) {
                p = new T();
                instance.store(p, std::memory_order_release);
            }
        }
        return *p;
    }

  protected:
    SingletonBase() = default;
    ~SingletonBase() = default;

  private:
    static inline std::atomic<T*> instance{nullptr};
    static inline std::mutex locker;
};
