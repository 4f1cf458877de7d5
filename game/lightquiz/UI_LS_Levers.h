#pragma once
// The light-use quiz's dashboard: the headlight and fog levers of car types 0..2 (swiped up
// and down), the car type's badge, the two turn indicators, the lamp objects of the night
// view and the hazard button. Its own object is the right stalk's arm, which tilts for the
// signals and is pushed or pulled for the high beam; the lever layouts it finds by name are
// its siblings on the dashboard. The stalk's buttons and the rotary switch write through
// its public operations; it knows nothing of questions or modes.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "game/frame/GameInfo.h"

class UI_Control_LS;
class UI_Drag;
class GameControl_LS;
enum class LightBtnType : int;

class UI_LS_Levers : public engine::Component {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // The arm's tilt, degrees about z: at rest, with the right signal, with the left signal.
    static constexpr float kRestAngle = 65;
    static constexpr float kRightAngle = 60;
    static constexpr float kLeftAngle = 70;
    // The arm's scale while pushed (latch) and pulled (flash), and how fast it gets there.
    static constexpr float kPushedScale = 0.95f;
    static constexpr float kPulledScale = 1.05f;
    static constexpr float kScaleSeconds = 0.1f;
    // The indicators' colour loop: to white, then to black, this long each.
    static constexpr float kBlinkHalfSeconds = 1;
    // Values of `index_light`.
    static constexpr int kShowNone = 0;
    static constexpr int kShowRight = 2;
    static constexpr int kShowLeft = 3;

    engine::Ref<UI_Control_LS> uiControl;
    engine::Ref<engine::RectTransform> type0_1_2;  // "Img_0_1_2"
    engine::Ref<engine::Image> Img_Left;           // headlight lever
    engine::Ref<engine::Image> Img_Right;          // fog lever
    engine::Ref<UI_Drag> UI_Drag_Left, UI_Drag_Right;
    engine::Ref<engine::RectTransform> type3_4;  // "Img_3_4"
    std::array<SpritePtr, 3> sprLeft;            // headlight lever at 0 off, 1 side, 2 dipped
    std::array<SpritePtr, 2> sprRight;           // fog lever off, on
    engine::Ref<engine::Image> imgLogo;
    std::array<SpritePtr, 5> sprLogo;  // one badge per car type
    engine::Ref<engine::GameObject> img_l, img_r;
    engine::Ref<engine::GameObject> light_width, light_fog, light_near, light_far;
    bool bl_width = false, bl_fog = false, bl_near = false, bl_far = false;
    int index_left = 0;
    int index_right = 0;
    engine::Ref<engine::Button> btnDouble;
    bool isDoubleFlash = false;
    int index_light = kShowNone;
    engine::Ref<GameInfo> gameInfo;

    void Awake() override;
    void Start() override;

    void SetType(int index);
    void SetView(bool is_0_1_2);
    void ReSet();
    // A finished swipe on one lever; `dir` is the pointer's vertical travel.
    void OnEndDrag(bool isLeft, float dir);
    void OnClickBtn_Left(int d);
    void OnClickBtn_Right(int d);
    // The lamps of headlight position 0, 1 or 2 (the rotary switch uses it too).
    void LeftBtnToLight(int position);
    void DoubleFlash();
    void SetLightView();
    // The stalk's return to neutral.
    void ReturnLight();

    // Stalk helpers: tilt the arm, scale it in kScaleSeconds, show lamp or indicator objects.
    void TiltArm(float angle);
    void ScaleArm(float scale);
    static void Show(const engine::Ref<engine::GameObject>& object, bool visible);

  private:
    GameControl_LS* Control() const;
    void Report(LightBtnType type) const;
    void Click() const;
    void Ticker(bool on) const;
    void GetUI();
    void FlashAnim();

    engine::Tween armScale_;
};
