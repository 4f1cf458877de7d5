// The menu's display cars: the templates' own body and label, and nothing that drives, collides,
// sounds or listens on the bus, so the menu can show and hide them freely.

#include <gtest/gtest.h>

#include "content/vehicle/CarTemplates.h"
#include "content/vehicle/DisplayCar.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Render.h"
#include "frame/MenuTestKit.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarText.h"

namespace {

using namespace engine;

// Every template is built in turn into the same Runtime and stepped once, so its parts have had a
// frame to wake before they are looked up. The trace carries the model's name, as the checks are
// the same for each.
TEST(DisplayCar, HasTheTemplatesBodyAndLabelAndNothingThatDrives) {
    Runtime rt;
    EventCenter::Instance().Clear();
    for (const content::CarModel& model : content::CarModels()) {
        SCOPED_TRACE(model.name);
        GameObject* car = content::BuildDisplayCar(model);
        rt.Step();
        // Paths run from the car's own transform, so a part hung under another parent fails just
        // as a missing one does.
        for (const char* path :
             {"Shell/Lower", "Shell/Cabin", "Shell/Roof", "WheelModel_F_L/Disc_F_L",
              "WheelModel_B_R/Spin_B_R", "objTex", "CarTextCamera"})
            EXPECT_NE(car->transform()->Find(path), nullptr) << path;
        EXPECT_NE(car->GetComponent<CarText>(), nullptr);
        EXPECT_EQ(car->GetComponentInChildren<CarController>(true), nullptr);
        EXPECT_EQ(car->GetComponentInChildren<Rigidbody>(true), nullptr);
        EXPECT_EQ(car->GetComponentInChildren<WheelCollider>(true), nullptr);
        EXPECT_EQ(car->GetComponentInChildren<Collider>(true), nullptr);
        EXPECT_EQ(car->GetComponentInChildren<AudioSource>(true), nullptr);
        EXPECT_EQ(car->transform()->Find("CarCamera"), nullptr);
    }
}

TEST(DisplayCar, TheMenuKeepsItsOwnBusListenerWhileCarsAreShownAndHidden) {
    menutest::DataDir data;
    Runtime rt;
    EventCenter::Instance().Clear();
    content::RegisterScenes(rt.scenes());
    rt.scenes().LoadNow(content::kMainSceneIndex);
    rt.RunFrames(3);
    EXPECT_EQ(EventCenter::Instance().ListenerCount(EventName::Main_ModeflyCar), 1u);
    // The menu scene must leave this event without a listener, display cars included.
    EXPECT_EQ(EventCenter::Instance().ListenerCount(EventName::SetCarMsg), 0u);
    GameObject* cars = menutest::Find(menutest::kCars);
    // Each of the three buttons is pressed once, with a step after it for the shown car to change.
    for (int i : {2, 0, 1}) {
        menutest::Press(std::string(menutest::kCars) + "/Bg_H/ScreenScale/btnList/Btn_car" +
                        std::to_string(i));
        rt.Step();
    }
    cars->SetActive(false);
    rt.Step();
    // The count must stay at one: two would mean that a shown car had added its own listener, none
    // that hiding the panel had taken the menu's away.
    EXPECT_EQ(EventCenter::Instance().ListenerCount(EventName::Main_ModeflyCar), 1u);
}

}  // namespace
