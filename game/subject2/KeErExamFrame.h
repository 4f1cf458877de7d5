#pragma once
// What the five Subject 2 exam judges share: the rule table (text and points per rule, booked
// at most once per run, the score floored at 0), the one voice routine that speaks each booked
// rule's clip in booking order, the item's prompt clips, finding the course side's line and
// area objects, the signal check, the end step (result, or the hand-over of the all-five run)
// and the result step (panel, top-down picture, pause). A judge ends once: after its result or
// hand-over nothing more is booked, prompted, shown or paused.
//
// It only reads the car and the course: areas and the bus call it, it raises nothing. It
// knows no item's rules or areas; each judge gives its table and binds its own handlers.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine
class AreaCollider;
class CarController;
class GameController_KeMuEr;
class GameInfo;

class KeErExamFrame : public engine::Component {
  public:
    // One row of an item's rule table.
    struct Rule {
        std::string_view text;
        int points;
    };
    static constexpr float kStartScore = 100;
    static constexpr float kPassScore = 80;
    // `GameInfo.keErNumb` of the all-five run.
    static constexpr int kAllFiveRun = 5;
    // Metres per frame below which the car stands, as its own gear-change stop counts it.
    static constexpr float kStandStill = 0.0001f;

    engine::Ref<GameController_KeMuEr> gameControl;
    engine::Ref<engine::AudioSource> source;
    float score = kStartScore;
    std::vector<std::string> rules;
    std::vector<int> ruleScores;
    std::vector<bool> bl_rules;
    std::vector<std::string> demeritStrList;
    // Booked rules whose clip has not been spoken yet, in booking order.
    std::vector<int> demeritInt;
    engine::RoutineHandle cor_Music;
    // clips[0] when first enabled, clips[1] at the start area (reverse parking: also [2]).
    std::vector<engine::AudioClipPtr> clips;
    std::vector<engine::AudioClipPtr> rulesClips;
    engine::AudioClipPtr stopClip;
    engine::Ref<engine::Transform> lineParent;
    engine::Ref<AreaCollider> line_left, line_right;

    // The item's index (`GameInfo.keErPos` order) and its line group's name.
    int item() const { return item_; }
    std::string_view lineGroup() const { return lineGroup_; }
    // The result has been shown or the item handed over.
    bool ended() const { return ended_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Books rule `numb` and starts the voice routine unless one runs.
    void AddSubScoreRule(int numb);
    void PlayMuisc();
    engine::Routine PlayMusicList();
    // Plays clips[index] on the item's source; out of range or missing is logged.
    void PlayClip(int index);
    void Part0();
    virtual void Results();
    // The all-five run's hand-over to the next item.
    void OpenNext();

  protected:
    KeErExamFrame(int item, std::string_view lineGroup, std::span<const Rule> table, int nextItem);

    // Finds the side's objects and binds the item's handlers; called when first enabled.
    virtual void GetArea() = 0;
    // Before the result panel shows (the parking items switch their timer off).
    virtual void BeforeResults() {}

    // The AreaCollider of `name` under the side's group (or "<line group>/<name>"), null and
    // logged by path when missing.
    AreaCollider* Area(std::string_view name) const;
    AreaCollider* Line(std::string_view name) const;
    static void SetOn(AreaCollider* area, bool on);
    // Adds `method` to the four wheel-enter callbacks of `area`.
    template <typename T>
    static void BindWheels(AreaCollider* area, T* owner, void (T::*method)());

    // The four steps of booking without the voice: true when newly booked.
    bool Book(int numb);
    // Stops the voice routine; what it has spoken stays dropped from the queue.
    void StopMusic();
    // The end area of steps 9: the hand-over area in the all-five run, else the result when
    // the score passes.
    void EndArea(AreaCollider* handOver);
    // With a passing score: the completion clip and the result.
    void Pass();
    // The signal is the course side's (left on the left course).
    bool SignalIsCourseSide() const;
    CarController* Car() const;
    // The car stands: speed 0 and the body no longer moving (a braked wheel reads 0 at once,
    // while the car may still slide).
    bool CarStands() const;
    GameInfo* Info() const;
    // Shows or hides the HUD's timer display.
    void ShowTimer(bool on) const;
    void SetTimerText(float secondsLeft);

  private:
    int item_;
    std::string_view lineGroup_;
    int nextItem_;
    bool ended_ = false;
    int shownSeconds_ = -1;
};

#include "game/course/AreaCollider.h"

template <typename T>
void KeErExamFrame::BindWheels(AreaCollider* area, T* owner, void (T::*method)()) {
    if (!area) return;
    area->actionEnter_Wheel_B_L.Add(owner, method);
    area->actionEnter_Wheel_B_R.Add(owner, method);
    area->actionEnter_Wheel_F_L.Add(owner, method);
    area->actionEnter_Wheel_F_R.Add(owner, method);
}
