#include "content/scenes/KeErTeachers.h"

#include <optional>
#include <string>
#include <utility>

#include "content/menu/MenuLook.h"
#include "content/scenes/KeErExamJudges.h"
#include "content/subject2/TestGround.h"
#include "content/ui/UiKit.h"
#include "content/vehicle/CarTemplates.h"
#include "content/vehicle/MirrorView.h"
#include "content/voice/VoiceClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/frame/DriveSceneController.h"
#include "game/frame/GameInfo.h"
#include "game/subject2/Z_Teacher_KeEr_BPQB.h"
#include "game/subject2/Z_Teacher_KeEr_CFTC.h"
#include "game/subject2/Z_Teacher_KeEr_DCRK.h"
#include "game/subject2/Z_Teacher_KeEr_QXZW.h"
#include "game/subject2/Z_Teacher_KeEr_ZJZW.h"

namespace content {

namespace {

using engine::Vector2;

const engine::Vector2 kMarkSize{110, 80};
constexpr float kMarkLine = 6;
const engine::Color kMarkColour{1.0f, 0.35f, 0.05f, 1};

// The car the ground was sized for: the scene's car model.
const CarModel& SceneCar() {
    const GameInfo* info = GameInfo::Instance();
    const int n = info ? info->carNumb : kDefaultCarModel;
    return CarModels()[static_cast<size_t>(n >= 0 && n < kCarModelCount ? n : kDefaultCarModel)];
}

// Where a screen mark's course point shows on its mirror's picture (0..1 across and up it),
// with the car's root where the ground planned it and the mirrors at their default setting:
// the point through the mirror camera into the camera's target, then through the picture's
// UV rectangle, which shows part of the target turned left for right.
std::optional<Vector2> PicturePlace(engine::Transform* mark, const engine::RawImage& picture,
                                    bool right, engine::Transform* car) {
    const float yaw =
        right ? DriveSceneController::kDefaultMirrorX : -DriveSceneController::kDefaultMirrorX;
    const auto uv = MirrorView::PictureUv(RigDimensions(SceneCar()), !right, yaw,
                                          DriveSceneController::kDefaultMirrorY, car->position(),
                                          car->rotation(), mark->position());
    if (!uv) return std::nullopt;
    const engine::Rect r = picture.uvRect();
    return Vector2{(uv->x - r.x) / r.width, (uv->y - r.y) / r.height};
}

// An outline on the picture round `place`.
engine::GameObject* Outline(const std::string& name, engine::Transform* picture, Vector2 place) {
    using namespace content::ui;
    engine::RectTransform* r = PlaceRect(name.c_str(), picture, place, {0, 0}, kMarkSize);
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

// The outline for the ground's screen mark `name` under the coaching object, on the mirror
// picture the mark names; none (logged) when the ground or the HUD lacks it or the point
// does not show there.
engine::GameObject* ScreenMark(engine::Transform* coach, const std::string& name,
                               UI_Panel_Control* hud) {
    engine::Transform* mark = coach->Find(name);
    engine::Transform* car = nullptr;
    bool right = false;
    if (mark) {
        car = mark->Find(kRightMirrorSight);
        right = car != nullptr;
        if (!car) car = mark->Find(kLeftMirrorSight);
    }
    engine::RectTransform* mirror =
        hud ? (right ? hud->glasses_right : hud->glasses_left).get() : nullptr;
    engine::Transform* picture = mirror ? mirror->Find("mask/RawImage") : nullptr;
    const engine::RawImage* image =
        picture ? picture->gameObject()->GetComponent<engine::RawImage>() : nullptr;
    if (!car || !image) {
        engine::Log::Error("Subject 2 coached drives: no mirror view for {0}", name);
        return nullptr;
    }
    const std::optional<Vector2> place = PicturePlace(mark, *image, right, car);
    if (!place || place->x < 0 || place->x > 1 || place->y < 0 || place->y > 1) {
        engine::Log::Error("Subject 2 coached drives: {0} does not show in its mirror", name);
        return nullptr;
    }
    return Outline(name, picture, *place);
}

template <typename Coach>
void AddCoach(engine::GameObject* go, const char* key, UI_Panel_Control* hud = nullptr) {
    go->AddComponent<engine::AudioSource>();
    Coach* coach = go->AddComponent<Coach>();
    for (size_t i = 0; i < coach->strlist.size(); ++i)
        coach->clips.push_back(
            VoiceClip(kKeErCoachVoice, std::string(key) + "_step" + std::to_string(i)));
    for (int n = 1; n <= coach->floorLineCount(); ++n) {
        engine::Transform* line = go->transform()->Find("floot_line_" + std::to_string(n));
        coach->floot_lines.emplace_back(line ? line->gameObject() : nullptr);
    }
    for (int n = 1; n <= coach->screenMarkCount(); ++n)
        coach->ui_marks.emplace_back(
            ScreenMark(go->transform(), "ui_mark_" + std::to_string(n), hud));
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
    AddCoach<Z_Teacher_KeEr_CFTC>(at(3), kKeErItemKeys[3], hud);
    AddCoach<Z_Teacher_KeEr_DCRK>(at(4), kKeErItemKeys[4], hud);
}

}  // namespace content
