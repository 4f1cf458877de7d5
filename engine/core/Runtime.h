#pragma once
// The engine's runtime: owns the objects, the clock, the routine scheduler, the scene
// manager, the template registry and the subsystems (physics, UI, audio, rendering), and
// runs one frame in this order:
//   input → fixed steps (FixedUpdate, physics step and contacts, physics-step waits)
//   → Update → frame and timed waits, delayed calls → tweens → animation (animators pose,
//   then rigs solve) → LateUpdate → render → end-of-frame waits → deferred destroys and
//   scene switches.
// Exactly one Runtime is current at a time; creating a new one starts from a clean state.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class GameObject;
class SceneManager;
class TemplateRegistry;
class Runtime;
struct Scene;

// A subsystem hooked into the frame phases. Lower `Order()` runs first within a phase.
class RuntimeSystem {
  public:
    virtual ~RuntimeSystem() = default;
    virtual int Order() const { return 0; }
    virtual void OnInput(Runtime&) {}
    virtual void OnPhysicsStep(Runtime&) {}
    virtual void OnTweens(Runtime&) {}
    virtual void OnAnimation(Runtime&) {}
    virtual void OnRender(Runtime&) {}
    virtual void OnEndOfFrame(Runtime&) {}
    // Before the objects of a scene are torn down.
    virtual void OnSceneUnloading(Runtime&, Scene&) {}
    virtual void OnSceneLoaded(Runtime&, Scene&) {}
};

class Runtime {
  public:
    struct Options {
        bool headless = true;
        int64_t fixedFrameMicros = 20000;  // headless frame delta
    };

    Runtime();
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    const Options& options() const { return options_; }
    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    RoutineScheduler& scheduler() { return *scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    TemplateRegistry& templates() { return *templates_; }

    // Runs one frame with the given unscaled delta.
    void Frame(int64_t unscaledMicros);
    // Runs one headless frame of `options().fixedFrameMicros`.
    void Step() { Frame(options_.fixedFrameMicros); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }
    // Runs frames until at least `seconds` of unscaled time have passed.
    void RunFor(double seconds);

    // Subsystems, created on first request.
    template <typename T>
    T& System() {
        if (T* t = FindSystem<T>()) return *t;
        auto p = std::make_unique<T>();
        T& ref = *p;
        AddSystem(std::move(p));
        return ref;
    }
    // The last answer for each type is kept until the list of systems changes: components
    // ask for their system every frame.
    template <typename T>
    T* FindSystem() const {
        struct Answer {
            uint64_t generation = 0;
            T* system = nullptr;
        };
        static Answer answer;
        if (answer.generation == systemsGeneration_) return answer.system;
        T* found = nullptr;
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found = t;
                break;
            }
        answer = {systemsGeneration_, found};
        return found;
    }
    void AddSystem(std::unique_ptr<RuntimeSystem> system);

    // Objects created while a batch is open wake together, in execution-priority then tree
    // order, when the outermost batch closes.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Delayed calls.
    struct DelayedCall {
        Ref<Component> owner;
        Component::MethodId key;
        std::function<void()> fn;
        int64_t wakeMicros;
        uint64_t registeredFrame;
    };

    // Engine internals used by objects and components.
    void RegisterObject(std::unique_ptr<GameObject> go);
    void OnComponentAttached(Component* c);
    void OnComponentEnabledChanged(Component* c);
    void RefreshActive(GameObject* root);
    void RequestDestroy(GameObject* go);
    void RequestDestroy(Component* c);
    Scene* targetScene();
    void AddDelayedCall(DelayedCall call);
    void CancelDelayedCalls(Component* owner, const Component::MethodId* key);
    bool HasDelayedCall(const Component* owner, const Component::MethodId& key) const;
    void TearDownScene(Scene& scene);
    void NotifySceneLoaded(Scene& scene);

  private:
    friend class SceneManager;
    void Wake(std::vector<Component*>& batch);
    void CallEnable(Component* c);
    void CallDisable(Component* c);
    void ProcessStarts();
    void MergePendingBehaviours();
    void RunUpdates(int which);
    void ProcessDelayedCalls();
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DestroyTrees(const std::vector<GameObject*>& roots);
    void DestroyComponentNow(Component* c);
    void CompactBehaviours();
    void UnregisterObject(GameObject* go);
    void InsertOrdered(RuntimeSystem* system);
    template <typename F>
    void ForEachSystem(F&& f);

    Options options_;
    GameClock clock_;
    std::unique_ptr<RoutineScheduler> scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TemplateRegistry> templates_;
    std::vector<std::unique_ptr<RuntimeSystem>> systems_;
    std::vector<RuntimeSystem*> systemOrder_;  // by Order(), the order phases run them
    std::vector<RuntimeSystem*> pendingSystems_;
    int systemsIterating_ = 0;
    // Changes, to a value no runtime had before, whenever the list of systems changes.
    uint64_t systemsGeneration_ = 0;
    void SystemsChanged();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_;  // woken components, by (priority, sequence)
    std::vector<Component*> pendingBehaviours_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startPass_;
    std::vector<Component*> batch_;
    // Weak: an object queued for destruction may already be gone with a torn-down scene.
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedCall> delayed_;
    std::vector<DelayedCall> delayedPass_;
    bool behavioursDirty_ = false;
    int batchDepth_ = 0;
    int iterating_ = 0;
    bool tearingDown_ = false;
    uint64_t nextSequence_ = 1;
    uint32_t wakeStamp_ = 0;

    static Runtime* current_;
};

// RAII batch.
class ConstructionBatch {
  public:
    ConstructionBatch() : rt_(Runtime::Current()) { rt_.BeginBatch(); }
    ~ConstructionBatch() { rt_.EndBatch(); }
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;

  private:
    Runtime& rt_;
};

}  // namespace engine
