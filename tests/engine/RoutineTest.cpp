/*
 * Checks when coroutines owned by a component resume, and what ends them early. A routine runs
 * inside StartCoroutine up to its first wait, and from then on only stepping the runtime moves it
 * along. The tests therefore start routines, advance a set number of 0.02 s frames and compare
 * counters or a log that the routines write through references. Later tests end routines by
 * stopping them, by switching off or destroying their owner, or by an exception, and the last one
 * covers delayed method calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Adds nothing of its own; starting and stopping routines comes from Component.
class Host : public Component {};

struct RoutineTest : ::testing::Test {
    // Must stay the first member: members are initialised in declaration order, and host is
    // created through a static call that relies on this runtime already existing.
    Runtime rt;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

// Both parameters are references kept across the waits, so the log and the clock must outlive the
// routine; here they belong to the fixture.
Routine Waits(std::vector<std::string>& log, const GameClock& clock) {
    log.push_back("start@" + std::to_string(clock.frameCount()));
    co_await WaitForNextFrame();
    log.push_back("frame@" + std::to_string(clock.frameCount()));
    co_await WaitForSeconds(0.1);
    log.push_back("0.1s@" + std::to_string(clock.frameCount()));
    co_await WaitForFixedUpdate();
    log.push_back("fixed@" + std::to_string(clock.frameCount()) +
                  (clock.inFixedStep() ? "/in" : "/out"));
    co_await WaitForEndOfFrame();
    log.push_back("end@" + std::to_string(clock.frameCount()));
}

}  // namespace

TEST_F(RoutineTest, RunsToFirstWaitAndResumesAtEachWait) {
    auto h = host->StartCoroutine(Waits(log, rt.clock()));
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    EXPECT_TRUE(h.running());
    rt.RunFrames(10);
    // 0.1 s of 0.02 s frames from frame 1 is frame 6; its physics step comes with frame 7.
    EXPECT_EQ(log,
              (std::vector<std::string>{"start@0", "frame@1", "0.1s@6", "fixed@7/in", "end@7"}));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(rt.scheduler().count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    int scaled = 0, real = 0, frames = 0;
    // The counter comes in as a parameter because parameters are kept in the coroutine's own
    // frame. A capture would live in this temporary lambda, which is gone before the first resume.
    host->StartCoroutine([](int& n) -> Routine {
        co_await WaitForSeconds(0.5);
        ++n;
    }(scaled));
    host->StartCoroutine([](int& n) -> Routine {
        co_await WaitForSecondsRealtime(0.5);
        ++n;
    }(real));
    host->StartCoroutine([](int& n) -> Routine {
        for (;;) {
            co_await WaitForNextFrame();
            ++n;
        }
    }(frames));
    // Set after the routines have begun waiting, so a wait already in progress has to freeze too.
    rt.clock().SetTimeScale(0);
    rt.RunFor(1.0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(frames, 50);
    rt.clock().SetTimeScale(1);
    rt.RunFor(0.5);
    EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, ExactlyTwoSecondsMeansTwoSeconds) {
    float woke = -1;
    host->StartCoroutine([](float& at) -> Routine {
        co_await WaitForSeconds(2.0);
        at = Time::time();
    }(woke));
    // 99 frames of 0.02 s, one short of the deadline; the single step after it is the 100th.
    // Rounding in the summed time must not wake the routine a frame early or late.
    rt.RunFor(1.98);
    EXPECT_EQ(woke, -1);
    rt.Step();
    EXPECT_FLOAT_EQ(woke, 2.0f);
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndDiesWithItsCaller) {
    struct Probe {
        int childSteps = 0;
        bool childFinished = false;
        bool parentResumed = false;
    } p;
    auto child = [](Probe& p) -> Routine {
        for (int i = 0; i < 3; ++i) {
            ++p.childSteps;
            co_await WaitForNextFrame();
        }
        p.childFinished = true;
    };
    // Captures child by reference, which works because both lambdas are locals that outlive the
    // frames run below.
    auto parent = [&](Probe& p) -> Routine {
        co_await child(p);
        p.parentResumed = true;
    };
    host->StartCoroutine(parent(p));
    EXPECT_EQ(p.childSteps, 1);  // ran synchronously to its first wait
    // Frames 1 and 2 bring childSteps to 2 and 3; frame 3 leaves the loop, and the parent resumes
    // in that same frame.
    rt.RunFrames(3);
    EXPECT_TRUE(p.childFinished);
    EXPECT_TRUE(p.parentResumed);

    Probe q;
    auto h = host->StartCoroutine(parent(q));
    rt.Step();
    host->StopCoroutine(h);
    rt.RunFrames(5);
    // One step at the start and one from the single frame before the stop. Stopping the parent's
    // handle ends the nested child as well.
    EXPECT_EQ(q.childSteps, 2);
    EXPECT_FALSE(q.childFinished);
    EXPECT_FALSE(q.parentResumed);
}

TEST_F(RoutineTest, StopsWhenOwnerIsDeactivatedOrDestroyed) {
    int ticks = 0;
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await WaitForNextFrame();
        }
    };
    host->StartCoroutine(ticker(ticks));
    rt.RunFrames(2);
    host->gameObject()->SetActive(false);
    rt.RunFrames(2);
    // One tick at the start plus two frames; the two frames after deactivation add none.
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(true);
    rt.RunFrames(2);
    EXPECT_EQ(ticks, 3);  // deactivation ended it for good

    LogCapture cap;
    host->gameObject()->SetActive(false);
    // Starting on an inactive object is refused with one logged line and a handle that isn't
    // running.
    EXPECT_FALSE(host->StartCoroutine(ticker(ticks)).running());
    EXPECT_EQ(cap.lines().size(), 1u);
    host->gameObject()->SetActive(true);

    int other = 0;
    host->StartCoroutine(ticker(other));
    Destroy(host->gameObject());
    rt.RunFrames(3);
    // One tick at the start and one in the frame that carries out the destruction.
    EXPECT_EQ(other, 2);  // destruction waits for the end of the frame
    EXPECT_EQ(rt.scheduler().count(), 0u);
}

TEST_F(RoutineTest, RoutineThatSwitchesOffItsOwnObjectEndsSafely) {
    int after = 0;
    host->StartCoroutine([](Host* h, int& after) -> Routine {
        co_await WaitForNextFrame();
        h->gameObject()->SetActive(false);
        ++after;  // runs on to the next wait, then is gone
        co_await WaitForNextFrame();
        ++after;
    }(host, after));
    rt.RunFrames(3);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    LogCapture cap;
    int survivor = 0;
    host->StartCoroutine([]() -> Routine {
        co_await WaitForNextFrame();
        throw std::runtime_error("boom");
    }());
    host->StartCoroutine([](int& n) -> Routine {
        for (;;) {
            co_await WaitForNextFrame();
            ++n;
        }
    }(survivor));
    rt.RunFrames(3);
    // Counts in all three frames, including the one in which the other routine throws.
    EXPECT_EQ(survivor, 3);
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_EQ(cap.errors()[0], "Routine failed: boom");
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCanBeCancelled) {
    struct Caller : Component {
        int fired = 0;
        int other = 0;
        void Fire() { ++fired; }
        void Other() { ++other; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke(&Caller::Fire, 0.1f);
    c->Invoke(&Caller::Other, 0.1f);
    EXPECT_TRUE(c->IsInvoking(&Caller::Fire));
    // Both calls are due at the same moment, so cancelling has to pick out the one by its method.
    c->CancelInvoke(&Caller::Other);
    EXPECT_FALSE(c->IsInvoking(&Caller::Other));
    rt.RunFor(0.08);
    EXPECT_EQ(c->fired, 0);
    // Brings the total to 0.12 s, past the 0.1 s delay, while the 0.08 s before fell short of it.
    rt.RunFor(0.04);
    EXPECT_EQ(c->fired, 1);
    EXPECT_EQ(c->other, 0);
    c->Invoke(&Caller::Fire, 0.1f);
    Destroy(c);
    rt.RunFor(0.5);  // cancelled with its owner; nothing touches freed memory
}
