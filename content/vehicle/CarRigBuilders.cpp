#include "content/vehicle/CarRigBuilders.h"

namespace content {

CarCamera* BuildCarCameraRig(engine::Transform*, const CarRigDimensions&) {
    return nullptr;
}
CarLight* BuildCarLights(engine::Transform*, const CarRigDimensions&) {
    return nullptr;
}
CarSouce* BuildCarSounds(engine::Transform*) {
    return nullptr;
}
CarText* BuildCarLabel(engine::Transform*, const CarRigDimensions&) {
    return nullptr;
}
std::shared_ptr<engine::Material> BuildCarLineMaterial() {
    return nullptr;
}
CarLine* BuildCarLine(engine::Transform*) {
    return nullptr;
}
CarRig BuildCarRig(engine::Transform*, const CarRigDimensions&) {
    return {};
}

}  // namespace content
