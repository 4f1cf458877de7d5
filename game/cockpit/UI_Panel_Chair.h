#pragma once
// The seat panel: moves the driver's seat in steps, fore and aft (x, -2 front .. 2 back) and
// in height (y, -3 .. 3, growing downwards), and back to the middle; a mark on each track
// shows the step. Every press raises "SetChair" with the steps, also at a bound; the scene
// controller stores them and the car moves the driver's view. Closing resumes and saves.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

class UI_Controller;

class UI_Panel_Chair : public engine::Component {
  public:
    static constexpr int kMaxX = 2;
    static constexpr int kMaxY = 3;

    engine::Ref<UI_Controller> uI_Control;
    engine::Ref<engine::Button> btn_x_left, btn_x_right, btn_y_up, btn_y_down, btn_default;
    engine::Ref<engine::Button> btn_close;
    int numb_x = 0;
    int numb_y = 0;

    void Awake() override;

    // The steps loaded from the settings; values outside the tracks are brought onto them.
    void Set_Message(int x, int y);

    const std::vector<engine::Ref<engine::GameObject>>& marksX() const { return objList_x; }
    const std::vector<engine::Ref<engine::GameObject>>& marksY() const { return objList_y; }

  private:
    void MoveX(int step);
    void MoveY(int step);
    void OnClickBtn_XLeft() { MoveX(-1); }
    void OnClickBtn_XRight() { MoveX(1); }
    void OnClickBtn_YUp() { MoveY(1); }
    void OnClickBtn_YDown() { MoveY(-1); }
    void OnClickBtn_Default();
    void OnClickBtn_Close();
    void Raise();
    static void ShowMark(const std::vector<engine::Ref<engine::GameObject>>& marks, int index);

    engine::Ref<engine::Transform> list_x_parent, list_y_parent;
    std::vector<engine::Ref<engine::GameObject>> objList_x, objList_y;
};
