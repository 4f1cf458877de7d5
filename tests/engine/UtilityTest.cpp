/*
 * Checks the engine's basic services one by one: random numbers, animation curves, file access,
 * the fixed-step clock and asset lookup. Most tests call the service directly; the clock test
 * needs a Runtime with a component that counts its callbacks. The file tests work on the real file
 * system and on environment variables of the process.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"

using namespace engine;

TEST(Random, RangeExcludesUpperBoundAndIsSeedable) {
    Random a(7), b(7);
    bool sawLo = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        // Both generators must be drawn from equally often, or their sequences would drift apart
        // and the comparison would fail.
        int v = a.Range(0, 5);
        EXPECT_EQ(v, b.Range(0, 5));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        sawLo |= v == 0;
        sawTop |= v == 4;
    }
    EXPECT_TRUE(sawLo && sawTop);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.Range(3, 3), 3);
    EXPECT_EQ(a.Range(-3, -2), -3);
}

TEST(AnimationCurve, MonotoneBetweenKeysAndClampedBeyond) {
    // The gentle rise from 5 to 5.5 sits between steeper stretches, where a smooth curve could
    // easily swing past its keys and run downwards for a while.
    AnimationCurve c{{0, 0}, {10, 5}, {20, 5.5f}, {40, 20}};
    EXPECT_EQ(c.Evaluate(-5), 0);
    EXPECT_EQ(c.Evaluate(100), 20);
    EXPECT_FLOAT_EQ(c.Evaluate(10), 5);
    float prev = c.Evaluate(0);
    for (float t = 0.1f; t <= 40; t += 0.1f) {
        float v = c.Evaluate(t);
        // The small slack allows for rounding in single precision.
        EXPECT_GE(v, prev - 1e-5f) << t;
        prev = v;
    }
    // A flat stretch stays flat: no overshoot past the keys.
    AnimationCurve flat{{0, 1}, {1, 1}, {2, 3}};
    for (float t = 0; t <= 1; t += 0.05f)
        EXPECT_NEAR(flat.Evaluate(t), 1.0f, 1e-6f);
}

TEST(Files, AtomicWriteReplacesAndReadReportsWhy) {
    // The process id keeps test runs that happen at the same time out of each other's directory.
    std::string dir =
        std::filesystem::temp_directory_path() / ("drivesim-files-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The nested directory does not exist yet, so the first write has to create it as well.
    std::string path = Files::Join(dir + "/nested", "Config.txt");
    std::string out;
    EXPECT_EQ(Files::ReadWholeFile(path, out), Files::ReadResult::Missing);
    ASSERT_TRUE(Files::WriteFileAtomic(path, "one\n"));
    ASSERT_TRUE(Files::WriteFileAtomic(path, "two\n"));
    EXPECT_EQ(Files::ReadWholeFile(path, out), Files::ReadResult::Ok);
    EXPECT_EQ(out, "two\n");
    // No temporary is left beside the file after a successful write.
    EXPECT_FALSE(Files::Exists(path + ".tmp"));
    EXPECT_EQ(Files::ReadWholeFile(dir, out), Files::ReadResult::NotAFile);
    // The last argument is the size limit in bytes; "two\n" has 4, over the limit of 2.
    EXPECT_EQ(Files::ReadWholeFile(path, out, 2), Files::ReadResult::TooLarge);
    std::filesystem::create_directories(dir + "/blocked");
    EXPECT_FALSE(Files::WriteFileAtomic(dir + "/blocked", "x"));  // a directory stands in the way
    std::filesystem::remove_all(dir);
}

TEST(Files, DataDirectoryHonoursOverride) {
    setenv("DRIVESIM_DATA_DIR", "/tmp/ds-override", 1);
    // The override is taken as it stands, while XDG_DATA_HOME gets /drivesim appended.
    EXPECT_EQ(Files::AppDataDir(), "/tmp/ds-override");
    unsetenv("DRIVESIM_DATA_DIR");
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Files::AppDataDir(), "/tmp/xdg/drivesim");
}

TEST(Time, FixedStepsFollowScaledTimeWithACap) {
    Runtime rt;
    struct Counter : Component {
        int fixed = 0, frames = 0;
        void FixedUpdate() override { ++fixed; }
        void Update() override { ++frames; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    rt.RunFrames(10);
    EXPECT_EQ(c->fixed, 10);
    // Four frames of 5000 µs add up to one fixed step of 20000 µs, so the count moves only on the
    // fourth.
    rt.Frame(5000);  // a quarter step: none yet
    rt.Frame(5000);
    rt.Frame(5000);
    EXPECT_EQ(c->fixed, 10);
    rt.Frame(5000);
    EXPECT_EQ(c->fixed, 11);
    // A second is worth 50 steps. Those beyond the cap are dropped rather than caught up later, as
    // the exact counts further down show.
    rt.Frame(1000000);  // one second at once: capped
    EXPECT_EQ(c->fixed, 11 + rt.clock().maxStepsPerFrame());
    rt.clock().SetTimeScale(0);
    rt.RunFrames(5);
    EXPECT_EQ(c->fixed, 11 + rt.clock().maxStepsPerFrame());
    EXPECT_EQ(rt.clock().deltaMicros(), 0);
    // 10 + 4 + 1 + 5 frames so far.
    EXPECT_EQ(c->frames, 20);  // Update still runs, with delta 0
    rt.clock().SetTimeScale(0.5f);
    rt.RunFrames(4);
    // At half speed four frames bring 40 ms of scaled time, which is two more steps.
    EXPECT_EQ(c->fixed, 13 + rt.clock().maxStepsPerFrame());
}

TEST(Assets, GeneratedSoundsAreFoundAndMissingFilesReported) {
    EXPECT_FALSE(Assets::Find("sounds/horn.wav").empty());
    // Captured from here on, so that only the messages of Require are counted.
    LogCapture cap;
    EXPECT_TRUE(Assets::Require("sounds/no-such.wav").empty());
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_EQ(cap.errors()[0], "Asset not found: sounds/no-such.wav");
}
