/*
 * Turns a canvas list into batches in two passes: first the screen bounds of each command, then a
 * greedy grouping. Each command not yet taken becomes the head of a batch and pulls in later draws
 * of the same state whose bounds are apart from the commands it left behind. The indices are
 * copied into a new list in that order, while vertices and commands stay in the source list, so a
 * batch is of use only together with the list it was planned from.
 */
#include "engine/render/ScreenDrawBatches.h"

#include <algorithm>

namespace engine {

namespace {

// Commands looked past when bringing a later one forward: beyond this many the checks cost
// more than the draw calls they save.
constexpr size_t kMaxPassedCommands = 32;

}  // namespace

bool ScreenDrawBatches::SameState(const ScreenDrawList::Command& a,
                                  const ScreenDrawList::Command& b) {
    return a.kind == b.kind && a.texture == b.texture && a.clipped == b.clipped &&
           (!a.clipped || a.clip == b.clip) && a.maskDepth == b.maskDepth;
}

// Bounds that only touch share no pixel: a pixel belongs to the side its centre is on.
bool ScreenDrawBatches::ApartFromPassed(uint32_t command) const {
    // Only commands left behind since the current head count: those that joined the batch keep
    // their order within it.
    const Bounds& a = bounds_[command];
    for (const uint32_t p : passed_) {
        const Bounds& b = bounds_[p];
        if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) return false;
    }
    return true;
}

void ScreenDrawBatches::Append(const ScreenDrawList& list, uint32_t command) {
    const ScreenDrawList::Command& c = list.commands()[command];
    const auto from = list.indices().begin() + c.firstIndex;
    indices_.insert(indices_.end(), from, from + c.indexCount);
    // The batch being built is the last one and its indices are at the end of the list, so growing
    // the count keeps it one unbroken range.
    batches_.back().indexCount += c.indexCount;
    taken_[command] = true;
}

void ScreenDrawBatches::Plan(const ScreenDrawList& list) {
    const auto& commands = list.commands();
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    const auto count = static_cast<uint32_t>(commands.size());
    indices_.clear();
    batches_.clear();
    bounds_.resize(count);
    taken_.assign(count, false);
    for (uint32_t i = 0; i < count; ++i) {
        const ScreenDrawList::Command& c = commands[i];
        // Starts inside out, so the first vertex sets all four sides.
        Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
        for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; ++k) {
            const Vector2 p = vertices[indices[k]].position;
            b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x),
                 std::max(b.y1, p.y)};
        }
        bounds_[i] = b;
    }
    // Icon, label, icon, label with no overlaps gives two batches, commands 0 and 2, then 1 and 3.
    // If command 2 overlaps label 1 it stays behind, and command 3 can join label 1 only if it is
    // apart from command 2.
    for (uint32_t i = 0; i < count; ++i) {
        if (taken_[i]) continue;
        const ScreenDrawList::Command& head = commands[i];
        batches_.push_back({i, static_cast<uint32_t>(indices_.size()), 0});
        Append(list, i);
        if (head.kind != ScreenDrawList::Kind::Draw) continue;
        passed_.clear();
        for (uint32_t j = i + 1; j < count; ++j) {
            // Already drawn by an earlier batch, so it can't be overtaken and needs no bounds
            // check.
            if (taken_[j]) continue;
            const ScreenDrawList::Command& c = commands[j];
            if (c.kind != ScreenDrawList::Kind::Draw) break;
            if (SameState(head, c) && ApartFromPassed(j)) {
                Append(list, j);
                continue;
            }
            // Having to pass a 33rd command ends the search for this head.
            if (passed_.size() == kMaxPassedCommands) break;
            passed_.push_back(j);
        }
    }
}

}  // namespace engine
