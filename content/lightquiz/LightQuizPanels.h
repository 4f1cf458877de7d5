#pragma once
// The light-use quiz's panels above the dashboard: the question board ("btnStart", "Bg"
// with "textQues" and its four buttons), the title bar (six tabs and the exam list
// "ImgExam"/"BtnList"), the tutorial and hint panel (the two pointer lists and the two
// closing panels), the car chooser ("Img_Up"/"Btn_back", "BtnList") and the light-rules
// panel ("Image", the rules page, and "Btn_Close").

#include "content/lightquiz/LightQuizLayout.h"
#include "content/lightquiz/LightQuizSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

class UI_LS_Question;
class UI_LS_TitleUp;
class UI_LS_Tutorial;
class UI_LS_CarChange;
class AudioControl_LS;

namespace content {

UI_LS_Question* BuildQuestionPanel(engine::RectTransform* canvas, const LightQuizLayout& layout,
                                   const LightQuizSprites& sprites);
UI_LS_TitleUp* BuildTitleBar(engine::RectTransform* canvas, const LightQuizLayout& layout,
                             const LightQuizSprites& sprites);
// Built hidden: the tutorial tab and the hint button open it.
UI_LS_Tutorial* BuildTutorialPanel(engine::RectTransform* canvas, const LightQuizLayout& layout,
                                   const LightQuizSprites& sprites);
// Built hidden: the car tab opens it.
UI_LS_CarChange* BuildCarChooser(engine::RectTransform* canvas, const LightQuizLayout& layout,
                                 const LightQuizSprites& sprites);
// Built hidden: the rules tab opens it, its close button hides it (with the click).
engine::GameObject* BuildRulesPanel(engine::RectTransform* canvas, const LightQuizLayout& layout,
                                    const LightQuizSprites& sprites, AudioControl_LS* audio);

}  // namespace content
