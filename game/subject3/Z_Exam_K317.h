#pragma once
// The full-route exam: it runs the road items K303 to K316 one after another in one drive.
// It switches the first item on; each passed item asks the scene controller to hand over
// (`AllExamNext`), which calls `NextPart`: the passed item's object goes off and the next one
// on, in that call, so the next item starts with the car still moving. It judges nothing; the
// first fault ends the route through the failing item's own end, and K316 always ends it.
//
// `GameInfo.AllExamIndex` is the exam-list index of the item running, 2 (K303) to 15 (K316);
// a hand-over that would pass K316 or leave the exam list is logged and changes nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameController_KeMuSan;

class Z_Exam_K317 : public engine::Component {
  public:
    // The route's first and last items, as exam-list indices.
    static constexpr int kFirstItem = 2;
    static constexpr int kLastItem = 15;

    engine::Ref<GameController_KeMuSan> gameControl;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void NextPart();
};
