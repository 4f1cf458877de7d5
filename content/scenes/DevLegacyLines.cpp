#include <memory>

#include "content/scenes/DevRigScenes.h"
#include "content/vehicle/CarRigBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarLineOld.h"
#include "game/vehicle/WheelMessage.h"
#include "game/vehicle/rayLine.h"

using namespace engine;

namespace content {

namespace {

// The car's root stands on the ground; the road lies 2 cm above it and its paint 4 cm. The
// predicted path and the track lie just above the paint so that both show.
constexpr float kPathLift = 0.08f;
constexpr float kTrackLift = 0.07f;
constexpr float kPathWidth = 0.12f;
constexpr Color kPathColor{0.1f, 0.75f, 1.0f, 1};
constexpr Color kTrackColor{1.0f, 0.3f, 0.75f, 0.85f};
// Under the left mirror picture (30 from the top, 236 tall), clear of the road ahead and of
// the signal stalk below.
constexpr Vector2 kReadoutSize{560, 216};
constexpr float kReadoutTop = 272;
constexpr int kReadoutFont = 20;

std::shared_ptr<Material> Unlit(const char* name, Color c) {
    auto m = std::make_shared<Material>(name, MaterialShading::Unlit);
    m->SetColor(c);
    m->SetTwoSided(true);
    if (c.a < 1) {
        m->SetTransparent(true);
        m->SetRenderQueue(Material::kTransparentQueue);
    }
    return m;
}

const char* Short(const std::string& wheelName) {
    // "wheel_F_L" reads "F_L".
    return wheelName.size() > 6 ? wheelName.c_str() + 6 : wheelName.c_str();
}

}  // namespace

void DevLegacyLinesStart::Start() {
    CarController* car = drive ? drive->car.get() : nullptr;
    if (!car) {
        Log::Error("DevLegacyLines: the drive scene made no car; no lines to show");
        return;
    }
    WheelCollider* wheels[4] = {car->wheelCol_F_L.get(), car->wheelCol_F_R.get(),
                                car->wheelCol_B_L.get(), car->wheelCol_B_R.get()};
    ConstructionBatch batch;
    Transform* root = car->transform();

    // The path starts at the rear axle, whose circle is the one of radius wheelbase / tan.
    Vector3 rear{0, kPathLift, 0};
    if (wheels[2] && wheels[3]) {
        const Vector3 mid = root->InverseTransformPoint(
            (wheels[2]->transform()->position() + wheels[3]->transform()->position()) * 0.5f);
        rear = {mid.x, kPathLift, mid.z};
    }
    GameObject* path = GameObject::Create("LegacyPath", root);
    path->transform()->SetLocalPosition(rear);
    auto* line = path->AddComponent<LineRenderer>();
    line->SetSharedMaterial(Unlit("LegacyPath", kPathColor));
    line->SetWidth(kPathWidth, kPathWidth);
    auto* old = path->AddComponent<CarLineOld>();
    old->_mat = BuildCarLineMaterial();
    old->trajectoryRenderer = line;
    old->isOpen = true;
    if (wheels[0] && wheels[2])
        old->wheelbase = Vector3::Distance(wheels[0]->transform()->position(),
                                           wheels[2]->transform()->position());
    lineOld = old;

    auto* recorder = root->gameObject()->AddComponent<rayLine>();
    recorder->_mat = Unlit("TrackRibbon", kTrackColor);
    recorder->heightOffset = -kTrackLift;  // below the root would be under the road
    track = recorder;

    for (size_t i = 0; i < 4; ++i)
        if (wheels[i]) mirrors[i] = wheels[i]->gameObject()->AddComponent<WheelMessage>();

    if (!readout) return;
    readout->fill = [this](std::string& out) {
        DevReadout::Append(out, "Path (blue), track (pink; Space restarts it)\n");
        DevReadout::Append(out, "wheel     rpm    Δrpm  ground  steer   motor  brake\n");
        for (const auto& m : mirrors) {
            if (!m) continue;
            DevReadout::Append(out, "%-5s %7.1f %7.2f  %-6s %6.1f %7.0f %6.0f\n", Short(m->name),
                               m->rpm, m->rpm_offset, m->isGrounded ? "yes" : "no", m->steerAngle,
                               m->motorTorque, m->brakeTorque);
        }
    };
}

DevLegacyLinesScene BuildDevLegacyLines() {
    DevLegacyLinesScene scene;
    scene.drive = BuildDevDriveScene();
    ConstructionBatch batch;
    Transform* canvas =
        GameObject::Find("Canvas") ? GameObject::Find("Canvas")->transform() : nullptr;
    scene.start = GameObject::Create("DevLegacyLines")->AddComponent<DevLegacyLinesStart>();
    scene.start->drive = scene.drive.start;
    if (canvas)
        scene.start->readout =
            DevReadout::Build(canvas, 0, kReadoutSize, kReadoutTop, kReadoutFont);
    return scene;
}

}  // namespace content
