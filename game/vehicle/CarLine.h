#pragma once
// The guide lines: the predicted path of the car drawn on the ground as a ribbon the width of
// the car, bending with the steering; in front of the car in forward gears, behind it in
// reverse. Rebuilt every frame from the car's steering geometry while shown.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class CarController;

class CarLine : public engine::Component {
  public:
    // What one ribbon is computed from: the axle markers, the car's axes and its steering.
    struct RibbonInput {
        engine::Vector3 frontPos;  // front-axle marker, world
        engine::Vector3 backPos;   // rear-axle marker, world
        engine::Vector3 forward;   // the car's forward axis, world
        engine::Vector3 right;     // the car's right axis, world
        engine::Vector3 center;    // turn centre, world
        float innerRadius = 0.0f;
        float innerAngle = 0.0f;
        float outerAngle = 0.0f;
        float wheelAngle = 0.0f;  // degrees, positive right
        float carWidth = 1.8f;
        int count = 20;
        float length = 6.0f;
        bool isD = true;  // forward ribbon
    };
    // What the computation leaves besides the 2 × count points.
    struct RibbonResult {
        float angleOffset = 0.0f;
        float allRadius = 0.0f;
        float y = 0.0f;  // height the points were put at
    };

    static constexpr float kDeadBand = 0.033f;
    static constexpr float kBelowAxle = 0.3f;

    bool isOpen = false;
    bool isD = true;
    std::shared_ptr<engine::Material> _mat;
    float carWidth = 1.8f;
    int count = 20;
    float length = 8.0f;
    float maxAngle = 38.0f;
    float steerAngle = 0.0f;
    float offSet_y = 0.0f;
    engine::Ref<engine::Transform> frontPos, backPos;
    engine::Ref<engine::Transform> startPos_Start, startPos_Stop;
    float carWheelbase = 0.0f;
    engine::Ref<CarController> carControl;
    engine::Ref<engine::GameObject> obj_front, obj_back;
    std::vector<engine::Vector3> vect_front, vect_back;
    float angleOffset = 0.0f;
    float allRadius = 0.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Creates the two axle markers at the given world points.
    void SetMessage(engine::Vector3 frontPos, engine::Vector3 backPos, float maxAngle);
    void SetDorR(bool isD);
    void SetOpen(bool isView);

    // The ribbon's 2 × count points into `out` (resized): row 0 then row 1.
    static RibbonResult ComputeRibbon(const RibbonInput& in, std::vector<engine::Vector3>& out);
    // Puts the ribbon `points` (2 × count) into `mesh` in the ribbon layout (RibbonMesh);
    // `triangles` and `uv` are scratch buffers kept by the caller.
    static void DrawRing(engine::Mesh& mesh, std::span<const engine::Vector3> points, int count,
                         std::vector<int>& triangles, std::vector<engine::Vector2>& uv);

  private:
    engine::GameObject* CreateRibbonObject(const char* name);
    engine::Transform* CreateMarker(const char* name, engine::Vector3 position);

    std::shared_ptr<engine::Mesh> mesh_front_, mesh_back_;
    std::vector<int> triangles_;
    std::vector<engine::Vector2> uv_;
};
