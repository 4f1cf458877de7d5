#pragma once
// The trees of the Subject 3 overlays: the exam overlay (caption banner, title area,
// countdown number, question widget, check bar), the teaching overlay (title banner with its
// skip button, countdown, step list, check bar) and the pause button with its menu. Each
// covers the canvas it is built on and takes no touches outside its own buttons; `portrait`
// moves the pieces onto the 16:9 picture of a tall canvas and draws them larger.
//
// Trees (the names the components look up):
//   Panel_KeSanExam       tranText/Text, tranTitle/Text, text_numb, Ques, Check
//   Ques                  btnParent/Btn0..Btn3 (each a Text), BtnJump "跳过", rightHint
//   Check                 Title, Prompt, Bar/Fill
//   Panel_KeSanTeacher    tranTitle/Text, tranTitle/btn_title, text_numb, Order, Check
//   Order                 Scroll (ScrollRect)/Content/Group (grid of the step buttons)
//   Panel_KeSanPause      btn_Pause, Image/btn_Close "继续", btn_ReStart "重新开始",
//                         btn_Back "返回"

#include "content/cockpit/OverlaySprites.h"
#include "engine/ui/RectTransform.h"

class UI_Check;
class UI_Order;
class UI_Panel_KeSanExam;
class UI_Panel_KeSanPause;
class UI_Panel_KeSanTeacher;
class UI_StepQuestion;

namespace content {

UI_StepQuestion* BuildStepQuestion(engine::RectTransform* parent, const OverlaySprites& sprites);
UI_Order* BuildOrder(engine::RectTransform* parent, const OverlaySprites& sprites);
UI_Check* BuildCheck(engine::RectTransform* parent);

UI_Panel_KeSanExam* BuildKeSanExam(engine::RectTransform* canvas, const OverlaySprites& sprites,
                                   bool portrait);
UI_Panel_KeSanTeacher* BuildKeSanTeacher(engine::RectTransform* canvas,
                                         const OverlaySprites& sprites, bool portrait);
UI_Panel_KeSanPause* BuildKeSanPause(engine::RectTransform* canvas, const OverlaySprites& sprites,
                                     bool portrait);

}  // namespace content
