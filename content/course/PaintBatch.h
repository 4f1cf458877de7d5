#pragma once
// Flat paint and surfaces laid on the ground, gathered into one mesh per paint so that a whole
// course draws in a handful of calls. Pieces are quads lying on the two heights of their ends
// (so they follow a ramp), lifted by their paint's offset to keep depths apart. Paint is only
// drawn: it has no collider and the course sensors know nothing of it. Each paint is built in
// squares of the ground, so that a camera draws the squares it sees rather than the course.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace content {

class PaintBatch {
  public:
    // A paint: drawn `lift` metres above the heights it is given.
    int AddPaint(const std::string& name, engine::Color color, float lift);

    // A strip `width` wide from `from` to `to`, centred on the segment.
    void Strip(int paint, engine::Vector3 from, engine::Vector3 to, float width);
    // The same strip cut into `dash` long pieces with `gap` between, starting with a piece.
    void Dashed(int paint, engine::Vector3 from, engine::Vector3 to, float width, float dash,
                float gap);
    // A band `width` wide along an arc of `radius` about `centre`, from compass angle
    // `fromDeg` to `toDeg` (a point's angle as a heading seen from the centre), in pieces of
    // at most `stepDeg`.
    void Arc(int paint, engine::Vector3 centre, float radius, float fromDeg, float toDeg,
             float width, float stepDeg);
    // Any four corners, in order round the quad.
    void Quad(int paint, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
              engine::Vector3 d);

    // One object per paint under `parent` ("Paint_<name>"); the batch may be used again.
    void Build(engine::Transform* parent);

    size_t quadCount() const;

  private:
    struct Paint {
        std::string name;
        std::shared_ptr<engine::Material> material;
        float lift = 0;
        std::vector<engine::Vector3> vertices;
        std::vector<int> triangles;
    };
    std::vector<Paint> paints_;
};

}  // namespace content
