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

DrawOrder::Key DrawOrder::KeyOf(const DrawItem& it, size_t i) {
    return {it.material->renderQueue(),
            it.material->transparent(),
            it.material,
            it.mesh,
            it.submesh,
            it.distance,
            static_cast<uint32_t>(i)};
}

void DrawOrder::Sort(const DrawItem* begin, const DrawItem* end, DrawItem* out) {
    const size_t n = static_cast<size_t>(end - begin);
    // The same draws as last time, in the same order: only their distances are new, and go
    // straight to their places in last order.
    bool same = lastInput_.size() == n && sorted_.size() == n;
    for (size_t i = 0; same && i < n; ++i) {
        const DrawItem& it = begin[i];
        const Key& last = lastInput_[i];
        same = last.material == it.material && last.mesh == it.mesh && last.submesh == it.submesh &&
               last.queue == it.material->renderQueue() &&
               last.transparent == it.material->transparent();
        sorted_[place_[i]].distance = it.distance;
    }
    if (same) {
        // Last order with today's distances, put right by insertion: little moves.
        bool moved = false;
        for (size_t i = 1; i < n; ++i) {
            if (!Before(sorted_[i], sorted_[i - 1])) continue;
            const Key k = sorted_[i];
            size_t j = i;
            for (; j > 0 && Before(k, sorted_[j - 1]); --j)
                sorted_[j] = sorted_[j - 1];
            sorted_[j] = k;
            moved = true;
        }
        // Nothing moved and the material groups still go in their order: last frame's
        // order stands.
        if (!moved && orderKept_) {
            TakeNearest();
            if (KeptRunsInOrder()) {
                Apply(begin, out);
                return;
            }
        }
        if (moved) TakePlaces();
    } else {
        input_.resize(n);
        for (size_t i = 0; i < n; ++i)
            input_[i] = KeyOf(begin[i], i);
        sorted_ = input_;
        std::sort(sorted_.begin(), sorted_.end(), Before);
        TakePlaces();
        // Only the draws are compared next time, never the distances.
        lastInput_.swap(input_);
    }
    orderKept_ = false;
    if (n < 2) {
        std::copy(begin, end, out);
        return;
    }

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
    // Stable, so that runs of equal rank keep their order; a bottom-up merge through a kept
    // buffer, since a scene has dozens of materials and allocating is not allowed here.
    const size_t runCount = runs_.size();
    runScratch_.resize(runCount);
    Run* from = runs_.data();
    Run* to = runScratch_.data();
    for (size_t width = 1; width < runCount; width *= 2) {
        for (size_t lo = 0; lo < runCount; lo += 2 * width) {
            const size_t mid = std::min(lo + width, runCount);
            const size_t hi = std::min(lo + 2 * width, runCount);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                to[k++] = RunBefore(from[j], from[i]) ? from[j++] : from[i++];
            while (i < mid)
                to[k++] = from[i++];
            while (j < hi)
                to[k++] = from[j++];
        }
        std::swap(from, to);
    }
    if (from != runs_.data()) std::copy(from, from + runCount, runs_.data());
    order_.clear();
    for (const Run& r : runs_)
        for (size_t i = r.first; i < r.first + r.count; ++i)
            order_.push_back(sorted_[i].index);
    orderKept_ = true;
    Apply(begin, out);
}

bool DrawOrder::RunBefore(const Run& a, const Run& b) const {
    const Key& ka = sorted_[a.first];
    const Key& kb = sorted_[b.first];
    if (ka.queue != kb.queue) return ka.queue < kb.queue;
    if (ka.transparent != kb.transparent) return kb.transparent;
    return !ka.transparent && a.nearest < b.nearest;
}

void DrawOrder::TakePlaces() {
    place_.resize(sorted_.size());
    for (size_t i = 0; i < sorted_.size(); ++i)
        place_[sorted_[i].index] = static_cast<uint32_t>(i);
}

void DrawOrder::TakeNearest() {
    // The kept runs cover all of `sorted_`.
    for (Run& r : runs_) {
        float nearest = sorted_[r.first].distance;
        for (size_t i = r.first + 1; i < r.first + r.count; ++i)
            nearest = std::min(nearest, sorted_[i].distance);
        r.nearest = nearest;
    }
}

bool DrawOrder::KeptRunsInOrder() {
    // In order as the stable merge would leave them: equal runs by their place in `sorted_`.
    for (size_t i = 1; i < runs_.size(); ++i) {
        const Run& a = runs_[i - 1];
        const Run& b = runs_[i];
        if (RunBefore(b, a) || (!RunBefore(a, b) && b.first < a.first)) return false;
    }
    return true;
}

void DrawOrder::Apply(const DrawItem* begin, DrawItem* out) const {
    for (const uint32_t i : order_)
        *out++ = begin[i];
}

}  // namespace engine
