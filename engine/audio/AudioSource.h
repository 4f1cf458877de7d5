#pragma once
// Plays clips on its object: one clip of its own (play, pause, stop, loop, volume) and any
// number of one-shot clips over it. Stops everything when its object is deactivated, the
// component disabled or destroyed. Time is real time: sources play on at time scale 0.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
  public:
    AudioSource() { SkipFrameCalls(); }

    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the one playing.
    void SetClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // 0 to 1; applies to the clip playing as well.
    void SetVolume(float volume);

    // Plays the clip from its start, cutting it if it plays; after Pause it resumes instead.
    void Play();
    void Stop();
    void Pause();
    // The own clip is sounding (one-shots do not count).
    bool isPlaying() const;
    // Seconds into the own clip; 0 when it is not playing or paused.
    float time() const;
    // Plays `clip` once over whatever this source plays, at volume x `volumeScale`.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    void OnDisable() override;

  private:
    bool CanPlay() const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    uint32_t voice_ = 0;
};

}  // namespace engine
