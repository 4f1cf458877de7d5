/*
 * Fills the two pose lists at creation from the children of each road. A road that is not set is
 * logged and its list stays as it was.
 */
#include "game/course/ScenePos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

void Collect(const Ref<Transform>& road, std::vector<Ref<Transform>>& out, const char* side) {
    if (!road) {
        Log::Error("ScenePos: no {0} course side", side);
        return;
    }
    for (Transform* pose : road->children())
        out.emplace_back(pose);
}

}  // namespace

void ScenePos::Awake() {
    Collect(left_road, leftPosList, "left");
    Collect(right_road, rightPosList, "right");
}
