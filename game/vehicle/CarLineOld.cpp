#include "game/vehicle/CarLineOld.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/RibbonMesh.h"

using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

void CarLineOld::Awake() {
    // On the car or on a child of it (a point other than the car's root to predict from).
    carControl = GetComponentInParent<CarController>();
    obj_front_l = RibbonMesh::CreateObject("obj_front_l", _mat, false);
    obj_front_r = RibbonMesh::CreateObject("obj_front_r", _mat, false);
    obj_back_l = RibbonMesh::CreateObject("obj_back_l", _mat, false);
    obj_back_r = RibbonMesh::CreateObject("obj_back_r", _mat, false);
    length = kLengthAtCreation;
}

// Checked once the scene has set the fields.
void CarLineOld::Start() {
    if (!carControl)
        engine::Log::Error("CarLineOld on {0}: no CarController; the path is not steered",
                           gameObject()->name());
    if (!trajectoryRenderer)
        engine::Log::Error("CarLineOld on {0}: no line renderer set; no path is drawn",
                           gameObject()->name());
}

// The ribbons stand at the scene root; they go with the component.
void CarLineOld::OnDestroy() {
    for (auto* ribbon : {&obj_front_l, &obj_front_r, &obj_back_l, &obj_back_r})
        engine::Destroy(ribbon->get());
}

void CarLineOld::Update() {
    if (!isOpen) return;
    if (carControl) steerAngle = -carControl->wheelAngle;
    if (!trajectoryRenderer) return;
    PredictPath(transform()->position(), transform()->rotation(), steerAngle, wheelbase,
                vehicleSpeed, timeStep, predictionSteps, path_);
    trajectoryRenderer->SetPositions(path_);
}

void CarLineOld::PredictPath(Vector3 p, Quaternion q, float steer, float base, float speed,
                             float dt, int steps, std::vector<Vector3>& out) {
    out.resize(static_cast<size_t>(steps > 0 ? steps : 0));
    // The radius keeps the sign of the steer angle, so the path bends to the side the wheels
    // point to; a positive yaw turns clockwise (right), hence the minus below.
    float radius = 0.0f;
    if (std::fabs(steer) > kStraightBelow) radius = base / std::tan(steer * Mathf::Deg2Rad);
    const float omega = radius != 0.0f ? speed / radius : speed / kStraightRadius;
    const bool turns = std::fabs(omega) > kNoTurnBelow;
    const Quaternion turn = Quaternion::AngleAxis(-omega * dt * Mathf::Rad2Deg, Vector3::up());
    for (Vector3& point : out) {
        point = p;
        const Vector3 forward = q * Vector3::forward();
        if (turns) q = turn * q;
        p = p + forward * (speed * dt);
    }
}
