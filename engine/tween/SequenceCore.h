#pragma once
// A timeline of value tweens, intervals and callbacks, played as one tween (with its own
// delay, loops and callbacks). Sequences do not nest.

#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
  public:
    struct Entry {
        int64_t start = 0;
        int64_t length = 0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        int64_t shown = -1;  // the tween's time shown in this loop; -1 before it is reached
    };

    // Builders, in seconds; `tween` must be a plain tween that has not started. Places are
    // kept in seconds and rounded one by one, so that steps of 0.2 / 3 s add up to 0.2 s.
    void Insert(double at, std::shared_ptr<TweenCore> tween);
    void InsertCallback(double at, std::function<void()> callback);
    void Append(std::shared_ptr<TweenCore> tween) { Insert(cursor_, std::move(tween)); }
    void Join(std::shared_ptr<TweenCore> tween) { Insert(lastStart_, std::move(tween)); }
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback) {
        InsertCallback(cursor_, std::move(callback));
    }

    bool IsSequence() const override { return true; }
    bool AnyTargetGone() const override;
    bool Animates(const void* key, TweenProperty property) const override;
    bool ConflictsWith(const TweenCore& other) const override;
    void Goto(int64_t tau) override;

    const std::vector<Entry>& entries() const { return entries_; }

  private:
    void Add(Entry e, double endSeconds);
    bool Stopped() const { return killed || completeRequested; }
    void SweepForward(int64_t a, int64_t b, bool includeStart);
    void SweepBackward(int64_t a, int64_t b);
    void Rewind();
    void Show(Entry& e, int64_t tau, bool forwards);

    std::vector<Entry> entries_;  // by start time, then by insertion
    double cursor_ = 0;           // where Append places the next entry
    double lastStart_ = 0;        // where Join places the next entry
    int64_t reached_ = -1;        // local time shown last; -1 before the first frame
};

}  // namespace engine::detail
