/*
 * Turns clicks and slider moves in the settings panel into immediate changes of the store, the HUD
 * and the car. Awake finds and binds the widgets and starts with a temporary option array;
 * SetBtn_default later swaps in the loaded one. An option click flips its flag in the shared
 * array, redraws the button and calls Apply, which reaches the HUD directly or raises an event.
 * The sliders write their value to the store and resize their control. The remaining buttons raise
 * scene events or open another panel.
 */
#include "game/cockpit/UI_Panel_Setting.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Chair.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Glasses.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/frame/PartLookup.h"
#include "game/frame/ScreenOrientationDetector.h"

using namespace engine;

namespace {

constexpr std::string_view kOwner = "UI_Panel_Setting";

// A null holder gives null without a message here; only a holder that has no slider beneath it is
// logged.
Slider* FirstSlider(Transform* holder) {
    Slider* s = holder ? holder->gameObject()->GetComponentInChildren<Slider>(true) : nullptr;
    if (holder && !s) Log::Error("{0}: no slider under {1}", kOwner, holder->gameObject()->name());
    return s;
}

}  // namespace

void UI_Panel_Setting::Awake() {
    // The new array holds six false values, so pictures can be drawn and clicks handled before
    // SetBtn_default supplies the loaded options.
    bl_onOff = std::make_shared<Options>();
    Transform* root = transform();
    if (Transform* tools = part_lookup::Find(root, "Image/Img0", kOwner)) {
        btn_glasses = part_lookup::Find<Button>(tools, "btn_glasses", kOwner);
        btn_chair = part_lookup::Find<Button>(tools, "btn_chair", kOwner);
    }
    trans_group = part_lookup::Find(root, "Image/Img1/group", kOwner);
    btnList.clear();
    if (Transform* group = trans_group.get()) {
        // Each cell gets an entry even when it has no button, because the position in btnList is
        // the option number. If cell 2 had no button, cell 3 would still flip option 3.
        for (Transform* cell : group->children())
            btnList.emplace_back(cell->gameObject()->GetComponentInChildren<Button>(true));
        if (btnList.size() < bl_onOff->size())
            Log::Error("{0}: {1} option cells for {2} options", kOwner,
                       static_cast<int>(btnList.size()), static_cast<int>(bl_onOff->size()));
    }
    // Both sizes limit the loop: cells beyond the sixth get no handler, and with fewer cells the
    // remaining options have no button to click.
    for (size_t i = 0; i < btnList.size() && i < bl_onOff->size(); ++i)
        if (Button* b = btnList[i].get()) {
            // The handler keeps its own copy of the number, since the loop counter is gone by the
            // time of a click.
            const int index = static_cast<int>(i);
            b->onClick().AddListener([this, index] { OnClickBtn_Option(index); }, this);
        }
    for (int i = 0; i < static_cast<int>(bl_onOff->size()); ++i)
        ShowPicture(i);

    slider_steering = FirstSlider(part_lookup::Find(root, "Image/Img2/Img_steering", kOwner));
    slider_gears = FirstSlider(part_lookup::Find(root, "Image/Img2/Img_gears", kOwner));
    if (slider_steering)
        slider_steering->onValueChanged().AddListener(this, &UI_Panel_Setting::OnSteeringChanged);
    if (slider_gears)
        slider_gears->onValueChanged().AddListener(this, &UI_Panel_Setting::OnGearsChanged);
    // The handlers are bound by now, so a slider that moves to 0 here also writes 0 to the store
    // and resizes its control. SetSteering and SetGears bring in the loaded sizes afterwards.
    if (slider_steering) slider_steering->SetValue(0);
    if (slider_gears) slider_gears->SetValue(0);

    if (Transform* buttons = part_lookup::Find(root, "Image/btnList", kOwner)) {
        btn_back = part_lookup::Find<Button>(buttons, "btn_back", kOwner);
        btn_restart = part_lookup::Find<Button>(buttons, "btn_restart", kOwner);
        btn_ok = part_lookup::Find<Button>(buttons, "btn_ok", kOwner);
        btn_close = part_lookup::Find<Button>(buttons, "btn_close", kOwner);
    }
    if (btn_back) btn_back->onClick().AddListener(this, &UI_Panel_Setting::OnClickBtn_Back);
    if (btn_restart)
        btn_restart->onClick().AddListener(this, &UI_Panel_Setting::OnClickBtn_Restart);
    if (btn_ok) btn_ok->onClick().AddListener(this, &UI_Panel_Setting::OnClickBtn_Ok);
    if (btn_close) btn_close->onClick().AddListener(this, &UI_Panel_Setting::OnClickBtn_Close);
    if (btn_glasses)
        btn_glasses->onClick().AddListener(this, &UI_Panel_Setting::OnClickBtn_Glasses);
    if (btn_chair) btn_chair->onClick().AddListener(this, &UI_Panel_Setting::OnClickBtn_Chair);

    ScreenOrientationDetector* detector = ScreenOrientationDetector::Instance();
    // Width and height grow by 1.6, so 100 units are drawn as 160, while depth stays at 1. The
    // orientation is read only here; turning the device later does not rescale the panel through
    // this class.
    if (detector && detector->isPortrait)
        if (Transform* panel = part_lookup::Find(root, "Image", kOwner))
            panel->SetLocalScale({kPortraitScale, kPortraitScale, 1});
}

void UI_Panel_Setting::SetBtn_default(std::shared_ptr<Options> bl) {
    if (!bl) {
        Log::Error("{0}: no options given", kOwner);
        return;
    }
    // The array is swapped before the loops because Apply and ShowPicture both read bl_onOff. A
    // null argument has returned above and left the current options in force.
    bl_onOff = std::move(bl);
    // Option 0 is left out because Apply does nothing for the cones; the second loop still draws
    // its picture.
    for (int i = kGuideLines; i <= kSpringBack; ++i)
        Apply(i);
    for (int i = 0; i < static_cast<int>(bl_onOff->size()); ++i)
        ShowPicture(i);
}

// The slider is set silently and the handler called by hand, so the size is applied exactly once
// whether or not the value changed. The value is read back from the slider, so the store and the
// wheel get what it really holds; without a slider the given value is used.
void UI_Panel_Setting::SetSteering(float value) {
    if (slider_steering) slider_steering->SetValueWithoutNotify(value);
    OnSteeringChanged(slider_steering ? slider_steering->value() : value);
}

void UI_Panel_Setting::SetGears(float value) {
    if (slider_gears) slider_gears->SetValueWithoutNotify(value);
    OnGearsChanged(slider_gears ? slider_gears->value() : value);
}

void UI_Panel_Setting::OnClickBtn_Option(int index) {
    if (index < 0 || static_cast<size_t>(index) >= bl_onOff->size()) return;
    // The reference points into the shared array, so the flip is seen at once by whoever else
    // holds it. Handing the array to the store as well covers a click that comes before any
    // SetBtn_default.
    bool& v = (*bl_onOff)[static_cast<size_t>(index)];
    v = !v;
    GameInfo::Instance()->btnList = bl_onOff;
    ShowPicture(index);
    Apply(index);
}

// A negative index turns into a huge unsigned number and returns here too. The check covers the
// buttons only, so callers must keep the index below the six options.
void UI_Panel_Setting::ShowPicture(int index) {
    if (static_cast<size_t>(index) >= btnList.size()) return;
    Button* b = btnList[static_cast<size_t>(index)].get();
    if (auto* image = b ? b->GetComponent<Image>() : nullptr)
        image->SetSprite((*bl_onOff)[static_cast<size_t>(index)] ? spr_on : spr_off);
}

// The index must be 0 to 5, as it is not checked here. Without a HUD or wheel the options that
// need them do nothing, while guide lines and engine sound still go out as events.
void UI_Panel_Setting::Apply(int index) {
    const bool v = (*bl_onOff)[static_cast<size_t>(index)];
    UI_Panel_Control* hud = uI_Control ? uI_Control->uiPanelControl.get() : nullptr;
    UI_SteeringWheel* wheel = hud ? hud->uI_SteeringWheel.get() : nullptr;
    switch (index) {
        case kGuideLines:
            EventTriggerExt::TriggerEvent(this, EventKeys::CarViewLine, v);
            break;
        case kMirrors:
            if (hud) hud->ViewGlasses(v);
            break;
        case kTurnCount:
            if (wheel) wheel->SetViewNumber(v);
            break;
        case kEngineSound:
            EventTriggerExt::TriggerEvent(this, EventKeys::CarEngineSource, v);
            break;
        case kSpringBack:
            if (wheel) wheel->isAutoReleased = v;
            break;
        default:  // the traffic cones: the flag and its picture only
            break;
    }
}

void UI_Panel_Setting::OnSteeringChanged(float value) {
    // The store takes the value first, so the size is kept even when there is no HUD to resize.
    GameInfo::Instance()->wheelSlider = value;
    if (UI_Panel_Control* hud = uI_Control ? uI_Control->uiPanelControl.get() : nullptr)
        hud->SetWheelScale(value);
}

void UI_Panel_Setting::OnGearsChanged(float value) {
    GameInfo::Instance()->gearsSlider = value;
    if (UI_Panel_Control* hud = uI_Control ? uI_Control->uiPanelControl.get() : nullptr)
        hud->SetPowerScale(value);
}

void UI_Panel_Setting::OnClickBtn_Back() {
    EventTriggerExt::TriggerEvent(this, EventKeys::BackScene);
}

void UI_Panel_Setting::OnClickBtn_Restart() {
    EventTriggerExt::TriggerEvent(this, EventKeys::ReStart);
}

// Differs from closing only by SaveMsg. The options were already changed in the store when they
// were clicked, so closing does not undo them.
void UI_Panel_Setting::OnClickBtn_Ok() {
    EventTriggerExt::TriggerEvent(this, EventKeys::RePlay);
    EventTriggerExt::TriggerEvent(this, EventKeys::SaveMsg);
    gameObject()->SetActive(false);
}

void UI_Panel_Setting::OnClickBtn_Close() {
    EventTriggerExt::TriggerEvent(this, EventKeys::RePlay);
    gameObject()->SetActive(false);
}

void UI_Panel_Setting::OnClickBtn_Glasses() {
    if (UI_Panel_Glasses* mirrors = uI_Control ? uI_Control->uiPanelGlasses.get() : nullptr)
        mirrors->gameObject()->SetActive(true);
    // This panel hides even when there is no mirror panel to open. Unlike confirming and closing,
    // opening the mirrors or the seat raises no RePlay.
    gameObject()->SetActive(false);
}

void UI_Panel_Setting::OnClickBtn_Chair() {
    if (UI_Panel_Chair* seat = uI_Control ? uI_Control->uiPanelChair.get() : nullptr)
        seat->gameObject()->SetActive(true);
    gameObject()->SetActive(false);
}
