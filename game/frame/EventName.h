#pragma once
// The bus keys. `EventName::X` is the plain string key "X"; `EventKeys::X` is the same key with
// the argument types it is raised with, which `EventTriggerExt::TriggerEvent` and the typed
// `EventCenter` forms check at compile time. No other string is used as a bus key.

#include <array>
#include <string_view>

#include "game/course/CarLineType.h"
#include "game/course/RoadLineType.h"
#include "game/frame/EventKey.h"
#include "game/vehicle/CarGears.h"
#include "game/vehicle/CarMessage.h"

namespace engine {
class Transform;
}
class TrafficLightGroup;

// Every key in declaration order, with its argument types. A lane area travels as its own
// transform, which the lane tracker compares with its current area.
// clang-format off
#define DRIVESIM_EVENT_KEYS(X)                                                              \
    X(PlayerDead)                                                                           \
    X(TriggerStop)                                                                          \
    X(ShiftGears, CarGears)                                                                 \
    X(ShiftGearsed)                                                                         \
    X(HandleState, bool)                              /* true = hand brake released */      \
    X(KeEr_GasPedal, bool)                                                                  \
    X(KeEr_GasPedalDownFirst, bool)                                                         \
    X(KeEr_GasPedalValue, float)                                                            \
    X(KeSan_GasSlider, float)                                                               \
    X(BrakePedal, bool)                                                                     \
    X(BrakePedalDownFirst)                                                                  \
    X(ClutchSlider, float)                            /* 1 = pedal up, 0 = fully pressed */ \
    X(BrakeAutoSlider, float)                                                               \
    X(TurnLight, int)                                 /* -1 left, 0 off, 1 right */         \
    X(CarHorns)                                                                             \
    X(SteeringWheel)                                                                        \
    X(Wiper)                                                                                \
    X(SetCarMsg, CarMessage)                                                                \
    X(SetChair, int, int)                                                                   \
    X(SetGlasses)                                                                           \
    X(SaveMsg)                                                                              \
    X(Pause)                                                                                \
    X(RePlay)                                                                               \
    X(CarCameraOnOff, bool)                                                                 \
    X(CarCameraChoose)                                                                      \
    X(CarCameraRote, bool, bool, bool, int)           /* isLeft, isX, isStart, dir */       \
    X(CarCameraAngle, bool, float, float)             /* isLeft, x, y */                    \
    X(CarViewLine, bool)                                                                    \
    X(CarEngineSource, bool)                                                                \
    X(CarWheelAngle, float)                           /* degrees, positive to the right */  \
    X(CarLookAt_First, bool)                          /* isLeft */                          \
    X(CarLookAt_Second, bool)                         /* isLeft */                          \
    X(ReStart)                                                                              \
    X(BackScene)                                                                            \
    X(ChooseLoad, bool)                               /* isLeft */                          \
    X(CarInLoadArea, engine::Transform*, CarLineType)                                       \
    X(CarAtLoadArea, engine::Transform*, CarLineType)                                       \
    X(CarAtRoadLine_First, bool, RoadLineType)        /* isIn */                            \
    X(CarAtRoadLine, bool, RoadLineType)              /* isIn */                            \
    X(CarInTrafficLight, bool, TrafficLightGroup*)    /* isIn */                            \
    X(CarExitTrafficLight, TrafficLightGroup*)                                              \
    X(CarModeflyLine, CarLineType)                                                          \
    X(KeSan_GearsFail)                                                                      \
    X(Main_ModeflyCar)                                                                      \
    X(CarCameraType)
// clang-format on

namespace EventName {
#define DRIVESIM_EVENT_NAME(key, ...) inline constexpr std::string_view key = #key;
DRIVESIM_EVENT_KEYS(DRIVESIM_EVENT_NAME)
#undef DRIVESIM_EVENT_NAME

#define DRIVESIM_EVENT_LIST_ENTRY(key, ...) key,
inline constexpr std::array All = {DRIVESIM_EVENT_KEYS(DRIVESIM_EVENT_LIST_ENTRY)};
#undef DRIVESIM_EVENT_LIST_ENTRY
}  // namespace EventName

namespace EventKeys {
#define DRIVESIM_EVENT_TYPED_KEY(key, ...) \
    inline constexpr EventKey<__VA_ARGS__> key{EventName::key};
DRIVESIM_EVENT_KEYS(DRIVESIM_EVENT_TYPED_KEY)
#undef DRIVESIM_EVENT_TYPED_KEY
}  // namespace EventKeys
