/*
 * Moves the dashboard's pictures and writes the matching light state to the controller. A swipe is
 * reduced to a step of -1, 0 or 1 that moves a clamped lever position, and the sprite, the state
 * and the report follow from it. The hazard button and the turn signals share two indicators and
 * one ticker: isDoubleFlash gives them to the hazard, and index_light says what they go back to
 * afterwards.
 */
#include "game/lightquiz/UI_LS_Levers.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "game/lightquiz/GameControl_LS.h"
#include "game/lightquiz/LightBtnType.h"
#include "game/lightquiz/UI_Control_LS.h"
#include "game/lightquiz/UI_Drag.h"

using engine::GameObject;
using engine::Log;
using engine::Transform;

namespace {

// A picture found under `root` by path, or null with one error naming the path.
template <typename T>
T* FindPart(Transform* root, const char* path) {
    Transform* t = root ? root->Find(path) : nullptr;
    T* part = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!part) Log::Error("UI_LS_Levers: the dashboard has no \"{0}\"", path);
    return part;
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& s) {
    if (image) image->SetSprite(s);
}

}  // namespace

void UI_LS_Levers::Awake() {
    gameInfo = GameInfo::Instance();
    GetUI();
}

void UI_LS_Levers::GetUI() {
    Transform* board = transform()->parent();
    type0_1_2 = FindPart<engine::RectTransform>(board, "Img_0_1_2");
    Img_Left = FindPart<engine::Image>(board, "Img_0_1_2/Img_Left");
    Img_Right = FindPart<engine::Image>(board, "Img_0_1_2/Img_Right");
    type3_4 = FindPart<engine::RectTransform>(board, "Img_3_4");
    UI_Drag_Left = Img_Left ? Img_Left->GetComponent<UI_Drag>() : nullptr;
    UI_Drag_Right = Img_Right ? Img_Right->GetComponent<UI_Drag>() : nullptr;
    // The swipe handler learns its dashboard and its side here; without the first it would drop
    // every swipe.
    if (UI_Drag_Left) {
        UI_Drag_Left->uiLevers = this;
        UI_Drag_Left->isLeft = true;
    } else if (Img_Left) {
        Log::Error("UI_LS_Levers: \"Img_Left\" has no swipe handler");
    }
    if (UI_Drag_Right) {
        UI_Drag_Right->uiLevers = this;
        UI_Drag_Right->isLeft = false;
    } else if (Img_Right) {
        Log::Error("UI_LS_Levers: \"Img_Right\" has no swipe handler");
    }
    if (btnDouble)
        btnDouble->onClick().AddListener(this, &UI_LS_Levers::DoubleFlash);
    else
        Log::Error("UI_LS_Levers: the hazard button is missing");
    // Comes last because it gives the lever images found above their rest sprites.
    ReSet();
}

void UI_LS_Levers::Start() {
    FlashAnim();
}

void UI_LS_Levers::FlashAnim() {
    for (const engine::Ref<GameObject>& indicator : {img_r, img_l}) {
        engine::Image* image = indicator ? indicator->GetComponent<engine::Image>() : nullptr;
        if (!image) {
            Log::Error("UI_LS_Levers: a turn indicator picture is missing");
            continue;
        }
        // Both colour loops are created here once, with a cycle of two seconds, and repeat without
        // end. Switching a signal later only shows or hides the indicator's object.
        engine::Sequence blink = engine::Sequence::Create();
        blink.Append(engine::DOColor(image, engine::Color::white(), kBlinkHalfSeconds)
                         .SetEase(engine::Ease::OutQuart));
        blink.Append(engine::DOColor(image, engine::Color::black(), kBlinkHalfSeconds)
                         .SetEase(engine::Ease::OutQuart));
        blink.SetLoops(-1);
        blink.SetTarget(image);
    }
}

void UI_LS_Levers::SetType(int index) {
    ReSet();
    // The range test comes first, so the array is read only at 0 to 4. Without a badge the
    // previous one stays, and the layout is switched all the same.
    if (index >= 0 && index < static_cast<int>(sprLogo.size()) && sprLogo[index]) {
        SetSprite(imgLogo, sprLogo[static_cast<size_t>(index)]);
    } else {
        Log::Error("UI_LS_Levers: no badge for car type {0}", index);
    }
    SetView(index < UI_Control_LS::kFirstRotaryType);
}

void UI_LS_Levers::SetView(bool is_0_1_2) {
    if (type0_1_2) type0_1_2->gameObject()->SetActive(is_0_1_2);
    if (type3_4) type3_4->gameObject()->SetActive(!is_0_1_2);
}

void UI_LS_Levers::ReSet() {
    // A scaling still under way would otherwise go on changing the arm after it is set back to
    // full size.
    armScale_.Kill();
    transform()->SetLocalScale(engine::Vector3::one());
    transform()->SetLocalEulerAngles({0, 0, kRestAngle});
    SetSprite(Img_Left, sprLeft[0]);
    SetSprite(Img_Right, sprRight[0]);
    index_left = 0;
    index_right = 0;
    for (const auto* object : {&img_l, &img_r, &light_width, &light_fog, &light_near, &light_far})
        Show(*object, false);
    bl_width = bl_fog = bl_near = bl_far = false;
    // The indicators are hidden, so the hazard is off as well: the next press switches it on.
    isDoubleFlash = false;
    if (GameControl_LS* gc = Control()) gc->isDoudle = false;
    Ticker(false);
}

void UI_LS_Levers::OnEndDrag(bool isLeft, float dir) {
    // Only the sign counts: a travel of 3 or of 300 gives 1, and -50 gives -1.
    const int direction = dir < 0 ? -1 : (dir > 0 ? 1 : 0);
    Log::Info("{0}", direction);
    if (isLeft)
        OnClickBtn_Left(direction);
    else
        OnClickBtn_Right(direction);
}

void UI_LS_Levers::OnClickBtn_Left(int d) {
    // From 2 a step up stays at 2 and a step down gives 1, which also keeps the two array reads
    // below in range. A step of 0 keeps the position but still reports it and clicks.
    index_left = std::clamp(index_left + d, 0, 2);
    SetSprite(Img_Left, sprLeft[static_cast<size_t>(index_left)]);
    LeftBtnToLight(index_left);
    // Written before the report, so whatever the report sets off reads the new position.
    if (GameControl_LS* gc = Control()) gc->light_0_w_n_index = index_left;
    static constexpr LightBtnType kReports[] = {LightBtnType::DownClose, LightBtnType::Width,
                                                LightBtnType::Near};
    Report(kReports[index_left]);
    Click();
}

// The lamps at position 2 depend on the way there: coming from 1, light_width stays visible beside
// light_near, while straight from 0 only light_near shows.
void UI_LS_Levers::LeftBtnToLight(int position) {
    switch (position) {
        case 0:
            Show(light_width, false);
            Show(light_near, false);
            bl_width = false;  // bl_near keeps its value
            break;
        case 1:
            Show(light_width, true);
            Show(light_near, false);
            bl_width = true;
            bl_near = false;
            break;
        case 2:
            Show(light_near, true);  // the side lights stay as they were
            bl_width = false;
            bl_near = true;
            break;
        default:
            break;
    }
}

void UI_LS_Levers::OnClickBtn_Right(int d) {
    // No travel has to stop here, because the code below treats every step that is not above 0 as
    // fog off.
    if (d == 0) {
        Click();
        return;
    }
    // A swipe past either end leaves the position as it is but reports its action again.
    index_right = std::clamp(index_right + d, 0, 1);
    SetSprite(Img_Right, sprRight[static_cast<size_t>(index_right)]);
    // The fog lever changes its own picture only; the fog lamp shows with the rotary switch.
    Report(d > 0 ? LightBtnType::Fog : LightBtnType::FogClose);
    if (GameControl_LS* gc = Control()) gc->isFog = d > 0;
    Click();
}

// Switching on shows both indicators whatever signal is set. Switching off falls back to
// index_light: with kShowLeft only img_l stays visible.
void UI_LS_Levers::DoubleFlash() {
    isDoubleFlash = !isDoubleFlash;
    GameControl_LS* gc = Control();
    if (gc) gc->isDoudle = isDoubleFlash;
    if (isDoubleFlash) {
        Show(img_l, true);
        Show(img_r, true);
        Report(LightBtnType::Doudle);
        Ticker(true);
    } else {
        SetLightView();
    }
}

void UI_LS_Levers::SetLightView() {
    switch (index_light) {
        case kShowNone:
            Show(img_l, false);
            Show(img_r, false);
            Ticker(false);
            break;
        // With a signal still set, the ticker that the hazard started keeps running for it; only
        // the case without a signal stops it.
        case kShowRight:
            Show(img_l, false);
            Show(img_r, true);
            break;
        case kShowLeft:
            Show(img_l, true);
            Show(img_r, false);
            break;
        default:
            break;
    }
}

void UI_LS_Levers::ReturnLight() {
    index_light = kShowNone;
    // The headlights stay as the lever or the rotary switch shows them.
    TiltArm(kRestAngle);
    Show(light_far, false);
    bl_far = false;
    ScaleArm(1);
    // While the hazard is on, the indicators and the ticker belong to it and must stay. As
    // index_light is already cleared, the next hazard press then turns them off.
    if (!isDoubleFlash) {
        Show(img_l, false);
        Show(img_r, false);
        Ticker(false);
    }
}

void UI_LS_Levers::TiltArm(float angle) {
    transform()->SetLocalEulerAngles({0, 0, angle});
}

void UI_LS_Levers::ScaleArm(float scale) {
    // The handle is kept so that ReSet can end the scaling early.
    armScale_ = engine::DOScale(transform(), scale, kScaleSeconds);
}

void UI_LS_Levers::Show(const engine::Ref<GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

// Gives null when the registry or its controller is not set, so each caller tests the result
// before writing state.
GameControl_LS* UI_LS_Levers::Control() const {
    return uiControl ? uiControl->gameControl.get() : nullptr;
}

void UI_LS_Levers::Report(LightBtnType type) const {
    if (uiControl) uiControl->Report(type);
}

void UI_LS_Levers::Click() const {
    if (uiControl) uiControl->PlayClick();
}

void UI_LS_Levers::Ticker(bool on) const {
    if (uiControl) uiControl->Ticker(on);
}
