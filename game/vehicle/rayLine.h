#pragma once
// The track recorder of development scenes: every 0.2 s of game time it samples two points
// beside the object it sits on (`width` to either side, `heightOffset` below) and draws the
// last 30 of each side as one ribbon in the guide lines' layout. The Space key restarts the
// track: the lists are emptied and the same ribbon, cleared, is drawn anew. Nothing else in
// the system creates, calls or reads it; it knows nothing of cars.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

class rayLine : public engine::Component {
  public:
    // A ribbon needs at least three points a side to show.
    static constexpr size_t kMinDrawnPoints = 4;

    int r_count = 30;       // points kept per side
    float waitTime = 0.2f;  // seconds between samples
    float width = 0.1f;     // sideways offset of each edge
    float heightOffset = 0.3f;
    std::vector<engine::Vector3> posList_l, posList_r, posList_all;
    engine::Ref<engine::GameObject> obj;  // the ribbon, "obj"
    std::shared_ptr<engine::Material> _mat;
    bool runing = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Stops the recording, empties the lists and the ribbon, and records anew.
    void Restart();
    // One sample: the two edge points, the lists and the ribbon.
    void Record();

  private:
    engine::Routine Recording();

    engine::RoutineHandle routine_;
    std::vector<int> triangles_;
    std::vector<engine::Vector2> uv_;
};
