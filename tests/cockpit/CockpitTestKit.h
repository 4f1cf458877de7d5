#pragma once
// Shared set-up of the cockpit tests: a runtime with scripted touches, a 1920 x 1080 canvas,
// the cockpit controls as the content builders make them, and a spy on the event bus.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/cockpit/CockpitWidgets.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameInfo.h"
#include "game/frame/SingletonBase.h"

namespace cockpittest {

using namespace engine;

inline std::string GearName(CarGears g) {
    static const char* names[] = {"One", "Twe", "Three", "Four", "Fire", "N", "R", "P", "D"};
    return names[static_cast<int>(g)];
}

// Records, in order, every bus event the cockpit controls raise, as "Key:value".
struct BusSpy : Component {
    struct Heard {
        std::string key;
        std::string value;
        float time;  // scaled game time of the raise
    };
    std::vector<Heard> heard;

    void Awake() override {
        EventCenter& bus = SingletonBase<EventCenter>::Instance();
        bus.AddListener(EventKeys::ShiftGears, this, &BusSpy::OnShiftGears);
        bus.AddListener(EventKeys::HandleState, this, &BusSpy::OnHandleState);
        bus.AddListener(EventKeys::KeEr_GasPedal, this, &BusSpy::OnGasPedal);
        bus.AddListener(EventKeys::KeEr_GasPedalDownFirst, this, &BusSpy::OnGasPedalDownFirst);
        bus.AddListener(EventKeys::KeEr_GasPedalValue, this, &BusSpy::OnGasPedalValue);
        bus.AddListener(EventKeys::KeSan_GasSlider, this, &BusSpy::OnGasSlider);
        bus.AddListener(EventKeys::BrakePedal, this, &BusSpy::OnBrakePedal);
        bus.AddListener(EventKeys::ClutchSlider, this, &BusSpy::OnClutchSlider);
        bus.AddListener(EventKeys::BrakeAutoSlider, this, &BusSpy::OnBrakeAutoSlider);
        bus.AddListener(EventKeys::TurnLight, this, &BusSpy::OnTurnLight);
        bus.AddListener(EventKeys::CarHorns, this, &BusSpy::OnCarHorns);
        bus.AddListener(EventKeys::CarWheelAngle, this, &BusSpy::OnCarWheelAngle);
        bus.AddListener(EventKeys::KeSan_GearsFail, this, &BusSpy::OnGearsFail);
    }

    void OnShiftGears(CarGears g) { Add("ShiftGears", GearName(g)); }
    void OnHandleState(bool v) { Add("HandleState", FormatBool(v)); }
    void OnGasPedal(bool v) { Add("KeEr_GasPedal", FormatBool(v)); }
    void OnGasPedalDownFirst(bool v) { Add("KeEr_GasPedalDownFirst", FormatBool(v)); }
    void OnGasPedalValue(float v) { Add("KeEr_GasPedalValue", FormatFloat(v)); }
    void OnGasSlider(float v) { Add("KeSan_GasSlider", FormatFloat(v)); }
    void OnBrakePedal(bool v) { Add("BrakePedal", FormatBool(v)); }
    void OnClutchSlider(float v) { Add("ClutchSlider", FormatFloat(v)); }
    void OnBrakeAutoSlider(float v) { Add("BrakeAutoSlider", FormatFloat(v)); }
    void OnTurnLight(int v) { Add("TurnLight", std::to_string(v)); }
    void OnCarHorns() { Add("CarHorns", ""); }
    void OnCarWheelAngle(float v) {
        Add("CarWheelAngle", FormatFloat(v));
        angles.push_back(v);
    }
    void OnGearsFail() { Add("KeSan_GearsFail", ""); }

    // The wheel angles heard, as numbers.
    std::vector<float> angles;

    void Clear() {
        heard.clear();
        angles.clear();
    }
    // "Key:value" lines, leaving out the keys raised every frame unless asked for.
    std::vector<std::string> Lines(std::vector<std::string_view> skip = {"KeEr_GasPedalValue",
                                                                         "CarWheelAngle"}) const {
        std::vector<std::string> out;
        for (const Heard& h : heard) {
            if (std::find(skip.begin(), skip.end(), h.key) != skip.end()) continue;
            out.push_back(h.value.empty() ? h.key : h.key + ":" + h.value);
        }
        return out;
    }
    int Count(std::string_view key) const {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(),
                                              [&](const Heard& h) { return h.key == key; }));
    }
    const Heard* Last(std::string_view key) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->key == key) return &*it;
        return nullptr;
    }

  private:
    void Add(std::string key, std::string value) {
        heard.push_back({std::move(key), std::move(value), Time::time()});
    }
};

// One runtime with the cockpit; tests that compare car types or subjects make one per case.
struct CockpitRig {
    LogCapture log;  // keeps the bus's count lines out of the test output
    Runtime rt;
    ScriptedInputSource* input = nullptr;
    RectTransform* root = nullptr;
    BusSpy* spy = nullptr;
    content::CockpitWidgets widgets;

    CockpitRig() {
        SingletonBase<EventCenter>::Instance().Clear();
        input = &rt.System<InputSystem>().UseScriptedSource();
        UiSystem::Get();
    }
    ~CockpitRig() { SingletonBase<EventCenter>::Instance().Clear(); }
    CockpitRig(const CockpitRig&) = delete;
    CockpitRig& operator=(const CockpitRig&) = delete;

    GameInfo& Info() { return *GameInfo::Instance(); }

    // A canvas over a screen of the given size (scaled from 1920 x 1080 by width), the spy,
    // and the controls for the subject, mode and car type given; the controls start in the
    // first frame, which has run on return.
    void Build(bool isKeEr, bool isC1, Mode mode = Mode::Exam, Vector2 screen = {1920, 1080}) {
        Info().isKeEr = isKeEr;
        Info().isC1 = isC1;
        Info().modes = mode;
        input->SetScreenSize(screen.x, screen.y);
        GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        root = canvasObject->transformAs<RectTransform>();
        spy = GameObject::Create("Spy")->AddComponent<BusSpy>();
        widgets = content::BuildCockpitWidgets(root, isC1);
        rt.Step();
    }

    // Screen point of a rect's centre.
    static Vector2 Centre(Transform* t) {
        return dynamic_cast<RectTransform*>(t)->worldRect().center();
    }
    static Vector2 Centre(Component* c) { return Centre(c->transform()); }

    void Tap(int finger, Vector2 at) {
        input->TouchDown(finger, at);
        rt.Step();
        input->TouchUp(finger);
        rt.Step();
    }
    void Frames(int n) { rt.RunFrames(n); }
};

struct CockpitFixture : ::testing::Test, CockpitRig {};

}  // namespace cockpittest
