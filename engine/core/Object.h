#pragma once
// Base of every scene object and component, and the weak handle `Ref<T>` that reads
// empty once its target has been destroyed.

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct LifeBlock {
    bool alive = true;
};
}  // namespace detail

class Object {
  public:
    Object() : life_(std::make_shared<detail::LifeBlock>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the engine has destroyed the object (or it is being torn down).
    bool alive() const { return life_->alive; }
    const std::shared_ptr<detail::LifeBlock>& life() const { return life_; }
    uint64_t instanceId() const { return reinterpret_cast<uintptr_t>(life_.get()); }

  protected:
    void MarkDead() { life_->alive = false; }

  private:
    std::shared_ptr<detail::LifeBlock> life_;
};

// Weak handle to an engine object; empty once the object is destroyed.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.get()), life_(o.get() ? o.get()->life() : nullptr) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::LifeBlock> life_;
};

}  // namespace engine
