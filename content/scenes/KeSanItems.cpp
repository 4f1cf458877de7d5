/*
 * Puts the road items' components on item objects that already exist. A table pairs each item
 * number with two function pointers, one adding the judge and one the demonstration, and a single
 * loop walks it, looking the objects up by name. K302, K303, K305 and K317 are not in the table;
 * AddKeSanQuizItems equips those.
 */
#include "content/scenes/KeSanItems.h"

#include <string>

#include "content/voice/VoiceClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/subject3/Z_Exam_K304.h"
#include "game/subject3/Z_Exam_K306.h"
#include "game/subject3/Z_Exam_K307.h"
#include "game/subject3/Z_Exam_K308.h"
#include "game/subject3/Z_Exam_K309.h"
#include "game/subject3/Z_Exam_K310.h"
#include "game/subject3/Z_Exam_K311.h"
#include "game/subject3/Z_Exam_K312.h"
#include "game/subject3/Z_Exam_K313.h"
#include "game/subject3/Z_Exam_K314.h"
#include "game/subject3/Z_Exam_K315.h"
#include "game/subject3/Z_Exam_K316.h"
#include "game/subject3/Z_Teacher_K304.h"
#include "game/subject3/Z_Teacher_K306.h"
#include "game/subject3/Z_Teacher_K307.h"
#include "game/subject3/Z_Teacher_K308.h"
#include "game/subject3/Z_Teacher_K309.h"
#include "game/subject3/Z_Teacher_K310.h"
#include "game/subject3/Z_Teacher_K311.h"
#include "game/subject3/Z_Teacher_K312.h"
#include "game/subject3/Z_Teacher_K313.h"
#include "game/subject3/Z_Teacher_K314.h"
#include "game/subject3/Z_Teacher_K315.h"
#include "game/subject3/Z_Teacher_K316.h"

using namespace engine;

namespace content {

namespace {

// An item's start pose and its objects share the item's number less this.
constexpr int kIndexOffset = 301;

// The component types differ per item, so each row holds plain function pointers to template
// instances, which lets one loop serve them all.
struct RoadItem {
    int number;  // 309 for K309
    void (*addJudge)(GameObject*);
    void (*addDemo)(GameObject*, const std::string& item);
};

template <typename Judge>
void AddJudge(GameObject* g) {
    g->AddComponent<Judge>();
}

// Adds the audio player ahead of the demonstration, then replaces the clip list with a single
// clip; for K309 that is "K309_0".
template <typename Demo>
void AddDemo(GameObject* g, const std::string& item) {
    g->AddComponent<AudioSource>();
    Demo* demo = g->AddComponent<Demo>();
    demo->clipList = {VoiceClip(kRoadItemVoiceGroup, item + "_0")};
}

constexpr RoadItem kItems[] = {
    {304, &AddJudge<Z_Exam_K304>, &AddDemo<Z_Teacher_K304>},
    {306, &AddJudge<Z_Exam_K306>, &AddDemo<Z_Teacher_K306>},
    {307, &AddJudge<Z_Exam_K307>, &AddDemo<Z_Teacher_K307>},
    {308, &AddJudge<Z_Exam_K308>, &AddDemo<Z_Teacher_K308>},
    {309, &AddJudge<Z_Exam_K309>, &AddDemo<Z_Teacher_K309>},
    {310, &AddJudge<Z_Exam_K310>, &AddDemo<Z_Teacher_K310>},
    {311, &AddJudge<Z_Exam_K311>, &AddDemo<Z_Teacher_K311>},
    {312, &AddJudge<Z_Exam_K312>, &AddDemo<Z_Teacher_K312>},
    {313, &AddJudge<Z_Exam_K313>, &AddDemo<Z_Teacher_K313>},
    {314, &AddJudge<Z_Exam_K314>, &AddDemo<Z_Teacher_K314>},
    {315, &AddJudge<Z_Exam_K315>, &AddDemo<Z_Teacher_K315>},
    {316, &AddJudge<Z_Exam_K316>, &AddDemo<Z_Teacher_K316>},
};

// A null parent is treated like a missing child: both are logged and give null, so the caller
// skips only that half of the item.
GameObject* ItemObject(Transform* parent, const std::string& item, const char* what) {
    Transform* t = parent ? parent->Find(item) : nullptr;
    if (!t) Log::Error("{0}: no {1} object \"{0}\"", item, what);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// Nothing here looks for components added earlier, so call it once per scene, after the item
// objects and poses exist.
void AddKeSanItems(Transform* exams, Transform* teachers, Transform* poses) {
    for (const RoadItem& r : kItems) {
        std::string item = "K";
        item += std::to_string(r.number);
        const int pose = r.number - kIndexOffset;
        // K309 uses pose 309 - 301 = 8, so at least nine children are needed. A shortfall is only
        // logged, and the item still gets its components.
        if (!poses || poses->childCount() <= pose) Log::Error("{0}: no start pose {1}", item, pose);
        if (GameObject* g = ItemObject(exams, item, "exam")) r.addJudge(g);
        if (GameObject* g = ItemObject(teachers, item, "teacher")) r.addDemo(g, item);
    }
}

}  // namespace content
