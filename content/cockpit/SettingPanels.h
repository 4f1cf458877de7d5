#pragma once
// The trees of the in-drive settings, seat and mirror panels, each over a dimmed drive. The
// settings card is drawn 1.6 times larger in portrait by its own component; `portrait` enlarges
// the seat and mirror cards the same way and puts the mirror pads under the mirror pictures.
//
// Trees (the names the components look up):
//   Panel_Setting   Image/Img0/btn_glasses "后视镜", btn_chair "座椅";
//                   Image/Img1/group/Cell0..Cell5 (label, switch button): "锥桶", "辅助线",
//                   "后视镜", "方向盘圈数", "发动机声音", "方向盘回正";
//                   Image/Img2/Img_steering, Img_gears (a slider each);
//                   Image/btnList/btn_back "退出", btn_restart "重新开始", btn_ok "确定",
//                   btn_close "关闭"
//   Panel_Chair     Img/BtnList/btn_x_left "前", btn_x_right "后", btn_y_down "上",
//                   btn_y_up "下", btn_default "默认"; Img/Img_x/list (5 marks, front to back),
//                   Img/Img_y/list (7 marks, top to bottom); btn_close "关闭"
//   Panel_Glasses   Img_left|Img_right/btn_y_up, btn_y_down, btn_x_left, btn_x_right,
//                   btn_default "默认"; btn_close "关闭"
//
// The seat's height steps grow downwards (a larger step lowers the seat), so the button that
// raises the step, `btn_y_up`, is the one that says "下".

#include "content/cockpit/OverlaySprites.h"
#include "engine/ui/RectTransform.h"

class UI_Panel_Chair;
class UI_Panel_Glasses;
class UI_Panel_Setting;

namespace content {

UI_Panel_Setting* BuildPanelSetting(engine::RectTransform* canvas, const OverlaySprites& sprites);
UI_Panel_Chair* BuildPanelChair(engine::RectTransform* canvas, const OverlaySprites& sprites,
                                bool portrait);
UI_Panel_Glasses* BuildPanelGlasses(engine::RectTransform* canvas, const OverlaySprites& sprites,
                                    bool portrait);

}  // namespace content
