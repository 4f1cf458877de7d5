#pragma once
// A vertical swipe on one lever picture of the light-use quiz's dashboard: it notes the
// pointer's height when the drag starts and when it ends, and hands the difference to the
// dashboard. Any vertical travel counts, however small.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

class UI_LS_Levers;

class UI_Drag : public engine::Component,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
  public:
    engine::Ref<UI_LS_Levers> uiLevers;
    bool isLeft = false;  // the headlight lever (true) or the fog lever
    float y_start = 0;
    float y_stop = 0;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};
