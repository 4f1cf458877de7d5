#pragma once
// Shared set-up of the drive-scene tests: a runtime with scripted touches over a screen of a
// given size, a data directory of its own (so the settings file is the test's), the four drive
// scenes with the menu and loading scenes they go back through, and helpers to save settings, load
// a scene and run it until the mode's objects are on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/scenes/SceneRegistry.h"
#include "content/vehicle/CarTemplates.h"
#include "engine/core/Engine.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Ui.h"
#include "game/frame/ConfigController.h"
#include "game/frame/EventCenter.h"
#include "game/frame/GameController_KeMuEr.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/frame/ScreenOrientationDetector.h"
#include "game/vehicle/CarController.h"

namespace drivescenetest {

using namespace engine;

// A data directory for the life of the object.
struct TempDataDir {
    std::string dir;
    std::string old;
    bool hadOld = false;
    TempDataDir() {
        char pattern[] = "/tmp/drivesim-scene-XXXXXX";
        if (mkdtemp(pattern)) dir = pattern;
        if (const char* o = std::getenv("DRIVESIM_DATA_DIR")) old = o, hadOld = true;
        setenv("DRIVESIM_DATA_DIR", dir.c_str(), 1);
    }
    ~TempDataDir() {
        if (hadOld)
            setenv("DRIVESIM_DATA_DIR", old.c_str(), 1);
        else
            unsetenv("DRIVESIM_DATA_DIR");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string ConfigFile() const { return dir + "/Config.txt"; }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
};

// Which of the objects are switched on, in order.
inline std::vector<bool> Active(const std::vector<Ref<GameObject>>& list) {
    std::vector<bool> out;
    for (const auto& g : list)
        out.push_back(g && g->activeSelf());
    return out;
}
// `n` entries, only `index` on (none when negative).
inline std::vector<bool> Only(size_t n, int index) {
    std::vector<bool> out(n, false);
    if (index >= 0) out[static_cast<size_t>(index)] = true;
    return out;
}

// The build indices of the drive scenes.
inline constexpr int kKeMuErPortrait = 2, kKeMuErLandscape = 3;
inline constexpr int kKeMuSanPortrait = 4, kKeMuSanLandscape = 5;

struct DriveSceneRig {
    TempDataDir data;
    LogCapture log;
    Runtime rt;
    ScriptedInputSource* input = nullptr;

    explicit DriveSceneRig(Vector2 screen = {1920, 1080}) {
        EventCenter::Instance().Clear();
        input = &rt.System<InputSystem>().UseScriptedSource();
        input->SetScreenSize(screen.x, screen.y);
        UiSystem::Get();
        content::RegisterScenes(rt.scenes());
        rt.Step();  // the screen takes the scripted size
    }
    ~DriveSceneRig() { EventCenter::Instance().Clear(); }
    DriveSceneRig(const DriveSceneRig&) = delete;
    DriveSceneRig& operator=(const DriveSceneRig&) = delete;

    GameInfo& Info() { return *GameInfo::Instance(); }

    // Writes a settings file with the store's values and the car type and model given.
    void SaveSettings(bool isC1, int carNumb = 1) {
        Info().isC1 = isC1;
        Info().carNumb = carNumb;
        Info().right_x = 3;
        Info().right_y = 4;
        Info().left_x = -3;
        Info().left_y = 4;
        ConfigController::Instance()->Save();
    }
    // Portrait as the menu asks for it before a portrait scene.
    void TurnPortrait(bool portrait) {
        ScreenOrientationDetector::Instance()->RotationScreen(portrait);
        for (int i = 0; i < 10 && ScreenOrientationDetector::Instance()->isRotation; ++i)
            rt.Step();
    }

    // Builds the scene; its controller starts in the next frame.
    void Build(int index) { rt.scenes().LoadNow(index); }
    // Builds the scene and runs its first frame.
    void Load(int index) {
        Build(index);
        rt.Step();
    }
    // Replaces the controller's cars by the same models with a loose tyre grip, so that a
    // start-up that sets the driving grip shows.
    static void UseLooseGripCars(DriveSceneController* controller) {
        controller->carPrefList.clear();
        for (int i = 0; i < content::kCarModelCount; ++i)
            controller->carPrefList.emplace_back("LooseGrip", [i] {
                GameObject* car = content::BuildCar(content::CarModels()[static_cast<size_t>(i)]);
                for (WheelCollider* w : car->GetComponentsInChildren<WheelCollider>(true)) {
                    WheelFrictionCurve f = w->forwardFriction();
                    f.extremumSlip = kLooseSlip;
                    f.stiffness = kLooseStiffness;
                    w->SetForwardFriction(f);
                    w->SetSidewaysFriction(f);
                }
                return car;
            });
    }
    static constexpr float kLooseSlip = 0.4f;
    static constexpr float kLooseStiffness = 2.0f;
    // Extremum slip of all eight friction curves when they agree, else -1.
    static float GripOf(CarController* car) {
        float slip = -2;
        for (WheelCollider* w : car->gameObject()->GetComponentsInChildren<WheelCollider>(true))
            for (const WheelFrictionCurve& c : {w->forwardFriction(), w->sidewaysFriction()}) {
                const float s =
                    c.stiffness == (c.extremumSlip == kLooseSlip ? kLooseStiffness : 1.0f)
                        ? c.extremumSlip
                        : -1.0f;
                if (slip == -2) slip = s;
                if (s != slip) return -1;
            }
        return slip;
    }
    // The settings file's line for `key`, empty when absent.
    std::string FileLine(const std::string& key) const {
        std::ifstream in(data.ConfigFile());
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(key + "=", 0) == 0) return line;
        return {};
    }
    // Until the Subject 3 cover is off (the driver was ready and the mode set up); the drive
    // of Subject 2 is set up in its first frame.
    void RunUntilStarted(double limit = 2.0) {
        auto* keSan = GameController_KeMuSan::GetInstance();
        const double end = Time::realtimeSinceStartup() + limit;
        while (keSan && keSan->uiPanel_wait && keSan->uiPanel_wait->activeSelf() &&
               Time::realtimeSinceStartup() < end)
            rt.Step();
    }
    int SceneIndex() { return rt.scenes().activeScene().buildIndex; }

    // Screen point of a rect's centre.
    static Vector2 Centre(const Component* c) {
        return dynamic_cast<RectTransform*>(c->transform())->worldRect().center();
    }
    void Tap(int finger, Vector2 at) {
        input->TouchDown(finger, at);
        rt.Step();
        input->TouchUp(finger);
        rt.Step();
    }
};

}  // namespace drivescenetest
