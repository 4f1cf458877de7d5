#pragma once
// The order in which one camera's draws reach the backend. By render queue, lowest first;
// within a queue the opaque surfaces, then the transparent ones. Opaque surfaces are grouped
// by material and, within a material, by mesh (equal draws next to each other batch into one
// instanced draw); the material groups go nearest first and each group's draws nearest
// first, so that near surfaces fill the depth buffer before the far ones behind them are
// shaded (a software rasteriser then skips the hidden blocks). Transparent surfaces go
// farthest first, so that blending composes. Distances are those of the bounds' centres.
//
// One order serves one camera from frame to frame: while the same draws come in the same
// order, only the distances are brought up to date, which leaves the order nearly right.
// The ordered draws go to a buffer of their own: moving them once is all it takes.

#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class DrawOrder {
  public:
    // Writes the draws of [begin, end) in their order to `out` (as many; apart from them).
    void Sort(const DrawItem* begin, const DrawItem* end, DrawItem* out);

  private:
    // What the order needs of a draw, so that sorting moves small records, not the draws.
    struct Key {
        int queue;
        bool transparent;
        const Material* material;
        const Mesh* mesh;
        int submesh;
        float distance;
        uint32_t index;  // of the draw as it came in
    };
    struct Run {
        size_t first, count;
        float nearest;
    };
    static Key KeyOf(const DrawItem& it, size_t i);
    static bool Before(const Key& a, const Key& b);
    bool RunBefore(const Run& a, const Run& b) const;
    // Where each draw coming in stands in `sorted_`.
    void TakePlaces();
    // Each kept run's nearest distance, from today's distances in `sorted_`.
    void TakeNearest();
    // True while the kept runs, their nearest distances up to date, stay in order.
    bool KeptRunsInOrder();
    // Writes the draws in `order_`.
    void Apply(const DrawItem* begin, DrawItem* out) const;

    std::vector<Key> input_, lastInput_;  // as they came in, this time and last time
    std::vector<Key> sorted_;
    std::vector<uint32_t> place_;  // of each draw coming in, in `sorted_`
    std::vector<Run> runs_, runScratch_;
    std::vector<uint32_t> order_;  // the draws as they go out, by their place coming in
    bool orderKept_ = false;       // runs_ and order_ are those of sorted_
};

}  // namespace engine
