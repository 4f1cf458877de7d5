/*
 * Hangs the model's body and label under a new root, so "Car_Sedan" gives "Car_Sedan_Display".
 */
#include "content/vehicle/DisplayCar.h"

#include <string>

#include "content/vehicle/CarBody.h"
#include "content/vehicle/CarRigBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace content {

engine::GameObject* BuildDisplayCar(const CarModel& model) {
    engine::ConstructionBatch batch;
    engine::GameObject* car = engine::GameObject::Create(std::string(model.name) + "_Display");
    BuildCarBody(car->transform(), model);
    // Only the four measures are copied; `origin` and `eye` keep the defaults of
    // `CarRigDimensions` and do not follow the model.
    CarRigDimensions dims;
    dims.length = model.length;
    dims.width = model.width;
    dims.height = model.height;
    dims.wheelBase = model.wheelBase;
    BuildCarLabel(car->transform(), dims);
    return car;
}

}  // namespace content
