#pragma once
// The common base of the two pedal sets.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UI_Controller;

class UI_Power : public engine::Component {
  public:
    // Written by the in-drive UI registry; the sets do not use it.
    engine::Ref<UI_Controller> uiCotrol;

    // A set wires its widgets at its start, after theirs.
    int ExecutionOrder() const override;
};
