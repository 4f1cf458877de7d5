/*
 * Leads the learner through a lesson one area at a time. Awake finds the numbered areas, binds
 * their handlers and switches them off; FirstStep then opens area 1, and each AreaStep closes its
 * own area and opens the following one. Both go through Prompt, which replaces the hint text, the
 * voice clip and the flashing marks of the step before. The lesson can hold the game at time scale
 * 0, so the flashing and the hold itself wait in real time.
 */
#include "game/subject2/KeErTeacherFrame.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"
#include "game/cockpit/UI_TiShi.h"
#include "game/course/KeEr_MarkPos.h"
#include "game/frame/GameController_KeMuEr.h"
#include "game/vehicle/CarController.h"

using engine::Log;

namespace {

// Must keep the same order as kCarMarkFields: Resolve uses one index for both, and a name out of
// place would report the wrong mark as missing.
constexpr const char* kCarMarkNames[] = {"mark_steer",   "mark_yugua_L", "mark_front_L",
                                         "line_grass_L", "line_carHead", "line_car_L",
                                         "mark_grass_L"};

// Pointers to members let a mark's number choose the field on whichever car is current.
engine::Ref<engine::GameObject> KeEr_MarkPos::*const kCarMarkFields[] = {
    &KeEr_MarkPos::mark_steer,   &KeEr_MarkPos::mark_yugua_L, &KeEr_MarkPos::mark_front_L,
    &KeEr_MarkPos::line_grass_L, &KeEr_MarkPos::line_carHead, &KeEr_MarkPos::line_car_L,
    &KeEr_MarkPos::mark_grass_L,
};

}  // namespace

KeErTeacherFrame::KeErTeacherFrame(int areaCount, std::span<const std::string_view> prompts,
                                   int floorLines, int screenMarks)
    : floorLines_(floorLines), screenMarks_(screenMarks) {
    // The size is fixed here and decides which children Awake looks for: a count of 3 means Area1,
    // Area2 and Area3.
    areas.resize(static_cast<size_t>(areaCount));
    for (std::string_view p : prompts)
        strlist.emplace_back(p);
}

void KeErTeacherFrame::Awake() {
    gameControl = GameController_KeMuEr::GetInstance();
    source = GetComponent<engine::AudioSource>();
    if (!source) Log::Error("{0}: no audio source", gameObject()->name());
    for (size_t i = 0; i < areas.size(); ++i) {
        const std::string name = "Area" + std::to_string(i + 1);
        engine::Transform* t = transform()->Find(name);
        areas[i] = t ? t->gameObject()->GetComponent<AreaCollider>() : nullptr;
        // The slot stays null and SetArea passes over it, so the other areas still work.
        if (!areas[i]) Missing(name);
    }
    // Binding comes before the areas are switched off, so each one has its handler by the time a
    // step opens it.
    BindAreas();
    for (size_t i = 0; i < areas.size(); ++i)
        SetArea(static_cast<int>(i) + 1, false);
}

void KeErTeacherFrame::Start() {
    // A second fetch covers a controller that was not yet available during Awake.
    gameControl = GameController_KeMuEr::GetInstance();
    Part0();
}

AreaCollider* KeErTeacherFrame::Area(int n) const {
    // Area numbers start at 1, so area 1 is areas[0]. Numbers outside the range give null.
    return n >= 1 && static_cast<size_t>(n) <= areas.size()
               ? areas[static_cast<size_t>(n - 1)].get()
               : nullptr;
}

void KeErTeacherFrame::SetArea(int n, bool on) {
    if (AreaCollider* a = Area(n)) a->gameObject()->SetActive(on);
}

void KeErTeacherFrame::FirstStep(std::initializer_list<Mark> marks) {
    SetArea(1, true);
    ShowHint();
    Prompt(0, marks);
}

void KeErTeacherFrame::AreaStep(int n, std::initializer_list<Mark> marks) {
    Log::Info("ComeInArea{0}", n);
    SetArea(n, false);
    // For the last area there is no successor: with 5 areas, step 5 asks for area 6, and SetArea
    // does nothing.
    SetArea(n + 1, true);
    Prompt(n, marks);
}

void KeErTeacherFrame::ShowHint() {
    if (UI_TiShi* hint = TiShi())
        hint->gameObject()->SetActive(true);
    else
        Missing("uiTiShi");
}

float KeErTeacherFrame::PlayClip(int k) {
    const engine::AudioClipPtr clip =
        k >= 0 && static_cast<size_t>(k) < clips.size() ? clips[static_cast<size_t>(k)] : nullptr;
    engine::AudioSource* s = source.get();
    if (!clip || !s) {
        Log::Warning("{0}: no voice clip for step {1}", gameObject()->name(), k);
        // A length of 0 tells a caller that there is no voice to wait for.
        return 0;
    }
    s->SetClip(clip);
    s->Play();
    return clip->length();
}

float KeErTeacherFrame::Prompt(int k, std::initializer_list<Mark> marks, bool flashEmpty) {
    std::string text;
    if (k >= 0 && static_cast<size_t>(k) < strlist.size())
        text = strlist[static_cast<size_t>(k)];
    else
        Log::Warning("{0}: no prompt for step {1}", gameObject()->name(), k);
    // A step without a prompt passes on an empty text, so the previous step's words are not left
    // standing.
    if (UI_TiShi* hint = TiShi()) hint->ViewText(text);
    const float length = PlayClip(k);
    // The old marks must be hidden and the list emptied before the new ones are added, or both
    // steps would flash together.
    StopFlashList();
    for (Mark m : marks)
        if (engine::GameObject* go = Resolve(m)) flashList.emplace_back(go);
    // With flashEmpty the routine starts even when no mark was found. It reads flashList again in
    // each phase, so marks added later join in.
    if (flashList.empty() && !flashEmpty) return length;
    bl_flash = true;
    cor_flash = StartCoroutine(FlashListIE());
    return length;
}

void KeErTeacherFrame::FreezeFor(float seconds) {
    engine::Time::SetTimeScale(0);
    // The wait must run in real time, because scaled time stands still from the line above and
    // would never reach its end.
    StartCoroutine(TimeScaleIE(seconds));
}

void KeErTeacherFrame::StopFlashList() {
    bl_flash = false;
    // The stop may fall in the lit half of a flash, so the marks are hidden here instead of
    // relying on the routine to do it.
    for (const engine::Ref<engine::GameObject>& go : flashList)
        if (go) go->SetActive(false);
    flashList.clear();
    StopCoroutine(cor_flash);
    cor_flash = {};
}

engine::Routine KeErTeacherFrame::FlashListIE() {
    while (bl_flash) {
        // The list is walked in full between two waits and never across one, so StopFlashList can
        // clear it while the routine is suspended.
        for (const engine::Ref<engine::GameObject>& go : flashList)
            if (go) go->SetActive(true);
        co_await engine::WaitForSecondsRealtime(kFlashPhase);
        for (const engine::Ref<engine::GameObject>& go : flashList)
            if (go) go->SetActive(false);
        co_await engine::WaitForSecondsRealtime(kFlashPhase);
    }
}

engine::Routine KeErTeacherFrame::TimeScaleIE(float time) {
    // A missing or empty clip holds nothing: play resumes at once.
    if (time > 0) co_await engine::WaitForSecondsRealtime(time);
    engine::Time::SetTimeScale(1);
    if (UI_TiShi* hint = TiShi()) hint->ViewImg(false);
}

void KeErTeacherFrame::End(std::string_view name) {
    Log::Info(name);
    // Unlike FreezeFor, this starts no routine to set the time scale back to 1.
    engine::Time::SetTimeScale(0);
    GameController_KeMuEr* control = gameControl.get();
    UI_Controller* ui = control ? control->uI_Control.get() : nullptr;
    if (UI_Panel_TeacherStop* panel = ui ? ui->uiPanelTeacherStop.get() : nullptr)
        panel->gameObject()->SetActive(true);
    else
        Missing("uiPanelTeacherStop");
}

engine::GameObject* KeErTeacherFrame::Resolve(Mark m) {
    switch (m.kind) {
        case Mark::Kind::Car: {
            // Car marks count from 0 and index both tables directly, so n must be 0 to 6.
            const size_t i = static_cast<size_t>(m.n);
            CarController* car = Car();
            KeEr_MarkPos* marks = car ? car->markPos.get() : nullptr;
            engine::GameObject* go = marks ? (marks->*kCarMarkFields[i]).get() : nullptr;
            if (!go) Missing(kCarMarkNames[i]);
            return go;
        }
        case Mark::Kind::Floor:
        case Mark::Kind::Screen: {
            const bool floor = m.kind == Mark::Kind::Floor;
            const auto& list = floor ? floot_lines : ui_marks;
            // Floor and screen marks count from 1, so mark 1 is list[0]. For n = 0 the cast wraps
            // to a huge index, but the test m.n >= 1 stops it from being used.
            const size_t i = static_cast<size_t>(m.n - 1);
            engine::GameObject* go = m.n >= 1 && i < list.size() ? list[i].get() : nullptr;
            if (!go) Missing((floor ? "floot_line_" : "ui_mark_") + std::to_string(m.n));
            return go;
        }
    }
    return nullptr;
}

void KeErTeacherFrame::Missing(const std::string& name) {
    // Marks are looked up again at every prompt, so each missing name is remembered and logged
    // once per object.
    if (std::find(missingLogged_.begin(), missingLogged_.end(), name) != missingLogged_.end())
        return;
    missingLogged_.push_back(name);
    Log::Error("{0}: no {1}", gameObject()->name(), name);
}

CarController* KeErTeacherFrame::Car() const {
    GameController_KeMuEr* control = gameControl.get();
    return control ? control->carControl.get() : nullptr;
}

UI_SteeringWheel* KeErTeacherFrame::Wheel() const {
    UI_Panel_Control* hud = Hud();
    return hud ? hud->uI_SteeringWheel.get() : nullptr;
}

UI_TiShi* KeErTeacherFrame::TiShi() const {
    GameController_KeMuEr* control = gameControl.get();
    UI_Controller* ui = control ? control->uI_Control.get() : nullptr;
    return ui ? ui->uiTiShi.get() : nullptr;
}

UI_Panel_Control* KeErTeacherFrame::Hud() const {
    GameController_KeMuEr* control = gameControl.get();
    UI_Controller* ui = control ? control->uI_Control.get() : nullptr;
    return ui ? ui->uiPanelControl.get() : nullptr;
}
