#pragma once
// A weak handle to a sequence: tweens, intervals and callbacks on one timeline, played as a
// single tween with its own delay, loops, time mode, target and callbacks.
//
//   Sequence s = Sequence::Create();
//   s.Append(DOColor(img, Color::white(), 1).SetEase(Ease::OutQuart));
//   s.Append(DOColor(img, Color::black(), 1).SetEase(Ease::OutQuart));
//   s.SetLoops(-1);
//
// Build it in the frame it is made. The tweens put into it must be fresh (made this frame,
// not in another sequence); an endless one plays once. Sequences do not nest. Where two of
// its tweens animate the same value they take turns and do not replace each other; a
// sequence that dies because one of its targets was destroyed takes all its tweens with it.
// Its own time mode (scaled or real) governs its tweens.

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
  public:
    Sequence() = default;
    static Sequence Create();

    // After everything placed so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the tween placed last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  private:
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    enum class Place { Append, Join, Insert };
    Sequence& Put(Place place, float atSeconds, const Tween& tween);
};

}  // namespace engine
