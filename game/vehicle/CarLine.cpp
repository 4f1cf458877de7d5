#include "game/vehicle/CarLine.h"

void CarLine::Awake() {}
void CarLine::Update() {}
void CarLine::OnDestroy() {}
void CarLine::SetMessage(engine::Vector3, engine::Vector3, float) {}
void CarLine::SetDorR(bool) {}
void CarLine::SetOpen(bool) {}
CarLine::RibbonResult CarLine::ComputeRibbon(const RibbonInput&, std::vector<engine::Vector3>&) {
    return {};
}
void CarLine::DrawRing(engine::Mesh&, std::span<const engine::Vector3>, int, std::vector<int>&,
                       std::vector<engine::Vector2>&) {}
engine::GameObject* CarLine::CreateRibbonObject(const char*) {
    return nullptr;
}
engine::Transform* CarLine::CreateMarker(const char*, engine::Vector3) {
    return nullptr;
}
