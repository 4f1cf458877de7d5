/*
 * Builds a Subject 3 drive in two stages, since the animated driver may not be ready when the
 * scene starts. Awake raises the wait cover and collects the poses and item objects; Start
 * prepares the car and launches WaitForDriver, which polls until the driver reports isOK and only
 * then runs SetUpMode and lifts the cover. Restarts and the full route carry their position in
 * gameInfo across scene loads, while itemEnded_ belongs to this controller alone and so starts
 * afresh with each one.
 */
#include "game/frame/GameController_KeMuSan.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/cockpit/UI_Controller.h"
#include "game/course/SceneCamera.h"
#include "game/frame/ConfigController.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/Z_Exam_K317.h"
#include "game/vehicle/AnimatorControl_KeSan.h"
#include "game/vehicle/CarController.h"

using namespace engine;

Ref<GameController_KeMuSan> GameController_KeMuSan::_instance;

namespace {

// Every child of `parent`, in child order; switched off when `off`.
template <typename R>
void Collect(Transform* parent, std::vector<R>& out, bool off, const char* what) {
    out.clear();
    if (!parent) {
        Log::Error("GameController_KeMuSan: no {0}", what);
        return;
    }
    for (Transform* child : parent->children()) {
        // The same helper fills lists of transforms and of game objects; the branch that does not
        // fit the element type is discarded at compile time.
        if constexpr (std::is_same_v<R, Ref<Transform>>)
            out.emplace_back(child);
        else
            out.emplace_back(child->gameObject());
        if (off) child->gameObject()->SetActive(false);
    }
}

void SetActive(const Ref<Transform>& t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

void SetActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

// Switches on entry `index` of `list`; an index without an entry is logged and skipped.
void SwitchOn(const std::vector<Ref<GameObject>>& list, int index, const char* what) {
    // The sign is tested before the cast to size_t, and an empty entry counts as missing, so the
    // access below always finds an object.
    if (index < 0 || static_cast<size_t>(index) >= list.size() ||
        !list[static_cast<size_t>(index)]) {
        Log::Warning("GameController_KeMuSan: no {0} object {1}", what, index);
        return;
    }
    list[static_cast<size_t>(index)]->SetActive(true);
}

}  // namespace

void GameController_KeMuSan::Awake() {
    _instance = this;
    if (uiPanel_wait) uiPanel_wait->SetActive(true);
    configControl = ConfigController::Instance();
    gameInfo = GameInfo::Instance();
    // Start poses are only read for position and rotation, so they are left as they are. Exam and
    // teacher objects go off here, which lets SwitchOn bring up a single one later.
    Collect(posParent.get(), posList, false, "start poses");
    Collect(examParent.get(), examList, true, "exam objects");
    Collect(teacherParent.get(), teacherList, true, "teacher objects");
    AddListeners();
}

void GameController_KeMuSan::Start() {
    StartUpCar();
    if (uI_Control) uI_Control->SetStartView_KeSan();
    StartCoroutine(WaitForDriver());
    if (sceneCamera) sceneCamera->ToCameraMap_KeSan();
    Time::SetTimeScale(1);
}

void GameController_KeMuSan::OnDestroy() {
    EventCenter::Instance().Clear();
    RemoveListeners();
}

void GameController_KeMuSan::AddListeners() {
    EventCenter& bus = EventCenter::Instance();
    bus.AddListener(EventKeys::SetChair, this, &GameController_KeMuSan::SetChairEvent);
    bus.AddListener(EventKeys::SaveMsg, this, &GameController_KeMuSan::SaveEvent);
    bus.AddListener(EventKeys::RePlay, this, &GameController_KeMuSan::RePlay);
    bus.AddListener(EventKeys::ReStart, this, &GameController_KeMuSan::ReStart);
    bus.AddListener(EventKeys::BackScene, this, &GameController_KeMuSan::BackScene);
    bus.AddListener(EventKeys::Pause, this, &GameController_KeMuSan::Pause);
}

void GameController_KeMuSan::RemoveListeners() {
    EventCenter& bus = EventCenter::Instance();
    bus.RemoveListener(EventKeys::SetChair, this, &GameController_KeMuSan::SetChairEvent);
    bus.RemoveListener(EventKeys::SaveMsg, this, &GameController_KeMuSan::SaveEvent);
    bus.RemoveListener(EventKeys::RePlay, this, &GameController_KeMuSan::RePlay);
    bus.RemoveListener(EventKeys::ReStart, this, &GameController_KeMuSan::ReStart);
    bus.RemoveListener(EventKeys::BackScene, this, &GameController_KeMuSan::BackScene);
    bus.RemoveListener(EventKeys::Pause, this, &GameController_KeMuSan::Pause);
}

// Without stored settings the driver is not looked up here; WaitForDriver then finds it while
// polling.
void GameController_KeMuSan::SetUpCar(bool stored) {
    if (stored) FindDriver();
    ApplyModeFriction();
}

// If the car, its Car_Body child or the component is missing, animControl becomes null, which
// WaitForDriver takes as a sign to search again.
void GameController_KeMuSan::FindDriver() {
    Transform* body = carControl ? carControl->transform()->Find("Car_Body") : nullptr;
    animControl = body ? body->gameObject()->GetComponent<AnimatorControl_KeSan>() : nullptr;
}

Routine GameController_KeMuSan::WaitForDriver() {
    int steps = 0;
    bool reported = false;
    // A driver that is ready at the first test skips the loop entirely. Otherwise the test repeats
    // once per physics step, searching again only while no driver is found. After 250 steps, 5 s
    // at 0.02 s each, the problem is logged once, but the waiting goes on and the cover stays up.
    while (!animControl || !animControl->isOK) {
        co_await WaitForFixedUpdate();
        if (!animControl) FindDriver();
        if (++steps == kDriverReportSteps && !reported) {
            reported = true;
            Log::Error(animControl ? "GameController_KeMuSan: the driver is not ready after 5 s"
                                   : "GameController_KeMuSan: the car has no driver on Car_Body "
                                     "after 5 s");
        }
    }
    SetUpMode();
    // The cover comes off last, so the learner does not see the car jump to its start pose.
    if (uiPanel_wait) uiPanel_wait->SetActive(false);
}

void GameController_KeMuSan::SetUpMode() {
    // This index picks only the start pose; the item objects below go by keSanNumb. A full route
    // with AllExamIndex 2 starts at posList[2] but switches on examList[16]. A missing pose is
    // logged and the mode is still set up.
    const int index = gameInfo->isAllExam ? gameInfo->AllExamIndex : gameInfo->keSanPos;
    if (index >= 0 && static_cast<size_t>(index) < posList.size() &&
        posList[static_cast<size_t>(index)] && carControl) {
        Transform* pose = posList[static_cast<size_t>(index)].get();
        carControl->transform()->SetPositionAndRotation(pose->position(), pose->rotation());
    } else {
        Log::Warning("GameController_KeMuSan: no start pose {0}", index);
    }
    switch (gameInfo->modes) {
        case Mode::Teacher:
            SetActive(examParent, false);
            SetActive(teacherParent, true);
            SwitchOn(teacherList, gameInfo->keSanNumb, "teacher");
            SetActive(tutorialKeSan, false);
            break;
        case Mode::Exam:
            SetActive(examParent, true);
            SetActive(teacherParent, false);
            SetActive(tutorialKeSan, false);
            SwitchOn(examList, gameInfo->isAllExam ? kAllExamEntry : gameInfo->keSanNumb, "exam");
            break;
        case Mode::Training:
            SetActive(examParent, false);
            SetActive(teacherParent, false);
            SetActive(tutorialKeSan, false);
            break;
        case Mode::Tutorial:
            SetActive(examParent, false);
            SetActive(teacherParent, false);
            SetActive(tutorialKeSan, true);
            break;
        // The parents keep the state the scene gave them, but the exam and teacher objects under
        // them are still off from Awake.
        case Mode::FreeDomTest:
            break;
    }
}

void GameController_KeMuSan::ReStart() {
    // The index is rewound before the load because the new scene's SetUpMode reads it: a full
    // route restarted at 7 begins again at 2. A single item keeps its keSanPos.
    if (gameInfo->isAllExam) gameInfo->AllExamIndex = kAllExamStartIndex;
    LoadDriveScene(kPortraitScene);
}

void GameController_KeMuSan::BackScene() {
    BackToMenu(false);
}

void GameController_KeMuSan::AllExamNext() {
    // A list of 16 objects ends at index 15 and has no entry 16, so the size is checked first. A
    // short list, an empty entry and an entry without the sequencer all end in the error below.
    GameObject* entry = static_cast<size_t>(kAllExamEntry) < examList.size()
                            ? examList[static_cast<size_t>(kAllExamEntry)].get()
                            : nullptr;
    Z_Exam_K317* route = entry ? entry->GetComponent<Z_Exam_K317>() : nullptr;
    if (!route) {
        Log::Error("GameController_KeMuSan: no Z_Exam_K317 on exam object {0}", kAllExamEntry);
        return;
    }
    route->NextPart();
}

// Changes only the stored index and reloads nothing, so the car stays put until a scene is next
// set up.
void GameController_KeMuSan::AllExamReSet() {
    if (gameInfo->isAllExam) gameInfo->AllExamIndex = kAllExamStartIndex;
}

bool GameController_KeMuSan::TryEndItem(std::string_view reason) {
    if (itemEnded_) {
        Log::Warning("item already ended: {0}", reason);
        return false;
    }
    // Set before the caller acts on the result, so a second end raised while the first is being
    // handled is already refused.
    itemEnded_ = true;
    return true;
}
