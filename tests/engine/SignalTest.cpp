/*
 * Checks in what order a Signal calls its handlers and how they drop out: by removal, by
 * assignment or with the object that owns them. Handlers append to one vector, whose contents show
 * which of them ran and in what order. It is cleared between steps, so a comparison covers only
 * the calls since the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct Listener : Component {
    std::vector<std::string>* out = nullptr;
    void OnA(int v) { out->push_back(Format("A{0}", v)); }
    void OnB(int v) { out->push_back(Format("B{0}", v)); }
};
}  // namespace

TEST(Signal, OrderRemovalAssignmentAndSnapshot) {
    Runtime rt;
    std::vector<std::string> out;
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    l->out = &out;
    Signal<int> sig;
    sig.Add(l, &Listener::OnA);
    sig.Add(l, &Listener::OnB);
    sig.Add(l, &Listener::OnA);
    auto id = sig.Add([&](int v) { out.push_back(Format("L{0}", v)); });
    sig(1);
    EXPECT_EQ(out, (std::vector<std::string>{"A1", "B1", "A1", "L1"}));
    out.clear();
    EXPECT_TRUE(sig.Remove(l, &Listener::OnA));  // the last-added one
    EXPECT_TRUE(sig.Remove(id));
    EXPECT_FALSE(sig.Remove(id));
    sig(2);
    EXPECT_EQ(out, (std::vector<std::string>{"A2", "B2"}));
    out.clear();

    // Handlers added or removed during an invocation take effect next time.
    Signal<int> s2;
    // Declared first because the handler captures it by reference, while Add returns the id only
    // afterwards.
    Signal<int>::Id selfId = 0;
    selfId = s2.Add([&](int v) {
        out.push_back(Format("self{0}", v));
        s2.Remove(selfId);
        s2.Add([&](int w) { out.push_back(Format("new{0}", w)); });
    });
    s2.Add([&](int v) { out.push_back(Format("next{0}", v)); });
    s2(1);
    s2(2);
    EXPECT_EQ(out, (std::vector<std::string>{"self1", "next1", "next2", "new2"}));
    out.clear();

    // Assignment replaces the whole list, so the A and B handlers still attached stay silent.
    sig = [&](int v) { out.push_back(Format("only{0}", v)); };
    sig(3);
    EXPECT_EQ(out, (std::vector<std::string>{"only3"}));
}

TEST(Signal, HandlersOfDestroyedOwnersAreSkipped) {
    Runtime rt;
    std::vector<std::string> out;
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    l->out = &out;
    Signal<int> sig;
    sig.Add(l, &Listener::OnA);
    sig.Add([&](int) { out.push_back("tied"); }, l);
    Destroy(l->gameObject());
    // Destruction waits for the end of the frame, so the step must run before the signal is
    // called.
    rt.Step();
    sig(1);
    EXPECT_TRUE(out.empty());
}
