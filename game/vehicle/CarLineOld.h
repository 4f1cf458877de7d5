#pragma once
// The earlier guide-line component, kept for development scenes: it prepares four wheel-track
// ribbons (never drawn) and, while open, draws the predicted path of the point it sits on as
// a line, by stepping a fixed speed along a turn radius of `wheelbase` / tan(steer angle).
// The path curves the way the front wheels are turned, both ways. Nothing else in the system
// creates, calls or reads it; it reads the car's `wheelAngle` and knows nothing of the car's
// steering geometry.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

class CarController;

class CarLineOld : public engine::Component {
  public:
    // Below this steer angle (degrees) the path runs straight.
    static constexpr float kStraightBelow = 0.1f;
    // A yaw rate (rad/s) below this turns nothing.
    static constexpr float kNoTurnBelow = 0.001f;
    // Stands in for an endless radius when running straight.
    static constexpr float kStraightRadius = 1000000.0f;
    static constexpr float kLengthAtCreation = 20.0f;

    int count = 20;
    float length = 8.0f;
    float carWheelbase = 2.5f;
    float carWidth = 1.8f;
    float offSet_y = 0.3f;
    float maxAngle = 45.0f;
    float wheelbase = 1.66f;
    float trackWidth = 1.5f;
    float maxSteerAngle = 45.0f;
    int predictionSteps = 100;
    float timeStep = 0.1f;  // seconds per path step
    float vehicleSpeed = 5.0f;
    bool isOpen = false;
    bool isD = true;
    float steerAngle = 0.0f;  // minus the car's wheel angle: positive turns left
    std::shared_ptr<engine::Material> _mat;
    engine::Ref<CarController> carControl;
    engine::Ref<engine::GameObject> obj_front_l, obj_front_r, obj_back_l, obj_back_r;
    engine::Ref<engine::LineRenderer> trajectoryRenderer;  // set in the template

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fills `out` with `steps` points from `position` heading `rotation`, for a steer angle in
    // degrees (positive left).
    static void PredictPath(engine::Vector3 position, engine::Quaternion rotation, float steer,
                            float wheelbase, float speed, float timeStep, int steps,
                            std::vector<engine::Vector3>& out);

  private:
    std::vector<engine::Vector3> path_;
};
