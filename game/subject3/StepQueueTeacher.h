#pragma once
// The demonstration the two step items share (pre-drive preparation K302, moving off K303):
// it plays the item's steps one after another, each with its spoken clip, its caption on the
// teaching overlay and the driver's action, and highlights the step it plays in the overlay's
// step list. A step the learner scrolls the list to is queued and played as soon as the step
// now playing has ended; the demonstration then goes on in order from it. A second pick
// before the first has run replaces it; a pick of the step now playing is refused and logged.
// The demonstration ends after the last step unless a pick is still queued.
//
// The items give their steps, captions, clips and step routines; each step routine ends with
// `RunQueueIE`, so one step plays at a time. Nothing is judged.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

class GameController_KeMuSan;
class UI_Order;
class UI_Panel_KeSanTeacher;

class StepQueueTeacher : public engine::Component {
  public:
    // Every step waits this long before its caption and clip.
    static constexpr float kStepLead = 1.0f;

    engine::Ref<GameController_KeMuSan> gameControl;
    engine::RoutineHandle cor;
    int currentIndex = 0;
    int queueIndex = 0;
    engine::Ref<engine::AudioSource> source;
    // Clip i belongs to caption i.
    std::vector<engine::AudioClipPtr> clipList;

    void Awake() override;
    void Start() override;

    // The learner's pick of a step in the step list.
    void AddIE(int index);
    // The last action of every step: the queued step, else the next one, else the end.
    void RunQueueIE();
    void NextIE();
    // The caption `i` on the overlay's banner and its clip.
    void PlayTextAndMusic(int i);
    void EndTeacher();

    bool queued() const { return queue_.has_value(); }

  protected:
    virtual std::string_view ItemName() const = 0;
    virtual const std::vector<std::string>& Steps() const = 0;
    virtual const std::vector<std::string>& Prompts() const = 0;
    // The routine of step `index` (1 .. steps - 1), step 0's for any other index.
    virtual engine::Routine Part(int index) = 0;
    virtual void ItemView() = 0;
    virtual engine::Routine PlaySart() = 0;
    // The end also hides the Subject 3 driving panel.
    virtual bool EndHidesDriving() const { return false; }

    void SetUIView();
    engine::Routine ReturnIE(int index);
    // The head of every step: a second, then caption and clip `prompt`, the step highlighted.
    engine::Routine StepLead(int prompt);
    // Starts step 0 with the step list shown.
    void StartSteps();
    UI_Panel_KeSanTeacher* Overlay();
    UI_Order* Order();
    // The length of clip `i`, 0 when it is missing.
    float ClipLength(int i) const;

  private:
    // The pending pick, at most one.
    std::optional<engine::Routine> queue_;
};
