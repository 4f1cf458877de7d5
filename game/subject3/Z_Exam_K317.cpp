/*
 * Runs a full route by switching item objects in the controller's exam list on and off.
 * `AllExamIndex` is the shared position: `Awake` resets it, `Start` switches that item on, and
 * each successful `NextPart` moves it up by one.
 */
#include "game/subject3/Z_Exam_K317.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frame/EventCenter.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"

using namespace engine;

namespace {

// Gives null for a missing controller as well as an index outside the list, so callers need a
// single test.
GameObject* Item(GameController_KeMuSan* gc, int index) {
    if (!gc || index < 0 || static_cast<size_t>(index) >= gc->examList.size()) return nullptr;
    return gc->examList[static_cast<size_t>(index)].get();
}

}  // namespace

void Z_Exam_K317::Awake() {
    gameControl = GameController_KeMuSan::GetInstance();
    GameInfo::Instance()->AllExamIndex = kFirstItem;
}

void Z_Exam_K317::Start() {
    const int index = GameInfo::Instance()->AllExamIndex;
    if (GameObject* first = Item(gameControl.get(), index))
        first->SetActive(true);
    else
        Log::Error("Z_Exam_K317: no exam object {0}", index);
}

void Z_Exam_K317::OnDestroy() {
    StopAllCoroutines();
    EventCenter::Instance().Clear();
}

void Z_Exam_K317::NextPart() {
    int& index = GameInfo::Instance()->AllExamIndex;
    // Looked up before anything is switched, so a refused hand-over leaves the running item on.
    GameObject* next = Item(gameControl.get(), index + 1);
    if (index >= kLastItem || !next) {
        Log::Error("Z_Exam_K317: no hand-over from item {0}; the route stays", index);
        return;
    }
    if (GameObject* passed = Item(gameControl.get(), index)) passed->SetActive(false);
    // `index` refers to the shared field, so the new position is in place before the next item
    // wakes.
    ++index;
    next->SetActive(true);
}
