#pragma once
// A behaviour attached to a GameObject. The engine calls the lifecycle methods:
//   Awake       once, when the object is first active in the hierarchy (even if disabled)
//   OnEnable    after Awake, and on every re-activation or re-enable
//   Start       once, before the first FixedUpdate/Update, after all Awake/OnEnable of its batch
//   FixedUpdate every physics step; Update and LateUpdate every frame
//   OnDisable   when disabled or deactivated; OnDestroy only for components that woke.

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Runtime;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    // Kept beside the object: the render and physics passes read it hundreds of times a frame.
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lower runs earlier within one batch and in every per-frame pass.
    virtual int ExecutionOrder() const { return 0; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Routines belong to this component and stop when its object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Calls `method` of this component after `seconds` of scaled game time.
    template <typename T>
    void Invoke(void (T::*method)(), float seconds) {
        InvokeImpl(
            MethodKey(method), [this, method] { (static_cast<T*>(this)->*method)(); }, seconds);
    }
    template <typename T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeImpl(MethodKey(method));
    }
    void CancelInvoke();
    template <typename T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingImpl(MethodKey(method));
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Engine bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool running() const { return enableCalled_; }
    bool destroyRequested() const { return destroyRequested_; }
    uint64_t sequence() const { return sequence_; }

    using MethodId = std::array<unsigned char, 24>;
    template <typename M>
    static MethodId MethodKey(M method) {
        static_assert(sizeof(M) <= 16);
        MethodId id{};
        std::memcpy(id.data(), &method, sizeof(M));
        size_t h = typeid(M).hash_code();
        std::memcpy(id.data() + 16, &h, sizeof(h) < 8 ? sizeof(h) : 8);
        return id;
    }

  protected:
    // For a final class that overrides none of FixedUpdate, Update and LateUpdate: the frame
    // loop passes it by (most components of a scene are meshes and colliders).
    void SkipFrameCalls() { frameCalls_ = false; }

  private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;

    void InvokeImpl(const MethodId& key, std::function<void()> fn, float seconds);
    void CancelInvokeImpl(const MethodId& key);
    bool IsInvokingImpl(const MethodId& key) const;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, which it keeps for life
    uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyRequested_ = false;
    bool inFrameLists_ = false;
    bool frameCalls_ = true;
    bool inStartQueue_ = false;
    std::vector<RoutineState*> routines_;
};

}  // namespace engine
