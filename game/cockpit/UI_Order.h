#pragma once
// The step list of the Subject 3 demonstrations: a vertical list of steps that scrolls and
// snaps to one step at a time. A demonstration fills it and highlights the step it is doing
// (`OnClickBtn_Choose`, silent); a learner's fling that slows down snaps to the step under
// the list and reports it once (`actionStep`); a finger on the screen never snaps.
//
// The list's content y of step k is `posList[k]` (step k at the top of the view); step k owns
// the content positions up to `rangeList[k]`. It knows nothing of what the steps mean.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

class UI_Order : public engine::Component {
  public:
    // A snap starts once a fling is slower than this (content units per second) and takes
    // this long.
    static constexpr float kSnapSpeed = 50;
    static constexpr float kSnapSeconds = 0.2f;
    // The highlighted step grows and takes the accent colour over this long.
    static constexpr float kHighlightSeconds = 0.2f;

    bool isMoving = false;
    // One step: a button whose first text shows the step.
    engine::Template pref_btn;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<float> posList;
    std::vector<float> rangeList;
    engine::Signal<int> actionStep;
    int currentIndex = 0;

    void Awake() override;
    void Update() override;

    // Fills the list with these steps, in place of any earlier ones, and highlights step 0.
    void SetRectMsg(const std::vector<std::string>& strList);
    // Highlights step `index` and scrolls there at once; reports nothing.
    void OnClickBtn_Choose(int index);
    // The step whose range holds content position `y`; -1 for an empty list.
    int StepAt(float y) const;

    const std::vector<engine::Ref<engine::Button>>& buttons() const { return btnList; }
    int highlighted() const { return highlighted_; }

  private:
    void Highlight(int index);
    void OnScroll(engine::Vector2 position);
    void EndSnap();
    float ContentY() const;

    float min_y = kSnapSpeed;
    engine::Ref<engine::RectTransform> rect_Scroll;
    engine::Ref<engine::RectTransform> trans;
    engine::Ref<engine::RectTransform> group;
    engine::Ref<engine::GridLayoutGroup> grid;
    engine::Ref<engine::RectTransform> btnParent;
    std::vector<engine::Ref<engine::Button>> btnList;
    std::vector<std::string> strOption;
    int oldIndex = 0;
    int highlighted_ = -1;
    // The highlighted step's growth; stopped when another step takes the highlight, so that
    // the step left behind does not go on growing.
    engine::Tween grow_;
};
