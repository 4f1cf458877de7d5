#pragma once
// Shared set-up of the menu tests: a fresh data directory (with an optional Config.txt), a
// runtime with the game's scenes, the menu built from its real content, and helpers that tap
// the real buttons by path or deliver the host's launch string.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/menu/MainMenu.h"
#include "content/scenes/SceneRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Host.h"
#include "engine/platform/Screen.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/frame/AppUtil.h"
#include "game/frame/GameInfo.h"
#include "game/frame/ScreenOrientationDetector.h"

namespace menutest {

using namespace engine;

// A settings file with every key; the arguments are the values the menu tests vary.
inline std::string ConfigText(bool isC1, int carNumb, bool portrait, bool textView = false,
                              bool rotationView = false) {
    auto b = [](bool v) { return std::string(v ? "True" : "False"); };
    return "right_x=5.4\nright_y=9.4\nleft_x=-5.4\nleft_y=9.4\nchair_x=0\nchair_y=0\n"
           "btn0=True\nbtn1=True\nbtn2=True\nbtn3=True\nbtn4=False\nbtn5=False\n"
           "wheelSlider=1\ngearsSlider=1\nthrottle=False\nHand=True\nCarText=True\n"
           "TextView=" +
           b(textView) + "\nisC1=" + b(isC1) + "\ncarNumb=" + std::to_string(carNumb) +
           "\nisPortrait=" + b(portrait) + "\nRotationView=" + b(rotationView) + "\n\n";
}

// A data directory of its own for the life of the object.
class DataDir {
  public:
    DataDir() {
        char pattern[] = "/tmp/drivesim-menu-XXXXXX";
        path_ = mkdtemp(pattern) ? pattern : "/tmp";
        if (const char* old = std::getenv("DRIVESIM_DATA_DIR")) old_ = old, hadOld_ = true;
        setenv("DRIVESIM_DATA_DIR", path_.c_str(), 1);
    }
    ~DataDir() {
        if (hadOld_)
            setenv("DRIVESIM_DATA_DIR", old_.c_str(), 1);
        else
            unsetenv("DRIVESIM_DATA_DIR");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string config() const { return path_ + "/Config.txt"; }
    void Write(const std::string& text) const { std::ofstream(config(), std::ios::binary) << text; }
    bool HasConfig() const { return std::filesystem::exists(config()); }
    std::string Read() const {
        std::ifstream in(config(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::string path_, old_;
    bool hadOld_ = false;
};

// An object by path from an active root, active or not below it.
inline GameObject* Find(std::string_view path) {
    const size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

inline bool Active(std::string_view path) {
    GameObject* go = Find(path);
    return go && go->activeInHierarchy();
}

// Presses a button from code, as the desktop host's --return-after does.
inline bool Press(std::string_view path) {
    GameObject* go = Find(path);
    Button* b = go ? go->GetComponent<Button>() : nullptr;
    if (!b) {
        ADD_FAILURE() << "no button at " << path;
        return false;
    }
    b->Press();
    return true;
}

// The menu's panels and paths, from the canvas.
inline constexpr const char* kSubjects = "Canvas/UI_Panel_SceneChange";
inline constexpr const char* kItems = "Canvas/UI_Panel_Change";
inline constexpr const char* kCars = "Canvas/UI_Panel_CarChange";
inline constexpr const char* kSettings = "Canvas/UI_Panel_CarSetting";
inline constexpr const char* kWait = "Canvas/Panel_Wait";
inline std::string KeErButton(int i) {
    return std::string(kSubjects) + "/Bg/ScreenScale/btnList_ke2/Btn_" + std::to_string(i);
}
inline std::string KeSanButton(int i) {
    return std::string(kSubjects) + "/Bg/ScreenScale/btnList_ke3/Btn_" + std::to_string(i);
}
inline std::string Tab(int i) {
    return std::string(kSubjects) + "/Bg/typeList/Tab_" + std::to_string(i);
}

// A headless runtime with a scripted screen of `screen` pixels and the game's scenes; the
// menu is loaded by Start().
struct MenuFixture : ::testing::Test {
    DataDir data;
    std::unique_ptr<Runtime> rt;
    ScriptedInputSource* input = nullptr;
    LogCapture log;

    MenuFixture() { Restart(); }
    // A fresh runtime (the store, the detector and the bus start anew), menu not yet built.
    void Restart() {
        rt.reset();
        rt = std::make_unique<Runtime>();
        input = &rt->System<InputSystem>().UseScriptedSource();
        input->SetScreenSize(1920, 1080);
        content::RegisterScenes(rt->scenes());
    }
    void SetScreen(int w, int h) {
        input->SetScreenSize(static_cast<float>(w), static_cast<float>(h));
        Screen::SetSize(w, h);
    }
    // Builds the menu and runs its first frames.
    void Start(int frames = 3) {
        rt->scenes().LoadNow(content::kMainSceneIndex);
        rt->RunFrames(frames);
    }
    void Launch(std::string_view text) {
        rt->System<HostBridge>().Deliver(AppUtil::kObjectName, AppUtil::kReceiveMethod, text);
    }
    // A real tap in the middle of the object's rectangle.
    void Tap(std::string_view path) {
        GameObject* go = Find(path);
        auto* r = go ? go->transformAs<RectTransform>() : nullptr;
        if (!r) {
            ADD_FAILURE() << "nothing to tap at " << path;
            return;
        }
        const Vector2 at = r->worldRect().center();
        input->TouchDown(0, at);
        rt->Step();
        input->TouchUp(0);
        rt->Step();
    }
    GameInfo& Store() { return *GameInfo::Instance(); }
    ScreenOrientationDetector& Detector() { return *ScreenOrientationDetector::Instance(); }
    // Lets a scene switch run (Loading and what it loads).
    void RunUntilScene(std::string_view name, int maxFrames = 400) {
        for (int i = 0; i < maxFrames && rt->scenes().activeScene().name != name; ++i)
            rt->Step();
    }
};

}  // namespace menutest
