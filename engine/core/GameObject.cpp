/*
 * Builds scene objects, searches for them by name and moves them between scenes. Creation wires an
 * object to its transform, hands it to the Runtime and then links it under a parent or into its
 * scene's root list. Activation and destruction are only requested here; the Runtime carries them
 * out. A root transform is listed in its scene's roots, and code that changes an object's scene
 * has to keep that list in step.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateImpl(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> transform) {
    Runtime& rt = Runtime::Current();
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name_ = std::move(name);
    // A child joins its parent's scene, even when the Runtime is targeting another one.
    raw->scene_ = parent ? parent->gameObject()->scene() : rt.targetScene();
    raw->transform_ = transform.get();
    // The transform is wired by hand, not through Attach, and becomes the first entry in
    // components_. Its raw pointer is stored before the unique_ptr is moved away.
    transform->gameObject_ = raw;
    transform->transform_ = transform.get();
    raw->components_.push_back(std::move(transform));
    // Ownership passes to the Runtime here, so the rest works through raw.
    rt.RegisterObject(std::move(go));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        raw->scene_->roots.push_back(raw->transform_);
    }
    // Derived transforms (rect layout) settle against their new parent at once.
    raw->transform_->OnParentChanged();
    return raw;
}

GameObject::~GameObject() {
    MarkDead();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Runtime::Current().RefreshActive(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    components_.push_back(std::move(c));
    Runtime::Current().OnComponentAttached(raw);
}

// Updates the scene pointer of the whole subtree but no root list; DontDestroyOnLoad edits those
// itself. A child already in the target scene ends the descent there.
void GameObject::MoveToScene(Scene* scene) {
    if (scene_ == scene) return;
    scene_ = scene;
    for (Transform* c : transform_->children())
        c->gameObject()->MoveToScene(scene);
}

static GameObject* FindUnder(Transform* t, std::string_view name) {
    // An inactive node hides its whole subtree from the search.
    if (!t->gameObject()->activeInHierarchy()) return nullptr;
    if (t->gameObject()->name() == name) return t->gameObject();
    for (Transform* c : t->children())
        if (GameObject* g = FindUnder(c, name)) return g;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    SceneManager& sm = Runtime::Current().scenes();
    Scene* scenes[] = {&sm.activeScene(), &sm.persistentScene()};
    size_t slash = nameOrPath.find('/');
    for (Scene* s : scenes) {
        for (Transform* root : s->roots) {
            if (slash == std::string_view::npos) {
                if (GameObject* g = FindUnder(root, nameOrPath)) return g;
            } else if (root->gameObject()->name() == nameOrPath.substr(0, slash)) {
                // For "Canvas/Panel" the root must be named "Canvas", and "Panel" is looked up
                // from that root. The active scene is tried before the persistent one.
                Transform* t = root->Find(nameOrPath.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        }
    }
    return nullptr;
}

void Destroy(GameObject* object) {
    if (object) Runtime::Current().RequestDestroy(object);
}

void Destroy(Component* component) {
    if (!component) return;
    // The cast also catches classes derived from Transform. Removing one would leave transform_
    // dangling.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead");
        return;
    }
    Runtime::Current().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* t = object->transform();
    // Only a root can be moved between root lists, so a child is detached first.
    if (t->parent()) t->SetParent(nullptr, true);
    Scene& persistent = Runtime::Current().scenes().persistentScene();
    Scene* old = object->scene();
    // Without this return, a second call would go on to edit the list the object is already in.
    if (old == &persistent) return;
    auto& roots = old->roots;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (*it == t) {
            roots.erase(it);
            break;
        }
    }
    persistent.roots.push_back(t);
    object->MoveToScene(&persistent);
}

}  // namespace engine
