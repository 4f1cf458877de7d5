/*
 * Drives the life of objects and components and the order of work within a frame. A new component
 * goes through Wake, which calls Awake and OnEnable and queues it for Start; from then on
 * RunUpdates calls it while it is started and enabled. Destruction is requested at any time but
 * carried out by ProcessDestroys near the end of Frame, so the update lists do not lose entries
 * while they are walked. Flags on each component record which callbacks it has had, and they are
 * set before the callback runs because callbacks may re-enter the Runtime.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : options_(options) {
    SystemsChanged();
    if (current_) Log::Warning("A new Runtime replaces the current one");
    current_ = this;
    // The shared generator outlives a Runtime, so it is reseeded here to give each new Runtime the
    // same sequence of draws.
    Random::Shared().Seed(5489u);
    scheduler_ = std::make_unique<RoutineScheduler>(clock_);
    templates_ = std::make_unique<TemplateRegistry>();
    scenes_ = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
    tearingDown_ = true;
    // Handlers that run during tear-down may ask for Current(), so it must name this Runtime even
    // if another has taken its place.
    current_ = this;
    TearDownScene(scenes_->activeScene());
    TearDownScene(scenes_->persistentScene());
    // Whatever is left (objects made during tear-down).
    while (!objects_.empty()) {
        std::vector<GameObject*> roots;
        // Only parentless objects are taken, since destroying one takes its whole tree with it.
        for (auto& o : objects_)
            if (!o->transform()->parent()) roots.push_back(o.get());
        // With no parentless object left, the first one is taken so that the loop still makes
        // progress.
        if (roots.empty()) roots.push_back(objects_.front().get());
        // Held as weak handles because the OnDestroy of one object may already have destroyed
        // another in this list.
        std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
        for (auto& r : refs)
            if (r) DestroyNow(r.get());
    }
    // Objects are gone before the systems, so their last callbacks can still reach them. Systems
    // then go in reverse order of adding, the latest first.
    scheduler_->StopAll();
    systemOrder_.clear();
    pendingSystems_.clear();
    while (!systems_.empty()) {
        // Out of the list before it goes: what it calls while going no longer finds it.
        std::unique_ptr<RuntimeSystem> last = std::move(systems_.back());
        systems_.pop_back();
        SystemsChanged();
        last.reset();
    }
    scheduler_.reset();
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    if (!current_) {
        std::fprintf(stderr, "No engine Runtime exists\n");
        std::abort();
    }
    return *current_;
}

bool Runtime::HasCurrent() {
    return current_ != nullptr;
}

// The counter is shared by all Runtimes, so a generation number seen on one is not handed out
// again by another. Anything cached against it goes stale whenever the set of systems changes.
void Runtime::SystemsChanged() {
    static uint64_t generation = 0;
    systemsGeneration_ = ++generation;
}

// Takes ownership; system must not be null, as its Order() is read on insertion.
void Runtime::AddSystem(std::unique_ptr<RuntimeSystem> system) {
    RuntimeSystem* raw = system.get();
    systems_.push_back(std::move(system));
    SystemsChanged();
    // A system made during a phase joins from the next phase on.
    if (systemsIterating_ > 0)
        pendingSystems_.push_back(raw);
    else
        InsertOrdered(raw);
}

// Goes in before the first system with a greater order, so equal orders keep the order of adding:
// a new 10 among 0, 10, 10, 20 lands just before the 20.
void Runtime::InsertOrdered(RuntimeSystem* system) {
    int order = system->Order();
    auto it = std::find_if(systemOrder_.begin(), systemOrder_.end(),
                           [order](RuntimeSystem* s) { return s->Order() > order; });
    systemOrder_.insert(it, system);
}

template <typename F>
void Runtime::ForEachSystem(F&& f) {
    // Counts depth because a callback may start another phase; waiting systems are let in only
    // when the outermost phase has finished.
    ++systemsIterating_;
    for (size_t i = 0; i < systemOrder_.size(); ++i)
        f(*systemOrder_[i]);
    if (--systemsIterating_ == 0 && !pendingSystems_.empty()) {
        std::vector<RuntimeSystem*> pending;
        pending.swap(pendingSystems_);
        for (RuntimeSystem* s : pending)
            InsertOrdered(s);
    }
}

Scene* Runtime::targetScene() {
    return scenes_->targetScene();
}

// ---- Objects --------------------------------------------------------------------------

void Runtime::RegisterObject(std::unique_ptr<GameObject> go) {
    // Storing the position lets UnregisterObject find the object without a search.
    go->registryIndex_ = objects_.size();
    objects_.push_back(std::move(go));
}

void Runtime::UnregisterObject(GameObject* go) {
    size_t i = go->registryIndex_;
    assert(i < objects_.size() && objects_[i].get() == go);
    // The last object fills the gap, so removal is quick but the order of objects_ is not kept.
    // The moved object must learn its new index, or its own removal would hit the wrong entry. The
    // pop then frees go.
    if (i + 1 != objects_.size()) {
        std::swap(objects_[i], objects_.back());
        objects_[i]->registryIndex_ = i;
    }
    objects_.pop_back();
}

void Runtime::OnComponentAttached(Component* c) {
    c->sequence_ = nextSequence_++;
    // Inside a batch the component waits, so that the objects being built are in place before the
    // first Awake runs. On an inactive object nothing happens here; RefreshActive wakes the
    // component later.
    if (batchDepth_ > 0) {
        batch_.push_back(c);
        return;
    }
    if (c->gameObject_->activeInHierarchy_) {
        std::vector<Component*> one{c};
        Wake(one);
    }
}

void Runtime::EndBatch() {
    if (batchDepth_ <= 0) return;
    // Batches nest, and only the outermost end wakes what was gathered.
    if (--batchDepth_ > 0) return;
    std::vector<Component*> list;
    // Swapped out first, so a batch opened by an Awake fills a fresh list and not the one being
    // walked.
    list.swap(batch_);
    Wake(list);
}

namespace {
// Builds a key that sorts by scene, then by place in the tree. The third child of the second root
// in a scene with handle 5 gives {5, 1, 2}, gathered from the leaf up and then reversed.
void PathKey(Transform* t, std::vector<int>& out) {
    out.clear();
    for (Transform* p = t; p; p = p->parent())
        out.push_back(p->GetSiblingIndex());
    out.push_back(t->gameObject()->scene() ? t->gameObject()->scene()->handle : 0);
    std::reverse(out.begin(), out.end());
}

// Numbers a parent before its children and siblings from first to last.
void AssignTreeOrder(Transform* t, uint32_t& counter) {
    t->gameObject()->SetTreeOrder(counter++);
    for (Transform* c : t->children())
        AssignTreeOrder(c, counter);
}
}  // namespace

void Runtime::Wake(std::vector<Component*>& list) {
    if (list.empty()) return;
    // Order by the place of each object in the tree: walk the topmost objects of the batch.
    const uint32_t stamp = ++wakeStamp_;
    std::vector<GameObject*> objs;
    for (Component* c : list) {
        GameObject* go = c->gameObject_;
        if (go->wakeStamp_ != stamp) {
            go->wakeStamp_ = stamp;
            objs.push_back(go);
        }
    }
    std::vector<GameObject*> tops;
    for (GameObject* o : objs) {
        bool nested = false;
        // An object below another stamped one is numbered by the walk of that ancestor, so only
        // the topmost need a sorted start.
        for (Transform* t = o->transform_->parent(); t; t = t->parent()) {
            if (t->gameObject()->wakeStamp_ == stamp) {
                nested = true;
                break;
            }
        }
        if (!nested) tops.push_back(o);
    }
    if (tops.size() > 1) {
        std::vector<std::pair<std::vector<int>, GameObject*>> keyed;
        keyed.reserve(tops.size());
        for (GameObject* o : tops) {
            keyed.emplace_back();
            PathKey(o->transform_, keyed.back().first);
            keyed.back().second = o;
        }
        std::sort(keyed.begin(), keyed.end());
        for (size_t i = 0; i < tops.size(); ++i)
            tops[i] = keyed[i].second;
    }
    uint32_t counter = 0;
    for (GameObject* o : tops)
        AssignTreeOrder(o->transform_, counter);
    // Order and tree number are copied because an Awake may start another Wake, which renumbers
    // objects.
    struct Item {
        Component* c;
        int order;
        uint32_t tree;
    };
    std::vector<Item> items;
    items.reserve(list.size());
    for (Component* c : list) {
        if (!c->alive() || c->destroyRequested_) continue;
        items.push_back({c, c->ExecutionOrder(), c->gameObject_->treeOrder_});
    }
    // Execution order comes first, then place in the tree, then order of attaching. A child's
    // component with order -10 therefore wakes before its parent's with order 0.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.tree != b.tree) return a.tree < b.tree;
        return a.c->sequence_ < b.c->sequence_;
    });
    for (const Item& it : items) {
        Component* c = it.c;
        // Checked again for each component, because an earlier Awake may have deactivated its
        // object or asked for its destruction. One skipped for inactivity stays unawoken until
        // RefreshActive lists it again.
        if (c->awoken_ || c->destroyRequested_ || !c->gameObject_->activeInHierarchy_) continue;
        // Set before the call, so that a Wake started from inside Awake cannot wake this component
        // twice.
        c->awoken_ = true;
        if (c->frameCalls_) pendingBehaviours_.push_back(c);
        c->Awake();
    }
    // A second loop, so the Awakes of this list are done before it enables anything. enableCalled_
    // may already be set where an Awake changed an enabled state.
    for (const Item& it : items) {
        Component* c = it.c;
        if (c->awoken_ && !c->enableCalled_ && c->isActiveAndEnabled()) CallEnable(c);
    }
}

void Runtime::CallEnable(Component* c) {
    c->enableCalled_ = true;
    // A component switched off and on before its Start is already queued; the flag keeps it from
    // being queued twice.
    if (!c->started_ && !c->inStartQueue_) {
        c->inStartQueue_ = true;
        startQueue_.push_back(c);
    }
    c->OnEnable();
}

void Runtime::CallDisable(Component* c) {
    // Cleared first, so that changing the enabled state from within OnDisable does not call
    // OnDisable again.
    c->enableCalled_ = false;
    c->OnDisable();
}

void Runtime::OnComponentEnabledChanged(Component* c) {
    // Before Awake the change needs no callback, since Wake reads the enabled state itself.
    if (!c->awoken_) return;
    // enableCalled_ holds whether OnEnable is still unmatched, so repeated changes to the same
    // value do nothing and the two callbacks alternate. Unlike deactivating the object, disabling
    // here does not stop the component's routines.
    if (c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->enableCalled_ &&
        !c->destroyRequested_) {
        CallEnable(c);
    } else if (!c->enabled_ && c->enableCalled_) {
        CallDisable(c);
    }
}

void Runtime::RefreshActive(GameObject* root) {
    std::vector<GameObject*> activated, deactivated;
    struct Walk {
        static void Run(GameObject* g, bool parentActive, std::vector<GameObject*>& on,
                        std::vector<GameObject*>& off) {
            bool now = parentActive && g->activeSelf_;
            // An unchanged object ends the walk, because its children depend on it only through
            // this state. A child that was already off by its own activeSelf_ is therefore not
            // reported when its parent goes off.
            if (now == g->activeInHierarchy_) return;
            g->activeInHierarchy_ = now;
            (now ? on : off).push_back(g);
            for (Transform* c : g->transform_->children())
                Run(c->gameObject(), now, on, off);
        }
    };
    Transform* p = root->transform_->parent();
    // All states are updated before any callback runs, so handlers see the finished tree. A root
    // without a parent counts as having an active one.
    Walk::Run(root, p ? p->gameObject()->activeInHierarchy_ : true, activated, deactivated);
    if (!deactivated.empty()) {
        // Weak handles, because an OnDisable may destroy components further down the list.
        std::vector<Ref<Component>> off;
        for (GameObject* g : deactivated)
            for (auto& c : g->components_)
                off.emplace_back(c.get());
        for (auto& r : off) {
            Component* c = r.get();
            if (!c) continue;
            // Done for disabled components too, as their routines can still be running.
            scheduler_->StopAllOf(c);
            if (c->enableCalled_) CallDisable(c);
        }
    }
    if (!activated.empty()) {
        std::vector<Component*> on;
        for (GameObject* g : activated)
            for (auto& c : g->components_)
                if (!dynamic_cast<Transform*>(c.get())) on.push_back(c.get());
        // A component attached in the same batch may now be listed twice; awoken_ and
        // enableCalled_ turn its second turn in Wake into nothing.
        if (batchDepth_ > 0)
            batch_.insert(batch_.end(), on.begin(), on.end());
        else
            Wake(on);
    }
}

void Runtime::RequestDestroy(GameObject* go) {
    if (!go || go->destroyRequested_) return;
    // The flag makes further requests harmless; the object itself lives until ProcessDestroys.
    go->destroyRequested_ = true;
    destroyQueue_.emplace_back(go);
}

void Runtime::RequestDestroy(Component* c) {
    if (!c || c->destroyRequested_) return;
    c->destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(c);
}

void Runtime::ProcessDestroys() {
    // Handlers may request more destruction, so this repeats until both queues are empty. The
    // limit of 64 rounds stops handlers that keep requesting from hanging the frame; what is left
    // waits for the next call.
    for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
         ++guard) {
        std::vector<Ref<Component>> comps;
        // Swapping gives new requests a queue of their own while this one is walked. Components go
        // first, and entries destroyed in the meantime read empty.
        comps.swap(componentDestroyQueue_);
        for (auto& r : comps)
            if (r) DestroyComponentNow(r.get());
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyQueue_);
        for (auto& r : objs)
            if (r) DestroyNow(r.get());
    }
}

void Runtime::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    scheduler_->StopAllOf(c);
    if (c->enableCalled_) CallDisable(c);
    // A component that never had Awake gets no OnDestroy either.
    if (c->awoken_) c->OnDestroy();
    // Stopped a second time, for routines started by OnDisable or OnDestroy.
    scheduler_->StopAllOf(c);
    c->destroyRequested_ = true;
    // Must come before the erase below, which frees the component while the lists hold raw
    // pointers. It selects by destroyRequested_, hence the line above.
    CompactBehaviours();
    auto& v = go->components_;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->get() == c) {
            v.erase(it);
            break;
        }
    }
}

namespace {
void CollectPreOrder(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (Transform* c : g->transform()->children())
        CollectPreOrder(c->gameObject(), out);
}
}  // namespace

void Runtime::DestroyNow(GameObject* go) {
    DestroyTrees({go});
}

// The roots must be separate trees: an object collected twice would also be unregistered twice.
void Runtime::DestroyTrees(const std::vector<GameObject*>& roots) {
    // Every object of the trees is disabled before any is destroyed.
    std::vector<GameObject*> all;
    for (GameObject* r : roots)
        CollectPreOrder(r, all);
    std::vector<Ref<Component>> comps;
    for (GameObject* g : all) {
        // Marked up front, so that requests made by handlers for objects already on their way out
        // are ignored.
        g->destroyRequested_ = true;
        g->activeInHierarchy_ = false;
        for (auto& c : g->components_)
            comps.emplace_back(c.get());
    }
    for (auto& r : comps) {
        if (Component* c = r.get()) {
            scheduler_->StopAllOf(c);
            if (c->enableCalled_) CallDisable(c);
        }
    }
    for (auto& r : comps) {
        if (Component* c = r.get()) {
            if (c->awoken_) {
                c->awoken_ = false;  // OnDestroy once
                c->OnDestroy();
            }
            scheduler_->StopAllOf(c);
            c->destroyRequested_ = true;
        }
    }
    // Only the roots are unlinked, since the links inside each tree go with its objects.
    for (GameObject* r : roots) {
        r->transform_->DetachFromParentList();
        r->transform_->parent_ = nullptr;
    }
    CompactBehaviours();
    // Frees the objects, so it comes after the callbacks and after the lists have dropped their
    // pointers.
    for (GameObject* g : all)
        UnregisterObject(g);
}

// Must not run in the middle of RunUpdates, which walks behaviours_ by index up to a length taken
// at its start.
void Runtime::CompactBehaviours() {
    auto gone = [](Component* c) { return c->destroyRequested_; };
    std::erase_if(behaviours_, gone);
    std::erase_if(pendingBehaviours_, gone);
    std::erase_if(startQueue_, gone);
    std::erase_if(batch_, gone);
}

void Runtime::TearDownScene(Scene& scene) {
    // Systems are told while the scene's objects still exist.
    ForEachSystem([&](RuntimeSystem& s) { s.OnSceneUnloading(*this, scene); });
    // Objects made by OnDestroy handlers of the scene go with it too.
    for (int guard = 0; guard < 16 && !scene.roots.empty(); ++guard) {
        std::vector<GameObject*> roots;
        // Copied out because destroying the trees changes scene.roots.
        for (Transform* t : scene.roots)
            roots.push_back(t->gameObject());
        DestroyTrees(roots);
    }
    ProcessDestroys();
}

void Runtime::NotifySceneLoaded(Scene& scene) {
    ForEachSystem([&](RuntimeSystem& s) { s.OnSceneLoaded(*this, scene); });
}

// ---- Frame ----------------------------------------------------------------------------

void Runtime::MergePendingBehaviours() {
    if (pendingBehaviours_.empty()) return;
    auto less = [](Component* a, Component* b) {
        int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
        if (oa != ob) return oa < ob;
        return a->sequence_ < b->sequence_;
    };
    std::erase_if(pendingBehaviours_, [](Component* c) { return c->destroyRequested_; });
    // Only the newcomers are sorted and then merged into the list, which is already in order: {0,
    // 0, 10} and {5, -1} give {-1, 0, 0, 5, 10}. A component's ExecutionOrder must not change once
    // it is in, or the merge no longer has two sorted halves.
    std::sort(pendingBehaviours_.begin(), pendingBehaviours_.end(), less);
    size_t mid = behaviours_.size();
    behaviours_.insert(behaviours_.end(), pendingBehaviours_.begin(), pendingBehaviours_.end());
    pendingBehaviours_.clear();
    std::inplace_merge(behaviours_.begin(), behaviours_.begin() + static_cast<long>(mid),
                       behaviours_.end(), less);
}

void Runtime::ProcessStarts() {
    // A Start may enable further components, which start in the next pass of the same call. After
    // 16 passes the rest stay queued for a later call.
    for (int guard = 0; guard < 16 && !startQueue_.empty(); ++guard) {
        startPass_.clear();
        startPass_.swap(startQueue_);
        std::stable_sort(startPass_.begin(), startPass_.end(), [](Component* a, Component* b) {
            return a->ExecutionOrder() < b->ExecutionOrder();
        });
        for (Component* c : startPass_) {
            // Cleared even when Start is skipped below, so that a component disabled by now is
            // queued again by its next CallEnable.
            c->inStartQueue_ = false;
            if (c->started_ || c->destroyRequested_ || !c->enableCalled_) continue;
            c->started_ = true;
            c->Start();
        }
        startPass_.clear();
    }
}

void Runtime::RunUpdates(int which) {
    MergePendingBehaviours();
    ++iterating_;
    // Components woken during this phase wait in pendingBehaviours_ and join at the next merge.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        // A component enabled during this phase has not had Start yet, so it is passed over until
        // ProcessStarts has reached it.
        if (!c->started_ || !c->enableCalled_ || c->destroyRequested_) continue;
        switch (which) {
            case 0:
                c->FixedUpdate();
                break;
            case 1:
                c->Update();
                break;
            default:
                c->LateUpdate();
                break;
        }
    }
    --iterating_;
}

void Runtime::AddDelayedCall(DelayedCall call) {
    delayed_.push_back(std::move(call));
}

void Runtime::CancelDelayedCalls(Component* owner, const Component::MethodId* key) {
    auto match = [&](DelayedCall& d) { return d.owner.get() == owner && (!key || d.key == *key); };
    // ProcessDelayedCalls may be walking this list, so entries are blanked and not erased; it
    // skips those without an owner. A null key cancels all calls of the owner.
    for (auto& d : delayedPass_)
        if (match(d)) d.owner.reset();
    std::erase_if(delayed_, match);
}

bool Runtime::HasDelayedCall(const Component* owner, const Component::MethodId& key) const {
    for (const auto& d : delayed_)
        if (d.owner.get() == owner && d.key == key) return true;
    // Calls not yet reached in a running pass are found only here.
    for (const auto& d : delayedPass_)
        if (d.owner.get() == owner && d.key == key) return true;
    return false;
}

void Runtime::ProcessDelayedCalls() {
    if (delayed_.empty()) return;
    delayedPass_.clear();
    // Calls added by the functions run below land in the emptied list and wait for a later frame.
    delayedPass_.swap(delayed_);
    const int64_t now = clock_.scaledMicros();
    const uint64_t frame = clock_.frameCount();
    for (size_t i = 0; i < delayedPass_.size(); ++i) {
        DelayedCall& d = delayedPass_[i];
        // The owner was destroyed or the call cancelled, so it is dropped.
        if (!d.owner) continue;
        // The frame test keeps a call with no delay from running in the frame that registered it.
        // Time is scaled time, so the waits follow the game's time scale.
        if (d.registeredFrame < frame && now >= d.wakeMicros) {
            // The function is taken out and the owner cleared before the call, so a cancel or
            // query made from inside no longer finds this entry.
            auto fn = std::move(d.fn);
            d.owner.reset();
            fn();
        } else {
            delayed_.push_back(std::move(d));
        }
    }
    delayedPass_.clear();
}

void Runtime::Frame(int64_t unscaledMicros) {
    // The clock decides how many fixed steps this frame owes; the loop below runs that many and
    // may run none.
    int steps = clock_.BeginFrame(unscaledMicros);
    ForEachSystem([this](RuntimeSystem& s) { s.OnInput(*this); });
    MergePendingBehaviours();
    ProcessStarts();
    for (int i = 0; i < steps; ++i) {
        clock_.BeginFixedStep();
        // Components enabled in the previous step get Start before their first FixedUpdate.
        ProcessStarts();
        RunUpdates(0);
        ForEachSystem([this](RuntimeSystem& s) { s.OnPhysicsStep(*this); });
        scheduler_->ResumeFixedStep();
        clock_.EndFixedStep();
    }
    ProcessStarts();
    RunUpdates(1);
    scheduler_->ResumeFrame();
    ProcessDelayedCalls();
    ForEachSystem([this](RuntimeSystem& s) { s.OnTweens(*this); });
    ForEachSystem([this](RuntimeSystem& s) { s.OnAnimation(*this); });
    // LateUpdate follows tweens and animation, so it sees their results, and comes before
    // rendering, so its changes are drawn this frame.
    RunUpdates(2);
    ForEachSystem([this](RuntimeSystem& s) { s.OnRender(*this); });
    scheduler_->ResumeEndOfFrame();
    ForEachSystem([this](RuntimeSystem& s) { s.OnEndOfFrame(*this); });
    // Destroys come after rendering and before pending scene work; the second call deals with
    // requests made during that work.
    ProcessDestroys();
    scenes_->ProcessPending();
    ProcessDestroys();
}

void Runtime::RunFor(double seconds) {
    int64_t target = static_cast<int64_t>(std::llround(seconds * 1e6));
    int64_t start = clock_.unscaledMicros();
    // Steps until at least the requested time has passed, so the last Step may overshoot: if a
    // Step adds 16667 microseconds, 0.1 seconds takes six. Zero or negative seconds run nothing.
    // The loop ends only if Step moves the unscaled clock on.
    while (clock_.unscaledMicros() - start < target)
        Step();
}

}  // namespace engine
