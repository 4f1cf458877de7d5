#pragma once
// The automatic car's P R N D lever. A tap slides the knob to the position, releases the hand
// brake, and 0.2 s later reports the gear ("ShiftGears"); taps during a move are ignored.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "game/vehicle/CarGears.h"

class UI_Power_Auto;

class UI_Gears_Auto : public engine::Component {
  public:
    // The gear selected last.
    CarGears manualGears = CarGears::N;
    engine::Ref<UI_Power_Auto> uI_Power;
    // The lever knob.
    engine::Ref<engine::Image> currentImg;
    bool isRuning = false;
    // Per position (0 P, 1 R, 2 N, 3 D): normal and selected look.
    std::vector<std::shared_ptr<engine::Sprite>> sprList_w;
    std::vector<std::shared_ptr<engine::Sprite>> sprList_g;
    engine::Ref<engine::Transform> btnParent;
    std::vector<engine::Ref<engine::Button>> btnList;
    engine::Ref<engine::Transform> imgParent;
    std::vector<engine::Ref<engine::Image>> imgList;

    void Awake() override;

    // The tap on position button i; also called by item scripts (3 for D).
    void OnClickBtn_gears(int i);
    // The same move without the closing "ShiftGears"; ignored while a move runs.
    void OnClickBtn_gearsNoEvent(int i);
    // The first accelerator press in Subject 2: D unless the lever is in R.
    void SetOneGears();

    // The gear of position index i.
    static CarGears GearOf(int i);

  private:
    void EndMove();

    static constexpr std::array<std::string_view, 4> gearsName{"P", "R", "N", "D"};
    bool noEvent = false;
};
