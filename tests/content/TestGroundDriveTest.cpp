// The real default car on the built test ground: creeping in first gear from the hill's start
// pose it climbs the ramp and its front bumper crosses the stop zones in order, its body
// entering the start area first; no wheel touches an edge line on the way.

#include <string>
#include <vector>

#include "TestGroundKit.h"
#include "game/course/AreaCollider.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarController.h"

using namespace groundtest;

TEST(TestGroundDrive, TheCarCreepsUpTheHillThroughTheStopZonesInOrder) {
    Runtime rt;
    LogCapture log;
    EventCenter::Instance().Clear();
    content::RegisterCarTemplates(rt.templates());
    GameInfo::Instance()->isKeEr = true;
    Skeleton s = Skeleton::Make();
    const auto built =
        content::BuildTestGround(LoadDesc(), Car(content::kDefaultCarModel), s.parents);
    ASSERT_TRUE(built.built);
    Transform* group = s.parents.exam[0]->Find("left");
    std::vector<std::string> heard;
    GameObject* car = nullptr;
    float heightOnLine = -1;
    for (const char* zone :
         {"Area1", "Area_stopOut", "Area_stopBack50cm", "Area_stop30cm", "Area_stopFront50cm"}) {
        auto* a = group->Find(zone)->gameObject()->GetComponent<AreaCollider>();
        const std::string name = zone;
        if (name == "Area1")
            a->actionEnter_Car.Add([&heard, name] { heard.push_back(name); });
        else
            a->actionEnter_CarFront.Add([&, name] {
                heard.push_back(name);
                if (name == "Area_stop30cm") heightOnLine = car->transform()->position().y;
            });
    }
    int onLine = 0;
    for (const char* line : {"line_bpqb/line_left", "line_bpqb/line_right"}) {
        auto* a = group->Find(line)->gameObject()->GetComponent<AreaCollider>();
        for (auto* cb : {&a->actionEnter_Wheel_F_L, &a->actionEnter_Wheel_F_R,
                         &a->actionEnter_Wheel_B_L, &a->actionEnter_Wheel_B_R})
            cb->Add([&onLine] { ++onLine; });
    }
    car = Instantiate(rt.templates().Find(content::CarTemplateName(content::kDefaultCarModel)));
    const content::CourseFrame pose = built.items[0][0].startPose;
    car->transform()->SetPositionAndRotation(pose.origin + Vector3{0, 0.05f, 0},
                                             Quaternion::Euler(0, pose.heading, 0));
    CarMessage msg;
    msg.isC1 = true;
    EventTriggerExt::TriggerEvent(&rt, EventKeys::SetCarMsg, msg);
    rt.RunFor(0.5);
    EventTriggerExt::TriggerEvent(&rt, EventKeys::HandleState, true);
    EventTriggerExt::TriggerEvent(&rt, EventKeys::ShiftGears, CarGears::One);
    EventTriggerExt::TriggerEvent(&rt, EventKeys::ClutchSlider, 1.0f);
    for (int i = 0; i < 120 * 50 && heard.size() < 5; ++i)
        rt.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"Area1", "Area_stopOut", "Area_stopBack50cm",
                                               "Area_stop30cm", "Area_stopFront50cm"}));
    EXPECT_EQ(onLine, 0);
    // On the slope, not through it: the car's root (between the axles, on the road) stands at
    // the surface's height under the middle of the car.
    const content::TestGroundDesc desc = LoadDesc();
    const content::GroundCar c = Car(content::kDefaultCarModel);
    const float pole = content::HillItem::PoleLine(desc.hill, c.length);
    const float under = content::HillItem::SurfaceAt(desc.hill, pole - c.RootToBumper());
    EXPECT_NEAR(heightOnLine, under, 0.15f);
    EventCenter::Instance().Clear();
}
