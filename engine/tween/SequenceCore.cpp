/*
 * Plays a sorted list of entries as one timeline. The builders place entries in seconds and store
 * them in microseconds; Goto then moves reached_ up to the requested time in pieces that do not
 * cross a loop boundary, and sweeps each piece forwards or backwards. A sweep positions tweens
 * through Show and fires the callbacks it passes. User callbacks can kill or complete the
 * sequence, so the sweeps test Stopped after each entry.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <limits>

namespace engine::detail {

void SequenceCore::Add(Entry e, double endSeconds) {
    // upper_bound goes past equal starts, which keeps entries with the same start in insertion
    // order.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), e.start,
                               [](int64_t start, const Entry& x) { return start < x.start; });
    const int64_t end = e.start + e.length;
    entries_.insert(at, std::move(e));
    cursor_ = std::max(cursor_, endSeconds);
    // Start and length are rounded apart, so an entry can end just past the rounded cursor: with
    // rounding to nearest, two steps of 0.2 / 3 s end at 66667 + 66667 = 133334, the cursor at
    // 133333.
    durationMicros = std::max({durationMicros, end, SecondsToMicros(cursor_)});
    durationSeconds = cursor_;
}

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
    // An endless tween would never let the timeline go on: inside a sequence it plays once.
    if (tween->loops < 0) tween->loops = 1;
    tween->inSequence = true;
    if (at < 0) at = 0;
    Entry e;
    e.start = SecondsToMicros(at);
    // Measured once, after loops is settled; inSequence makes later SetDelay and SetLoops calls do
    // nothing, so the length stays true.
    e.length = tween->SpanMicros();
    const double end = at + tween->SpanSeconds();
    e.tween = std::move(tween);
    // After tweens of 1 s and 2 s are appended, a joined one of 3 s starts at 1 and moves the
    // cursor to 4.
    lastStart_ = at;
    Add(std::move(e), end);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (at < 0) at = 0;
    Entry e;
    e.start = SecondsToMicros(at);
    e.callback = std::move(callback);
    Add(std::move(e), at);
}

void SequenceCore::AppendInterval(double seconds) {
    if (seconds > 0) cursor_ += seconds;
    durationMicros = std::max(durationMicros, SecondsToMicros(cursor_));
    durationSeconds = cursor_;
}

bool SequenceCore::AnyTargetGone() const {
    if (TargetGone()) return true;
    for (const Entry& e : entries_)
        if (e.tween && e.tween->TargetGone()) return true;
    return false;
}

bool SequenceCore::Animates(const void* key, TweenProperty p) const {
    if (killed) return false;
    for (const Entry& e : entries_)
        if (e.tween && e.tween->Animates(key, p)) return true;
    return false;
}

bool SequenceCore::ConflictsWith(const TweenCore& other) const {
    for (const Entry& e : entries_)
        if (e.tween && !e.tween->killed && e.tween->ConflictsWith(other)) return true;
    return false;
}

void SequenceCore::Show(Entry& e, int64_t tau, bool forwards) {
    TweenCore& t = *e.tween;
    if (t.killed || tau == e.shown) return;
    const int64_t before = e.shown;
    e.shown = tau;
    t.Goto(tau);
    if (t.onUpdate) t.onUpdate();
    // Fires only on arrival at the end. A tween of no length completes too, as shown goes from -1
    // to 0.
    if (forwards && tau == e.length && before < e.length && t.onComplete) t.onComplete();
}

void SequenceCore::SweepForward(int64_t a, int64_t b, bool includeStart) {
    for (Entry& e : entries_) {
        if (e.start > b) break;
        if (e.tween) {
            // Capped at the length, so a tween passed over in a long frame still lands on its end;
            // Show skips it afterwards.
            Show(e, std::min(b - e.start, e.length), true);
        } else if ((includeStart ? e.start >= a : e.start > a) && e.callback) {
            e.callback();
        }
        if (Stopped()) return;
    }
}

void SequenceCore::SweepBackward(int64_t a, int64_t b) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        Entry& e = *it;
        if (e.tween) {
            // Tweens whose start lies after b are put back to 0. Callbacks at a are left out and
            // those at b included, so one on a Yoyo turning point fires once.
            if (e.shown >= 0) Show(e, std::clamp<int64_t>(b - e.start, 0, e.length), false);
        } else if (e.start >= b && e.start < a && e.callback) {
            e.callback();
        }
        if (Stopped()) return;
    }
}

void SequenceCore::Rewind() {
    // Latest first, so that where tweens share a value the earliest one's start wins.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->tween) continue;
        if (it->shown >= 0 && !it->tween->killed) it->tween->Goto(0);
        // Makes the next loop show the tween afresh and complete it again.
        it->shown = -1;
    }
}

void SequenceCore::Goto(int64_t tau) {
    int64_t target = tau - delayMicros;
    if (target < 0) return;
    const int64_t d = durationMicros;
    const int64_t end =
        endless() ? std::numeric_limits<int64_t>::max() : d * (loops < 1 ? 1 : loops);
    if (target > end) target = end;
    if (reached_ < 0) {
        reached_ = 0;
        // Fires what sits at time 0, which later forward sweeps leave out as their start is
        // exclusive.
        SweepForward(0, 0, true);
        if (Stopped()) return;
    }
    if (d <= 0) return;
    // With d = 1000, going from 800 to 2300 takes three pieces: 800 to 1000, 1000 to 2000, 2000 to
    // 2300. In a Yoyo the middle one sweeps back from 1000 to 0.
    while (reached_ < target && !Stopped()) {
        const int64_t k = reached_ / d;  // at a boundary: the start of the next loop
        const int64_t loopStart = k * d;
        const int64_t segEnd = std::min(target, loopStart + d);
        const int64_t a = reached_ - loopStart, b = segEnd - loopStart;
        if (loopType == LoopType::Yoyo && k % 2 == 1) {
            SweepBackward(d - a, d - b);
        } else if (a == 0 && k > 0 && loopType == LoopType::Restart) {
            Rewind();
            SweepForward(0, b, true);
        } else {
            SweepForward(a, b, false);
        }
        reached_ = segEnd;
    }
}

}  // namespace engine::detail
