#pragma once
// Builds the Subject 2 test ground for one car model: the left and the right course, each a
// one-way circuit of the five items in exam order joined by plain roads, laid out from the
// test ground file and sized from the car's length, width and wheelbase. It makes the named
// trees the Subject 2 components look up under the parents the scene gives it:
//
//   exam[k]/left|right/<line group>/line_left, line_right (, line_cube)   AreaColliders
//   exam[k]/left|right/Area1..N (the hill also Area_stop30cm, Area_stopBack50cm,
//                      Area_stopFront50cm, Area_stopOut, and Area_Left, a plain trigger on
//                      the road-edge layer); exam[4]/left|right/SpacePos, the aid's pose
//   teacher[k]/Area1..N, floot_line_1.., ui_mark_1..    the coaching's, on the left course;
//                      ui_mark_k stands on its course point, its child Camera_L or Camera_R
//                      where the car's root stands when that mirror shows the point
//   trainLeft|trainRight/Area<k+1>                     one training area per item
//   posesLeft|posesRight/<k>                           start poses (children reused if there)
//   camerasLeft|camerasRight/<k>                       orthographic minimap cameras
//   world/...                                          ground, ramps, posts and paint
//
// Authored states follow the items: areas a judge switches on later start off. A null parent
// leaves its part out. It knows nothing of the judges or the coaching.

#include <array>
#include <string>

#include "content/subject2/GroundKit.h"
#include "content/subject2/TestGroundDesc.h"

namespace engine {
class Transform;
}

namespace content {

struct TestGroundParents {
    engine::Transform* world = nullptr;
    std::array<engine::Transform*, kTestGroundItemCount> exam{};
    std::array<engine::Transform*, kTestGroundItemCount> teacher{};
    engine::Transform* trainLeft = nullptr;
    engine::Transform* trainRight = nullptr;
    engine::Transform* posesLeft = nullptr;
    engine::Transform* posesRight = nullptr;
    engine::Transform* camerasLeft = nullptr;
    engine::Transform* camerasRight = nullptr;
};

struct BuiltTestGround {
    bool built = false;
    // items[side][k]: side 0 the left course, 1 the right one.
    std::array<std::array<ItemBuild, kTestGroundItemCount>, 2> items;
};

// The children of a screen mark that name its mirror.
inline constexpr const char* kLeftMirrorSight = "Camera_L";
inline constexpr const char* kRightMirrorSight = "Camera_R";

// The path of the test ground file under the assets.
inline constexpr const char* kTestGroundFile = "courses/keer.json";

// Builds the ground for `car` in one construction batch.
BuiltTestGround BuildTestGround(const TestGroundDesc& desc, const GroundCar& car,
                                const TestGroundParents& parents);

// Loads the test ground file and builds it for car model `carNumb` (the default model's sizes
// when out of range, logged). A bad file logs its error and builds nothing.
BuiltTestGround BuildTestGroundForCar(int carNumb, const TestGroundParents& parents);

}  // namespace content
