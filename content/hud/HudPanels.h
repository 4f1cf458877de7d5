#pragma once
// The trees of the full-screen in-drive panels: the exam result, the item briefing and the end
// of a demonstration, each centred on the canvas over a dimmed drive.

#include "content/hud/HudSprites.h"
#include "engine/ui/RectTransform.h"

class UI_Panel_ExamStop;
class UI_Panel_Load;
class UI_Panel_TeacherStop;

namespace content {

UI_Panel_ExamStop* BuildPanelExamStop(engine::RectTransform* canvas, const HudSprites& sprites);
UI_Panel_Load* BuildPanelLoad(engine::RectTransform* canvas, const HudSprites& sprites);
UI_Panel_TeacherStop* BuildPanelTeacherStop(engine::RectTransform* canvas,
                                            const HudSprites& sprites);

}  // namespace content
