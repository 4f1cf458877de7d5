/*
 * A coroutine calls Record, waits and repeats; Record adds a left and a right edge point, drops
 * the oldest pair once the lists are full, and redraws the ribbon from both lists joined. Restart
 * replaces the coroutine and empties the lists it shares with Record.
 */
#include "game/vehicle/rayLine.h"

#include "engine/input/Input.h"
#include "game/vehicle/RibbonMesh.h"

using engine::Vector3;

void rayLine::Start() {
    routine_ = StartCoroutine(Recording());
}

void rayLine::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Restart();
}

// The ribbon stands at the scene root; it goes with the component.
void rayLine::OnDestroy() {
    engine::Destroy(obj.get());
}

void rayLine::Restart() {
    // The old routine must end first, or two would sample into the same lists.
    StopCoroutine(routine_);
    runing = false;
    posList_l.clear();
    posList_r.clear();
    posList_all.clear();
    // The old track goes at once; the ribbon object stays for the new one.
    if (engine::Mesh* mesh = RibbonMesh::MeshOf(obj.get())) mesh->Clear();
    routine_ = StartCoroutine(Recording());
}

engine::Routine rayLine::Recording() {
    runing = true;
    while (true) {
        Record();
        co_await engine::WaitForSeconds(waitTime);
    }
}

void rayLine::Record() {
    if (!obj) obj = RibbonMesh::CreateObject("obj", _mat, true);
    const engine::Transform* t = transform();
    const Vector3 side = t->right() * width;
    const Vector3 down = t->up() * heightOffset;
    const Vector3 left = t->position() - side - down;
    const Vector3 right = t->position() + side - down;

    // A negative count becomes 0, as the cast would otherwise turn it into a huge limit. Even at 0
    // the newest pair is kept.
    const size_t keep = static_cast<size_t>(r_count > 0 ? r_count : 0);
    if (posList_l.size() < keep) {
        posList_l.push_back(left);
    } else {
        if (!posList_l.empty()) posList_l.erase(posList_l.begin());
        posList_l.push_back(left);
        if (!posList_r.empty()) posList_r.erase(posList_r.begin());
    }
    posList_r.push_back(right);

    // Left points first, then right; both sides are equally long, so the size of posList_r tells
    // Draw where the halves meet.
    posList_all.assign(posList_l.begin(), posList_l.end());
    posList_all.insert(posList_all.end(), posList_r.begin(), posList_r.end());
    if (posList_all.size() > kMinDrawnPoints) {
        if (engine::Mesh* mesh = RibbonMesh::MeshOf(obj.get()))
            RibbonMesh::Draw(*mesh, posList_all, static_cast<int>(posList_r.size()), triangles_,
                             uv_);
    }
}
