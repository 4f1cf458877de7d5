#pragma once
// One lamp of the Subject 3 traffic-light display (left arrow, straight on or right arrow):
// three lamps lit by phase and a two-digit countdown in the phase's colour. It follows one
// signal head through the head's phase and countdown callbacks; it knows nothing of junctions.
//
// Tree: "Ten", "One" (digit images), "Light" with "green", "yellow", "red" (lamp images).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class UI_Numb : public engine::Component {
  public:
    static constexpr float kLitLevel = 1.0f;
    static constexpr float kDimLevel = 0.3f;
    // Two digits show at most this many seconds.
    static constexpr int kMaxSeconds = 99;
    // In the last seconds of green and red the lamp blinks with the head's half-second calls.
    static constexpr int kBlinkFrom = 3;
    static constexpr engine::Color kRedDigits{1, 0, 0, 1};
    static constexpr engine::Color kYellowDigits{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kGreenDigits{0, 1, 0, 1};

    // Digit pictures 0..9.
    std::vector<std::shared_ptr<engine::Sprite>> sprs;
    engine::Ref<engine::Image> imgTen, imgOne;
    engine::Ref<engine::GameObject> light;
    engine::Ref<engine::Image> img_green, img_yellow, img_red;
    int oldType = -1;

    void Awake() override;

    // Lights the lamp of `type` (0 green, 1 yellow, 2 red) and dims the others.
    void CurrentLight(int type);
    // The countdown digits of the head's phase `type`; `isView` false on the half-second calls.
    void ViewNumb(int type, int time, bool isView);

  private:
    void SetDigit(engine::Image* image, int digit);
};
