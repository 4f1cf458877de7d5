#include "engine/render/DrawOrder.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace engine {

bool DrawOrder::Before(const Key& a, const Key& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.transparent != b.transparent) return b.transparent;
    if (a.transparent) return a.distance > b.distance;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    return a.distance < b.distance;
}

bool DrawOrder::SameDrawsAsLastTime() const {
    if (input_.size() != lastInput_.size() || sorted_.size() != input_.size()) return false;
    for (size_t i = 0; i < input_.size(); ++i)
        if (!input_[i].SameDraw(lastInput_[i])) return false;
    return true;
}

void DrawOrder::Sort(DrawItem* begin, DrawItem* end) {
    const size_t n = static_cast<size_t>(end - begin);
    input_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const DrawItem& it = begin[i];
        input_[i] = {it.material->renderQueue(),
                     it.material->transparent(),
                     it.material,
                     it.mesh,
                     it.submesh,
                     it.distance,
                     static_cast<uint32_t>(i)};
    }
    if (SameDrawsAsLastTime()) {
        // Last order with today's distances, put right by insertion: little moves.
        for (Key& k : sorted_)
            k.distance = input_[k.index].distance;
        for (size_t i = 1; i < n; ++i) {
            const Key k = sorted_[i];
            size_t j = i;
            for (; j > 0 && Before(k, sorted_[j - 1]); --j)
                sorted_[j] = sorted_[j - 1];
            sorted_[j] = k;
        }
    } else {
        sorted_ = input_;
        std::sort(sorted_.begin(), sorted_.end(), Before);
    }
    lastInput_.swap(input_);
    if (n < 2) return;

    // Runs: one per opaque material of a queue, one for all transparent draws of a queue.
    runs_.clear();
    for (size_t i = 0; i < n; ++i) {
        const Key& k = sorted_[i];
        if (!runs_.empty()) {
            Run& last = runs_.back();
            const Key& head = sorted_[last.first];
            if (head.queue == k.queue && head.transparent == k.transparent &&
                (k.transparent || head.material == k.material)) {
                ++last.count;
                last.nearest = std::min(last.nearest, k.distance);
                continue;
            }
        }
        runs_.push_back({i, 1, k.distance});
    }
    // Insertion keeps runs of equal rank in order and allocates nothing (few runs).
    auto runBefore = [this](const Run& a, const Run& b) {
        const Key& ka = sorted_[a.first];
        const Key& kb = sorted_[b.first];
        if (ka.queue != kb.queue) return ka.queue < kb.queue;
        if (ka.transparent != kb.transparent) return kb.transparent;
        return !ka.transparent && a.nearest < b.nearest;
    };
    for (size_t i = 1; i < runs_.size(); ++i) {
        const Run r = runs_[i];
        size_t j = i;
        for (; j > 0 && runBefore(r, runs_[j - 1]); --j)
            runs_[j] = runs_[j - 1];
        runs_[j] = r;
    }
    scratch_.clear();
    for (const Run& r : runs_)
        for (size_t i = r.first; i < r.first + r.count; ++i)
            scratch_.push_back(begin[sorted_[i].index]);
    std::copy(scratch_.begin(), scratch_.end(), begin);
}

}  // namespace engine
