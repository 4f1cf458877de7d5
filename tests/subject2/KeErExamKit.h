#pragma once
// Shared set-up of the Subject 2 exam tests: the real Subject 2 scene in Exam mode (the test
// ground built for the car model, the judges on the exam objects), opened for one item
// (or the all-five run), one course side, one car type and model; access to the judges, the
// car, the HUD and the result panel; and the ground's item frames for the scripted drives.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/KeErExamJudges.h"
#include "content/subject2/TestGround.h"
#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/course/SceneCamera.h"
#include "game/course/ScenePos.h"
#include "game/subject2/KeErExamFrame.h"

namespace keertest {

using namespace engine;

inline constexpr const char* kItemObjects[5] = {"Z_Exam_BPQB", "Z_Exam_ZJZW", "Z_Exam_QXZW",
                                                "Z_Exam_CFTC", "Z_Exam_DCRK"};

struct KeErExamRig : drivescenetest::DriveSceneRig {
    using DriveSceneRig::DriveSceneRig;
    content::BuiltTestGround ground;  // the item frames of the ground the scene stands on
    Mode mode = Mode::Exam;           // the mode Open starts the scene in

    // Opens the Subject 2 scene in Exam mode for `item` (all five when `allFive`); the first
    // frame has run on return.
    void Open(int item, bool left, bool isC1, int model = content::kDefaultCarModel,
              bool allFive = false) {
        SaveSettings(isC1, model);
        Info().modes = mode;
        Info().isLeftRoad = left;
        Info().keErPos = allFive ? 0 : item;
        Info().keErNumb = allFive ? 5 : item;
        Build(drivescenetest::kKeMuErLandscape);
        LayGround(model);
        rt.Step();
    }

    GameController_KeMuEr* Controller() const { return GameController_KeMuEr::GetInstance(); }
    CarController* Car() const { return Controller()->carControl.get(); }
    UI_Panel_Control* Hud() const { return Controller()->uI_Control->uiPanelControl.get(); }
    UI_Panel_ExamStop* Panel() const { return Controller()->uI_Control->uiPanelExamStop.get(); }
    GameObject* ExamObject(int k) const {
        return Controller()->examParent->GetChild(k)->gameObject();
    }
    template <typename J = KeErExamFrame>
    J* Judge(int k) const {
        return ExamObject(k)->GetComponent<J>();
    }
    // The area (or "line group/line") of item k on the side the exam drives.
    AreaCollider* Area(int k, const std::string& path) const {
        Transform* t = ExamObject(k)->transform()->Find(
            std::string(Info().isLeftRoad ? "left/" : "right/") + path);
        return t ? t->gameObject()->GetComponent<AreaCollider>() : nullptr;
    }
    const content::ItemBuild& Item(int k) const {
        return ground.items[Info().isLeftRoad ? 0 : 1][static_cast<size_t>(k)];
    }
    GameInfo& Info() const { return *GameInfo::Instance(); }

  private:
    // The scene lays the ground itself; it is built once more, out of sight, for the item
    // frames the drives are planned in.
    void LayGround(int model) {
        GameObject* probe = GameObject::Create("GroundProbe");
        probe->SetActive(false);
        content::TestGroundParents p;
        p.world = GameObject::Create("World", probe->transform())->transform();
        ground = content::BuildTestGroundForCar(model, p);
        Destroy(probe);
    }
};

}  // namespace keertest
