#pragma once
// The Subject 2 scene in Teacher mode for the coached-drive tests, with the same item's exam
// judge switched on beside the coach; what the learner reads (the hint panel's prompt) and
// sees (the car's reference marks, the floor lines as the ground laid them) in a form the
// scripted learner can act on.

#include <cmath>
#include <string>

#include "KeErDrives.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"
#include "game/cockpit/UI_TiShi.h"
#include "game/course/KeEr_MarkPos.h"
#include "game/frame/DriveSceneController.h"
#include "game/subject2/KeErTeacherFrame.h"
#include "game/vehicle/CarCamera.h"

namespace keertest {

struct KeErCoachRig : KeErExamRig {
    using KeErExamRig::KeErExamRig;
    // Teacher mode always drives the left course.
    void OpenCoached(int item, bool isC1, int model = content::kDefaultCarModel,
                     bool withJudge = true) {
        mode = Mode::Teacher;
        Open(item, true, isC1, model);
        if (withJudge) {
            Controller()->examParent->gameObject()->SetActive(true);
            ExamObject(item)->SetActive(true);
        }
        // The HUD settles before the learner touches it.
        rt.RunFor(0.5);
    }
    GameObject* TeacherObject(int k) const {
        return Controller()->teacherParent->GetChild(k)->gameObject();
    }
    KeErTeacherFrame* Coach(int k) const {
        return TeacherObject(k)->GetComponent<KeErTeacherFrame>();
    }
    const std::string& Hint() const { return Controller()->uI_Control->uiTiShi->text->text(); }
    bool HintShown() const { return Controller()->uI_Control->uiTiShi->gameObject()->activeSelf(); }
    bool EndShown() const {
        return Controller()->uI_Control->uiPanelTeacherStop->gameObject()->activeSelf();
    }
    GameObject* CarMark(engine::Ref<GameObject> KeEr_MarkPos::*m) const {
        return (Car()->markPos.get()->*m).get();
    }
    Vector3 MarkAt(engine::Ref<GameObject> KeEr_MarkPos::*m) const {
        return CarMark(m)->transform()->position();
    }
    // The same by the coach's name for it.
    Vector3 CoachMarkAt(KeErTeacherFrame::CarMark m) const {
        using M = engine::Ref<GameObject> KeEr_MarkPos::*;
        static constexpr M kFields[] = {&KeEr_MarkPos::mark_steer,   &KeEr_MarkPos::mark_yugua_L,
                                        &KeEr_MarkPos::mark_front_L, &KeEr_MarkPos::line_grass_L,
                                        &KeEr_MarkPos::line_carHead, &KeEr_MarkPos::line_car_L,
                                        &KeEr_MarkPos::mark_grass_L};
        return MarkAt(kFields[static_cast<size_t>(m)]);
    }
    // The mirrors at their default setting, which the screen marks are placed for.
    void DefaultMirrors() const {
        CarCamera* cams = Car()->carCamera.get();
        cams->SetGlasses_Message(true, -DriveSceneController::kDefaultMirrorX,
                                 DriveSceneController::kDefaultMirrorY);
        cams->SetGlasses_Message(false, DriveSceneController::kDefaultMirrorX,
                                 DriveSceneController::kDefaultMirrorY);
    }
    // Where `world` shows on a mirror picture (0..1 across and up it), through the rig's own
    // mirror camera and the picture's UV rectangle.
    Vector2 OnMirror(bool right, Vector3 world) const {
        CarCamera* cams = Car()->carCamera.get();
        Camera* camera = (right ? cams->camera_right : cams->camera_left).get();
        const RawImage* picture = (right ? Hud()->rawImg_right : Hud()->rawImg_left).get();
        const Vector4 clip = camera->projectionMatrix() * (camera->worldToCameraMatrix() *
                                                           Vector4{world.x, world.y, world.z, 1});
        const Vector2 uv{0.5f + 0.5f * clip.x / clip.w, 0.5f + 0.5f * clip.y / clip.w};
        const Rect r = picture->uvRect();
        return {(uv.x - r.x) / r.width, (uv.y - r.y) / r.height};
    }
    // Whether `world` shows on its mirror picture inside the coach's screen mark n (1-based).
    ::testing::AssertionResult Outlines(int k, int n, Vector3 world) const {
        GameObject* outline = Coach(k)->ui_marks[static_cast<size_t>(n - 1)].get();
        if (!outline) return ::testing::AssertionFailure() << "no ui_mark_" << n;
        auto* box = static_cast<RectTransform*>(outline->transform());
        auto* picture = static_cast<RectTransform*>(box->parent());
        const bool right = picture->gameObject() == Hud()->rawImg_right->gameObject();
        const Vector2 at = OnMirror(right, world);
        const Rect shown = picture->rect();
        const Vector2 centre = box->anchorMin(), half = box->sizeDelta() * 0.5f;
        const bool onPicture = at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1;
        if (onPicture && std::fabs(at.x - centre.x) * shown.width <= half.x &&
            std::fabs(at.y - centre.y) * shown.height <= half.y)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "ui_mark_" << n << ": the point shows at (" << at.x << ", " << at.y << ") of the "
               << (right ? "right" : "left") << " mirror, the outline is round (" << centre.x
               << ", " << centre.y << ")";
    }
    // The floor line `name` of item k as the ground laid it.
    const content::MarkPlan& FloorLine(int k, const std::string& name) const {
        for (const content::MarkPlan& m : Item(k).marks)
            if (m.name == name) return m;
        ADD_FAILURE() << "no floor line " << name;
        static const content::MarkPlan none;
        return none;
    }
};

// Flat distance from a point to a floor line's strips.
inline float DistanceTo(const content::MarkPlan& line, Vector3 p) {
    float best = 1e9f;
    for (const content::MarkStrip& s : line.strips) {
        const Vector3 a{s.from.x, 0, s.from.z}, b{s.to.x, 0, s.to.z}, q{p.x, 0, p.z};
        const Vector3 ab = b - a;
        const float len2 = Vector3::Dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(Vector3::Dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (q - (a + ab * t)).magnitude());
    }
    return best;
}

// Runs the frozen end's frames: real time passes, play stands.
inline void RealSeconds(KeErExamRig& rig, double s) {
    rig.rt.RunFor(s);
}

}  // namespace keertest
