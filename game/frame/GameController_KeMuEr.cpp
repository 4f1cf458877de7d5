/*
 * Builds a Subject 2 drive from the choices held in gameInfo and then answers bus requests until
 * the scene is left. Awake collects the teacher, training and exam objects into lists by child
 * order, and Start prepares the car and its panels before SetUpMode places the car and switches on
 * what the mode needs. In training, the areas themselves drive the minimap and the steering limit
 * through the callbacks bound here. A restart or a change of side reloads the scene, so whatever
 * must outlast it is written to gameInfo first.
 */
#include "game/frame/GameController_KeMuEr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Load.h"
#include "game/course/AreaCollider.h"
#include "game/course/SceneCamera.h"
#include "game/course/ScenePos.h"
#include "game/frame/ConfigController.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarController.h"

using namespace engine;

Ref<GameController_KeMuEr> GameController_KeMuEr::_instance;

namespace {

constexpr std::string_view kOwner = "GameController_KeMuEr";

void SetActive(const Ref<Transform>& t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

void SetActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

// A missing parent is logged and gives an empty list, so later lookups fail their range check
// instead of reaching a null object.
std::vector<Ref<GameObject>> Children(Transform* parent, const char* what) {
    std::vector<Ref<GameObject>> out;
    if (!parent) {
        Log::Error("{0}: no {1}", kOwner, what);
        return out;
    }
    for (Transform* child : parent->children())
        out.emplace_back(child->gameObject());
    return out;
}

// The areas of one course side, numbered by their place.
std::vector<Ref<AreaCollider>> Areas(Transform* trainParent, const char* side) {
    std::vector<Ref<AreaCollider>> out;
    Transform* group = trainParent ? trainParent->Find(side) : nullptr;
    if (!group) {
        Log::Error("{0}: no training areas {1}", kOwner, side);
        return out;
    }
    int i = 0;
    for (Transform* child : group->children()) {
        // A child without an AreaCollider still takes a slot, as a null entry, so list positions
        // keep matching child order. With three children of which the second has none, the list is
        // area, null, area, and the last area gets index 2. Users of the list must therefore test
        // each entry.
        AreaCollider* area = child->gameObject()->GetComponent<AreaCollider>();
        if (area)
            area->index = i;
        else
            Log::Error("{0}: {1}/{2} is no training area", kOwner, side,
                       child->gameObject()->name());
        out.emplace_back(area);
        ++i;
    }
    return out;
}

bool InRange(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

}  // namespace

void GameController_KeMuEr::Awake() {
    _instance = this;
    configControl = ConfigController::Instance();
    gameInfo = GameInfo::Instance();
    AddListeners();
    teacherList = Children(teacherParent.get(), "teacher objects");
    trainList_left = Areas(trainParent.get(), "left");
    trainList_right = Areas(trainParent.get(), "right");
    examList = Children(examParent.get(), "exam objects");
    // Every exam object starts off, so that SetUpMode or NextExam can show one without the others
    // appearing beside it.
    for (const Ref<GameObject>& exam : examList)
        SetActive(exam, false);
    Time::SetTimeScale(1);
}

void GameController_KeMuEr::Start() {
    StartUpCar();
    if (uI_Control) uI_Control->SetStartView_KeEr();
    SetUpMode();
    Time::SetTimeScale(1);
}

void GameController_KeMuEr::OnDestroy() {
    RemoveListeners();
}

// Each pair of key and method here needs its counterpart in RemoveListeners; one left out there
// would stay on the bus after this controller is destroyed.
void GameController_KeMuEr::AddListeners() {
    EventCenter& bus = EventCenter::Instance();
    bus.AddListener(EventKeys::SetChair, this, &GameController_KeMuEr::SetChairEvent);
    bus.AddListener(EventKeys::SaveMsg, this, &GameController_KeMuEr::SaveEvent);
    bus.AddListener(EventKeys::RePlay, this, &GameController_KeMuEr::RePlay);
    bus.AddListener(EventKeys::ReStart, this, &GameController_KeMuEr::ReStart);
    bus.AddListener(EventKeys::BackScene, this, &GameController_KeMuEr::BackScene);
    bus.AddListener(EventKeys::ChooseLoad, this, &GameController_KeMuEr::ChooseLoad);
}

void GameController_KeMuEr::RemoveListeners() {
    EventCenter& bus = EventCenter::Instance();
    bus.RemoveListener(EventKeys::SetChair, this, &GameController_KeMuEr::SetChairEvent);
    bus.RemoveListener(EventKeys::SaveMsg, this, &GameController_KeMuEr::SaveEvent);
    bus.RemoveListener(EventKeys::RePlay, this, &GameController_KeMuEr::RePlay);
    bus.RemoveListener(EventKeys::ReStart, this, &GameController_KeMuEr::ReStart);
    bus.RemoveListener(EventKeys::BackScene, this, &GameController_KeMuEr::BackScene);
    bus.RemoveListener(EventKeys::ChooseLoad, this, &GameController_KeMuEr::ChooseLoad);
}

void GameController_KeMuEr::SetUpMode() {
    SetCameraTex(gameInfo->keErPos, gameInfo->isLeftRoad);
    const int item = gameInfo->keErPos;
    switch (gameInfo->modes) {
        case Mode::Teacher:
            SetActive(teacherParent, true);
            if (InRange(item, teacherList.size()))
                SetActive(teacherList[static_cast<size_t>(item)], true);
            else
                Log::Warning("{0}: no teacher object {1}", kOwner, item);
            // Teacher mode takes the left start pose whatever isLeftRoad says, as Tutorial mode
            // does; Exam and Training follow the learner's choice.
            PlaceCar(true);
            SetActive(trainParent, false);
            SetActive(examParent, false);
            SetActive(tutorialPanel, false);
            break;
        case Mode::Exam:
            SetActive(teacherParent, false);
            PlaceCar(gameInfo->isLeftRoad);
            SetActive(trainParent, false);
            SetActive(examParent, true);
            if (InRange(item, examList.size()))
                SetActive(examList[static_cast<size_t>(item)], true);
            else
                Log::Warning("{0}: no exam object {1}", kOwner, item);
            SetActive(tutorialPanel, false);
            break;
        case Mode::Training:
            SetActive(teacherParent, false);
            PlaceCar(gameInfo->isLeftRoad);
            SetActive(trainParent, true);
            SetActive(examParent, false);
            // Only this mode binds the area callbacks, so in the other modes the minimap camera
            // stays as set at the top of this method.
            BindTrainingAreas();
            SetActive(tutorialPanel, false);
            break;
        case Mode::Tutorial:
            SetActive(teacherParent, true);
            PlaceCar(true);
            SetActive(trainParent, false);
            SetActive(examParent, false);
            SetActive(tutorialPanel, true);
            if (uI_Control && uI_Control->uiPanelControl)
                uI_Control->uiPanelControl->SetC1_C2(true);
            break;
        // No PlaceCar here: the car stays where it already stands, and all the item objects are
        // hidden.
        case Mode::FreeDomTest:
            SetActive(teacherParent, false);
            SetActive(trainParent, false);
            SetActive(examParent, false);
            SetActive(tutorialPanel, false);
            break;
    }
}

void GameController_KeMuEr::PlaceCar(bool left) {
    if (!scenePos || !carControl) {
        Log::Error("{0}: no start poses or no car", kOwner);
        return;
    }
    const auto& poses = left ? scenePos->leftPosList : scenePos->rightPosList;
    const int item = gameInfo->keErPos;
    // An index outside the list and an empty entry are treated alike: the car is not moved and the
    // rest of the mode set-up goes on. For item 3 on the left side, the pose is leftPosList[3].
    if (!InRange(item, poses.size()) || !poses[static_cast<size_t>(item)]) {
        Log::Warning("{0}: no {1} start pose {2}", kOwner, left ? "left" : "right", item);
        return;
    }
    Transform* pose = poses[static_cast<size_t>(item)].get();
    carControl->transform()->SetPosition(pose->position());
    carControl->transform()->SetRotation(pose->rotation());
}

void GameController_KeMuEr::BindTrainingAreas() {
    UI_Panel_Load* briefing = uI_Control ? uI_Control->uiPanelLoad.get() : nullptr;
    // Areas are bound in left and right pairs, so the shorter list sets the limit. With 5 left and
    // 4 right areas n is 4, and the left area at index 4 gets no callbacks.
    const size_t n = std::min(trainList_left.size(), trainList_right.size());
    if (trainList_left.size() != trainList_right.size())
        Log::Warning("{0}: {1} training areas left, {2} right; the areas past {3} stay unbound",
                     kOwner, static_cast<int>(trainList_left.size()),
                     static_cast<int>(trainList_right.size()), static_cast<int>(n));
    for (size_t i = 0; i < n; ++i)
        for (AreaCollider* area : {trainList_left[i].get(), trainList_right[i].get()}) {
            if (!area) continue;
            // The briefing panel is optional; without it the area still switches the minimap and
            // the steering limit. All the callbacks receive the area's number and side.
            if (briefing) area->actionEnter_Car_numb.Add(briefing, &UI_Panel_Load::SetMessage);
            area->actionEnter_Car_numb.Add(this, &GameController_KeMuEr::SetCameraTex);
            area->actionEnter_Car_numb.Add(this, &GameController_KeMuEr::SetWheelMaxAngle);
        }
}

void GameController_KeMuEr::NextExam(int index) {
    // The index is checked before anything changes, so a bad one leaves the current exam object
    // running. For index 2 of 5, objects 0, 1, 3 and 4 go off and 2 goes on.
    if (!InRange(index, examList.size())) {
        Log::Warning("{0}: NextExam({1}) names no exam object", kOwner, index);
        return;
    }
    currentExamIndex = index;
    for (size_t i = 0; i < examList.size(); ++i)
        SetActive(examList[i], static_cast<int>(i) == index);
}

void GameController_KeMuEr::SetCameraTex(int index, bool isLeft) {
    if (!sceneCamera) return;
    Camera* camera =
        isLeft ? sceneCamera->SetSceneCamera_Left(index) : sceneCamera->SetSceneCamera_Right(index);
    UI_Panel_Control* hud = uI_Control ? uI_Control->uiPanelControl.get() : nullptr;
    // The course camera has been chosen by now even if there is no minimap to show it. When no
    // camera came back, the minimap keeps its previous texture.
    if (camera && hud && hud->rawImg_minMap)
        hud->rawImg_minMap->SetTexture(camera->targetTexture());
}

// Index 2 allows 45 degrees and any other index 38, so entering the next area also restores the
// normal limit. The side has no effect; the parameter is there to fit the area callback.
void GameController_KeMuEr::SetWheelMaxAngle(int index, bool /*isLeft*/) {
    if (carControl) carControl->SetMaxAngle(index == kCurveItem ? kCurveMaxAngle : kMaxAngle);
}

void GameController_KeMuEr::ChooseLoad(bool isLeft) {
    // The side must be stored before the reload, because SetUpMode in the newly loaded scene reads
    // it from gameInfo to pick the minimap and the start pose.
    gameInfo->isLeftRoad = isLeft;
    ReStart();
}

void GameController_KeMuEr::ReStart() {
    LoadDriveScene(kPortraitScene);
}

void GameController_KeMuEr::BackScene() {
    BackToMenu(true);
}
