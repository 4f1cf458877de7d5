#pragma once
// The light-use quiz's two sounds: the click every button of the scene plays, and the ticking
// of the turn signals and hazard lights. It knows nothing of why they play.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioControl_LS : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> source_btn;
    engine::Ref<engine::AudioSource> source_double;
    // Whether each source is playing, as of this frame.
    bool bl_btn = false;
    bool bl_double = false;

    void Awake() override;
    void Update() override;

    void PlayBtnSouce();
    // Starts (true) or stops (false) the ticker.
    void PlayDoubleSouce(bool isOpen);
};
