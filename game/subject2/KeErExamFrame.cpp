/*
 * Keeps the score of one exam item and turns each broken rule into a deduction, a line of text for
 * the result and a spoken clip. Start chooses the course side and lets GetArea bind the item's
 * handlers before the first prompt sounds. Booking feeds two lists: demeritStrList stays whole for
 * the result panel, while demeritInt is a queue that the voice routine empties. Results and
 * OpenNext both set ended_, and whichever comes first shuts out the other as well as later
 * bookings and prompts.
 */
#include "game/subject2/KeErExamFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/course/SceneCamera.h"
#include "game/frame/EventCenter.h"
#include "game/frame/GameController_KeMuEr.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarController.h"

using engine::Log;

namespace {
// The timer display shows at least two digits.
constexpr int kTimerDigits = 2;
}  // namespace

// Splits the table into parallel lists that share the rule number as index. The rule texts are
// copied, but the line group is kept as a view, so its characters must outlive this object.
KeErExamFrame::KeErExamFrame(int item, std::string_view lineGroup, std::span<const Rule> table,
                             int nextItem)
    : item_(item), lineGroup_(lineGroup), nextItem_(nextItem) {
    for (const Rule& r : table) {
        rules.emplace_back(r.text);
        ruleScores.push_back(r.points);
    }
    bl_rules.assign(rules.size(), false);
    // A rule is booked at most once, so booking never pushes either list past this size.
    demeritStrList.reserve(rules.size());
    demeritInt.reserve(rules.size());
}

void KeErExamFrame::Awake() {
    gameControl = GameController_KeMuEr::GetInstance();
    source = GetComponent<engine::AudioSource>();
    if (!gameControl) Log::Error("{0}: no Subject 2 scene controller", gameObject()->name());
    if (!source) Log::Error("{0}: no audio source", gameObject()->name());
    score = kStartScore;
}

void KeErExamFrame::Start() {
    GameInfo* info = Info();
    // Without a GameInfo the right course is used.
    const char* side = info && info->isLeftRoad ? "left" : "right";
    lineParent = transform()->Find(side);
    if (!lineParent) {
        Log::Error("{0}: no child {1}", gameObject()->name(), side);
    } else {
        line_left = Line("line_left");
        line_right = Line("line_right");
    }
    GetArea();
    Part0();
}

void KeErExamFrame::OnDestroy() {
    StopAllCoroutines();
    EventCenter::Instance().Clear();
}

AreaCollider* KeErExamFrame::Area(std::string_view name) const {
    // A missing group returns null without a message here, because Start has already logged it.
    engine::Transform* group = lineParent.get();
    engine::Transform* t = group ? group->Find(name) : nullptr;
    AreaCollider* area = t ? t->gameObject()->GetComponent<AreaCollider>() : nullptr;
    if (!area && group)
        Log::Error("{0}: no area {1}/{2}", gameObject()->name(), group->gameObject()->name(), name);
    return area;
}

AreaCollider* KeErExamFrame::Line(std::string_view name) const {
    return Area(std::string(lineGroup_) + "/" + std::string(name));
}

void KeErExamFrame::SetOn(AreaCollider* area, bool on) {
    if (area) area->gameObject()->SetActive(on);
}

bool KeErExamFrame::Book(int numb) {
    if (numb < 0 || static_cast<size_t>(numb) >= rules.size()) {
        Log::Error("{0}: no rule {1}", gameObject()->name(), numb);
        return false;
    }
    const size_t n = static_cast<size_t>(numb);
    // A repeated rule returns false just as a bad number does, so AddSubScoreRule starts no voice
    // for it.
    if (ended_ || bl_rules[n]) return false;
    bl_rules[n] = true;
    demeritStrList.push_back(rules[n]);
    demeritInt.push_back(numb);
    // With 10 points left, a rule worth 20 leaves 0, not -10.
    score = std::max(0.0f, score - static_cast<float>(ruleScores[n]));
    return true;
}

void KeErExamFrame::AddSubScoreRule(int numb) {
    if (Book(numb)) PlayMuisc();
}

void KeErExamFrame::PlayMuisc() {
    // A routine already running finds the new entry by itself; a second one would compete with it
    // for the same audio source.
    if (cor_Music.running() || demeritInt.empty()) return;
    cor_Music = StartCoroutine(PlayMusicList());
}

engine::Routine KeErExamFrame::PlayMusicList() {
    // The queue is read afresh before every clip, so rules booked meanwhile are spoken too;
    // a clip leaves the queue as it starts, so a stopped routine never repeats one.
    while (!demeritInt.empty()) {
        const int numb = demeritInt.front();
        demeritInt.erase(demeritInt.begin());
        const engine::AudioClipPtr clip = numb >= 0 && static_cast<size_t>(numb) < rulesClips.size()
                                              ? rulesClips[static_cast<size_t>(numb)]
                                              : nullptr;
        engine::AudioSource* s = source.get();
        if (!clip || !s) {
            Log::Error("{0}: no voice clip for rule {1}", gameObject()->name(), numb);
            // The entry has already left the queue, so skipping it moves on to the next rule
            // instead of trying the same one for ever.
            continue;
        }
        // A prompt still sounding (the item's completion) is heard out first.
        while (s->isPlaying() && s->clip() != clip) {
            // A 5 second clip at 3.5 seconds gives a wait of 1.5, after which the source is asked
            // again. A remainder of 0 must break out, since the loop would otherwise spin without
            // ever suspending.
            const float left = s->clip() ? s->clip()->length() - s->time() : 0.0f;
            if (left <= 0) break;
            co_await engine::WaitForSecondsRealtime(left);
        }
        s->SetClip(clip);
        s->Play();
        // Real time keeps the wait matched to the sound even when the game's time scale is
        // changed.
        co_await engine::WaitForSecondsRealtime(clip->length());
    }
    cor_Music = {};
}

void KeErExamFrame::StopMusic() {
    StopCoroutine(cor_Music);
    cor_Music = {};
}

void KeErExamFrame::PlayClip(int index) {
    if (ended_) return;
    const engine::AudioClipPtr clip = index >= 0 && static_cast<size_t>(index) < clips.size()
                                          ? clips[static_cast<size_t>(index)]
                                          : nullptr;
    engine::AudioSource* s = source.get();
    if (!clip || !s) {
        Log::Error("{0}: no prompt clip {1}", gameObject()->name(), index);
        return;
    }
    s->SetClip(clip);
    s->Play();
}

void KeErExamFrame::Part0() {
    PlayClip(0);
}

void KeErExamFrame::EndArea(AreaCollider* handOver) {
    if (ended_) return;
    GameInfo* info = Info();
    // The all-five run does not test the score here; it only switches on the area that leads to
    // the next item. A single item goes on to Pass.
    if (info && info->keErNumb == kAllFiveRun) {
        SetOn(handOver, true);
        return;
    }
    Pass();
}

void KeErExamFrame::Pass() {
    // Exactly 80 passes. A lower score does nothing here, so the failing result has to come from
    // another caller of Results.
    if (!ended_ && score >= kPassScore) {
        if (engine::AudioSource* s = source.get(); s && stopClip) {
            s->SetClip(stopClip);
            // The clip is started before Results, which finishes by pausing the game.
            s->Play();
        } else {
            Log::Error("{0}: no completion clip", gameObject()->name());
        }
        Results();
    }
}

void KeErExamFrame::Results() {
    if (ended_) return;
    // Set before anything else, so a call that comes back here from BeforeResults or the panel
    // returns at once.
    ended_ = true;
    BeforeResults();
    GameController_KeMuEr* control = gameControl.get();
    UI_Controller* ui = control ? control->uI_Control.get() : nullptr;
    if (UI_Panel_ExamStop* panel = ui ? ui->uiPanelExamStop.get() : nullptr) {
        panel->gameObject()->SetActive(true);
        GameInfo* info = Info();
        panel->SetMessage_KeEr(score, info ? info->keErPos : 0, demeritStrList);
    } else {
        Log::Error("{0}: no result panel", gameObject()->name());
    }
    // The camera and the pause depend only on the controller, so they still happen when the result
    // panel is missing.
    if (SceneCamera* cam = control ? control->sceneCamera.get() : nullptr) cam->TopCamera();
    if (control) control->Pause();
}

void KeErExamFrame::OpenNext() {
    if (ended_) return;
    // Marked as ended before the switch, so nothing this item does during NextExam can book a rule
    // or open a result.
    ended_ = true;
    if (GameController_KeMuEr* control = gameControl.get()) control->NextExam(nextItem_);
}

bool KeErExamFrame::SignalIsCourseSide() const {
    const CarController* car = Car();
    const GameInfo* info = Info();
    // With no car or no GameInfo the answer is false, which a caller can't tell from a missing
    // signal.
    if (!car || !info) return false;
    return car->carTurn == (info->isLeftRoad ? CarTurnLight::Left : CarTurnLight::Right);
}

CarController* KeErExamFrame::Car() const {
    GameController_KeMuEr* control = gameControl.get();
    return control ? control->carControl.get() : nullptr;
}

bool KeErExamFrame::CarStands() const {
    const CarController* car = Car();
    // A missing car does not count as standing.
    return car && car->speed == 0 && car->distance <= kStandStill;
}

GameInfo* KeErExamFrame::Info() const {
    GameController_KeMuEr* control = gameControl.get();
    GameInfo* info = control ? control->gameInfo.get() : nullptr;
    // The controller's own GameInfo comes before the shared one. Both may be null, so callers
    // check the result.
    return info ? info : GameInfo::Instance();
}

void KeErExamFrame::ShowTimer(bool on) const {
    GameController_KeMuEr* control = gameControl.get();
    UI_Controller* ui = control ? control->uI_Control.get() : nullptr;
    UI_Panel_Control* hud = ui ? ui->uiPanelControl.get() : nullptr;
    engine::Text* text = hud ? hud->timeText.get() : nullptr;
    // The text's parent is switched, so whatever else sits under that holder appears and
    // disappears with the digits.
    engine::Transform* holder = text ? text->transform()->parent() : nullptr;
    if (holder)
        holder->gameObject()->SetActive(on);
    else
        Log::Error("{0}: no timer display", gameObject()->name());
}

void KeErExamFrame::SetTimerText(float secondsLeft) {
    // Whole seconds, never below 0: the display reads 00S once the time is up.
    const int whole = static_cast<int>(std::lround(std::max(0.0f, secondsLeft)));
    // This runs every frame while the timer counts, so the text is rebuilt only when the whole
    // second changes. The initial -1 can't equal a clamped value, so the first call always gets
    // through.
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    GameController_KeMuEr* control = gameControl.get();
    UI_Controller* ui = control ? control->uI_Control.get() : nullptr;
    UI_Panel_Control* hud = ui ? ui->uiPanelControl.get() : nullptr;
    engine::Text* text = hud ? hud->timeText.get() : nullptr;
    if (!text) return;
    std::string s = std::to_string(whole);
    // 9 becomes 09S, while 120 is already long enough and becomes 120S.
    if (s.size() < kTimerDigits) s.insert(0, kTimerDigits - s.size(), '0');
    s += 'S';
    text->SetText(std::move(s));
}
