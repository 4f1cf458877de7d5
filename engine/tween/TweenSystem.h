#pragma once
// Plays every tween of the runtime once per frame, after Update and the timed waits and
// before LateUpdate. A tween made in a frame starts in that frame's tween pass with zero
// elapsed time, so a tween of d seconds ends exactly d seconds of its clock later.

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenSystem : public RuntimeSystem {
  public:
    TweenSystem();
    void OnTweens(Runtime& rt) override;

    void Register(std::shared_ptr<detail::TweenCore> core);
    // Tweens playing or about to start (sequences count once, with their tweens).
    size_t activeCount() const;

  private:
    void Start(const std::shared_ptr<detail::TweenCore>& core);
    void Advance(detail::TweenCore& t, int64_t delta);

    std::vector<std::shared_ptr<detail::TweenCore>> playing_;
    std::vector<std::shared_ptr<detail::TweenCore>> starting_;
    std::vector<std::shared_ptr<detail::TweenCore>> startPass_;
};

}  // namespace engine
