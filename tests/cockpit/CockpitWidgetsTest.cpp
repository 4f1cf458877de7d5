// The widget trees the content builders make: every name the components and the desktop host
// look up, and each control taking a finger at its own centre.

#include <vector>

#include "cockpit/CockpitTestKit.h"
#include "content/cockpit/CockpitKeys.h"
#include "engine/platform/DesktopInputSource.h"

using namespace cockpittest;

namespace {

const char* const kWheelControls[] = {
    "SteeringWheel/Wheel",
    "SteeringWheel/Wheel/btn_horn",
    "SteeringWheel/Light/btn_light/btn_light_left",
    "SteeringWheel/Light/btn_light/btn_light_off",
    "SteeringWheel/Light/btn_light/btn_light_right",
};
const char* const kManualControls[] = {
    "Power_Manual/btn_go",
    "Power_Manual/btn_stop",
    "Power_Manual/slider_clutch",
    "Power_Manual/btn_handle",
    "Power_Manual/Gears_Hand/btnList/0_1",
    "Power_Manual/Gears_Hand/btnList/1_2",
    "Power_Manual/Gears_Hand/btnList/2_3",
    "Power_Manual/Gears_Hand/btnList/3_4",
    "Power_Manual/Gears_Hand/btnList/4_5",
    "Power_Manual/Gears_Hand/btnList/5_R",
    "Power_Manual/Gears_Hand/btnList/6_N",
};
const char* const kAutoControls[] = {
    "Power_Auto/btn_go",
    "Power_Auto/slider_stop",
    "Power_Auto/btn_handle",
    "Power_Auto/Gears_Auto/btnList/0_P",
    "Power_Auto/Gears_Auto/btnList/1_R",
    "Power_Auto/Gears_Auto/btnList/2_N",
    "Power_Auto/Gears_Auto/btnList/3_D",
};

// The object a finger at the control's centre lands on is the control or a part of it.
void ExpectTakesAFingerAtItsCentre(Transform* control) {
    Vector2 at = CockpitRig::Centre(control);
    Graphic* hit = UiSystem::Get().Raycast(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform() == control || hit->transform()->IsChildOf(control))
        << "hit " << hit->gameObject()->name();
}

}  // namespace

TEST(CockpitWidgetTrees, EveryNamedControlIsThereAndTakesAFinger) {
    for (bool isC1 : {true, false}) {
        SCOPED_TRACE(isC1 ? "manual car" : "automatic car");
        CockpitRig rig;
        rig.Build(true, isC1);
        Transform* root = rig.root;

        EXPECT_EQ(rig.widgets.manual->gameObject()->activeSelf(), isC1);
        EXPECT_EQ(rig.widgets.automatic->gameObject()->activeSelf(), !isC1);
        // Only the set on screen answers a lookup by name.
        GameObject* go = GameObject::Find("btn_go");
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->transform()->IsChildOf(isC1 ? rig.widgets.manual->transform()
                                                    : rig.widgets.automatic->transform()));

        std::vector<const char*> shown(std::begin(kWheelControls), std::end(kWheelControls));
        if (isC1)
            shown.insert(shown.end(), std::begin(kManualControls), std::end(kManualControls));
        else
            shown.insert(shown.end(), std::begin(kAutoControls), std::end(kAutoControls));
        for (const char* path : shown) {
            SCOPED_TRACE(path);
            Transform* control = root->Find(path);
            ASSERT_NE(control, nullptr);
            ExpectTakesAFingerAtItsCentre(control);
        }
        // The other set is built with its names as well.
        if (isC1) {
            for (const char* path : kAutoControls)
                EXPECT_NE(root->Find(path), nullptr) << path;
        } else {
            for (const char* path : kManualControls)
                EXPECT_NE(root->Find(path), nullptr) << path;
        }
    }
}

TEST(CockpitWidgetTrees, TheWheelFindsItsPartsByName) {
    CockpitRig rig;
    rig.Build(false, true);
    UI_SteeringWheel* wheel = rig.widgets.wheel;
    Transform* root = rig.root;
    EXPECT_EQ(wheel->rectT.get(), root->Find("SteeringWheel/Wheel"));
    EXPECT_NE(root->Find("SteeringWheel/obj_line"), nullptr);  // moved out of the wheel
    EXPECT_EQ(root->Find("SteeringWheel/Wheel/obj_line"), nullptr);
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(root->Find("SteeringWheel/Number/list_img/img_" + std::to_string(i)), nullptr);
    EXPECT_NE(wheel->btn_left.get(), nullptr);
    EXPECT_NE(wheel->btn_off.get(), nullptr);
    EXPECT_NE(wheel->btn_right.get(), nullptr);
    EXPECT_FALSE(wheel->obj_collision->activeSelf());
    // The labels the pedal sets write.
    EXPECT_EQ(rig.widgets.manual->stop->name, "刹车");
    EXPECT_EQ(rig.widgets.manual->clutch->name, "离合");
    EXPECT_EQ(rig.widgets.manual->keSan_go->name, "油门");
}

// Every control the desktop keys hold a finger on is on screen for the subject and car type it
// serves.
TEST(CockpitWidgetTrees, EveryControlOfTheKeyTableIsOnScreenSomewhere) {
    std::vector<bool> found(content::KeyFingerTable().size(), false);
    for (bool isKeEr : {true, false}) {
        for (bool isC1 : {true, false}) {
            CockpitRig rig;
            rig.Build(isKeEr, isC1);
            for (size_t i = 0; i < found.size(); ++i)
                if (FindActiveControl(content::KeyFingerTable()[i].control)) found[i] = true;
        }
    }
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_TRUE(found[i]) << content::KeyFingerTable()[i].control;
}
