#pragma once
// Lays out the active children of its rect in a grid of fixed cells, in child order, at the
// UI's pass (before pointer dispatch and before drawing) or at once with Layout().

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup final : public Component {
  public:
    GridLayoutGroup() { SkipFrameCalls(); }

    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    RectPadding padding;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Layout();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
