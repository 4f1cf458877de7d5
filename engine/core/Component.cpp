/*
 * Connects a component to its object and to the current runtime. Name, tag and activity come from
 * the object, while routines, delayed calls and enable changes are handed to the runtime or its
 * scheduler. The name and tag calls need an attached object; isActiveAndEnabled and StartCoroutine
 * also cope with none.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() {
    MarkDead();
    // A component may be destroyed when no runtime is current, and then there is no scheduler to
    // ask.
    if (!routines_.empty() && Runtime::HasCurrent()) Runtime::Current().scheduler().StopAllOf(this);
}

const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the runtime.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Runtime::Current().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyRequested_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the object '{0}' is inactive",
                     gameObject_ ? gameObject_->name() : std::string("?"));
        return {};
    }
    return Runtime::Current().scheduler().Start(std::move(routine), this);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    auto s = handle.state().lock();
    // The handle is weak, so a finished routine may be gone; one owned by another component is
    // left running.
    if (s && s->owner == this) Runtime::Current().scheduler().Stop(s.get());
}

void Component::StopAllCoroutines() {
    Runtime::Current().scheduler().StopAllOf(this);
}

void Component::InvokeImpl(const MethodId& key, std::function<void()> fn, float seconds) {
    Runtime& rt = Runtime::Current();
    // Adding 0.5 rounds to the nearest microsecond: 0.25 s becomes 250,000. Negative delays become
    // 0.
    int64_t delay = static_cast<int64_t>(static_cast<double>(seconds) * 1e6 + 0.5);
    if (delay < 0) delay = 0;
    rt.AddDelayedCall({Ref<Component>(this), key, std::move(fn), rt.clock().nowMicros() + delay,
                       rt.clock().frameCount()});
}

void Component::CancelInvokeImpl(const MethodId& key) {
    Runtime::Current().CancelDelayedCalls(this, &key);
}

void Component::CancelInvoke() {
    Runtime::Current().CancelDelayedCalls(this, nullptr);
}

bool Component::IsInvokingImpl(const MethodId& key) const {
    return Runtime::Current().HasDelayedCall(this, key);
}

}  // namespace engine
