#pragma once
// Shared set-up of the course tests: a headless runtime, a cleared bus, a kinematic test car
// carrying the car's tagged colliders, and a recorder of what the course sensors raise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/course/CarLineType.h"
#include "game/course/RoadLineType.h"
#include "game/course/TrafficLightGroup.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/SingletonBase.h"

namespace coursetest {

using namespace engine;

inline const char* Name(CarLineType t) {
    static const char* names[] = {"Left", "Center", "Right", "Sidewalk", "Crossing"};
    return names[static_cast<int>(t)];
}
inline const char* Name(RoadLineType t) {
    static const char* names[] = {"DoubleYellow", "OneToTwe",     "TweToThere",     "OutLine",
                                  "StopLine",     "OneToTwe_Shi", "TweToThere_Shi", "None"};
    return names[static_cast<int>(t)];
}

// The car's collider set on a kinematic body, 4.2 x 1.7 m with its root on the ground at the
// middle of the car: body "car", bumper "carFront" and the four wheels. Parts are made in this
// order, which is also the order their reports arrive in within one physics step.
struct TestCar {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;

    static constexpr float kLength = 4.2f;
    static constexpr float kWidth = 1.7f;
    static constexpr float kTrack = 1.5f;
    static constexpr float kWheelBase = 2.6f;

    // `withBody` false leaves out the "car" collider (the other parts alone).
    static TestCar Build(Vector3 position, float yaw = 0, bool withBody = true) {
        ConstructionBatch batch;
        TestCar car;
        car.root = GameObject::Create("TestCar");
        car.root->transform()->SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
        car.body = car.root->AddComponent<Rigidbody>();
        car.body->SetIsKinematic(true);
        if (withBody) Part(car, "Body", "car", {0, 0.75f, 0}, {kWidth, 0.9f, kLength});
        Part(car, "Bumper", "carFront", {0, 0.55f, 2.175f}, {1.6f, 0.3f, 0.15f});
        const char* wheels[4] = {"wheel_F_L", "wheel_F_R", "wheel_B_L", "wheel_B_R"};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create(wheels[i], car.root->transform());
            w->SetTag(wheels[i]);
            w->transform()->SetLocalPosition(
                {(i % 2 == 0 ? -0.5f : 0.5f) * kTrack, 0.43f, (i < 2 ? 0.5f : -0.5f) * kWheelBase});
            auto* wc = w->AddComponent<WheelCollider>();
            wc->SetRadius(0.33f);
            wc->SetSuspensionDistance(0.2f);
        }
        return car;
    }

    static BoxCollider* Part(TestCar& car, const char* name, const char* tag, Vector3 at,
                             Vector3 size) {
        GameObject* p = GameObject::Create(name, car.root->transform());
        p->SetTag(tag);
        p->transform()->SetLocalPosition(at);
        auto* box = p->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // Puts the car exactly at a pose (the body follows its transform at the next step).
    void Place(Vector3 position, float yaw = 0) const {
        root->transform()->SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
    }
    // Moves the car there during the next physics step.
    void Move(Vector3 position) const { body->MovePosition(position); }
    Vector3 position() const { return root->transform()->position(); }
};

// Records, in order, the bus events of the course sensors as "Key(args)".
struct BusRecorder {
    std::vector<std::string> heard;

    void Listen() {
        EventCenter& bus = SingletonBase<EventCenter>::Instance();
        bus.AddListener(EventKeys::CarInLoadArea, this, &BusRecorder::OnInLoadArea);
        bus.AddListener(EventKeys::CarAtLoadArea, this, &BusRecorder::OnAtLoadArea);
        bus.AddListener(EventKeys::CarAtRoadLine_First, this, &BusRecorder::OnRoadLineFirst);
        bus.AddListener(EventKeys::CarAtRoadLine, this, &BusRecorder::OnRoadLine);
        bus.AddListener(EventKeys::CarModeflyLine, this, &BusRecorder::OnModeflyLine);
        bus.AddListener(EventKeys::CarInTrafficLight, this, &BusRecorder::OnInTrafficLight);
        bus.AddListener(EventKeys::CarExitTrafficLight, this, &BusRecorder::OnExitTrafficLight);
    }

    void OnInLoadArea(Transform* area, CarLineType t) {
        Add("CarInLoadArea(" + area->gameObject()->name() + "," + Name(t) + ")");
    }
    void OnAtLoadArea(Transform* area, CarLineType t) {
        Add("CarAtLoadArea(" + area->gameObject()->name() + "," + Name(t) + ")");
    }
    void OnRoadLineFirst(bool in, RoadLineType t) {
        Add("CarAtRoadLine_First(" + FormatBool(in) + "," + Name(t) + ")");
    }
    void OnRoadLine(bool in, RoadLineType t) {
        Add("CarAtRoadLine(" + FormatBool(in) + "," + Name(t) + ")");
    }
    void OnModeflyLine(CarLineType t) { Add(std::string("CarModeflyLine(") + Name(t) + ")"); }
    void OnInTrafficLight(bool in, TrafficLightGroup* g) {
        Add("CarInTrafficLight(" + FormatBool(in) + "," + g->gameObject()->name() + ")");
    }
    void OnExitTrafficLight(TrafficLightGroup* g) {
        Add("CarExitTrafficLight(" + g->gameObject()->name() + ")");
    }

    void Add(std::string s) { heard.push_back(std::move(s)); }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }
};

struct CourseTest : ::testing::Test {
    Runtime rt;
    LogCapture log;
    BusRecorder bus;

    void SetUp() override {
        SingletonBase<EventCenter>::Instance().Clear();
        bus.Listen();
    }
    void TearDown() override { SingletonBase<EventCenter>::Instance().Clear(); }
};

using Lines = std::vector<std::string>;

}  // namespace coursetest
