#pragma once
// What the five Subject 2 coached drives share. The learner drives; at each point of the
// course the coach shows a written prompt in the hint panel, speaks it, and flashes the
// reference marks to line up (marks on the car body, lines on the course floor, outlines on
// the mirror pictures), 0.3 s on and 0.3 s off in real time, so they go on flashing while
// play is frozen. Steps are armed by switching the coaching areas (the coach's own children
// "Area1".."AreaN") on one after the other; the last one freezes play and shows the end panel.
//
// It judges nothing and never touches the car. Each item gives its prompts, binds its own
// step handlers and says which marks each step flashes.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioSource;
}
class AreaCollider;
class CarController;
class GameController_KeMuEr;
class UI_Panel_Control;
class UI_SteeringWheel;
class UI_TiShi;

class KeErTeacherFrame : public engine::Component {
  public:
    // Each phase of the flashing, in real seconds.
    static constexpr float kFlashPhase = 0.3f;

    // The car-body marks of `KeEr_MarkPos`, in its field order.
    enum class CarMark : uint8_t {
        mark_steer,
        mark_yugua_L,
        mark_front_L,
        line_grass_L,
        line_carHead,
        line_car_L,
        mark_grass_L,
    };
    // One object a step flashes: a car mark, floor line n or screen mark n (1-based).
    struct Mark {
        enum class Kind : uint8_t { Car, Floor, Screen } kind;
        int n;
        static constexpr Mark Of(CarMark m) { return {Kind::Car, static_cast<int>(m)}; }
        static constexpr Mark Floor(int n) { return {Kind::Floor, n}; }
        static constexpr Mark Screen(int n) { return {Kind::Screen, n}; }
    };

    engine::Ref<GameController_KeMuEr> gameControl;
    engine::Ref<engine::AudioSource> source;
    // area1..areaN: areas[0] is "Area1".
    std::vector<engine::Ref<AreaCollider>> areas;
    std::vector<std::string> strlist;
    std::vector<engine::AudioClipPtr> clips;
    // floot_line_1.. and ui_mark_1..: index 0 is number 1. Set by the scene.
    std::vector<engine::Ref<engine::GameObject>> floot_lines;
    std::vector<engine::Ref<engine::GameObject>> ui_marks;
    std::vector<engine::Ref<engine::GameObject>> flashList;
    bool bl_flash = false;
    engine::RoutineHandle cor_flash;

    // How many floor lines and screen marks the item's steps name.
    int floorLineCount() const { return floorLines_; }
    int screenMarkCount() const { return screenMarks_; }

    void Awake() override;
    void Start() override;

    void StopFlashList();
    engine::Routine FlashListIE();
    // Waits `time` real seconds, then resumes play and hides the hint panel's picture.
    engine::Routine TimeScaleIE(float time);

  protected:
    KeErTeacherFrame(int areaCount, std::span<const std::string_view> prompts, int floorLines,
                     int screenMarks);

    // Binds each area's step handler (by assignment).
    virtual void BindAreas() = 0;
    // The first step, run when first enabled.
    virtual void Part0() = 0;

    AreaCollider* Area(int n) const;
    void SetArea(int n, bool on);
    // Replaces whatever `callback` of area n holds by `method`.
    template <typename T>
    void Bind(int n, engine::Signal<> AreaCollider::*callback, void (T::*method)());

    // Steps 3 to 6 of a coached step: prompt k in the hint panel, its clip, and the marks
    // flashing anew. With no marks the flashing stops, unless `flashEmpty` starts a routine
    // over the empty list.
    // Returns the clip's length (0 without one).
    float Prompt(int k, std::initializer_list<Mark> marks, bool flashEmpty = false);
    // Step 0 of every item: area 1 on, the hint panel on, prompt 0.
    void FirstStep(std::initializer_list<Mark> marks);
    // A step entered by the car in area n: logged, area n off and the next on, prompt n.
    void AreaStep(int n, std::initializer_list<Mark> marks);
    // The hint panel on.
    void ShowHint();
    // The end: log `name`, freeze play, the end panel on.
    void End(std::string_view name);
    // Plays clips[k] cutting what played; the clip's length, 0 without one.
    float PlayClip(int k);

    // A hand-brake wait: `method` is added to the lever's action unless it waits already, so
    // entering an area twice arms it once.
    template <typename T>
    void WaitHandBrake(bool& waiting, void (T::*method)(bool));
    // In a hand-brake handler: true when the brake was applied (the wait then ends); a
    // release does nothing.
    template <typename T>
    bool HandBrakeApplied(bool isDown, bool& waiting, void (T::*method)(bool));
    // Freezes play for `seconds` of real time (the prompt's clip).
    void FreezeFor(float seconds);

    CarController* Car() const;
    UI_SteeringWheel* Wheel() const;
    UI_TiShi* TiShi() const;
    UI_Panel_Control* Hud() const;

  private:
    engine::GameObject* Resolve(Mark m);
    // Logs a missing object once by name.
    void Missing(const std::string& name);

    int floorLines_, screenMarks_;
    std::vector<std::string> missingLogged_;
};

#include "game/cockpit/UI_Panel_Control.h"
#include "game/course/AreaCollider.h"

template <typename T>
void KeErTeacherFrame::WaitHandBrake(bool& waiting, void (T::*method)(bool)) {
    if (waiting) return;
    UI_Panel_Control* hud = Hud();
    if (!hud) return;
    hud->AddHandleAction(static_cast<T*>(this), method);
    waiting = true;
}

template <typename T>
bool KeErTeacherFrame::HandBrakeApplied(bool isDown, bool& waiting, void (T::*method)(bool)) {
    if (isDown) return false;
    if (UI_Panel_Control* hud = Hud()) hud->SubHandleAction(static_cast<T*>(this), method);
    waiting = false;
    return true;
}

template <typename T>
void KeErTeacherFrame::Bind(int n, engine::Signal<> AreaCollider::*callback, void (T::*method)()) {
    if (AreaCollider* a = Area(n)) {
        (a->*callback).Clear();
        (a->*callback).Add(static_cast<T*>(this), method);
    }
}
