/*
 * Builds a drivable test road in code: a flat ground, a main road along z, a cross road along x,
 * their signalled junction and blocks at the roadside. The two road functions pass lanes and lines
 * to RoadPainter, which records them in a course description and at the same time gathers the
 * paint as quads. Once all lines are in, Finish turns the quads into meshes, the junction is added
 * and the description goes to BuildCourse. The signal posts come after that, because they are
 * placed from the built course's light groups.
 */
#include "content/course/DevRoad.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/course/TrafficLightGroup.h"

using namespace engine;

namespace content {

namespace {

constexpr float kLane = kDevLaneWidth;
constexpr float kMainHalf = kDevMainLanes * kLane;    // kerb to centre line
constexpr float kCrossHalf = kDevCrossLanes * kLane;  // the same on the cross road
constexpr float kStopBack = kDevStopBack;
// Lane dividers are solid for this stretch before a stop line (no lane changes).
constexpr float kSolidBeforeStop = 30.0f;
constexpr float kCrossLength = 100.0f;  // from the junction's middle to each end
// A dash and its gap repeat every 10 m.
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

// Adds no collider itself; RoadsideBlocks puts one on its boxes afterwards. `yaw` is in degrees.
GameObject* Slab(const std::string& name, Transform* parent, Vector3 centre, Vector3 size,
                 float yaw, const std::shared_ptr<Material>& m) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box, name, parent);
    go->transform()->SetPositionAndRotation(centre, Quaternion::Euler(0, yaw, 0));
    go->transform()->SetLocalScale(size);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

// Lanes count from 1 beside the centre line to `lanes` at the kerb. Three lanes give Left, Center,
// Right; two give Left, Right; a single lane is Left, as that test comes first.
CarLineType LaneType(int lane, int lanes) {
    if (lane == 1) return CarLineType::Left;
    return lane == lanes ? CarLineType::Right : CarLineType::Center;
}

// Collects the course's lane areas and line strips and paints the lines as it goes.
class RoadPainter {
  public:
    // Lane and Line fill the lanes and lines; BuildDevRoad adds the name and the junction before
    // building from it.
    CourseDesc desc;

    explicit RoadPainter(Transform* paint)
        : paint_(paint),
          white_(Lit("LinePaint", Color{0.93f, 0.93f, 0.9f, 1})),
          yellow_(Lit("CentrePaint", Color{0.95f, 0.75f, 0.1f, 1})) {
        // Two-sided, so the paint shows whichever way a quad's corners wind.
        white_->SetTwoSided(true);
        yellow_->SetTwoSided(true);
    }

    // Only records the area and paints nothing. The callers give `from` and `to` in the direction
    // of travel.
    void Lane(std::string name, CarLineType type, Vector3 from, Vector3 to) {
        LaneAreaDesc lane;
        lane.name = std::move(name);
        lane.type = type;
        lane.from = from;
        lane.to = to;
        lane.width = kLane;
        desc.lanes.push_back(std::move(lane));
    }

    // Records one strip and paints it to match. Only the double yellow and the stop line set a
    // width here; the other types keep the default of LineStripDesc.
    void Line(const std::string& name, RoadLineType type, Vector3 from, Vector3 to) {
        LineStripDesc line;
        line.name = name;
        line.lineType = type;
        line.from = from;
        line.to = to;
        switch (type) {
            case RoadLineType::DoubleYellow: {
                // The strip covers both yellow lines and the gap between them: their centres lie
                // 0.15 m either side of the middle, so the outer edges are 0.45 m apart.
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
            // The solid divider variants and the road's edge lines end up here as one unbroken
            // white line.
            default:
                Paint(name, from, to, kLineWidth, white_, false);
                break;
        }
        desc.lines.push_back(std::move(line));
    }

    // A lane divider whose last `solid` metres before `to` are the solid variant.
    void Divider(const std::string& name, RoadLineType dashed, RoadLineType solidType, Vector3 from,
                 Vector3 to, float solid) {
        // No stop line ahead: the whole divider stays dashed.
        if (solid <= 0) {
            Line(name, dashed, from, to);
            return;
        }
        const Vector3 along = (to - from).normalized();
        // Measured back from `to`, so the segment must be longer than `solid`, or the cut falls
        // behind `from`. A 50 m divider with 30 m solid is dashed for its first 20 m.
        const Vector3 cut = to - along * solid;
        Line(name, dashed, from, cut);
        Line(name + "_Solid", solidType, cut, to);
    }

  private:
    // The unit vector across the segment, to its right.
    static Vector3 Side(Vector3 from, Vector3 to) {
        // For a segment heading north, (0, 0, 1), this gives (1, 0, 0), which is east.
        const Vector3 d = (to - from).normalized();
        return {d.z, 0, -d.x};
    }

    void Paint(const std::string& /*name*/, Vector3 from, Vector3 to, float width,
               const std::shared_ptr<Material>& m, bool dashed) {
        // Height is dropped here, as Quad sets its own.
        const Vector3 d{to.x - from.x, 0, to.z - from.z};
        const float length = d.magnitude();
        // Lines under a millimetre are skipped, which also keeps the division below away from
        // zero.
        if (length < 1e-3f) return;
        const Vector3 dir = d / length;
        const Vector3 across = Vector3{dir.z, 0, -dir.x} * (width * 0.5f);
        // The mesh is picked by comparing material pointers, so anything but yellow_ lands in the
        // white mesh.
        PaintMesh& mesh = m == yellow_ ? yellowMesh_ : whiteMesh_;
        // A solid line steps by its full length, so the loop runs once and makes a single quad.
        const float step = dashed ? kDash + kGap : length;
        for (float s = 0; s < length; s += step) {
            // The last dash is cut at the line's end: 23 m gives dashes at 0 to 4, 10 to 14 and 20
            // to 23.
            const float piece = dashed ? std::min(kDash, length - s) : length;
            const Vector3 a = from + dir * s, b = from + dir * (s + piece);
            mesh.Quad(a - across, b - across, b + across, a + across);
        }
    }

  public:
    // Makes the painted lines: one mesh per paint, so the road is a few draws, not hundreds.
    void Finish() {
        // Call this once, after the last Line: lines added later are not drawn, and a second call
        // would make the same meshes again.
        whiteMesh_.Build("LinePaint", paint_, white_);
        yellowMesh_.Build("CentrePaint", paint_, yellow_);
    }

  private:
    // Flat quads on the road surface, seen from above.
    struct PaintMesh {
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
            const int base = static_cast<int>(vertices.size());
            for (Vector3 v : {a, b, c, d})
                vertices.push_back({v.x, kPaintTop, v.z});
            // Two triangles share the diagonal from `a` to `c`. `base` shifts the indices past the
            // earlier quads, so the second quad uses 4, 5, 6 and 4, 6, 7.
            for (int i : {0, 1, 2, 0, 2, 3})
                triangles.push_back(base + i);
        }
        void Build(const char* name, Transform* parent, const std::shared_ptr<Material>& m) {
            // A paint that was never used makes no object.
            if (vertices.empty()) return;
            auto mesh = std::make_shared<Mesh>(name);
            mesh->SetVertices(vertices);
            mesh->SetTriangles(triangles);
            // Every normal points up, so the paint is lit as a level surface.
            mesh->SetNormals(std::vector<Vector3>(vertices.size(), Vector3::up()));
            GameObject* go = GameObject::Create(name, parent);
            go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        }
    };

    Transform* paint_;
    std::shared_ptr<Material> white_, yellow_;
    PaintMesh whiteMesh_, yellowMesh_;
};

// The main road's stretch from z0 to z1 (z1 > z0). `northStop` / `southStop`: the
// northbound / southbound lanes end (or begin) at a stop line on that side.
void MainRoadStretch(RoadPainter& road, const std::string& name, float z0, float z1, float edge0,
                     float edge1, bool northStop, bool southStop) {
    // The kerb lines have their own ends, `edge0` and `edge1`, because they run on past the stop
    // lines to the cross road's edge.
    for (int i = 1; i <= kDevMainLanes; ++i) {
        // The lane's middle: half a lane width from the centre line for lane 1, one and a half for
        // lane 2.
        const float x = (static_cast<float>(i) - 0.5f) * kLane;
        const CarLineType type = LaneType(i, kDevMainLanes);
        road.Lane(name + "_N" + std::to_string(i), type, {x, 0, z0}, {x, 0, z1});
        // Southbound lanes mirror the northbound ones at -x with their ends swapped, so they too
        // run in the direction of travel.
        road.Lane(name + "_S" + std::to_string(i), type, {-x, 0, z1}, {-x, 0, z0});
    }
    road.Line(name + "_Centre", RoadLineType::DoubleYellow, {0, 0, z0}, {0, 0, z1});
    // Both tables are indexed by k - 1 and hold two entries, which serves up to three lanes each
    // way.
    const RoadLineType dashed[] = {RoadLineType::OneToTwe, RoadLineType::TweToThere};
    const RoadLineType solid[] = {RoadLineType::OneToTwe_Shi, RoadLineType::TweToThere_Shi};
    for (int k = 1; k < kDevMainLanes; ++k) {
        const float x = static_cast<float>(k) * kLane;
        // Names the two lanes the divider parts: "12", then "23".
        const std::string n = std::to_string(k) + std::to_string(k + 1);
        // The end passed last is where traffic leaves the stretch, which is where Divider puts the
        // solid part.
        road.Divider(name + "_N" + n, dashed[k - 1], solid[k - 1], {x, 0, z0}, {x, 0, z1},
                     northStop ? kSolidBeforeStop : 0);
        road.Divider(name + "_S" + n, dashed[k - 1], solid[k - 1], {-x, 0, z1}, {-x, 0, z0},
                     southStop ? kSolidBeforeStop : 0);
    }
    road.Line(name + "_EdgeE", RoadLineType::OutLine, {kMainHalf, 0, edge0}, {kMainHalf, 0, edge1});
    road.Line(name + "_EdgeW", RoadLineType::OutLine, {-kMainHalf, 0, edge0},
              {-kMainHalf, 0, edge1});
    // A stop line crosses only the half of the road that approaches it: northbound at z1 on the
    // east half, southbound at z0 on the west half.
    if (northStop)
        road.Line(name + "_StopN", RoadLineType::StopLine, {0, 0, z1}, {kMainHalf, 0, z1});
    if (southStop)
        road.Line(name + "_StopS", RoadLineType::StopLine, {-kMainHalf, 0, z0}, {0, 0, z0});
}

// The cross road's arm on one side of the junction (`side` -1 west, +1 east), from the stop
// line out to its end. The lanes on the junction's side of travel end at the stop line.
void CrossRoadArm(RoadPainter& road, const std::string& name, float side) {
    const float zc = kDevJunctionZ;
    // Lanes and the centre line stop at `inner`, kStopBack short of the main road, while the edge
    // lines go on to `edgeInner` at its kerb.
    const float inner = side * (kMainHalf + kStopBack);
    const float edgeInner = side * kMainHalf;
    const float outer = side * kCrossLength;
    // Eastbound lanes lie south of the centre line, westbound ones north of it; on the west
    // arm the eastbound lanes approach the junction, on the east arm the westbound ones.
    for (int i = 1; i <= kDevCrossLanes; ++i) {
        const float off = (static_cast<float>(i) - 0.5f) * kLane;
        const CarLineType type = LaneType(i, kDevCrossLanes);
        // Eastbound traffic runs towards +x on both arms: from `outer` to `inner` on the west one,
        // from `inner` to `outer` on the east one. Westbound is the reverse.
        const Vector3 eastFrom{side < 0 ? outer : inner, 0, zc - off};
        const Vector3 eastTo{side < 0 ? inner : outer, 0, zc - off};
        road.Lane(name + "_E" + std::to_string(i), type, eastFrom, eastTo);
        const Vector3 westFrom{side < 0 ? inner : outer, 0, zc + off};
        const Vector3 westTo{side < 0 ? outer : inner, 0, zc + off};
        road.Lane(name + "_W" + std::to_string(i), type, westFrom, westTo);
    }
    road.Line(name + "_Centre", RoadLineType::DoubleYellow, {outer, 0, zc}, {inner, 0, zc});
    // The names and line types are fixed to the divider between lanes 1 and 2, so this loop fits a
    // cross road of up to two lanes each way.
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
    // Only the approaching half gets a stop line: the south half on the west arm, the north half
    // on the east arm.
    if (side < 0)
        road.Line(name + "_Stop", RoadLineType::StopLine, {inner, 0, zc - kCrossHalf},
                  {inner, 0, zc});
    else
        road.Line(name + "_Stop", RoadLineType::StopLine, {inner, 0, zc},
                  {inner, 0, zc + kCrossHalf});
}

// Describes the four approaches. Each stop point is the middle of the approaching half of the
// road, and it has to agree with the lines painted by MainRoadStretch and CrossRoadArm, which use
// the same kStopBack.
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
    // Headings are in degrees clockwise from north: `up` drives north from the south side, `down`
    // south, `left` east from the west arm and `right` west from the east arm.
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
            // An approach without a light group, or a group without a "Head" child, gets no post.
            if (!g) continue;
            const Transform* head = g->transform()->Find("Head");
            if (!head) continue;
            const Vector3 p = head->position();
            const float top = p.y - 0.6f;  // the lamps' lower edge
            // The box is centred at half its height, so it stands on the ground: a head at 5.6 m
            // gives a post 5 m high centred at 2.5 m.
            Slab("SignalPost", parent, {p.x, top * 0.5f, p.z}, {0.2f, top, 0.2f}, 0, metal);
            // The board is centred on the head and turned with its group, so that it faces the
            // same way.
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
    // Counts blocks over both loops and picks colour and height, so the layout varies along the
    // road yet is the same on each run.
    int n = 0;
    auto block = [&](Vector3 foot, Vector3 size) {
        // Only x and z of `foot` are used; the block is lifted by half its height to rest on the
        // ground.
        GameObject* go = Slab("Block", parent, {foot.x, size.y * 0.5f, foot.z}, size, 0,
                              paints[static_cast<size_t>(n) % std::size(paints)]);
        go->AddComponent<BoxCollider>();
        ++n;
    };
    // Distance of the block's middle from the centre line. The blocks are 8 m wide, so their near
    // face is 4 m from the kerb.
    const float setBack = kMainHalf + 8;
    // Blocks 12 m long every 17 m leave gaps of 5 m.
    for (float z = kDevRoadStart + 5; z <= kDevRoadEnd - 5; z += 17) {
        // Leaves the space around the junction open for the cross road.
        if (std::fabs(z - kDevJunctionZ) < 20) continue;
        for (float side : {-1.0f, 1.0f}) {
            // Heights go from 4 to 13 m in steps of 1.5: the first blocks are 4, 8.5 and 13 m
            // high.
            const float h = 4 + static_cast<float>((n * 3) % 7) * 1.5f;
            block({side * setBack, 0, z}, {8, h, 12});
        }
    }
    // One block on each side of both arms at these distances from the junction's middle, with
    // heights from 5 to 12.5 m.
    for (float x : {28.0f, 46.0f, 64.0f, 82.0f})
        for (float side : {-1.0f, 1.0f})
            for (float north : {-1.0f, 1.0f}) {
                const float h = 5 + static_cast<float>((n * 5) % 6) * 1.5f;
                block({side * x, 0, kDevJunctionZ + north * (kCrossHalf + 8)}, {12, h, 8});
            }
}

}  // namespace

DevRoad BuildDevRoad(Transform* root) {
    ConstructionBatch batch;
    DevRoad road;
    const float middle = (kDevRoadStart + kDevRoadEnd) * 0.5f;
    const float length = kDevRoadEnd - kDevRoadStart;
    constexpr float kGroundSize = 600;
    GameObject* ground = CreatePrimitive(PrimitiveType::Plane, "Ground", root);
    ground->transform()->SetPosition({0, 0, middle});
    // The factor assumes a plane 10 units wide: a scale of 60 then gives 600 m, the same as the
    // collider below.
    ground->transform()->SetLocalScale({kGroundSize * 0.1f, 1, kGroundSize * 0.1f});
    ground->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Lit("Grass", Color::FromBytes(0x6B, 0x8E, 0x5A)));
    GameObject* solid = GameObject::Create("GroundCollider", root);
    // The collider is 1 m thick, so lowering it by half a metre puts its top at y = 0, where the
    // wheels stand.
    solid->transform()->SetPosition({0, -0.5f, middle});
    solid->AddComponent<BoxCollider>()->SetSize({kGroundSize, 1, kGroundSize});

    Transform* roads = GameObject::Create("Roads", root)->transform();
    auto asphalt = Lit("Asphalt", Color::FromBytes(0x4A, 0x4C, 0x50));
    // The asphalt is 1 m wider than the lanes, half a metre past each kerb line.
    Slab("MainRoad", roads, {0, kRoadTop * 0.5f, middle}, {2 * kMainHalf + 1, kRoadTop, length}, 0,
         asphalt);
    // Each arm starts where the main road's asphalt ends, so the two surfaces, equal in height,
    // meet without overlapping and flickering.
    const float armLength = kCrossLength - kMainHalf - 0.5f;
    for (float side : {-1.0f, 1.0f})
        Slab("CrossRoad", roads,
             {side * (kCrossLength - armLength * 0.5f), kRoadTop * 0.5f, kDevJunctionZ},
             {armLength, kRoadTop, 2 * kCrossHalf + 1}, 0, asphalt);

    RoadPainter paint(GameObject::Create("RoadPaint", roads)->transform());
    const float southEnd = kDevJunctionZ - kCrossHalf;
    const float northEnd = kDevJunctionZ + kCrossHalf;
    // Lanes end at the stop line, kerb lines at the cross road's edge. Only northbound traffic
    // meets the junction from this stretch, so only it gets a stop line; MainNorth is the mirror
    // case.
    MainRoadStretch(paint, "MainSouth", kDevRoadStart, southEnd - kStopBack, kDevRoadStart,
                    southEnd, true, false);
    MainRoadStretch(paint, "MainNorth", northEnd + kStopBack, kDevRoadEnd, northEnd, kDevRoadEnd,
                    false, true);
    CrossRoadArm(paint, "CrossWest", -1);
    CrossRoadArm(paint, "CrossEast", 1);
    paint.Finish();
    paint.desc.name = "DevRoad";
    paint.desc.junctions.push_back(Junction());
    road.course = BuildCourse(paint.desc, root);
    SignalPosts(road.course, roads);
    RoadsideBlocks(GameObject::Create("Roadside", root)->transform());

    return road;
}

}  // namespace content
