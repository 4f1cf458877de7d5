#include "content/scenes/DevDriveScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/vehicle/CarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/course/TrafficLightGroup.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarText.h"

using namespace engine;

namespace content {

namespace {

constexpr float kLane = kDevLaneWidth;
constexpr float kMainHalf = kDevMainLanes * kLane;    // kerb to centre line
constexpr float kCrossHalf = kDevCrossLanes * kLane;  // the same on the cross road
// Stop lines stand this far back from the edge of the junction box.
constexpr float kStopBack = 3.0f;
// Lane dividers are solid for this stretch before a stop line (no lane changes).
constexpr float kSolidBeforeStop = 30.0f;
constexpr float kCrossLength = 100.0f;  // from the junction's middle to each end
constexpr float kDash = 4.0f, kGap = 6.0f;
constexpr float kLineWidth = 0.15f;
constexpr float kStopLineWidth = 0.4f;
// Painted lines lie on the road surface, which lies on the ground; both are only drawn (the
// wheels stand on the ground's collider), raised enough to keep their depths apart.
constexpr float kRoadTop = 0.02f;
constexpr float kPaintTop = 0.04f;

std::shared_ptr<Material> Lit(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

GameObject* Slab(const std::string& name, Transform* parent, Vector3 centre, Vector3 size,
                 float yaw, const std::shared_ptr<Material>& m) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box, name, parent);
    go->transform()->SetPositionAndRotation(centre, Quaternion::Euler(0, yaw, 0));
    go->transform()->SetLocalScale(size);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

CarLineType LaneType(int lane, int lanes) {
    if (lane == 1) return CarLineType::Left;
    return lane == lanes ? CarLineType::Right : CarLineType::Center;
}

// Collects the course's lane areas and line strips and paints the lines as it goes.
class RoadPainter {
  public:
    CourseDesc desc;

    explicit RoadPainter(Transform* paint)
        : paint_(paint),
          white_(Lit("LinePaint", Color{0.93f, 0.93f, 0.9f, 1})),
          yellow_(Lit("CentrePaint", Color{0.95f, 0.75f, 0.1f, 1})) {}

    void Lane(std::string name, CarLineType type, Vector3 from, Vector3 to) {
        LaneAreaDesc lane;
        lane.name = std::move(name);
        lane.type = type;
        lane.from = from;
        lane.to = to;
        lane.width = kLane;
        desc.lanes.push_back(std::move(lane));
    }

    void Line(const std::string& name, RoadLineType type, Vector3 from, Vector3 to) {
        LineStripDesc line;
        line.name = name;
        line.lineType = type;
        line.from = from;
        line.to = to;
        switch (type) {
            case RoadLineType::DoubleYellow: {
                line.width = 3 * kLineWidth;
                const Vector3 side = Side(from, to) * kLineWidth;
                Paint(name, from - side, to - side, kLineWidth, yellow_, false);
                Paint(name, from + side, to + side, kLineWidth, yellow_, false);
                break;
            }
            case RoadLineType::OneToTwe:
            case RoadLineType::TweToThere:
                Paint(name, from, to, kLineWidth, white_, true);
                break;
            case RoadLineType::StopLine:
                line.width = kStopLineWidth;
                Paint(name, from, to, kStopLineWidth, white_, false);
                break;
            default:
                Paint(name, from, to, kLineWidth, white_, false);
                break;
        }
        desc.lines.push_back(std::move(line));
    }

    // A lane divider whose last `solid` metres before `to` are the solid variant.
    void Divider(const std::string& name, RoadLineType dashed, RoadLineType solidType, Vector3 from,
                 Vector3 to, float solid) {
        if (solid <= 0) {
            Line(name, dashed, from, to);
            return;
        }
        const Vector3 along = (to - from).normalized();
        const Vector3 cut = to - along * solid;
        Line(name, dashed, from, cut);
        Line(name + "_Solid", solidType, cut, to);
    }

  private:
    // The unit vector across the segment, to its right.
    static Vector3 Side(Vector3 from, Vector3 to) {
        const Vector3 d = (to - from).normalized();
        return {d.z, 0, -d.x};
    }

    void Paint(const std::string& name, Vector3 from, Vector3 to, float width,
               const std::shared_ptr<Material>& m, bool dashed) {
        const Vector3 d{to.x - from.x, 0, to.z - from.z};
        const float length = d.magnitude();
        if (length < 1e-3f) return;
        const Vector3 dir = d / length;
        const float yaw = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
        const float step = dashed ? kDash + kGap : length;
        for (float s = 0; s < length; s += step) {
            const float piece = dashed ? std::min(kDash, length - s) : length;
            const Vector3 mid = from + dir * (s + piece * 0.5f);
            Slab(name, paint_, {mid.x, kPaintTop - 0.01f, mid.z}, {width, 0.02f, piece}, yaw, m);
        }
    }

    Transform* paint_;
    std::shared_ptr<Material> white_, yellow_;
};

// The main road's stretch from z0 to z1 (z1 > z0). `northStop` / `southStop`: the
// northbound / southbound lanes end (or begin) at a stop line on that side.
void MainRoadStretch(RoadPainter& road, const std::string& name, float z0, float z1, float edge0,
                     float edge1, bool northStop, bool southStop) {
    for (int i = 1; i <= kDevMainLanes; ++i) {
        const float x = (static_cast<float>(i) - 0.5f) * kLane;
        const CarLineType type = LaneType(i, kDevMainLanes);
        road.Lane(name + "_N" + std::to_string(i), type, {x, 0, z0}, {x, 0, z1});
        road.Lane(name + "_S" + std::to_string(i), type, {-x, 0, z1}, {-x, 0, z0});
    }
    road.Line(name + "_Centre", RoadLineType::DoubleYellow, {0, 0, z0}, {0, 0, z1});
    const RoadLineType dashed[] = {RoadLineType::OneToTwe, RoadLineType::TweToThere};
    const RoadLineType solid[] = {RoadLineType::OneToTwe_Shi, RoadLineType::TweToThere_Shi};
    for (int k = 1; k < kDevMainLanes; ++k) {
        const float x = static_cast<float>(k) * kLane;
        const std::string n = std::to_string(k) + std::to_string(k + 1);
        road.Divider(name + "_N" + n, dashed[k - 1], solid[k - 1], {x, 0, z0}, {x, 0, z1},
                     northStop ? kSolidBeforeStop : 0);
        road.Divider(name + "_S" + n, dashed[k - 1], solid[k - 1], {-x, 0, z1}, {-x, 0, z0},
                     southStop ? kSolidBeforeStop : 0);
    }
    road.Line(name + "_EdgeE", RoadLineType::OutLine, {kMainHalf, 0, edge0}, {kMainHalf, 0, edge1});
    road.Line(name + "_EdgeW", RoadLineType::OutLine, {-kMainHalf, 0, edge0},
              {-kMainHalf, 0, edge1});
    if (northStop)
        road.Line(name + "_StopN", RoadLineType::StopLine, {0, 0, z1}, {kMainHalf, 0, z1});
    if (southStop)
        road.Line(name + "_StopS", RoadLineType::StopLine, {-kMainHalf, 0, z0}, {0, 0, z0});
}

// The cross road's arm on one side of the junction (`side` -1 west, +1 east), from the stop
// line out to its end. The lanes on the junction's side of travel end at the stop line.
void CrossRoadArm(RoadPainter& road, const std::string& name, float side) {
    const float zc = kDevJunctionZ;
    const float inner = side * (kMainHalf + kStopBack);
    const float edgeInner = side * kMainHalf;
    const float outer = side * kCrossLength;
    // Eastbound lanes lie south of the centre line, westbound ones north of it; on the west
    // arm the eastbound lanes approach the junction, on the east arm the westbound ones.
    for (int i = 1; i <= kDevCrossLanes; ++i) {
        const float off = (static_cast<float>(i) - 0.5f) * kLane;
        const CarLineType type = LaneType(i, kDevCrossLanes);
        const Vector3 eastFrom{side < 0 ? outer : inner, 0, zc - off};
        const Vector3 eastTo{side < 0 ? inner : outer, 0, zc - off};
        road.Lane(name + "_E" + std::to_string(i), type, eastFrom, eastTo);
        const Vector3 westFrom{side < 0 ? inner : outer, 0, zc + off};
        const Vector3 westTo{side < 0 ? outer : inner, 0, zc + off};
        road.Lane(name + "_W" + std::to_string(i), type, westFrom, westTo);
    }
    road.Line(name + "_Centre", RoadLineType::DoubleYellow, {outer, 0, zc}, {inner, 0, zc});
    for (int k = 1; k < kDevCrossLanes; ++k) {
        const float off = static_cast<float>(k) * kLane;
        const bool eastApproaches = side < 0;
        road.Divider(name + "_E12", RoadLineType::OneToTwe, RoadLineType::OneToTwe_Shi,
                     {eastApproaches ? outer : inner, 0, zc - off},
                     {eastApproaches ? inner : outer, 0, zc - off},
                     eastApproaches ? kSolidBeforeStop : 0);
        road.Divider(name + "_W12", RoadLineType::OneToTwe, RoadLineType::OneToTwe_Shi,
                     {eastApproaches ? inner : outer, 0, zc + off},
                     {eastApproaches ? outer : inner, 0, zc + off},
                     eastApproaches ? 0 : kSolidBeforeStop);
    }
    road.Line(name + "_EdgeS", RoadLineType::OutLine, {outer, 0, zc - kCrossHalf},
              {edgeInner, 0, zc - kCrossHalf});
    road.Line(name + "_EdgeN", RoadLineType::OutLine, {outer, 0, zc + kCrossHalf},
              {edgeInner, 0, zc + kCrossHalf});
    if (side < 0)
        road.Line(name + "_Stop", RoadLineType::StopLine, {inner, 0, zc - kCrossHalf},
                  {inner, 0, zc});
    else
        road.Line(name + "_Stop", RoadLineType::StopLine, {inner, 0, zc},
                  {inner, 0, zc + kCrossHalf});
}

JunctionDesc Junction() {
    const float zc = kDevJunctionZ;
    JunctionDesc j;
    j.name = "Junction";
    j.isCrossing = true;
    auto approach = [](Vector3 stopLine, float heading, float width) {
        ApproachDesc a;
        a.stopLine = stopLine;
        a.heading = heading;
        a.width = width;
        return a;
    };
    j.up = approach({kMainHalf * 0.5f, 0, zc - kCrossHalf - kStopBack}, 0, kMainHalf);
    j.down = approach({-kMainHalf * 0.5f, 0, zc + kCrossHalf + kStopBack}, 180, kMainHalf);
    j.left = approach({-kMainHalf - kStopBack, 0, zc - kCrossHalf * 0.5f}, 90, kCrossHalf);
    j.right = approach({kMainHalf + kStopBack, 0, zc + kCrossHalf * 0.5f}, 270, kCrossHalf);
    return j;
}

// A post under each signal head of the junction.
void SignalPosts(const BuiltCourse& course, Transform* parent) {
    auto metal = Lit("SignalPost", Color{0.35f, 0.36f, 0.38f, 1});
    for (const BuiltJunction& j : course.junctions)
        for (const TrafficLightGroup* g : {j.up, j.down, j.left, j.right}) {
            if (!g) continue;
            const Transform* head = g->transform()->Find("Head");
            if (!head) continue;
            const Vector3 p = head->position();
            const float top = p.y - 0.6f;  // the lamps' lower edge
            Slab("SignalPost", parent, {p.x, top * 0.5f, p.z}, {0.2f, top, 0.2f}, 0, metal);
            Slab("SignalBoard", parent, p, {1.7f, 1.5f, 0.12f}, g->transform()->eulerAngles().y,
                 Lit("SignalBoard", Color{0.12f, 0.12f, 0.13f, 1}));
        }
}

// Solid blocks beside the roads, so that the car's motion shows.
void RoadsideBlocks(Transform* parent) {
    const std::shared_ptr<Material> paints[] = {
        Lit("BlockSand", Color::FromBytes(0xC8, 0xB0, 0x88)),
        Lit("BlockBrick", Color::FromBytes(0xA8, 0x5A, 0x48)),
        Lit("BlockGrey", Color::FromBytes(0x9A, 0xA0, 0xA8)),
        Lit("BlockCream", Color::FromBytes(0xE4, 0xDC, 0xC4)),
        Lit("BlockTeal", Color::FromBytes(0x5A, 0x8A, 0x8C)),
    };
    int n = 0;
    auto block = [&](Vector3 foot, Vector3 size) {
        GameObject* go = Slab("Block", parent, {foot.x, size.y * 0.5f, foot.z}, size, 0,
                              paints[static_cast<size_t>(n) % std::size(paints)]);
        go->AddComponent<BoxCollider>();
        ++n;
    };
    const float setBack = kMainHalf + 8;
    for (float z = kDevRoadStart + 5; z <= kDevRoadEnd - 5; z += 17) {
        if (std::fabs(z - kDevJunctionZ) < 20) continue;
        for (float side : {-1.0f, 1.0f}) {
            const float h = 4 + static_cast<float>((n * 3) % 7) * 1.5f;
            block({side * setBack, 0, z}, {8, h, 12});
        }
    }
    for (float x : {28.0f, 46.0f, 64.0f, 82.0f})
        for (float side : {-1.0f, 1.0f})
            for (float north : {-1.0f, 1.0f}) {
                const float h = 5 + static_cast<float>((n * 5) % 6) * 1.5f;
                block({side * x, 0, kDevJunctionZ + north * (kCrossHalf + 8)}, {12, h, 8});
            }
}

RectTransform* UiRect(const char* name, Transform* parent, Vector2 anchor, Vector2 pos,
                      Vector2 size) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

RectTransform* Fill(const char* name, Transform* parent, float inset) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({inset, inset});
    r->SetOffsetMax({-inset, -inset});
    return r;
}

// A mirror holder at a top corner: a frame, and in it "mask"/"RawImage" showing the middle
// band of the square mirror picture, turned left for right as a mirror shows it.
RawImage* MirrorHolder(const char* name, Transform* canvas, bool left) {
    RectTransform* holder =
        UiRect(name, canvas, {left ? 0.0f : 1.0f, 1}, {left ? 30.0f : -30.0f, -30}, {440, 236});
    auto* frame = holder->gameObject()->AddComponent<Image>();
    frame->SetColor(Color{0.08f, 0.08f, 0.09f, 0.9f});
    frame->SetRaycastTarget(false);
    RectTransform* mask = Fill("mask", holder, 8);
    mask->gameObject()->AddComponent<RectMask2D>();
    auto* raw = Fill("RawImage", mask, 0)->gameObject()->AddComponent<RawImage>();
    raw->SetUvRect({1, 0.25f, -1, 0.5f});
    raw->SetRaycastTarget(false);
    return raw;
}

}  // namespace

void DevDriveStart::Start() {
    GameInfo* info = GameInfo::Instance();
    TemplateRegistry& templates = Runtime::Current().templates();
    if (!templates.Has(CarTemplateName(kDefaultCarModel))) RegisterCarTemplates(templates);
    info->carNumb = kDefaultCarModel;
    GameObject* carObject = Instantiate(templates.Find(CarTemplateName(info->carNumb)),
                                        kDevStartPosition, Quaternion::identity());
    car = carObject->GetComponent<CarController>();
    if (!car) return;
    if (CarText* label = car->carText.get()) label->SetCarTextView();

    CarMessage msg;
    msg.isC1 = info->isC1;
    msg.right_x = info->right_x;
    msg.right_y = info->right_y;
    msg.left_x = info->left_x;
    msg.left_y = info->left_y;
    msg.chair_x = info->chair_x;
    msg.chair_y = info->chair_y;
    EventTriggerExt::TriggerEvent(this, EventKeys::SetCarMsg, msg);

    if (CarCamera* rig = car->carCamera.get()) {
        if (mirrorLeft && rig->camera_left)
            mirrorLeft->SetTexture(rig->camera_left->targetTexture());
        if (mirrorRight && rig->camera_right)
            mirrorRight->SetTexture(rig->camera_right->targetTexture());
        for (Camera* c : rig->gameObject()->GetComponentsInChildren<Camera>(true))
            c->SetBackgroundColor(sky);
        rig->SetCameraType(view);
    }
    if (cockpit.manual) cockpit.manual->gameObject()->SetActive(msg.isC1);
    if (cockpit.automatic) cockpit.automatic->gameObject()->SetActive(!msg.isC1);
}

DevDriveScene BuildDevDriveScene() {
    ConstructionBatch batch;
    DevDriveScene scene;

    // A Subject 3 free drive with the manual car and the default mirrors and seat.
    GameInfo* info = GameInfo::Instance();
    info->isKeEr = false;
    info->modes = Mode::Training;
    info->isC1 = true;
    info->right_x = 5.4f;
    info->right_y = 9.4f;
    info->left_x = -5.4f;
    info->left_y = 9.4f;
    info->chair_x = 0;
    info->chair_y = 0;

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    const float middle = (kDevRoadStart + kDevRoadEnd) * 0.5f;
    const float length = kDevRoadEnd - kDevRoadStart;
    constexpr float kGroundSize = 600;
    GameObject* ground = CreatePrimitive(PrimitiveType::Plane, "Ground");
    ground->transform()->SetPosition({0, 0, middle});
    ground->transform()->SetLocalScale({kGroundSize * 0.1f, 1, kGroundSize * 0.1f});
    ground->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Lit("Grass", Color::FromBytes(0x6B, 0x8E, 0x5A)));
    GameObject* solid = GameObject::Create("GroundCollider");
    solid->transform()->SetPosition({0, -0.5f, middle});
    solid->AddComponent<BoxCollider>()->SetSize({kGroundSize, 1, kGroundSize});

    Transform* roads = GameObject::Create("Roads")->transform();
    auto asphalt = Lit("Asphalt", Color::FromBytes(0x4A, 0x4C, 0x50));
    Slab("MainRoad", roads, {0, kRoadTop * 0.5f, middle}, {2 * kMainHalf + 1, kRoadTop, length}, 0,
         asphalt);
    const float armLength = kCrossLength - kMainHalf - 0.5f;
    for (float side : {-1.0f, 1.0f})
        Slab("CrossRoad", roads,
             {side * (kCrossLength - armLength * 0.5f), kRoadTop * 0.5f, kDevJunctionZ},
             {armLength, kRoadTop, 2 * kCrossHalf + 1}, 0, asphalt);

    RoadPainter road(GameObject::Create("RoadPaint", roads)->transform());
    const float southEnd = kDevJunctionZ - kCrossHalf;
    const float northEnd = kDevJunctionZ + kCrossHalf;
    MainRoadStretch(road, "MainSouth", kDevRoadStart, southEnd - kStopBack, kDevRoadStart, southEnd,
                    true, false);
    MainRoadStretch(road, "MainNorth", northEnd + kStopBack, kDevRoadEnd, northEnd, kDevRoadEnd,
                    false, true);
    CrossRoadArm(road, "CrossWest", -1);
    CrossRoadArm(road, "CrossEast", 1);
    road.desc.name = "DevRoad";
    road.desc.junctions.push_back(Junction());
    scene.course = BuildCourse(road.desc);
    SignalPosts(scene.course, roads);
    RoadsideBlocks(GameObject::Create("Roadside")->transform());

    // The driving screen over the car's view, laid out on the 1920 x 1080 reference.
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto* canvas = canvasObject->transformAs<RectTransform>();
    RawImage* left = MirrorHolder("glasses_left", canvas, true);
    RawImage* right = MirrorHolder("glasses_right", canvas, false);
    CockpitWidgets cockpit = BuildCockpitWidgets(canvas, info->isC1);

    scene.start = GameObject::Create("DevDrive")->AddComponent<DevDriveStart>();
    scene.start->mirrorLeft = left;
    scene.start->mirrorRight = right;
    scene.start->cockpit = cockpit;
    scene.start->sky = Color::FromBytes(0x8C, 0xB4, 0xD8);
    return scene;
}

}  // namespace content
