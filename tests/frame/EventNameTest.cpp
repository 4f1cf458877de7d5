/*
 * Checks that event keys carry their argument types: a wrong raise or registration is refused at
 * compile time, and a right one reaches its listener at run time. The two concepts turn "does this
 * call compile" into a bool, which the static_asserts then test for both answers. The tests below
 * compare the table of names with a written-out list and send typed raises through the real bus to
 * one component. That component writes down what it hears, so a single string proves the values
 * and the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/vehicle/CarTurnLight.h"

using namespace engine;

namespace {

// Only asks whether the call is well formed. A requires expression is never evaluated, so the null
// sender is not used and nothing is raised.
template <typename Key, typename... U>
concept CanRaise = requires(const Key& key, const U&... args) {
    EventTriggerExt::TriggerEvent(nullptr, key, args...);
};

// Declared ahead so that CanListen can name the pointer type; the asserts that use the concept
// come after the full definition.
struct Handlers;
// M is the type of a member function pointer, so a signature can be tried without Handlers having
// a method of that shape.
template <typename Key, typename M>
concept CanListen = requires(const Key& key, Handlers* owner, M m) {
    EventCenter::Instance().AddListener(key, owner, m);
};

// Each recording handler appends its name, its arguments and a semicolon, so the calls can be read
// back in sequence from one string.
struct Handlers : Component {
    std::string heard;
    void Gear(CarGears g) { heard += Format("gear {0};", static_cast<int>(g)); }
    // Leaves nothing in `heard`. It is registered through the plain name, which accepts a
    // signature that the typed key refuses, as the asserts below show.
    void GearInt(int) {}
    void Slider(float v) { heard += Format("slider {0};", v); }
    void Chair(int x, int y) { heard += Format("chair {0} {1};", x, y); }
    void Message(const CarMessage& m) { heard += Format("msg {0} {1};", m.isC1, m.chair_y); }
    void Light(bool in, TrafficLightGroup* g) {
        // Prints whether the pointer is null, so a null group reads as "True".
        heard += Format("light {0} {1};", in, g == nullptr);
    }
    void Area(Transform* t, CarLineType type) {
        heard += Format("area {0} {1};", t->gameObject()->name(), static_cast<int>(type));
    }
    void Horn() { heard += "horn;"; }
};

// A raise or a registration with other argument types than the key's does not compile.
static_assert(CanRaise<decltype(EventKeys::ShiftGears), CarGears>);
static_assert(!CanRaise<decltype(EventKeys::ShiftGears), int>);
static_assert(!CanRaise<decltype(EventKeys::ShiftGears)>);
static_assert(CanRaise<decltype(EventKeys::KeSan_GasSlider), float>);
// A double would convert to float implicitly, but the key asks for the exact type, so the raise is
// refused.
static_assert(!CanRaise<decltype(EventKeys::KeSan_GasSlider), double>);
static_assert(!CanRaise<decltype(EventKeys::BrakePedal), float>);
static_assert(!CanRaise<decltype(EventKeys::BrakeAutoSlider), bool>);
static_assert(CanRaise<decltype(EventKeys::TurnLight), int>);
// This key carries an int, so even the enum has to be cast by the caller before it is raised.
static_assert(!CanRaise<decltype(EventKeys::TurnLight), CarTurnLight>);
static_assert(CanRaise<decltype(EventKeys::SetChair), int, int>);
// The number of arguments is part of the check too: one int does not do for a key that takes two.
static_assert(!CanRaise<decltype(EventKeys::SetChair), int>);
static_assert(CanRaise<decltype(EventKeys::CarCameraRote), bool, bool, bool, int>);
static_assert(CanRaise<decltype(EventKeys::CarExitTrafficLight), TrafficLightGroup*>);
static_assert(!CanRaise<decltype(EventKeys::CarHorns), bool>);
static_assert(CanRaise<decltype(EventKeys::CarHorns)>);
static_assert(CanListen<decltype(EventKeys::ShiftGears), void (Handlers::*)(CarGears)>);
static_assert(!CanListen<decltype(EventKeys::ShiftGears), void (Handlers::*)(int)>);
// A handler may take the key's type by const reference, which spares it a copy of the message.
static_assert(CanListen<decltype(EventKeys::SetCarMsg), void (Handlers::*)(const CarMessage&)>);
static_assert(!CanListen<decltype(EventKeys::CarHorns), void (Handlers::*)(float)>);

}  // namespace

TEST(EventName, FortyFiveKeysEqualToTheirNamesInOrder) {
    const std::string_view expected[] = {
        "PlayerDead",
        "TriggerStop",
        "ShiftGears",
        "ShiftGearsed",
        "HandleState",
        "KeEr_GasPedal",
        "KeEr_GasPedalDownFirst",
        "KeEr_GasPedalValue",
        "KeSan_GasSlider",
        "BrakePedal",
        "BrakePedalDownFirst",
        "ClutchSlider",
        "BrakeAutoSlider",
        "TurnLight",
        "CarHorns",
        "SteeringWheel",
        "Wiper",
        "SetCarMsg",
        "SetChair",
        "SetGlasses",
        "SaveMsg",
        "Pause",
        "RePlay",
        "CarCameraOnOff",
        "CarCameraChoose",
        "CarCameraRote",
        "CarCameraAngle",
        "CarViewLine",
        "CarEngineSource",
        "CarWheelAngle",
        "CarLookAt_First",
        "CarLookAt_Second",
        "ReStart",
        "BackScene",
        "ChooseLoad",
        "CarInLoadArea",
        "CarAtLoadArea",
        "CarAtRoadLine_First",
        "CarAtRoadLine",
        "CarInTrafficLight",
        "CarExitTrafficLight",
        "CarModeflyLine",
        "KeSan_GearsFail",
        "Main_ModeflyCar",
        "CarCameraType",
    };
    // Stops the test on a wrong size, because the loop below indexes both lists up to the length
    // of `expected`.
    ASSERT_EQ(EventName::All.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(EventName::All[i], expected[i]) << i;
    EXPECT_EQ(EventName::ShiftGears, "ShiftGears");
    // A typed key converts to the text of its plain name, which lets both forms address the same
    // entries on the bus.
    EXPECT_EQ(std::string_view(EventKeys::CarAtRoadLine_First), EventName::CarAtRoadLine_First);
}

// Typed raises and plain-text registrations meet on the same key.
TEST(EventName, TypedRaisesReachListenersOfTheSameTypes) {
    Runtime rt;
    EventCenter& bus = EventCenter::Instance();
    // The bus is shared by the whole process, so entries left by earlier tests are removed first.
    bus.Clear();
    auto* h = GameObject::Create("h")->AddComponent<Handlers>();
    auto* area = GameObject::Create("lane2")->transform();
    bus.AddListener(EventKeys::ShiftGears, h, &Handlers::Gear);
    // Puts a second listener on the key the typed form has just used, this one with an int
    // parameter that the CarGears raise does not match.
    bus.AddListener(EventName::ShiftGears, h, &Handlers::GearInt);
    bus.AddListener(EventKeys::KeSan_GasSlider, h, &Handlers::Slider);
    bus.AddListener(EventKeys::SetChair, h, &Handlers::Chair);
    bus.AddListener(EventKeys::SetCarMsg, h, &Handlers::Message);
    bus.AddListener(EventKeys::CarInTrafficLight, h, &Handlers::Light);
    bus.AddListener(EventKeys::CarAtLoadArea, h, &Handlers::Area);
    bus.AddListener(EventKeys::CarHorns, h, &Handlers::Horn);

    CarMessage msg;
    msg.isC1 = true;
    msg.chair_y = -3;
    EventTriggerExt::TriggerEvent(h, EventKeys::ShiftGears, CarGears::D);
    EventTriggerExt::TriggerEvent(h, EventKeys::KeSan_GasSlider, 0.25f);
    EventTriggerExt::TriggerEvent(h, EventKeys::SetChair, -2, 3);
    EventTriggerExt::TriggerEvent(h, EventKeys::SetCarMsg, msg);
    // The cast gives the argument the pointer type the key asks for; a bare nullptr would be
    // deduced as nullptr_t and would not compile.
    EventTriggerExt::TriggerEvent(h, EventKeys::CarInTrafficLight, true,
                                  static_cast<TrafficLightGroup*>(nullptr));
    EventTriggerExt::TriggerEvent(h, EventKeys::CarAtLoadArea, area, CarLineType::Crossing);
    EventTriggerExt::TriggerEvent(h, EventKeys::CarHorns);
    // Seven raises give seven records in the order raised, each with the values passed in; enums
    // appear as their numbers, such as 4 for Crossing.
    EXPECT_EQ(h->heard,
              "gear 8;slider 0.25;chair -2 3;msg True -3;light True True;area lane2 4;horn;");

    bus.RemoveListener(EventKeys::ShiftGears, h, &Handlers::Gear);
    // One entry was added by typed key and the other by plain name. The key disappears only once
    // both are gone, so both forms must lead to the same list.
    bus.RemoveListener(EventName::ShiftGears, h, &Handlers::GearInt);
    EXPECT_FALSE(bus.HasKey(EventName::ShiftGears));
    // Drops the other listeners while their owner still exists, as the Runtime ends with this
    // scope.
    bus.Clear();
}
