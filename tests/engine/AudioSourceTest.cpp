/*
 * Plays short generated clips through AudioSource components while the tests advance the Runtime
 * by fixed amounts, then checks play state, position and the number of voices held by the
 * AudioSystem. The fixture tests start on the null device, and one of them swaps in an SDL device
 * to check for the same timing. The last test builds its own non-headless Runtime with an unusable
 * driver and expects the null device again. Where a driver is chosen through the environment, that
 * happens before the device is opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "WavFiles.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// The frame count is seconds times rate, cut to an integer: 1.5 s at 8000 Hz gives 12000 mono
// 8-bit frames.
AudioClipPtr ClipOf(float seconds, int rate = 8000) {
    return AudioClip::FromWavBytes(
        testwav::Make(8, 1, rate, static_cast<int>(seconds * rate), false), "clip");
}

// Members are initialised in the order declared, so the Runtime exists before the objects and the
// system taken from it. The source sits on a child of the car, which lets a test act on it through
// its parent.
struct AudioSourceTest : ::testing::Test {
    Runtime rt;
    GameObject* car = GameObject::Create("car");
    GameObject* horn = GameObject::Create("horn", car->transform());
    AudioSource* source = horn->AddComponent<AudioSource>();
    AudioClipPtr clip = ClipOf(1.5f);
    AudioSystem& audio = rt.System<AudioSystem>();
};

// Restores $SDL_AUDIODRIVER however the test ends.
struct DriverOverride {
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    std::string old;
    // Tells a variable that was unset from one that was set to an empty value, so the destructor
    // can unset it again.
    bool had;
    explicit DriverOverride(const char* value) {
        const char* v = std::getenv("SDL_AUDIODRIVER");
        had = v != nullptr;
        if (had) old = v;
        setenv("SDL_AUDIODRIVER", value, 1);
    }
    ~DriverOverride() {
        if (had)
            setenv("SDL_AUDIODRIVER", old.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
};

}  // namespace

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInRealTimeEvenWhenPlayIsFrozen) {
    EXPECT_STREQ(audio.device().name(), "null");
    source->SetClip(clip);
    // Scale 0 stops scaled game time; both the clip and the realtime wait must still advance.
    Time::SetTimeScale(0);
    source->Play();
    bool routineDone = false;
    // The lambda captures nothing and takes the clip and flag as parameters. Parameters live in
    // the coroutine frame, whereas captures would die with the temporary lambda at the end of this
    // statement.
    horn->AddComponent<Component>()->StartCoroutine([](AudioClipPtr c, bool& done) -> Routine {
        co_await WaitForSecondsRealtime(c->length());
        done = true;
    }(clip, routineDone));
    rt.RunFor(1.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
    // Now at 1.48 s, just short of the clip's 1.5 s.
    rt.RunFor(0.48);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(routineDone);
    rt.Step();  // 1.5 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(routineDone);  // a wait of the clip's length ends in the same frame
    EXPECT_EQ(source->time(), 0.0f);
    // The source already reports that it stopped; its voice is only required to be gone one step
    // later.
    rt.Step();
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopPauseStopAndRestart) {
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    rt.RunFor(2.0);
    EXPECT_TRUE(source->isPlaying());
    // Two seconds into a looping 1.5 s clip is 0.5 s into the second pass.
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Pause();
    rt.RunFor(3.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Play();  // resumes
    rt.RunFor(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.7f);
    source->Play();  // playing: starts over
    EXPECT_EQ(source->time(), 0.0f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    // A new clip cuts the one playing, as a new prompt cuts a deduction clip.
    source->SetLoop(false);
    source->Play();
    rt.RunFor(0.5);
    // Replacing the clip stops playback without starting the new one, so Play has to be called
    // again.
    source->SetClip(ClipOf(0.4f));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    rt.RunFor(0.4);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerWithoutChangingTheOwnClip) {
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(ClipOf(0.2f));
    source->PlayOneShot(ClipOf(0.2f), 0.5f);
    // One voice for the source's own clip and one for each one-shot.
    EXPECT_EQ(audio.voiceCount(), 3u);
    rt.RunFor(0.3);
    EXPECT_EQ(audio.voiceCount(), 1u);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    source->PlayOneShot(ClipOf(0.2f));
    EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's clip
}

TEST_F(AudioSourceTest, DeactivatingDisablingOrDestroyingStopsEverything) {
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(clip);
    car->SetActive(false);  // the parent
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0u);

    LogCapture cap;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(cap.Count("The audio source of 'horn' is disabled and cannot play"), 1);
    car->SetActive(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->Play();
    source->PlayOneShot(clip);
    // Destruction is carried out during the next step; the horn goes with its parent, and so do
    // the clip and the one-shot.
    Destroy(car);
    rt.Step();
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlaysOnTheSdlDeviceWithTheDummyDriver) {
    DriverOverride driver("dummy");
    std::string error;
    auto device = SdlAudioDevice::Open(&error);
    ASSERT_TRUE(device) << error;
    audio.SetDevice(std::move(device));
    EXPECT_STREQ(audio.device().name(), "sdl");
    auto stereo = AudioClip::FromWavBytes(testwav::Make(16, 2, 22050, 2205, false), "stereo");
    source->SetClip(stereo);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(clip);
    rt.RunFor(0.08);
    EXPECT_TRUE(source->isPlaying());
    // Pausing must keep the position: 0.08 s + 0.04 s passes the clip's 0.1 s (2205 / 22050),
    // whereas a restart would still be playing at 0.04 s.
    source->Pause();
    source->Play();
    rt.RunFor(0.04);
    EXPECT_FALSE(source->isPlaying());  // 0.1 s of real time, as on the null device
    source->Play();
    source->Stop();
}

TEST(AudioDeviceTest, WithoutAnAudioDeviceTheDesktopPlaysSilentlyAfterOneLogLine) {
    DriverOverride driver("no-such-driver");
    Runtime rt(Runtime::Options{.headless = false});
    // Capturing starts before this test first asks for the audio system, so the fallback line is
    // caught.
    LogCapture cap;
    AudioSystem& audio = rt.System<AudioSystem>();
    EXPECT_STREQ(audio.device().name(), "null");
    ASSERT_EQ(cap.lines().size(), 1u);
    // Searching backwards from position 0 can only match at the start, making this a prefix test;
    // the reason in the brackets is left open.
    EXPECT_EQ(cap.lines()[0].rfind("No audio device (", 0), 0u) << cap.lines()[0];
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->SetClip(ClipOf(0.1f));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    rt.RunFor(0.1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(cap.lines().size(), 1u);
}
