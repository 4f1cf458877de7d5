#pragma once
// The check strips of a Subject 3 course, collected at creation from the children
// "line_bianxian" (edge lines), "line_car", "line_Center", "line_people" and "line_stop": the
// areas under each, in child order. Each gets a handler that does nothing yet.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AreaCollider;

class SceneLineControl final : public engine::Component {
  public:
    SceneLineControl() { SkipFrameCalls(); }

    std::vector<engine::Ref<AreaCollider>> areaBounding;
    std::vector<engine::Ref<AreaCollider>> areaCar;
    std::vector<engine::Ref<AreaCollider>> areaCenter;
    std::vector<engine::Ref<AreaCollider>> areaPeople;
    std::vector<engine::Ref<AreaCollider>> areaStop;

    void Awake() override;

    void BoundingEvent(const std::string& tag, AreaCollider* area);
    void CarEvent(const std::string& tag, AreaCollider* area);
    void CenterEvent(const std::string& tag, AreaCollider* area);
    void PeopleEvent(const std::string& tag, AreaCollider* area);
    void StopEvent(const std::string& tag, AreaCollider* area);
};
