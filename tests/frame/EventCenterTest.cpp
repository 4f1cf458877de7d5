/*
 * Checks how the event bus registers, raises and removes listeners, including what happens when a
 * listener changes the bus while a raise is running. Each Probe appends its label to one string
 * held by the fixture, so an expected value such as "ACB" states both who was called and in what
 * order. The bus is a process-wide singleton that outlives a test's Runtime, so the fixture
 * empties it before and after every test. The remaining cases cover destroyed owners, exact
 * matching of argument types and the count line written to the log.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "game/frame/EventCenter.h"
#include "game/frame/SingletonBase.h"
#include "game/vehicle/CarGears.h"

using namespace engine;

namespace {

constexpr std::string_view kKey = "Key";

// A listener that records its label and may act on the bus once, from inside its call.
struct Probe : Component {
    std::string label;
    // Points at the fixture's string and must be set before the first call, because the handlers
    // dereference it without a check; Make does this.
    std::string* calls = nullptr;
    std::function<void()> once;
    void Handle() {
        *calls += label;
        // The action is moved into a local before it runs, so it can remove this listener or
        // change the bus without touching the function object being executed.
        if (auto act = std::move(once)) {
            // A moved-from std::function has an unspecified state, so it is emptied explicitly;
            // otherwise the second raise might run the action again.
            once = nullptr;
            act();
        }
    }
    // The suffixes tell the handlers apart, so one Probe registered several times under a key
    // still shows which signatures were matched.
    void OnGear(CarGears) { *calls += label + "(gear)"; }
    void OnGearRef(const CarGears&) { *calls += label + "(gear&)"; }
    void OnInt(int) { *calls += label + "(int)"; }
    void OnFloat(float) { *calls += label + "(float)"; }
    void OnDouble(double) { *calls += label + "(double)"; }
    void OnThree(bool, float, float) { *calls += label + "(3)"; }
};

EventCenter& Bus() {
    return EventCenter::Instance();
}
void Add(Probe* p) {
    Bus().AddListener(kKey, p, &Probe::Handle);
}
void Remove(Probe* p) {
    Bus().RemoveListener(kKey, p, &Probe::Handle);
}

struct Slow {
    // The count goes up before the sleep, and the sleep holds construction open for 20 ms so that
    // the other threads ask for the instance while it is still being built. A second construction
    // would show as a count above 1.
    Slow() {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    static inline std::atomic<int> made{0};
};

class EventCenterTest : public ::testing::Test {
  protected:
    void SetUp() override { Bus().Clear(); }
    void TearDown() override { Bus().Clear(); }

    // Gives every probe a GameObject of its own, so a test can destroy one owner and leave the
    // others alive.
    Probe* Make(const std::string& label) {
        auto* p = GameObject::Create(label)->AddComponent<Probe>();
        p->label = label;
        p->calls = &calls;
        return p;
    }
    // Starts from an empty string, so the result holds the calls of this raise alone.
    std::string Raise() {
        calls.clear();
        Bus().TriggerEvent(kKey);
        return calls;
    }

    Runtime rt;
    std::string calls;
};

}  // namespace

TEST(SingletonBase, OneInstanceEvenWhenFirstRequestedFromManyThreads) {
    std::vector<std::thread> threads;
    // One slot per thread: no two threads write the same element, and the slots are read only
    // after all the joins, so the test itself has no data race.
    std::vector<Slow*> seen(8, nullptr);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &SingletonBase<Slow>::Instance(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(Slow::made.load(), 1);
    for (Slow* s : seen)
        EXPECT_EQ(s, seen[0]);
    EXPECT_EQ(&EventCenter::Instance(), &SingletonBase<EventCenter>::Instance());
}

// What a listener does to the bus during a raise, and what that raise and the next one call.
TEST_F(EventCenterTest, WalkByPositionWithFreshLookUp) {
    struct Case {
        const char* what;
        // Runs after A, B and C are registered and before the first raise. D exists but is not
        // registered, which leaves it free for actions that add a listener.
        std::function<void(std::vector<Probe*>&)> arrange;  // on A, B, C, D
        const char* first;
        const char* second;
        bool keyAfter;
    };
    // The expected strings follow from a walk that keeps a position and looks the list up again at
    // each step. When B removes itself at position 1 the list becomes A, C; the walk moves on to
    // position 2, which is past the end, so C is missed and the first raise gives "AB". The next
    // raise starts at 0 and gives "AC".
    const Case cases[] = {
        {"B removes itself: C is passed over once",
         [](std::vector<Probe*>& p) { p[1]->once = [p] { Remove(p[1]); }; }, "AB", "AC", true},
        {"B removes A, before it: C is passed over once",
         [](std::vector<Probe*>& p) { p[1]->once = [p] { Remove(p[0]); }; }, "AB", "BC", true},
        {"A removes C, after it: C is not called",
         [](std::vector<Probe*>& p) { p[0]->once = [p] { Remove(p[2]); }; }, "AB", "AB", true},
        {"A appends D: D runs in the same walk, last",
         [](std::vector<Probe*>& p) { p[0]->once = [p] { Add(p[3]); }; }, "ABCD", "ABCD", true},
        {"C, the last, removes all: the key goes and the walk ends quietly",
         [](std::vector<Probe*>& p) {
             // Removing the last entry erases the key itself, so the next step of the walk must
             // cope with a key that is no longer there.
             p[2]->once = [p] { Remove(p[0]), Remove(p[1]), Remove(p[2]); };
         },
         "ABC", "", false},
        {"A drops the key and registers it anew: the walk goes on in the new list at position 1",
         [](std::vector<Probe*>& p) {
             // A runs at position 0 and leaves the list as D, C, B. The walk continues at position
             // 1 with C and then B, giving "ACB"; D now sits at position 0 and is first heard in
             // the next raise, "DCB".
             p[0]->once = [p] {
                 Remove(p[0]), Remove(p[1]), Remove(p[2]);
                 Add(p[3]), Add(p[2]), Add(p[1]);
             };
         },
         "ACB", "DCB", true},
        {"A clears the bus: nothing more is called",
         [](std::vector<Probe*>& p) { p[0]->once = [] { Bus().Clear(); }; }, "A", "", false},
        {"B is disabled: it is still called",
         [](std::vector<Probe*>& p) { p[1]->SetEnabled(false); }, "ABC", "ABC", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Probes of earlier cases are still alive in the same Runtime, so their entries have to go
        // or they would be heard here too.
        Bus().Clear();
        std::vector<Probe*> p{Make("A"), Make("B"), Make("C"), Make("D")};
        Add(p[0]), Add(p[1]), Add(p[2]);
        c.arrange(p);
        EXPECT_EQ(Raise(), c.first);
        // The action is spent by now, so this raise shows the list the first one left behind. In
        // the append case D therefore appears once, not twice.
        EXPECT_EQ(Raise(), c.second);
        EXPECT_EQ(Bus().HasKey(kKey), c.keyAfter);
    }
}

TEST_F(EventCenterTest, DuplicateEntriesRunTwiceAndLeaveOneByOne) {
    Probe* a = Make("A");
    Probe* b = Make("B");
    Add(a), Add(b), Add(a);
    EXPECT_EQ(Raise(), "ABA");
    // The order shows which entry went: A, B, A without its first entry gives "BA", whereas
    // dropping the last would give "AB".
    Remove(a);  // the earliest
    EXPECT_EQ(Raise(), "BA");
    Remove(b);
    Remove(b);  // no longer there: nothing happens
    Bus().RemoveListener("Absent", a, &Probe::Handle);
    EXPECT_EQ(Raise(), "A");
    Remove(a);
    EXPECT_FALSE(Bus().HasKey(kKey));
    EXPECT_EQ(Raise(), "");
}

TEST_F(EventCenterTest, EntriesOfDestroyedOwnersAreDroppedNeverCalled) {
    Probe* a = Make("A");
    Probe* b = Make("B");
    Probe* c = Make("C");
    // B is registered twice, once between live entries and once at the end, so dropping its
    // entries must neither skip C nor stop after the first one found.
    Add(a), Add(b), Add(c), Add(b);
    Destroy(b->gameObject());
    // The frame is run before the raise so that the destruction has taken effect.
    rt.Step();
    EXPECT_EQ(Raise(), "AC");
    // Four entries were added and two remain: the dead ones have left the list and are not just
    // passed over.
    EXPECT_EQ(Bus().ListenerCount(kKey), 2u);

    // When the last live entry's owner has gone, the key goes with it.
    Destroy(a->gameObject());
    Destroy(c->gameObject());
    rt.Step();
    EXPECT_EQ(Raise(), "");
    EXPECT_FALSE(Bus().HasKey(kKey));
}

// An owner destroyed without removing its entry, and a new owner built at the same address:
// removing the new one's entry must not take the dead one's and leave the new one listening.
TEST_F(EventCenterTest, RemovalSkipsTheEntryOfADeadOwnerAtTheSameAddress) {
    struct Owner : Object {
        std::string* calls = nullptr;
        std::string label;
        void Handle() { *calls += label; }
    };
    // A fixed buffer makes the address reuse certain, where two heap allocations would leave it to
    // chance.
    alignas(Owner) unsigned char place[sizeof(Owner)];
    auto* first = new (place) Owner;
    first->calls = &calls;
    first->label = "1";
    Bus().AddListener(kKey, first, &Owner::Handle);
    // Ends the object's life but keeps its storage, and leaves its entry on the bus.
    first->~Owner();

    auto* second = new (place) Owner;
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    second->calls = &calls;
    second->label = "2";
    Bus().AddListener(kKey, second, &Owner::Handle);
    // The dead owner's entry comes first and has the same address and the same method. A removal
    // that compared only those would take it and leave the live one, and the raise below would
    // give "2".
    Bus().RemoveListener(kKey, second, &Owner::Handle);
    EXPECT_EQ(Raise(), "");
    EXPECT_FALSE(Bus().HasKey(kKey));
    // Placement new has no matching delete, so the destructor is called by hand, after the bus has
    // let go of the entry.
    second->~Owner();
}

// A raise calls exactly the entries whose parameter list is the raise's argument types.
TEST_F(EventCenterTest, ExactTypeMatching) {
    Probe* p = Make("L");
    // All six handlers share one key, so the string heard after a raise shows exactly which
    // parameter lists matched, in order of registration.
    Bus().AddListener("ShiftGears", p, &Probe::OnGear);
    Bus().AddListener("ShiftGears", p, &Probe::OnGearRef);
    Bus().AddListener("ShiftGears", p, &Probe::OnInt);
    Bus().AddListener("ShiftGears", p, &Probe::OnFloat);
    Bus().AddListener("ShiftGears", p, &Probe::OnDouble);
    Bus().AddListener("ShiftGears", p, &Probe::Handle);
    struct Case {
        const char* what;
        std::function<void()> raise;
        const char* heard;
    };
    const Case cases[] = {
        {"CarGears", [] { Bus().TriggerEvent("ShiftGears", CarGears::R); }, "L(gear)L(gear&)"},
        {"const CarGears",
         [] {
             // The const of the argument plays no part in the match: handlers taking the value and
             // those taking a const reference both hear it.
             const CarGears g = CarGears::N;
             Bus().TriggerEvent("ShiftGears", g);
         },
         "L(gear)L(gear&)"},
        {"int", [] { Bus().TriggerEvent("ShiftGears", 6); }, "L(int)"},
        {"float", [] { Bus().TriggerEvent("ShiftGears", 6.0f); }, "L(float)"},
        {"double", [] { Bus().TriggerEvent("ShiftGears", 6.0); }, "L(double)"},
        {"no argument", [] { Bus().TriggerEvent("ShiftGears"); }, "L"},
        {"bool", [] { Bus().TriggerEvent("ShiftGears", true); }, ""},
        {"two arguments", [] { Bus().TriggerEvent("ShiftGears", CarGears::R, 1); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        c.raise();
        EXPECT_EQ(calls, c.heard);
    }
}

// The count line: for the 0-, 1- and 3-argument forms on a registered key, matching or not.
TEST_F(EventCenterTest, CountLogLines) {
    Probe* p = Make("L");
    Bus().AddListener("CarCameraAngle", p, &Probe::OnThree);
    Bus().AddListener("CarCameraAngle", p, &Probe::Handle);
    Bus().AddListener("CarCameraAngle", p, &Probe::OnFloat);
    // The number is the count of entries under the key, not of those that match: a raise with one
    // int calls none of the three and still reports 3.
    const std::string line = "eventName:CarCameraAngle___Count:3";
    struct Case {
        const char* what;
        std::function<void()> raise;
        int lines;
    };
    const Case cases[] = {
        {"0 arguments", [] { Bus().TriggerEvent("CarCameraAngle"); }, 1},
        {"1 argument, no entry matches", [] { Bus().TriggerEvent("CarCameraAngle", 1); }, 1},
        {"2 arguments", [] { Bus().TriggerEvent("CarCameraAngle", 1, 2); }, 0},
        {"3 arguments", [] { Bus().TriggerEvent("CarCameraAngle", true, 1.0f, 2.0f); }, 1},
        {"4 arguments", [] { Bus().TriggerEvent("CarCameraAngle", true, true, true, 1); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture cap;
        c.raise();
        EXPECT_EQ(cap.Count(line), c.lines);
        // Comparing the total as well rules out any other log line during the raise.
        EXPECT_EQ(cap.lines().size(), static_cast<size_t>(c.lines));
    }

    calls.clear();
    LogCapture cap;
    Bus().TriggerEvent("NeverRegistered");
    Bus().TriggerEvent("NeverRegistered", 1);
    // After the clear even a key that had listeners behaves like one never registered: no call and
    // no count line.
    Bus().Clear();
    Bus().TriggerEvent("CarCameraAngle");
    EXPECT_TRUE(cap.lines().empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventCenterTest, ArgumentsReachTheHandlerUnchanged) {
    struct Rig : Component {
        std::vector<std::string> got;
        void Four(bool a, bool b, bool c, int d) {
            got.push_back(Format("{0} {1} {2} {3}", a, b, c, d));
        }
        void Text(const std::string& s) { got.push_back(s); }
    };
    auto* r = GameObject::Create("rig")->AddComponent<Rig>();
    Bus().AddListener("K", r, &Rig::Four);
    Bus().AddListener("K", r, &Rig::Text);
    // Both handlers share the key, but each raise reaches only the one with its own parameter
    // list, so two raises leave two entries.
    Bus().TriggerEvent("K", true, false, true, -1);
    Bus().TriggerEvent("K", std::string("x"));
    EXPECT_EQ(r->got, (std::vector<std::string>{"True False True -1", "x"}));
}
