#pragma once
// The trees of the in-drive widgets: the checklist strip with its cell template, the score
// badge, the traffic-light display with its three lamp widgets, and the hint panel. Each is
// built at the anchor and position given, under `parent`.

#include "content/hud/HudSprites.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

class UI_ExamScore;
class UI_ExamStep;
class UI_TiShi;
class UI_TrafficLlight;

namespace content {

// Width and height of one checklist cell.
inline constexpr engine::Vector2 kExamStepCell{150, 96};

struct WidgetPlace {
    engine::Vector2 anchor;
    engine::Vector2 pos;
};

// The strip hangs from its top edge (the HUD puts it under the minimap).
UI_ExamStep* BuildExamStep(engine::RectTransform* parent, const HudSprites& sprites);
UI_ExamScore* BuildExamScore(engine::RectTransform* parent, const HudSprites& sprites,
                             WidgetPlace place);
UI_TrafficLlight* BuildTrafficLlight(engine::RectTransform* parent, const HudSprites& sprites,
                                     WidgetPlace place);
UI_TiShi* BuildTiShi(engine::RectTransform* parent, const HudSprites& sprites, WidgetPlace place);

}  // namespace content
