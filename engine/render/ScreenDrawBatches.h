#pragma once
// The order a backend draws a canvas list in: commands of one drawing state (texture, clip,
// mask depth) that do not overlap the commands between them are drawn together, each group
// as one range of a rewritten index list. Icons and their labels alternate between the sprite
// and the glyph texture; a software rasteriser copies its whole state at every such switch,
// and every draw call costs it a validation of that state. Only plain draws move, and only
// past draws whose screen bounds are apart from their own: the blending of every pixel keeps
// its order, so the picture is the one the list gives in its own order. Mask writes and
// erases stay where they are and nothing moves across them. It knows nothing of GL.

#include <cstdint>
#include <vector>

#include "engine/render/ScreenDrawList.h"

namespace engine {

class ScreenDrawBatches {
  public:
    struct Batch {
        uint32_t command;  // the command whose drawing state the batch is drawn in
        uint32_t firstIndex;
        uint32_t indexCount;
    };

    // Plans `list`; the storage is kept, so a steady frame allocates nothing.
    void Plan(const ScreenDrawList& list);

    // The list's indices in drawing order; each batch is a range of them.
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

  private:
    struct Bounds {
        float x0, y0, x1, y1;
    };
    static bool SameState(const ScreenDrawList::Command& a, const ScreenDrawList::Command& b);
    bool ApartFromPassed(uint32_t command) const;
    void Append(const ScreenDrawList& list, uint32_t command);

    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    std::vector<Bounds> bounds_;
    std::vector<bool> taken_;
    std::vector<uint32_t> passed_;
};

}  // namespace engine
