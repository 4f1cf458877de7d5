#include "content/scenes/KeErTeachers.h"

#include <span>
#include <string>
#include <utility>

#include "content/menu/MenuLook.h"
#include "content/scenes/KeErExamJudges.h"
#include "content/ui/UiKit.h"
#include "content/voice/VoiceClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/subject2/Z_Teacher_KeEr_BPQB.h"
#include "game/subject2/Z_Teacher_KeEr_CFTC.h"
#include "game/subject2/Z_Teacher_KeEr_DCRK.h"
#include "game/subject2/Z_Teacher_KeEr_QXZW.h"
#include "game/subject2/Z_Teacher_KeEr_ZJZW.h"

namespace content {

namespace {

using engine::Vector2;

// A screen mark: an outline on a mirror picture around where the learner looks for the
// course point the prompt names, at `place` (0..1 across and up the picture).
struct ScreenMark {
    bool rightMirror;
    Vector2 place;
};
const engine::Vector2 kMarkSize{110, 80};
constexpr float kMarkLine = 6;
const engine::Color kMarkColour{1.0f, 0.35f, 0.05f, 1};

// Parallel parking: the bay's front corner in the middle of the right mirror; the garage's
// inner corner low and outward in the left one; the dashed line by the rear-left wheel.
const ScreenMark kParallelMarks[] = {
    {true, {0.5f, 0.5f}}, {false, {0.3f, 0.35f}}, {false, {0.6f, 0.2f}}};
// Reverse parking: the right rear wheel by the garage's front corner; the garage's far left
// corner; the left rear wheel by the front corner; the far right corner.
const ScreenMark kGarageMarks[] = {{true, {0.55f, 0.25f}},
                                   {false, {0.35f, 0.45f}},
                                   {false, {0.45f, 0.25f}},
                                   {true, {0.65f, 0.45f}}};

engine::GameObject* Outline(const std::string& name, engine::Transform* picture,
                            const ScreenMark& m) {
    using namespace content::ui;
    engine::RectTransform* r = PlaceRect(name.c_str(), picture, m.place, {0, 0}, kMarkSize);
    const float hw = kMarkSize.x * 0.5f, hh = kMarkSize.y * 0.5f;
    const std::pair<Vector2, Vector2> bars[] = {{{0, hh}, {kMarkSize.x, kMarkLine}},
                                                {{0, -hh}, {kMarkSize.x, kMarkLine}},
                                                {{-hw, 0}, {kMarkLine, kMarkSize.y}},
                                                {{hw, 0}, {kMarkLine, kMarkSize.y}}};
    for (const auto& [at, size] : bars)
        Panel(PlaceRect("Bar", r, kCentre, at, size), kMarkColour);
    r->gameObject()->SetActive(false);
    return r->gameObject();
}

template <typename Coach>
void AddCoach(engine::GameObject* go, const char* key, UI_Panel_Control* hud = nullptr,
              std::span<const ScreenMark> marks = {}) {
    go->AddComponent<engine::AudioSource>();
    Coach* coach = go->AddComponent<Coach>();
    for (size_t i = 0; i < coach->strlist.size(); ++i)
        coach->clips.push_back(
            VoiceClip(kKeErCoachVoice, std::string(key) + "_step" + std::to_string(i)));
    for (int n = 1; n <= coach->floorLineCount(); ++n) {
        engine::Transform* line = go->transform()->Find("floot_line_" + std::to_string(n));
        coach->floot_lines.emplace_back(line ? line->gameObject() : nullptr);
    }
    for (size_t i = 0; i < marks.size(); ++i) {
        // The mirror's picture, as the HUD finds it when it wakes.
        engine::RectTransform* mirror =
            hud ? (marks[i].rightMirror ? hud->glasses_right : hud->glasses_left).get() : nullptr;
        engine::Transform* picture = mirror ? mirror->Find("mask/RawImage") : nullptr;
        coach->ui_marks.emplace_back(
            picture ? Outline("ui_mark_" + std::to_string(i + 1), picture, marks[i]) : nullptr);
    }
}

}  // namespace

void AddKeErTeachers(engine::Transform* teacherParent, UI_Panel_Control* hud) {
    if (!teacherParent || teacherParent->childCount() < 5) {
        engine::Log::Error("Subject 2 coached drives: the teacher parent needs five item objects");
        return;
    }
    auto at = [&](int k) { return teacherParent->GetChild(k)->gameObject(); };
    AddCoach<Z_Teacher_KeEr_BPQB>(at(0), kKeErItemKeys[0]);
    AddCoach<Z_Teacher_KeEr_ZJZW>(at(1), kKeErItemKeys[1]);
    AddCoach<Z_Teacher_KeEr_QXZW>(at(2), kKeErItemKeys[2]);
    AddCoach<Z_Teacher_KeEr_CFTC>(at(3), kKeErItemKeys[3], hud, kParallelMarks);
    AddCoach<Z_Teacher_KeEr_DCRK>(at(4), kKeErItemKeys[4], hud, kGarageMarks);
}

}  // namespace content
