#pragma once
// Check areas of one or several boxes, and boxes laid along straight and curved lines. An area
// is a named object with an AreaCollider; its boxes are static trigger volumes (or solids) on
// that object, and those turned against its first box stand on children that pass their
// contacts up to it (AreaColliderPart). It knows nothing of items.

#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}
class AreaCollider;

namespace content {

// A box in world space: `size` is across (x), high (y) and along (z) in the box's own axes.
struct AreaBox {
    engine::Vector3 centre;
    engine::Vector3 size;
    engine::Quaternion rotation = engine::Quaternion::identity();
};

// A box standing on the ground (its base on the line's height) from `from` to `to`, `width`
// across and `height` high: a strip over a painted line. Null length gives a square.
AreaBox BoxAlong(engine::Vector3 from, engine::Vector3 to, float width, float height);

// Chords along an arc about `centre` of `radius`, from compass angle `fromDeg` to `toDeg` (the
// angle of a point as a heading seen from the centre), one box per step of at most `stepDeg`.
void ArcBoxes(std::vector<AreaBox>& out, engine::Vector3 centre, float radius, float fromDeg,
              float toDeg, float stepDeg, float width, float height);

// The area `name` under `parent`, made active or not. Empty `boxes` give an area without a
// volume (logged). `solid` makes solid colliders instead of trigger volumes.
AreaCollider* BuildArea(const std::string& name, engine::Transform* parent,
                        std::span<const AreaBox> boxes, bool active = true, bool solid = false);

}  // namespace content
