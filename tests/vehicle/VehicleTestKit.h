#pragma once
// Shared set-up of the car tests: a runtime with the car templates, a flat test pad or a
// ramp, the car from a template, and the bus events raised as the cockpit raises them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/vehicle/CarTemplates.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarController.h"

namespace vehicletest {

using namespace engine;

// Raises a bus event the way a cockpit control does.
template <typename... A, typename... U>
void Raise(EventKey<A...> key, const U&... args) {
    EventTriggerExt::TriggerEvent(nullptr, key, args...);
}

inline CarMessage Message(bool isC1) {
    CarMessage m;
    m.isC1 = isC1;
    m.right_x = 5.4f;
    m.right_y = 9.4f;
    m.left_x = -5.4f;
    m.left_y = 9.4f;
    return m;
}

// Static ground whose top face is y = 0.
inline GameObject* MakePad(float size = 400) {
    GameObject* g = GameObject::Create("TestPad");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({size, 1, size});
    return g;
}

// A plane through the origin rising `grade` (0.1 = 10 %) towards +Z.
inline GameObject* MakeRamp(float grade, float size = 120) {
    GameObject* g = GameObject::Create("Ramp");
    float h = size * 0.5f;
    std::vector<Vector3> v = {
        {-h, -grade * h, -h}, {-h, grade * h, h}, {h, grade * h, h}, {h, -grade * h, -h}};
    g->AddComponent<MeshCollider>()->SetMesh(v, {0, 1, 2, 0, 2, 3});
    return g;
}

struct CarRig {
    LogCapture log;  // keeps the per-frame lines out of the output; tests read it
    Runtime rt;
    CarController* car = nullptr;

    CarRig() {
        EventCenter::Instance().Clear();
        content::RegisterCarTemplates(rt.templates());
        // Constructor creep speeds unless a test says otherwise.
        Info().modes = Mode::Teacher;
        Info().isKeEr = false;
        Info().keErNumb = 0;
    }
    ~CarRig() { EventCenter::Instance().Clear(); }
    CarRig(const CarRig&) = delete;
    CarRig& operator=(const CarRig&) = delete;

    GameInfo& Info() { return *GameInfo::Instance(); }

    // The car of template `model` standing at rest at `position` heading `yaw`, on a ground
    // whose normal is `normal`; the set-up message follows unless `message` is false.
    CarController* Spawn(int model = content::kDefaultCarModel, Vector3 position = {},
                         float yaw = 0, bool isC1 = true, bool message = true,
                         Vector3 normal = Vector3::up()) {
        Template t = rt.templates().Find(content::CarTemplateName(model));
        Vector3 heading = Quaternion::Euler(0, yaw, 0) * Vector3::forward();
        Vector3 forward = Vector3::ProjectOnPlane(heading, normal).normalized();
        GameObject* go = Instantiate(t, position, Quaternion::LookRotation(forward, normal));
        car = go->GetComponent<CarController>();
        if (message) Raise(EventKeys::SetCarMsg, Message(isC1));
        return car;
    }
    // Stands the car on the ramp of MakeRamp at its foot point z, facing uphill (yaw 0).
    CarController* SpawnOnRamp(float grade, float z = 0, float yaw = 0, bool isC1 = true,
                               int model = content::kDefaultCarModel) {
        Vector3 normal = Vector3{0, 1, -grade}.normalized();
        return Spawn(model, {0, grade * z, z}, yaw, isC1, true, normal);
    }

    Rigidbody* Body() const { return car->GetComponent<Rigidbody>(); }
    Vector3 Position() const { return car->transform()->position(); }
    float BodySpeedKmh() const {
        return Vector3::Dot(Body()->velocity(), car->transform()->forward()) * 3.6f;
    }
    std::vector<WheelCollider*> Wheels() const {
        return {car->wheelCol_F_L.get(), car->wheelCol_F_R.get(), car->wheelCol_B_L.get(),
                car->wheelCol_B_R.get()};
    }
    bool AllBrakes(float torque) const {
        for (WheelCollider* w : Wheels())
            if (w->brakeTorque() != torque) return false;
        return true;
    }
    bool AllDamping(float rate) const {
        for (WheelCollider* w : Wheels())
            if (w->wheelDampingRate() != rate) return false;
        return true;
    }

    // Hand brake released, gear in, clutch up: the car creeps.
    void DriveOff(CarGears g, float clutch = 1) {
        Raise(EventKeys::HandleState, true);
        Raise(EventKeys::ShiftGears, g);
        Raise(EventKeys::ClutchSlider, clutch);
    }
    // Mean speed along the ground over `seconds`, km/h.
    float MeasureKmh(double seconds) {
        Vector3 from = Position();
        rt.RunFor(seconds);
        Vector3 d = Position() - from;
        float along = Vector3::Dot(d, car->transform()->forward());
        return along / static_cast<float>(seconds) * 3.6f;
    }
};

struct CarFixture : ::testing::Test, CarRig {};

}  // namespace vehicletest
