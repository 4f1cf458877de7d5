// The four drive scenes as authored: every name their components look up is there in every
// mode and for every car, nothing is logged as missing, and a scene that lacks a named part
// says which one, once, and runs on.

#include <functional>
#include <string>

#include "content/scenes/KeMuErScene.h"
#include "content/scenes/KeMuSanScene.h"
#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"

using namespace drivescenetest;

namespace {

// Paths from Canvas that must resolve in all four scenes and in every mode tried. A path belongs
// here only if both subjects have it; otherwise it goes in one of the lists below.
const char* kHudPaths[] = {
    "Panel_Control/ImageBg",
    "Panel_Control/glasses_left/mask/RawImage",
    "Panel_Control/glasses_left/Btn",
    "Panel_Control/glasses_right/mask/RawImage",
    "Panel_Control/glasses_right/Btn",
    "Panel_Control/obj_minMap/mask/RawImage",
    "Panel_Control/btn_rotate",
    "Panel_ExamStop/ImgBg/Bg_win",
    "Panel_ExamStop/ImgBg/maskCar/img_car",
    "Panel_ExamStop/ImgBg/maskRect/Content/Img_1/Text",
    "Panel_TeacherStop/img_car",
    "Panel_TeacherStop/Btn_ReStart",
    "Panel_TeacherStop/Btn_back",
    "Panel_Loading",
    "HandPos",
    "Panel_Setting/Image/Img0/btn_glasses",
    "Panel_Setting/Image/Img1/group",
    "Panel_Setting/Image/Img2/Img_steering",
    "Panel_Setting/Image/btnList/btn_close",
    "Panel_Chair/Img/BtnList/btn_default",
    "Panel_Chair/Img/Img_x/list",
    "Panel_Chair/Img/Img_y/list",
    "Panel_Chair/btn_close",
    "Panel_Glasses/Img_left/btn_y_up",
    "Panel_Glasses/Img_right/btn_default",
    "Panel_Glasses/btn_close",
};

// The overlays of one subject only.
const char* kKeSanPaths[] = {
    "Panel_KeSanExam/Ques/BtnJump",
    "Panel_KeSanExam/Check/Bar/Fill",
    "Panel_KeSanTeacher/tranTitle/btn_title",
    "Panel_KeSanTeacher/Order/Scroll/Content/Group",
    "Panel_KeSanPause/btn_Pause",
    "Panel_KeSanPause/Image/btn_Back",
    "Panel_TutorialStep/BtnList/Step5/Imghand_left",
    "Panel_TutorialStep/ImgMask",
};
// Checked both ways, like the list above: these must be found in the Subject 2 scenes and must not
// be found in the Subject 3 ones.
const char* kKeErPaths[] = {
    "Panel_Tutorial/ImgHandPos/Btn",
    "Panel_Tutorial/Wheel",
    "Panel_Tutorial/imgList",
    "Panel_Tutorial/Btn_Back",
};

}  // namespace

// Four scenes by five modes give twenty loads, each with a rig of its own, so no setting or logged
// error carries over from one to the next.
TEST(DriveScenes, EveryNameLookedUpIsThereInEverySceneModeAndCar) {
    for (int scene : {kKeMuErPortrait, kKeMuErLandscape, kKeMuSanPortrait, kKeMuSanLandscape})
        for (Mode mode :
             {Mode::Teacher, Mode::Exam, Mode::Training, Mode::Tutorial, Mode::FreeDomTest}) {
            // Every scene drives every model across its modes.
            const int car = (scene + static_cast<int>(mode)) % content::kCarModelCount;
            SCOPED_TRACE(std::to_string(scene) + " mode " + std::to_string(static_cast<int>(mode)) +
                         " car " + std::to_string(car));
            DriveSceneRig rig;
            // An even scene index counts as portrait, so renumbering the scene constants would
            // turn the rig the wrong way.
            rig.TurnPortrait(scene % 2 == 0);
            // Orientation, settings, mode and positions all come before Load, so that the scene's
            // components find them in place when they wake.
            rig.SaveSettings(car != 1, car);
            rig.Info().modes = mode;
            rig.Info().keErPos = 2;
            rig.Info().keSanNumb = rig.Info().keSanPos = 7;
            rig.Load(scene);
            rig.RunUntilStarted();
            EXPECT_TRUE(rig.log.errors().empty())
                << (rig.log.errors().empty() ? "" : rig.log.errors().front());
            EXPECT_EQ(rig.log.CountContaining("no child"), 0);
            Transform* canvas = GameObject::Find("Canvas")->transform();
            for (const char* path : kHudPaths)
                EXPECT_NE(canvas->Find(path), nullptr) << path;
            // This holds only while both Subject 3 constants are numbered above the Subject 2
            // ones; the later comparisons lean on the same order.
            const bool keSan = scene >= kKeMuSanPortrait;
            // Comparing with keSan tests both directions: a path that is missing fails in a
            // Subject 3 scene, and one that is present fails in a Subject 2 scene.
            for (const char* path : kKeSanPaths)
                EXPECT_EQ(canvas->Find(path) != nullptr, keSan) << path;
            for (const char* path : kKeErPaths)
                EXPECT_EQ(canvas->Find(path) != nullptr, !keSan) << path;
            // Either controller's UI is seen through the common UI_Controller, so the panel checks
            // below are written once for both subjects.
            UI_Controller* ui = keSan ? GameController_KeMuSan::GetInstance()->uI_Control.get()
                                      : GameController_KeMuEr::GetInstance()->uI_Control.get();
            EXPECT_TRUE(ui->uiPanelSetting && ui->uiPanelChair && ui->uiPanelGlasses);
            // In a Subject 3 scene all four panels must be bound. In a Subject 2 scene the joined
            // condition must be false, which one unbound panel is enough to make it.
            EXPECT_EQ(keSan, ui->uiPanelKeSanExam && ui->uiPanelKeSanTeacher &&
                                 ui->uiPanelKeSanPause && ui->uiTutorialStep);
            EXPECT_EQ(!keSan, static_cast<bool>(ui->uiPanelTutorial));
            if (scene >= kKeMuSanPortrait) {
                auto* c = GameController_KeMuSan::GetInstance();
                EXPECT_EQ(c->posList.size(), static_cast<size_t>(content::kKeSanPoses));
                EXPECT_EQ(c->examList.size(), static_cast<size_t>(content::kKeSanExams));
                EXPECT_EQ(c->teacherList.size(), static_cast<size_t>(content::kKeSanTeachers));
                // Index 0 holds "None" and K302 stands at 1, so an item's index is its number less
                // 301: 317 - 301 = 16, the last of the exam objects.
                EXPECT_EQ(c->examList[16]->name(), "K317");
                EXPECT_FALSE(c->uiPanel_wait->activeSelf());
            } else {
                auto* c = GameController_KeMuEr::GetInstance();
                EXPECT_EQ(c->trainList_left.size(), 5u);
                EXPECT_EQ(c->trainList_right.size(), 5u);
                EXPECT_EQ(c->examList.size(), 5u);
                EXPECT_EQ(c->teacherList.size(), 5u);
            }
            // The test sets the mode and the positions but not this flag, so the check is on what
            // loading the scene left there.
            EXPECT_EQ(rig.Info().isKeEr, scene < kKeMuSanPortrait);
        }
}

// Each case builds a scene with one part made unfindable, runs it past its start and for a further
// second, then counts the message in the log.
TEST(DriveScenes, AMissingPartIsNamedOnceAndTheSceneRunsOn) {
    struct Case {
        bool keSan;
        const char* rename;  // made unfindable before the scene wakes
        // Text that must appear in exactly one log entry. It is empty for PosParent, which has two
        // messages of its own, checked apart.
        const char* logged;
    };
    // The logged path starts at the component that does the lookup, not at Canvas. Renaming
    // maskCar is therefore reported as "maskCar/img_carLine", the whole path that component asked
    // for.
    const Case cases[] = {
        {true, "Canvas/Panel_ExamStop/ImgBg/maskCar", "no child maskCar/img_carLine"},
        {true, "Canvas/Panel_Control/glasses_left/Btn", "no child Btn"},
        {true, "Canvas/Panel_Control_KeSan/Btn_LookAt_R", "Btn_LookAt_R"},
        {true, "Canvas/Panel_Control_KeSan/TrafficLlight/Numb_1/Light", "no child Light"},
        {true, "PosParent", ""},
        {false, "TrainParent/left", "0 training areas left, 5 right"},
        {false, "Canvas/Panel_TeacherStop/Btn_back", "no child Btn_back"},
        {true, "Canvas/Panel_Setting/Image/Img1/group", "no child Image/Img1/group"},
        {true, "Canvas/Panel_KeSanPause/Image", "no child Image"},
        {true, "Canvas/Panel_KeSanExam/Ques/BtnJump", "no child BtnJump"},
        {false, "Canvas/Panel_Chair/Img/Img_y/list", "no child Img/Img_y/list"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rename);
        DriveSceneRig rig;
        rig.Info().modes = Mode::Training;  // binds the Subject 2 training areas
        // The builder keeps a reference to k, which is an element of cases and so outlives the rig
        // that runs it.
        rig.rt.scenes().Register(9, "Broken", [&k] {
            // The batch must span both the build and the rename. Were it to close before the
            // rename, the components would wake and find the part under its old name.
            ConstructionBatch batch;
            if (k.keSan) {
                content::KeMuSanScene s = content::BuildKeMuSanScene(false);
                // The controller holds this parent by reference, so the case clears the reference
                // itself; renaming an object would not take it away.
                if (std::string(k.rename) == "PosParent") s.controller->posParent = nullptr;
            } else {
                content::BuildKeMuErScene(false);
            }
            // A path that finds nothing is passed over here, so a mistyped one shows up later, as
            // a message count of 0.
            if (GameObject* part = GameObject::Find(k.rename)) part->SetName("gone");
        });
        rig.Load(9);
        rig.RunUntilStarted();
        if (k.keSan)  // the lamps wake, and look their parts up, at their first showing
            GameController_KeMuSan::GetInstance()
                ->uI_Control->uiPanelControl_KeSan->uI_TrafficLlight->gameObject()
                ->SetActive(true);
        // The extra second gives a message that is repeated each frame time to push its count
        // above one.
        rig.rt.RunFor(1.0);
        if (std::string(k.rename) == "PosParent") {
            // Neither text contains the other, so the message about the list and the one about
            // pose 0 are counted separately.
            EXPECT_EQ(rig.log.CountContaining("no start poses"), 1);
            EXPECT_EQ(rig.log.CountContaining("no start pose 0"), 1);
        } else {
            EXPECT_EQ(rig.log.CountContaining(k.logged), 1);
        }
        if (k.keSan) {
            EXPECT_FALSE(GameController_KeMuSan::GetInstance()->uiPanel_wait->activeSelf());
        }
        // Still on the broken scene: the missing part has not sent the game to another one.
        EXPECT_EQ(rig.SceneIndex(), 9);
    }
}
