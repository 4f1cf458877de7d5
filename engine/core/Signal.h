#pragma once
// An ordered list of handlers. Removal is by identity (owner + member function, or the id a
// lambda was added with); assignment replaces all handlers; invocation walks a snapshot, so
// handlers added or removed meanwhile take effect from the next invocation; handlers whose
// owner object has been destroyed are skipped.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

template <typename... Args>
class Signal {
  public:
    using Fn = std::function<void(Args...)>;
    using Id = uint64_t;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // A handler that is a member of `owner`; skipped once the owner is destroyed.
    template <typename T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Entry e;
        e.owner = owner;
        if constexpr (std::is_base_of_v<Object, T>) e.life = owner->life();
        e.key = Component::MethodKey(method);
        e.hasKey = true;
        e.fn = [owner, method](Args... a) { (owner->*method)(std::forward<Args>(a)...); };
        Push(std::move(e));
    }
    // A free handler, optionally tied to an owner's lifetime; returns its id for removal.
    Id Add(Fn fn, const Object* owner = nullptr) {
        Entry e;
        e.owner = owner;
        if (owner) e.life = owner->life();
        e.fn = std::move(fn);
        return Push(std::move(e));
    }
    Signal& operator+=(Fn fn) {
        Add(std::move(fn));
        return *this;
    }
    // Replaces every handler by `fn` (an empty function clears).
    Signal& operator=(Fn fn) {
        Clear();
        if (fn) Add(std::move(fn));
        return *this;
    }

    // Removes the last-added matching handler, as a multicast delegate does.
    template <typename T>
    bool Remove(T* owner, void (T::*method)(Args...)) {
        auto key = Component::MethodKey(method);
        return RemoveWhere(
            [&](const Entry& e) { return e.hasKey && e.owner == owner && e.key == key; });
    }
    bool Remove(Id id) {
        return RemoveWhere([&](const Entry& e) { return e.id == id; });
    }
    void RemoveAllOf(const void* owner) {
        if (!entries_) return;
        auto next = std::make_shared<std::vector<Entry>>(*entries_);
        std::erase_if(*next, [&](const Entry& e) { return e.owner == owner; });
        entries_ = std::move(next);
    }
    void Clear() { entries_.reset(); }
    bool empty() const { return !entries_ || entries_->empty(); }
    size_t size() const { return entries_ ? entries_->size() : 0; }

    void Invoke(Args... args) const {
        if (!entries_) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
        for (const Entry& e : *snapshot) {
            if (e.life && !e.life->alive) continue;
            e.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

  private:
    struct Entry {
        const void* owner = nullptr;
        std::shared_ptr<detail::LifeBlock> life;
        Component::MethodId key{};
        bool hasKey = false;
        Id id = 0;
        Fn fn;
    };

    Id Push(Entry e) {
        e.id = nextId_++;
        Id id = e.id;
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                             : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        entries_ = std::move(next);
        return id;
    }
    template <typename Pred>
    bool RemoveWhere(Pred pred) {
        if (!entries_) return false;
        for (size_t i = entries_->size(); i-- > 0;) {
            if (pred((*entries_)[i])) {
                auto next = std::make_shared<std::vector<Entry>>(*entries_);
                next->erase(next->begin() + static_cast<long>(i));
                entries_ = next->empty() ? nullptr : std::move(next);
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<const std::vector<Entry>> entries_;
    Id nextId_ = 1;
};

}  // namespace engine
