#pragma once
// Shared set-up of the light-use quiz's tests: the real scene as the content builds it, on a
// runtime with scripted touches, and helpers that work its controls as a finger does.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/lightquiz/LightQuizScene.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/frame/GameInfo.h"
#include "game/lightquiz/GameControl_LS.h"
#include "game/lightquiz/LightJudge.h"
#include "game/lightquiz/UI_Control_LS.h"
#include "game/lightquiz/UI_LS_Levers.h"
#include "game/lightquiz/UI_LS_Question.h"
#include "game/lightquiz/UI_LS_RightUp.h"
#include "game/lightquiz/UI_LS_RotateLeft.h"
#include "game/lightquiz/UI_LS_TitleUp.h"
#include "game/lightquiz/UI_LS_Tutorial.h"

namespace lightquiztest {

using namespace engine;

// Finger ids the helpers use.
inline constexpr int kFinger = 0;
inline constexpr int kSecondFinger = 1;
// A swipe's vertical travel, in screen pixels.
inline constexpr float kSwipe = 80;

struct QuizRig {
    LogCapture log;
    Runtime rt;
    ScriptedInputSource* input = nullptr;
    content::LightQuizScene scene;

    explicit QuizRig(bool portrait = false, bool build = true) {
        input = &rt.System<InputSystem>().UseScriptedSource();
        input->SetScreenSize(portrait ? 1080 : 1920, portrait ? 1920 : 1080);
        UiSystem::Get();
        if (build) Build(portrait);
    }
    QuizRig(const QuizRig&) = delete;
    QuizRig& operator=(const QuizRig&) = delete;

    // Builds the scene and runs its first frame.
    void Build(bool portrait) {
        scene = content::BuildLightQuizScene(portrait);
        rt.Step();
    }

    GameControl_LS& game() { return *scene.game; }
    UI_Control_LS& ui() { return *scene.ui; }
    UI_LS_Levers& levers() { return *scene.dashboard.levers; }
    UI_LS_RightUp& stalk() { return *scene.dashboard.stalk; }
    UI_LS_RotateLeft& rotary() { return *scene.dashboard.rotary; }
    UI_LS_Question& question() { return *scene.question; }
    UI_LS_TitleUp& title() { return *scene.title; }
    UI_LS_Tutorial& tutorial() { return *scene.tutorial; }

    // The object at `path` under the canvas; fails the test when it is missing.
    Transform* Find(const std::string& path) {
        Transform* t = scene.canvas->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t;
    }
    static Vector2 Centre(Transform* t) {
        return dynamic_cast<RectTransform*>(t)->worldRect().center();
    }

    void Tap(Transform* t, int finger = kFinger) {
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << t->name() << " is hidden";
        const Vector2 at = Centre(t);
        input->TouchDown(finger, at);
        rt.Step();
        input->TouchUp(finger);
        rt.Step();
    }
    void Tap(const std::string& path) { Tap(Find(path)); }
    void Press(const std::string& path, int finger = kFinger) {
        input->TouchDown(finger, Centre(Find(path)));
        rt.Step();
    }
    void Release(int finger = kFinger) {
        input->TouchUp(finger);
        rt.Step();
    }
    // A drag over `t` moving `dy` up (negative: down) and `dx` across.
    void Swipe(Transform* t, float dy, float dx = 0) {
        ASSERT_NE(t, nullptr);
        const Vector2 from = Centre(t);
        input->TouchDown(kFinger, from);
        rt.Step();
        for (int k = 1; k <= 4; ++k) {
            input->TouchMove(kFinger, from + Vector2{dx, dy} * (static_cast<float>(k) / 4));
            rt.Step();
        }
        input->TouchUp(kFinger);
        rt.Step();
    }

    // Dashboard controls by name.
    Transform* HeadlightLever() { return Find("Dashboard/Img_0_1_2/Img_Left"); }
    Transform* FogLever() { return Find("Dashboard/Img_0_1_2/Img_Right"); }
    void SwipeHeadlight(int times, float dy = kSwipe) {
        for (int i = 0; i < times; ++i)
            Swipe(HeadlightLever(), dy);
    }
    void StalkTap(int position) {
        static const char* names[] = {"Btn_Up", "Btn_Down", "Btn_Push", "Btn_Pull", "Btn_Return"};
        Tap(std::string("Dashboard/RightUp/") + names[position]);
    }
    void Flash() { StalkTap(UI_LS_RightUp::kPull); }
    void Hazard() { Tap("Dashboard/btnDouble"); }
    void Rotary(int position) {
        static const char* names[] = {"Btn_Off", "Btn_Width", "Btn_Near", "Knob/Btn_Fog"};
        Tap(std::string("Dashboard/Img_3_4/Rotate/") + names[position]);
    }
    // The car type chosen through the title bar's car tab and the chooser.
    void ChooseCar(int type) {
        Tap("TitleUp/btn_Car");
        Tap("CarChange/BtnList/Car_" + std::to_string(type));
    }

    void Seconds(double s) { rt.RunFor(s); }
    std::string Text() { return question().textQues ? question().textQues->text() : ""; }
};

struct QuizFixture : ::testing::Test, QuizRig {};

}  // namespace lightquiztest
