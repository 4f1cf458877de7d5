#pragma once
// The lane-change judge: the left signal, a look to the left and the move into the `Left`
// lane, judged at "Area1". The lane line follows the car live, so drifting back out before
// the area fails it; reaching the `Right` lane fails the item at once.

#include "game/subject3/RoadJudgeFrame.h"

class Z_Exam_K306 : public RoadJudgeFrame {
  public:
    enum Line { kSignalLine = 0, kLookLine = 1, kLaneLine = 2 };

    Z_Exam_K306();

  protected:
    void CheckUpdate() override;
};
