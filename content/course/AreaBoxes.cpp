/*
 * Turns straight segments and arcs into turned boxes in world space, and gathers such boxes into
 * one check area object. ArcBoxes cuts its arc into chords and hands each to BoxAlong; BuildArea
 * takes the finished list. There the first box fixes the pose of the area's object, and the others
 * are measured against it, so the order of the list matters.
 */
#include "content/course/AreaBoxes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/course/AreaCollider.h"
#include "game/course/AreaColliderPart.h"

namespace content {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Boxes whose axes agree this closely (cosine, about 0.1 degrees) share their object's axes.
constexpr float kSameAxes = 0.999998f;

// Two agreeing axes settle the third, so forward and up are enough. Comparing turned axes also
// accepts q and -q, which are the same rotation.
bool SameTurn(Quaternion a, Quaternion b) {
    return Vector3::Dot(a * Vector3::forward(), b * Vector3::forward()) > kSameAxes &&
           Vector3::Dot(a * Vector3::up(), b * Vector3::up()) > kSameAxes;
}

void AddBox(engine::GameObject* go, Vector3 centre, Vector3 size, bool solid) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter(centre);
    box->SetSize(size);
    box->SetIsTrigger(!solid);
}

}  // namespace

AreaBox BoxAlong(Vector3 from, Vector3 to, float width, float height) {
    Vector3 along{to.x - from.x, 0, to.z - from.z};
    float length = along.magnitude();
    // The heading is taken before a too short length is replaced by the width, so such a box faces
    // heading 0.
    float heading = length > 1e-4f ? std::atan2(along.x, along.z) * engine::Mathf::Rad2Deg : 0;
    if (length <= 1e-4f) length = width;
    Vector3 mid = (from + to) * 0.5f;
    // Along a slope the box is pitched with it, its base on the line.
    float rise = to.y - from.y;
    // A climb needs a negative pitch: rising 1 over a length of 1 gives -45 degrees and a slant of
    // about 1.41.
    float pitch = -std::atan2(rise, length) * engine::Mathf::Rad2Deg;
    float slant = std::sqrt(length * length + rise * rise);
    Quaternion rot = Quaternion::Euler(pitch, heading, 0);
    return {mid + rot * Vector3{0, height * 0.5f, 0}, {width, height, slant}, rot};
}

void ArcBoxes(std::vector<AreaBox>& out, Vector3 centre, float radius, float fromDeg, float toDeg,
              float stepDeg, float width, float height) {
    const float span = toDeg - fromDeg;
    // The small allowance keeps rounding from adding a box: 90 degrees in steps of 30 stays at 3,
    // while 100 gives 4 boxes of 25 each. A zero span still gives one box.
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / stepDeg - 1e-4f)));
    auto at = [&](float deg) {
        float a = deg * engine::Mathf::Deg2Rad;
        return centre + Vector3{std::sin(a), 0, std::cos(a)} * radius;
    };
    for (int i = 0; i < n; ++i) {
        float a0 = fromDeg + span * static_cast<float>(i) / static_cast<float>(n);
        float a1 = fromDeg + span * static_cast<float>(i + 1) / static_cast<float>(n);
        out.push_back(BoxAlong(at(a0), at(a1), width, height));
    }
}

AreaCollider* BuildArea(const std::string& name, engine::Transform* parent,
                        std::span<const AreaBox> boxes, bool active, bool solid) {
    engine::ConstructionBatch batch;
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    if (boxes.empty()) {
        engine::Log::Error("Area {0} has no box", name);
    } else {
        const Quaternion turn = boxes[0].rotation;
        go->transform()->SetPositionAndRotation(boxes[0].centre, turn);
        const Quaternion toLocal = Quaternion::Inverse(turn);
        int part = 0;
        for (const AreaBox& b : boxes) {
            if (SameTurn(b.rotation, turn)) {
                // Collider centres are local, so the world offset is turned back into the object's
                // axes; the first box lands at zero.
                AddBox(go, toLocal * (b.centre - boxes[0].centre), b.size, solid);
                continue;
            }
            engine::GameObject* child =
                engine::GameObject::Create(name + "_" + std::to_string(++part), go->transform());
            child->transform()->SetPositionAndRotation(b.centre, b.rotation);
            AddBox(child, {}, b.size, solid);
            child->AddComponent<AreaColliderPart>();
        }
    }
    auto* area = go->AddComponent<AreaCollider>();
    go->SetActive(active);
    return area;
}

}  // namespace content
