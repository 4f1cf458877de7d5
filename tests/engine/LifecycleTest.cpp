/*
 * Records the callbacks components receive and compares them, in order, with what the engine
 * promises for waking, enabling, starting, updating and destroying. Recorder components append
 * "id.Callback" to one shared list, and the tests empty that list with Take after each action, so
 * every comparison covers just what happened since the last one. Objects are made directly, by
 * scene builders or from templates, and Step advances the runtime by one frame, with deferred
 * destruction and scene changes at its end. The later Runtime tests do without the recorder and
 * look at the runtime's systems, its clean start and its teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Points at the running fixture's list. It is null outside SetUp and TearDown, and Rec then drops
// the event.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
  public:
    explicit Recorder(std::string id, int order = 0) : id_(std::move(id)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override {
        if (recordUpdates) Rec("Update");
    }
    void FixedUpdate() override {
        if (recordUpdates) Rec("FixedUpdate");
    }
    void LateUpdate() override {
        if (recordUpdates) Rec("LateUpdate");
    }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    // Off by default, so that stepping a test does not fill the list with per-frame calls.
    bool recordUpdates = false;

  private:
    void Rec(const char* what) {
        if (g_events) g_events->push_back(id_ + "." + what);
    }
    std::string id_;
    int order_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_events = &events; }
    // Runs before the members are destroyed, so the callbacks set off by the runtime's own
    // teardown are no longer recorded.
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> Take() {
        auto e = events;
        events.clear();
        return e;
    }
    std::vector<std::string> events;
    Runtime rt;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, BatchWakesByPriorityThenTreeOrder) {
    // The components are added in an order unlike the expected one: b, a1, root, early, other.
    // Waking must follow the execution order first, which puts -100 ahead of the zeros, and then
    // the tree: root, a's child a1, b, and the second root.
    rt.scenes().Register(1, "Level", [] {
        GameObject* root = GameObject::Create("root");
        GameObject* a = GameObject::Create("a", root->transform());
        GameObject* b = GameObject::Create("b", root->transform());
        GameObject* a1 = GameObject::Create("a1", a->transform());
        b->AddComponent<Recorder>("b");
        a1->AddComponent<Recorder>("a1");
        root->AddComponent<Recorder>("root");
        a->AddComponent<Recorder>("early", -100);
        GameObject* other = GameObject::Create("other");
        other->AddComponent<Recorder>("other");
    });
    rt.scenes().LoadNow(1);
    // Every Awake of the batch comes before the first OnEnable, so a component being enabled can
    // count on the others having woken.
    EXPECT_EQ(Take(), (V{"early.Awake", "root.Awake", "a1.Awake", "b.Awake", "other.Awake",
                         "early.OnEnable", "root.OnEnable", "a1.OnEnable", "b.OnEnable",
                         "other.OnEnable"}));
    rt.Step();
    EXPECT_EQ(Take(), (V{"early.Start", "root.Start", "a1.Start", "b.Start", "other.Start"}));
    rt.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, StartPrecedesFirstUpdateAndFrameOrderHolds) {
    GameObject* go = GameObject::Create("x");
    auto* r = go->AddComponent<Recorder>("r");
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable"}));
    // Switched on after waking and before the first step, so that the list shows Start ahead of
    // even the first FixedUpdate.
    r->recordUpdates = true;
    rt.Step();
    EXPECT_EQ(Take(), (V{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectBuiltInactiveWakesWhenFirstSwitchedOn) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>("c");
    auto* disabled = child->AddComponent<Recorder>("d");
    // Disabled before it ever woke, since the parent is inactive; this sets apart what waking
    // needs (an active object) from what enabling and starting need (an enabled component as
    // well).
    disabled->SetEnabled(false);
    rt.RunFrames(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // The callbacks come within this call, with no step in between; Start alone waits for the next
    // frame.
    parent->SetActive(true);
    // A disabled component still wakes, but is neither enabled nor started.
    EXPECT_EQ(Take(), (V{"c.Awake", "d.Awake", "c.OnEnable"}));
    rt.Step();
    EXPECT_EQ(Take(), (V{"c.Start"}));
    disabled->SetEnabled(true);
    rt.Step();
    EXPECT_EQ(Take(), (V{"d.OnEnable", "d.Start"}));
}

TEST_F(LifecycleTest, ReactivationRepeatsEnableButNotAwakeOrStart) {
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Recorder>("r");
    rt.Step();
    Take();
    // Switching off and on again within one frame is not cancelled out: both callbacks arrive, but
    // Awake and Start are spent.
    go->SetActive(false);
    go->SetActive(true);
    rt.Step();
    EXPECT_EQ(Take(), (V{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndOnDestroyOnlyForWoken) {
    GameObject* woke = GameObject::Create("woke");
    woke->AddComponent<Recorder>("w");
    GameObject* sleeper = GameObject::Create("sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("s");
    // Turns false once its object is gone, so it can be tested after the step, when the raw
    // pointer no longer may be used.
    Ref<GameObject> wokeRef(woke);
    Take();

    // Static because a local class cannot use the automatic variables of the function around it.
    static bool sawAlive = false;
    class Killer : public Component {
      public:
        GameObject* victim = nullptr;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            Destroy(this);
            // Destroy only marks its target. The victim still counts as alive in this frame, while
            // the killer component, marked just above, is already hidden from GetComponent.
            sawAlive = victim->alive() && GetComponent<Killer>() == nullptr;
            victim = nullptr;
        }
    };
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    killer->victim = woke;
    Destroy(sleeper);
    rt.Step();
    EXPECT_TRUE(sawAlive);  // still there until the end of the frame
    // The victim gets its Start before the Update that destroys it. Nothing comes from "s": it
    // never woke, so it gets no OnDestroy.
    EXPECT_EQ(Take(), (V{"w.Start", "w.OnDisable", "w.OnDestroy"}));
    EXPECT_FALSE(wokeRef);
    EXPECT_EQ(rt.objectCount(), 1u);  // the killer's object stays, without its component
}

TEST_F(LifecycleTest, InstantiateReturnsAwakeAndEnabled) {
    rt.templates().Register("car", [] {
        GameObject* root = GameObject::Create("Car");
        GameObject* body = GameObject::Create("Car_Body", root->transform());
        body->AddComponent<Recorder>("body");
        root->AddComponent<Recorder>("car");
        return root;
    });
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    // Find yields the registered template, and its builder's object comes back placed, parented
    // and awake, without a step.
    GameObject* car = Instantiate(rt.templates().Find("car"), {1, 2, 3},
                                  Quaternion::Euler(0, 90, 0), parent->transform());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(Take(), (V{"car.Awake", "body.Awake", "car.OnEnable", "body.OnEnable"}));
    EXPECT_EQ(car->transform()->parent(), parent->transform());
    // The position given is in world space: x is 1, not 11, although the parent stands at 10.
    EXPECT_NEAR(car->transform()->position().x, 1, 1e-5);
    EXPECT_NE(car->transform()->Find("Car_Body"), nullptr);
    LogCapture cap;
    // An unknown template name ends in a null object and one logged error, not in a crash.
    EXPECT_EQ(Instantiate(rt.templates().Find("missing")), nullptr);
    EXPECT_EQ(cap.errors().size(), 1u);
}

TEST_F(LifecycleTest, AwakeThatSwitchesOffSiblingsKeepsThemAsleep) {
    class Controller : public Component {
      public:
        // The controller is added last, so it is this order alone that wakes it ahead of the items
        // in its batch.
        int ExecutionOrder() const override { return -100; }
        void Awake() override {
            // Switching an item off here takes it out of the batch that is being woken, so its own
            // Awake is held back until it is switched on.
            for (Transform* c : transform()->Find("items")->children())
                c->gameObject()->SetActive(false);
        }
    };
    rt.scenes().Register(2, "Drive", [] {
        GameObject* root = GameObject::Create("root");
        GameObject* items = GameObject::Create("items", root->transform());
        GameObject::Create("i0", items->transform())->AddComponent<Recorder>("i0");
        GameObject::Create("i1", items->transform())->AddComponent<Recorder>("i1");
        root->AddComponent<Controller>();
    });
    rt.scenes().LoadNow(2);
    rt.Step();
    EXPECT_TRUE(Take().empty());
    // The path look-up also reaches inactive children. Switching i1 on wakes it at once, and i0
    // stays asleep.
    GameObject::Find("root")->transform()->Find("items/i1")->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (V{"i1.Awake", "i1.OnEnable"}));
}

TEST_F(LifecycleTest, SceneLoadTearsDownOldSceneBeforeBuildingAndKeepsPersistentObjects) {
    rt.scenes().Register(0, "Main",
                         [] { GameObject::Create("menu")->AddComponent<Recorder>("menu"); });
    rt.scenes().Register(2, "Drive",
                         [] { GameObject::Create("drive")->AddComponent<Recorder>("drive"); });
    rt.scenes().LoadNow(0);
    GameObject* keeper = GameObject::Create("GameInfo");
    keeper->AddComponent<Recorder>("keep");
    DontDestroyOnLoad(keeper);
    rt.Step();
    Take();
    // True means the load was accepted; the scene itself is swapped at the end of the next step.
    EXPECT_TRUE(rt.scenes().LoadScene(2));
    EXPECT_NE(GameObject::Find("menu"), nullptr);  // deferred to the end of the frame
    rt.Step();
    // The old scene is down before the new one is built. The list has no "keep" entry, as the
    // persistent object is left alone, and no drive.Start, since the load comes after the frame's
    // starts.
    EXPECT_EQ(Take(), (V{"menu.OnDisable", "menu.OnDestroy", "drive.Awake", "drive.OnEnable"}));
    EXPECT_EQ(GameObject::Find("menu"), nullptr);
    EXPECT_EQ(GameObject::Find("GameInfo"), keeper);
    EXPECT_EQ(rt.scenes().activeScene().name, "Drive");
    EXPECT_EQ(rt.scenes().activeScene().buildIndex, 2);
    LogCapture cap;
    // An index nobody registered is refused at once, with one error.
    EXPECT_FALSE(rt.scenes().LoadScene(42));
    EXPECT_EQ(cap.errors().size(), 1u);
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    rt.scenes().Register(4, "KeMuSan_V", [] { GameObject::Create("road"); });
    std::vector<float> reported = {0.2f, 0.5f, 0.5f, 0.95f};
    // The frame count starts at 1, so frame 1 reads the first entry; the index is capped at 3, so
    // frame 5 reads 0.95 again. The list is captured by reference and has to outlive the load.
    rt.scenes().SetProgressSource(
        [&](int frames) { return reported[std::min<size_t>(frames - 1, 3)]; });
    auto op = rt.scenes().LoadSceneAsync(4);
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        rt.Step();
        seen.push_back(op->progress());
    }
    // While activation is held back, progress stops at 0.9: the reported 0.95 shows as 0.9 in the
    // last two frames, and the scene is not built.
    EXPECT_EQ(seen, (std::vector<float>{0.2f, 0.5f, 0.5f, 0.9f, 0.9f}));
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("road"), nullptr);
    op->allowSceneActivation = true;
    rt.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("road"), nullptr);
}

TEST(Runtime, ANewRuntimeStartsClean) {
    {
        Runtime a;
        GameObject::Create("x");
        // Leaves an object, a stopped clock and a frame count behind, none of which may show in
        // the runtime made after this one is gone.
        a.clock().SetTimeScale(0);
        a.RunFrames(3);
    }
    Runtime b;
    EXPECT_EQ(b.objectCount(), 0u);
    EXPECT_EQ(b.clock().timeScale(), 1.0f);
    EXPECT_EQ(b.clock().frameCount(), 0u);
}

TEST(Runtime, ASystemMadeDuringAPhaseJoinsFromTheNextPhase) {
    // Counts calls from two phases, so that the total tells which of them it took part in.
    struct Late : RuntimeSystem {
        int ticks = 0;
        void OnTweens(Runtime&) override { ++ticks; }
        void OnInput(Runtime&) override { ++ticks; }
    };
    struct Maker : RuntimeSystem {
        Late* made = nullptr;
        void OnInput(Runtime& rt) override {
            if (!made) made = &rt.System<Late>();
        }
    };
    Runtime rt;
    Maker& maker = rt.System<Maker>();
    rt.Step();
    ASSERT_NE(maker.made, nullptr);
    EXPECT_EQ(maker.made->ticks, 1);  // not in the input phase that made it, but in the tweens
    rt.Step();
    // The second step adds both phases: 1 + 2 = 3.
    EXPECT_EQ(maker.made->ticks, 3);
}

TEST(Runtime, SystemLookUpsFollowTheSystemsOfTheCurrentRuntime) {
    struct Audio : RuntimeSystem {};
    struct Probe : RuntimeSystem {
        // What a system finds while the runtime takes its systems down.
        Audio** out = nullptr;
        ~Probe() override { *out = Runtime::Current().FindSystem<Audio>(); }
    };
    // A marker that is neither null nor a real object and is never dereferenced: the check for
    // null below can pass only if the destructor really wrote its result.
    Audio* seenAtTeardown = reinterpret_cast<Audio*>(1);
    {
        Runtime a;
        // Probe has to be made before Audio, because the test relies on Audio being taken down
        // first.
        a.System<Probe>().out = &seenAtTeardown;
        EXPECT_EQ(a.FindSystem<Audio>(), nullptr);
        Audio& audio = a.System<Audio>();
        EXPECT_EQ(a.FindSystem<Audio>(), &audio);  // a lost look-up is not kept past a change
    }
    EXPECT_EQ(seenAtTeardown, nullptr);  // the audio system, gone first, is not found
    Runtime b;
    EXPECT_EQ(b.FindSystem<Audio>(), nullptr);  // nor another runtime's
}

TEST(Runtime, DestroyingAnotherRootFromOnDestroyDuringASceneLoadIsSafe) {
    struct Owner : Component {
        GameObject* companion = nullptr;
        // Asks for another destruction while one is already under way, during a scene load even
        // while the old scene is being cleared.
        void OnDestroy() override { Destroy(companion); }
    };
    Runtime rt;
    rt.scenes().Register(1, "A", [] {
        GameObject* ribbon = GameObject::Create("ribbon");
        // The ribbon is a root of its own, not a child of the car, so its end does not simply
        // follow from the car's.
        GameObject::Create("car")->AddComponent<Owner>()->companion = ribbon;
    });
    rt.scenes().Register(2, "B", [] { GameObject::Create("other"); });
    rt.scenes().LoadNow(1);
    rt.scenes().LoadScene(2);
    rt.Step();
    EXPECT_EQ(GameObject::Find("ribbon"), nullptr);
    EXPECT_NE(GameObject::Find("other"), nullptr);
    // And outside a scene change: the companion goes at the end of the same frame.
    GameObject* ribbon = GameObject::Create("ribbon2");
    GameObject* car = GameObject::Create("car2");
    car->AddComponent<Owner>()->companion = ribbon;
    // Only the car is named here; the ribbon goes through the car's OnDestroy.
    Destroy(car);
    rt.Step();
    EXPECT_EQ(GameObject::Find("ribbon2"), nullptr);
}
