/*
 * Collects canvas geometry into shared vertex and index arrays and records how to draw it as
 * commands, each a range of indices with its texture, clip and mask depth. Quads and rectangles go
 * through AddTriangles, which hands the new range to Emit, where it extends the last command or
 * starts another. The clip and mask stacks are read at that moment, so they must be pushed before
 * the geometry they affect. Items are a second, independent record over the same indices.
 */
#include "engine/render/ScreenDrawList.h"

#include <algorithm>

namespace engine {

void ScreenDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
    masks_.clear();
    items_.clear();
    // Drops an item still open, so an EndItem() after the clear records nothing.
    itemSource_ = nullptr;
    writingMask_ = false;
    ++clearCount_;
}

void ScreenDrawList::ReplaceVertices(uint32_t first, const ScreenVertex* vertices, uint32_t count) {
    // The count is compared with the room left rather than added to `first`, which could wrap
    // round. A range that doesn't fit is ignored whole.
    if (first > vertices_.size() || count > vertices_.size() - first) return;
    std::copy(vertices, vertices + count, vertices_.begin() + first);
}

void ScreenDrawList::BeginItem(const void* source) {
    itemSource_ = source;
    itemStart_ = static_cast<uint32_t>(indices_.size());
}

void ScreenDrawList::EndItem() {
    const uint32_t end = static_cast<uint32_t>(indices_.size());
    if (itemSource_ && end > itemStart_) {
        const bool clipped = !clips_.empty();
        // The item gets the texture of the latest AddTriangles() and the clip in force now, so its
        // clip must still be pushed when EndItem() is called.
        items_.push_back({itemSource_, itemStart_, end - itemStart_, lastTexture_, clipped,
                          clipped ? clips_.back() : PixelRect{}});
    }
    itemSource_ = nullptr;
}

void ScreenDrawList::Emit(Kind kind, const Texture* texture, uint32_t first, uint32_t count) {
    const bool clipped = !clips_.empty();
    const PixelRect clip = clipped ? clips_.back() : PixelRect{};
    const int depth = static_cast<int>(masks_.size());
    if (!commands_.empty()) {
        Command& last = commands_.back();
        // Merging needs equal state and an index range that starts just where the last one ends,
        // since a command can hold only one range.
        if (last.kind == kind && last.texture == texture && last.clipped == clipped &&
            last.clip == clip && last.maskDepth == depth &&
            last.firstIndex + last.indexCount == first) {
            last.indexCount += count;
            return;
        }
    }
    commands_.push_back({kind, texture, first, count, clipped, clip, depth});
}

void ScreenDrawList::AddTriangles(const ScreenVertex* vertices, uint32_t vertexCount,
                                  const uint32_t* indices, uint32_t indexCount,
                                  const Texture* texture) {
    if (indexCount == 0) return;
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    const uint32_t first = static_cast<uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Indices are moved to where these vertices begin, and one past the end is clamped to the last
    // vertex: with 4 vertices at base 100, index 7 becomes 103.
    for (uint32_t i = 0; i < indexCount; ++i)
        indices_.push_back(base + std::min(indices[i], vertexCount - 1));
    lastTexture_ = texture;
    Emit(writingMask_ ? Kind::MaskWrite : Kind::Draw, texture, first, indexCount);
}

void ScreenDrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color,
                             const Texture* texture) {
    const ScreenVertex v[4] = {{corners[0], uvs[0], color},
                               {corners[1], uvs[1], color},
                               {corners[2], uvs[2], color},
                               {corners[3], uvs[3], color}};
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(v, 4, kQuad, 6, texture);
}

void ScreenDrawList::AddRect(Rect r, Color32 color, const Texture* texture) {
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    AddQuad(corners, uvs, color, texture);
}

void ScreenDrawList::PushClipRect(PixelRect r) {
    if (!clips_.empty()) {
        // The stack holds finished intersections, so comparing with the top alone covers all outer
        // clips. Inside {0, 0, 100, 100}, pushing {80, 50, 40, 20} stores {80, 50, 20, 20}.
        const PixelRect& o = clips_.back();
        int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        int x1 = std::min(r.x + r.width, o.x + o.width),
            y1 = std::min(r.y + r.height, o.y + o.height);
        // An empty intersection is still pushed, with zero size: it cuts everything, and the
        // matching pop stays paired.
        r = (x1 > x0 && y1 > y0) ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{x0, y0, 0, 0};
    }
    clips_.push_back(r);
}

void ScreenDrawList::PopClipRect() {
    if (!clips_.empty()) clips_.pop_back();
}

void ScreenDrawList::BeginMask() {
    writingMask_ = true;
    maskStart_ = static_cast<uint32_t>(commands_.size());
}

void ScreenDrawList::EndMask() {
    if (!writingMask_) return;
    writingMask_ = false;
    // Pushed only after the shape is written, so its writes carry the depth below it. For an
    // outermost mask the writes have depth 0, the draws inside it 1, and the erases 0 again. A
    // mask without geometry still counts as one level.
    masks_.push_back({maskStart_, static_cast<uint32_t>(commands_.size()) - maskStart_});
}

void ScreenDrawList::PopMask() {
    if (masks_.empty()) return;
    const MaskShape shape = masks_.back();
    masks_.pop_back();
    // Erase at the depth the shape was written with (one above the remaining stack).
    for (uint32_t i = 0; i < shape.commandCount; ++i) {
        // A copy, since push_back may move the array. It also keeps the clip the shape was written
        // with, whatever clip is in force now.
        Command c = commands_[shape.firstCommand + i];
        c.kind = Kind::MaskErase;
        c.maskDepth = static_cast<int>(masks_.size());
        commands_.push_back(c);
    }
}

}  // namespace engine
