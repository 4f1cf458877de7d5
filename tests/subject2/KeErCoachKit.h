#pragma once
// The Subject 2 scene in Teacher mode for the coached-drive tests, with the same item's exam
// judge switched on beside the coach; what the learner reads (the hint panel's prompt) and
// sees (the car's reference marks, the floor lines as the ground laid them) in a form the
// scripted learner can act on.

#include <cmath>
#include <string>

#include "KeErDrives.h"
#include "engine/core/Time.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"
#include "game/cockpit/UI_TiShi.h"
#include "game/course/KeEr_MarkPos.h"
#include "game/subject2/KeErTeacherFrame.h"

namespace keertest {

struct KeErCoachRig : KeErExamRig {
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
