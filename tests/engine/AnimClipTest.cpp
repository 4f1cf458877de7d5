// Clips: sampling between keys (straight lines and the shortest turn), holding outside the
// keys, clip times for looping and non-looping clips, and the clip file's validation.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ExpectNear.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipJson.h"
#include "engine/core/Math.h"

using namespace engine;

namespace {

// Turns the forward vector by `q` and takes `atan2(x, z)`, so 0 is along +z and 90 along +x. The
// result lies between -180 and 180, which is why a heading of 350 degrees reads as -10 in the
// tests below.
float YawOf(Quaternion q) {
    Vector3 f = q * Vector3::forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// The skeleton handed to the parser: a track may only name one of these, so "Leg" in the faulty
// clips is rejected while "Arm" passes.
const std::vector<std::string> kBones{"Hips", "Arm"};

}  // namespace

// The two keys lie inside the 2 s clip rather than at its ends, which leaves time on both sides
// where the nearest key has to hold.
TEST(AnimClip, PositionsMoveInAStraightLineAndHoldOutsideTheirKeys) {
    AnimationClip clip("walk", 2);
    clip.AddPositionKey("Hips", 1.5f, {3, 0, 0});
    clip.AddPositionKey("Hips", 0.5f, {1, 2, 0});  // out of order on purpose
    const BoneTrack* t = clip.FindTrack("Hips");
    ASSERT_NE(t, nullptr);
    ExpectNear(t->SamplePosition(0), {1, 2, 0});
    // Halfway from the key at 0.5 to the one at 1.5. This only comes out if the keys were put in
    // time order, since they were added the other way round.
    ExpectNear(t->SamplePosition(1.0f), {2, 1, 0});
    // Three quarters of the way: x is 1 + 2 * 0.75 = 2.5 and y is 2 - 2 * 0.75 = 0.5.
    ExpectNear(t->SamplePosition(1.25f), {2.5f, 0.5f, 0});
    ExpectNear(t->SamplePosition(2), {3, 0, 0});
    // A track exists as soon as its bone has a key of either kind, so callers ask which kinds it
    // holds; a bone with no keys gives a null track.
    EXPECT_FALSE(t->hasRotation());
    EXPECT_EQ(clip.FindTrack("Head"), nullptr);
}

// From 350 to 30 is 40 degrees through north, so each quarter of the second must add 10: -10, 0,
// 10, 20. Blending the raw angles instead would give 270 at the first quarter.
TEST(AnimClip, RotationsTurnTheShortestWayAtAnEvenPace) {
    AnimationClip clip("turn", 1);
    clip.AddRotationKey("Hips", 0, Vector3{0, 350, 0});
    clip.AddRotationKey("Hips", 1, Vector3{0, 30, 0});
    const BoneTrack* t = clip.FindTrack("Hips");
    // Through north (0), not the long way round through south.
    EXPECT_NEAR(YawOf(t->SampleRotation(0.25f)), 0, 1e-3f);
    EXPECT_NEAR(YawOf(t->SampleRotation(0.5f)), 10, 1e-3f);
    EXPECT_NEAR(YawOf(t->SampleRotation(0.75f)), 20, 1e-3f);
    // Before the first key its rotation holds: 350 degrees, read back as -10.
    EXPECT_NEAR(YawOf(t->SampleRotation(-1)), -10, 1e-3f);
}

TEST(AnimClip, ClipTimeClampsUnlessTheClipLoops) {
    AnimationClip once("once", 2, false), loop("loop", 2, true);
    // Each row gives the time asked, then the clip time without and with looping. In the 2 s clip,
    // -0.5 clamps to 0 or wraps to 1.5, and 7 clamps to 2 or wraps to 7 - 3 * 2 = 1.
    struct Case {
        float seconds, once, loop;
    } cases[] = {{-0.5f, 0, 1.5f}, {0.5f, 0.5f, 0.5f}, {2.5f, 2, 0.5f}, {7, 2, 1}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(once.SampleTime(c.seconds), c.once) << c.seconds;
        EXPECT_FLOAT_EQ(loop.SampleTime(c.seconds), c.loop) << c.seconds;
    }
}

TEST(ClipJson, ReadsClipsWithTheirKeys) {
    const char* text = R"({ "clips": [
        { "name": "wave", "length": 1.5, "loop": true, "tracks": [
            { "bone": "Arm", "rotation": [[0, 0, 0, 0], [1.5, 90, 0, 0]] },
            { "bone": "Hips", "position": [[0, 0, 1, 0], [1, 0, 2, 0]] } ] },
        { "name": "still", "length": 0.5, "tracks": [] } ] })";
    ClipFile f = ParseClips(text, "man.json", kBones);
    ASSERT_TRUE(f.errors.empty()) << f.errors[0];
    ASSERT_EQ(f.clips.size(), 2u);
    const AnimationClip& wave = *f.clips[0];
    EXPECT_EQ(wave.name(), "wave");
    EXPECT_FLOAT_EQ(wave.length(), 1.5f);
    EXPECT_TRUE(wave.loop());
    // The second clip has no "loop" field, which therefore defaults to false.
    EXPECT_FALSE(f.clips[1]->loop());
    // The key's numbers after the time are Euler degrees: 90 about x tips up onto forward, (0, 0,
    // 1).
    ExpectNear(wave.FindTrack("Arm")->SampleRotation(1.5f) * Vector3::up(), {0, 0, 1});
    ExpectNear(wave.FindTrack("Hips")->SamplePosition(0.5f), {0, 1.5f, 0});
}

// Each faulty clip is placed second, after a sound one, so the errors speak of `clips[1]` and the
// test can see that one bad entry does not cost the file its good ones.
TEST(ClipJson, AFaultyClipIsLeftOutWithAnErrorNamingFileAndField) {
    // The 3e38 case fits in a float, whose limit is about 3.4e38, but the step from -3e38 to 3e38
    // would be 6e38 and overflow.
    struct Case {
        const char* clip;
        const char* error;
    } cases[] = {
        {R"({"name": "bad", "length": 1, "tracks": [{"bone": "Leg", "position": [[0,0,0,0]]}]})",
         "man.json: clips[1].tracks[0].bone: unknown bone \"Leg\""},
        {R"({"name": "bad", "length": 1, "speed": 2, "tracks": []})",
         "man.json: clips[1].speed: unknown field"},
        {R"({"name": "bad", "length": 0, "tracks": []})",
         "man.json: clips[1].length: expected a length above 0 seconds"},
        // Past the float range, or so near it that sampling between two keys overflows.
        {R"({"name": "bad", "length": 1e39, "tracks": []})",
         "man.json: clips[1].length: expected a length above 0 seconds"},
        {R"({"name": "bad", "length": 1, "tracks": [{"bone": "Arm", "rotation": [[0,1e39,0,0]]}]})",
         "man.json: clips[1].tracks[0].rotation[0][1]: expected a number"},
        {R"({"name": "bad", "length": 1, "tracks": [{"bone": "Arm", "position": [[0,3e38,0,0]]}]})",
         "man.json: clips[1].tracks[0].position[0][1]: expected a number"},
        // Names from the file reach the log through the error: they cannot break its line.
        {R"({"name": "bad", "length": 1, "tracks": [{"bone": "Leg\n[error] forged", "position": []}]})",
         "man.json: clips[1].tracks[0].bone: unknown bone \"Leg\\n[error] forged\""},
        {R"({"name": "", "length": 1, "tracks": []})", "man.json: clips[1].name: expected a name"},
        {R"({"length": 1, "tracks": []})", "man.json: clips[1].name: missing"},
        {R"({"name": "bad", "length": 1, "loop": 1, "tracks": []})",
         "man.json: clips[1].loop: expected true or false"},
        {R"({"name": "bad", "length": 1, "tracks": [{"bone": "Arm"}]})",
         "man.json: clips[1].tracks[0]: needs \"position\" or \"rotation\" keys"},
        {R"({"name": "bad", "length": 1, "tracks": [{"bone": "Arm", "rotation": [[0,1,2]]}]})",
         "man.json: clips[1].tracks[0].rotation[0]: expected [time, x, y, z]"},
        {R"({"name": "bad", "length": 1, "tracks": [{"bone": "Arm", "rotation": [[0,1,"a",3]]}]})",
         "man.json: clips[1].tracks[0].rotation[0][2]: expected a number"},
        {R"({"name": "bad", "length": 1, "tracks": [{"bone": "Arm", "rotation": [[2,0,0,0]]}]})",
         "man.json: clips[1].tracks[0].rotation[0][0]: time outside the clip's length"},
        {R"({"name": "bad", "length": 1,
             "tracks": [{"bone": "Arm", "position": [[0.5,0,0,0], [0.5,1,0,0]]}]})",
         "man.json: clips[1].tracks[0].position[1][0]: times must rise"},
        {R"({"name": "bad", "length": 1, "tracks": [{"bone": "Arm", "rotation": [[0,0,0,0]]},
             {"bone": "Arm", "position": [[0,0,0,0]]}]})",
         "man.json: clips[1].tracks[1].bone: bone \"Arm\" given twice"},
        {R"({"name": "good", "length": 1, "tracks": []})",
         "man.json: clips[1].name: clip \"good\" given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        std::string text =
            std::string(R"({"clips": [{"name": "good", "length": 1, "tracks": []}, )") + c.clip +
            "]}";
        ClipFile f = ParseClips(text, "man.json", kBones);
        // Exactly one error: a fault must not set off further messages about the same clip.
        ASSERT_EQ(f.errors.size(), 1u);
        EXPECT_EQ(f.errors[0], c.error);
        // For the repeated name too, one clip is left: the first keeps the name and the later one
        // is dropped.
        ASSERT_EQ(f.clips.size(), 1u);
        EXPECT_EQ(f.clips[0]->name(), "good");
    }
}

// These faults concern the file as a whole, so the error carries no clip index. The misspelt
// "clip" key yields only the unknown field error, with no second one for the absent list.
TEST(ClipJson, AFileThatIsNotAClipListLoadsNothing) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{ not json", "man.json: not valid JSON"},
        {"[]", "man.json: expected an object"},
        {R"({"clip": []})", "man.json: clip: unknown field"},
        {R"({"clips": {}})", "man.json: clips: expected a list"},
    };
    for (const Case& c : cases) {
        ClipFile f = ParseClips(c.text, "man.json", kBones);
        EXPECT_TRUE(f.clips.empty()) << c.text;
        ASSERT_EQ(f.errors.size(), 1u) << c.text;
        EXPECT_EQ(f.errors[0], c.error);
    }
}

TEST(ClipJson, LoadsFromAFileNamedByItsFileName) {
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "/clips_test.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before `LoadClips` reads it.
    std::ofstream(path) << R"({"clips": [{"name": "a", "length": 1, "tracks": []}]})";
    ClipFile f = LoadClips(path, kBones);
    EXPECT_TRUE(f.errors.empty());
    EXPECT_EQ(f.clips.size(), 1u);
    // A file that cannot be found is reported as an error in the result, under its bare file name
    // without the directory.
    ClipFile missing = LoadClips(dir + "/no_such_clips.json", kBones);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0], "no_such_clips.json: missing");
    std::remove(path.c_str());
}
