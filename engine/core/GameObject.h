/*
 * Defines the scene node that owns its components and offers typed lookups over them and over the
 * transform tree. The tree itself lives in the transforms: searches go from an object to its
 * transform, along children or parents, and back to each one's object. Lookups match by
 * dynamic_cast, so a base class or interface works as the type asked for. Components marked for
 * destruction are skipped by the lookups while they are still in the list. The Component
 * forwarders sit at the end because they need the complete GameObject type.
 */
#pragma once
// A node of the scene: name, tag, layer, active flag, a Transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

struct Scene;

class GameObject : public Object {
  public:
    // Creates an active object in the scene being built (or the active scene), under `parent`.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same, with a derived transform (a RectTransform for UI objects).
    template <typename TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        // CreateImpl takes a unique_ptr to Transform, so a type that isn't derived from it is
        // refused at compile time.
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateImpl(std::move(name), parent, std::make_unique<TTransform>());
    }
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // The object's own flag, as set through SetActive. It can be true while an inactive ancestor
    // keeps activeInHierarchy() false.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    template <typename T = Transform>
    T* transformAs() const {
        // Null when the transform is not a T, for example when a plain object is asked for a
        // RectTransform.
        return dynamic_cast<T*>(transform_);
    }
    Scene* scene() const { return scene_; }
    bool destroyRequested() const { return destroyRequested_; }

    // Builds the component and gives it to this object. The returned pointer is borrowed and must
    // not be deleted. The component has no gameObject or transform during its constructor, since
    // Attach sets them afterwards.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_base_of_v<Transform, T>, "a GameObject has exactly one Transform");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // Returns the first match in the order of attachment, or null. The transform comes first, so
    // asking for Component itself yields the transform.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyRequested()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Appends to out without clearing it, which lets GetComponentsInChildren gather a whole
    // subtree into one vector.
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->destroyRequested()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth-first, this object first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Inactive objects cut off their subtree unless includeInactive is set. The test also
        // applies to the starting object, so a call on an inactive one returns null.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children()) {
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* c : transform_->children())
            c->gameObject()->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Starts at this object and climbs to the root; the nearest match wins. Unlike the searches
    // downwards, it ignores the active flags.
    template <typename T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // The raw list, including the transform and components whose destruction has been requested.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds an active object by name, or by a path of names from a root ("Canvas/Panel").
    static GameObject* Find(std::string_view nameOrPath);

    // Engine bookkeeping: position in the last wake batch.
    void SetTreeOrder(uint32_t order) { treeOrder_ = order; }

  private:
    friend class Runtime;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);
    // Private, so that outside code has to use Create or CreateWith and gets an object with a
    // transform and a scene.
    GameObject() = default;
    static GameObject* CreateImpl(std::string name, Transform* parent,
                                  std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> c);
    void MoveToScene(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Stored rather than computed on each query. Creation copies it from the parent, and SetActive
    // asks the Runtime to refresh it.
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    // Points into components_, which owns the transform; valid as long as that entry stays.
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    // Holds the transform at index 0, then the others in the order they were attached.
    std::vector<std::unique_ptr<Component>> components_;
    size_t registryIndex_ = 0;
    uint32_t treeOrder_ = 0;
    uint32_t wakeStamp_ = 0;
};

// Convenience forwarders on Component.
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Deferred to the end of the frame. Destroying an object destroys its children.
void Destroy(GameObject* object);
// Null is ignored. A Transform is refused with a logged error, because the object can't exist
// without it.
void Destroy(Component* component);
// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
