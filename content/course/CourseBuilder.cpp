/*
 * Makes a course's object tree in one pass over its description. BuildCourse expands a copy of the
 * description first, because the later steps read their lanes, lines and markings from that copy.
 * It then creates lanes, line strips, check area sets and junctions under one root, paints the
 * course, and last fills the parents the caller gave. Small helpers place the objects and their
 * volumes, and the result collects pointers to the sensor components. Poses, item areas and scene
 * strips are not in that result; they are found through their parents.
 */
#include "content/course/CourseBuilder.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/course/CoursePainter.h"
#include "content/course/RoadLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/course/AreaCollider.h"
#include "game/course/CarLineAreaCollider.h"
#include "game/course/CarLineCollider.h"
#include "game/course/TrafficCheckLine.h"
#include "game/course/TrafficLightCrossingGroup.h"
#include "game/course/TrafficLightGroup.h"
#include "game/course/TrafficLight_Obj.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

constexpr float kStopLineDepth = 0.3f;
// Used for the zebras; the other scene strips take the height of their own line.
constexpr float kSceneStripHeight = 1.5f;
// Signal heads hang this high over the road's side.
constexpr float kHeadHeight = 5.0f;

// A box volume standing on its object's origin: `size` in local axes, rising from the surface.
engine::BoxCollider* AddBox(GameObject* go, Vector3 size, bool trigger) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    // Raising the centre by half the height puts the base on the origin: a height of 1.5 gives a
    // centre at 0.75 and a volume from 0 to 1.5.
    box->SetCenter({0, size.y * 0.5f, 0});
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// A strip between two points: on the middle of the segment, its right axis against the
// direction of travel. Null for a segment without horizontal length.
GameObject* CreateStrip(const std::string& name, Transform* parent, Vector3 from, Vector3 to,
                        float& length) {
    Vector3 along{to.x - from.x, 0, to.z - from.z};
    // Written before the length test, so the caller gets the length even when no object is made.
    // Height differences are left out of it, and the strip stays level at the middle height of the
    // two ends.
    length = along.magnitude();
    if (length < 1e-3f) return nullptr;
    float heading = std::atan2(along.x, along.z) * engine::Mathf::Rad2Deg;
    GameObject* go = GameObject::Create(name, parent);
    // The extra 90 degrees turns the right axis against travel: for a line running towards +Z the
    // heading is 0, the yaw 90, and local +X points to -Z. Callers therefore put the length in the
    // box's x and the width in its z.
    go->transform()->SetPositionAndRotation((from + to) * 0.5f,
                                            Quaternion::Euler(0, heading + 90, 0));
    return go;
}

// The drawing resources of all signals of a course, made once and shared by every head. The field
// order matters, since MakeGlasses fills them by position.
struct Glasses {
    std::shared_ptr<engine::Material> red, green, yellow;
    std::shared_ptr<engine::Mesh> lamp;
    std::shared_ptr<engine::Material> post;
};

// One lamp as a signal shows it: red over yellow over green, each glass a block of its own
// with one sub-mesh in the order of the materials (red, green, yellow). Materials past the
// first draw the last sub-mesh again, so on a one-piece mesh all three glasses would share
// one surface and only the one drawn last would ever show.
std::shared_ptr<engine::Mesh> LampMesh() {
    const auto box = engine::BuildPrimitiveMesh(engine::PrimitiveType::Box);
    const Vector3 size{0.4f, 0.4f, 0.2f};
    // The offsets equal the blocks' 0.4 scale, so unit boxes touch without overlapping: green
    // covers -0.6 to -0.2, yellow -0.2 to 0.2, red 0.2 to 0.6.
    const float centres[] = {0.4f, -0.4f, 0};  // red, green, yellow
    std::vector<Vector3> vertices, normals;
    std::vector<engine::Vector2> uv;
    std::vector<std::vector<int>> triangles(3);
    for (int k = 0; k < 3; ++k) {
        // Taken before this glass adds its vertices, because the box's own indices start at 0 for
        // each copy. With 24 vertices a box, index 0 of the second glass becomes 24.
        const int first = static_cast<int>(vertices.size());
        for (const Vector3& v : box->vertices())
            vertices.push_back(Vector3::Scale(v, size) + Vector3{0, centres[k], 0});
        normals.insert(normals.end(), box->normals().begin(), box->normals().end());
        uv.insert(uv.end(), box->uv().begin(), box->uv().end());
        for (int i : box->GetTriangles())
            triangles[static_cast<size_t>(k)].push_back(first + i);
    }
    auto mesh = std::make_shared<engine::Mesh>("SignalLamp");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(uv);
    mesh->SetSubMeshCount(3);
    for (int k = 0; k < 3; ++k)
        mesh->SetTriangles(triangles[static_cast<size_t>(k)], k);
    return mesh;
}

Glasses MakeGlasses() {
    auto glass = [](const char* name, engine::Color lit) {
        auto m = std::make_shared<engine::Material>(name);
        // The base colour is a quarter of the lit one, while the emission carries it in full: pure
        // red has a base of 0.25, 0, 0 and an emission of 1, 0, 0.
        m->SetColor({lit.r * 0.25f, lit.g * 0.25f, lit.b * 0.25f, 1});
        m->SetEmissionColor(lit);
        return m;
    };
    auto post = std::make_shared<engine::Material>("SignalPost");
    post->SetColor({0.35f, 0.36f, 0.38f, 1});
    return {glass("Deng_R", engine::Color::red()), glass("Deng_G", engine::Color::green()),
            glass("Deng_Y", engine::Color::yellow()), LampMesh(), post};
}

void BuildHead(Transform* approach, float width, const Glasses& glasses) {
    GameObject* head = GameObject::Create("Head", approach);
    // One metre outside the road's edge, on the right of a driver facing the junction: a width of
    // 8 puts the head at x = 5.
    head->transform()->SetLocalPosition({width * 0.5f + 1.0f, kHeadHeight, 0});
    struct LampPlace {
        const char* name;
        float x;
    };
    // Listed from left to right as the approaching driver sees them. Half a metre between centres
    // leaves a gap of 0.1 between glasses 0.4 wide.
    for (LampPlace lamp :
         {LampPlace{"Deng2", -0.5f}, LampPlace{"Deng1", 0}, LampPlace{"Deng", 0.5f}}) {
        GameObject* holder = GameObject::Create(lamp.name, head->transform());
        holder->transform()->SetLocalPosition({lamp.x, 0, 0});
        GameObject* glass =
            engine::CreatePrimitive(engine::PrimitiveType::Box, "deng", holder->transform());
        // All lamps hold the same mesh and material objects, so a change made to one of these
        // materials itself reaches every lamp of the course.
        glass->GetComponent<engine::MeshFilter>()->SetSharedMesh(glasses.lamp);
        glass->GetComponent<engine::MeshRenderer>()->SetSharedMaterials(
            {glasses.red, glasses.green, glasses.yellow});
    }
    head->AddComponent<TrafficLight_Obj>();
    // The head stands on a post beside the road; the post is only drawn.
    GameObject* post = engine::CreatePrimitive(engine::PrimitiveType::Box, "Post", approach);
    // With a head height of 5 the post is 4.2 tall and centred at 2.1, so it runs from the ground
    // to just below the lamps, whose lowest glass ends at 4.4. The shift in z sets it towards the
    // back of the glasses.
    post->transform()->SetLocalPosition({width * 0.5f + 1.0f, kHeadHeight * 0.5f - 0.4f, 0.15f});
    post->transform()->SetLocalScale({0.18f, kHeadHeight - 0.8f, 0.18f});
    post->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(glasses.post);
}

TrafficLightGroup* BuildApproach(Transform* junction, const char* name,
                                 const std::optional<ApproachDesc>& desc, const Glasses& glasses) {
    // A junction may lack an arm; the null is passed on to the crossing group and to the result.
    if (!desc) return nullptr;
    GameObject* go = GameObject::Create(name, junction);
    go->transform()->SetPositionAndRotation(desc->stopLine, Quaternion::Euler(0, desc->heading, 0));
    auto* zone = AddBox(go, {desc->width, desc->height, desc->zoneLength}, true);
    // Replaces the centre AddBox chose. The object faces into the junction, so negative z is the
    // side cars come from: a zone length of 30 covers z from -30 to 0, ending at the stop line.
    zone->SetCenter({0, desc->height * 0.5f, -desc->zoneLength * 0.5f});

    GameObject* stop = GameObject::Create("StopLine", go->transform());
    AddBox(stop, {desc->width, desc->height, kStopLineDepth}, true);
    stop->AddComponent<TrafficCheckLine>();

    BuildHead(go->transform(), desc->width, glasses);
    return go->AddComponent<TrafficLightGroup>();
}

AreaCollider* CheckArea(const std::string& name, Transform* parent, const CheckAreaDesc& a) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPositionAndRotation(a.center, Quaternion::Euler(0, a.yaw, 0));
    // The description says solid while the collider asks for a trigger, hence the negation.
    AddBox(go, a.size, !a.solid);
    auto* area = go->AddComponent<AreaCollider>();
    // Switched last, when the collider and the area component are already in place.
    go->SetActive(a.active);
    return area;
}

void BuildPoses(const CourseDesc& desc, Transform* poses) {
    for (const PoseDesc& p : desc.poses) {
        // Fills up the children to the wanted index: with one child present, index 3 adds Pos1,
        // Pos2 and Pos3. Poses may thus come in any order, and children that already exist are
        // moved, not replaced.
        while (poses->childCount() <= p.index)
            GameObject::Create("Pos" + std::to_string(poses->childCount()), poses);
        poses->GetChild(p.index)->SetPositionAndRotation(p.position,
                                                         Quaternion::Euler(0, p.heading, 0));
    }
}

void BuildItems(const CourseDesc& desc, const CourseParents& parents) {
    for (const ItemAreasDesc& item : desc.items) {
        for (bool exam : {true, false}) {
            const auto& areas = exam ? item.exam : item.teacher;
            Transform* holder = exam ? parents.exam : parents.teacher;
            // An item without areas for this side, or a side without a parent, is normal and
            // passed over silently. A missing item object is logged below, and the loop goes on
            // with the next one.
            if (areas.empty() || !holder) continue;
            Transform* object = holder->Find(item.item);
            if (!object) {
                engine::Log::Error("Course {0}: no {1} object {2} for its areas", desc.name,
                                   exam ? "exam" : "teacher", item.item);
                continue;
            }
            for (size_t i = 0; i < areas.size(); ++i)
                CheckArea("Area" + std::to_string(i + 1), object, areas[i]);
        }
    }
}

// The SceneLineControl's check strips: one AreaCollider over each line of a kind, and one over
// each zebra.
void BuildSceneLines(const CourseDesc& desc, Transform* holder) {
    // Indexed in the order of the names below, which the switch and the zebra loop rely on. A
    // group already under the holder is reused with whatever it contains.
    Transform* groups[5];
    const char* names[5] = {"line_bianxian", "line_car", "line_Center", "line_people", "line_stop"};
    for (int i = 0; i < 5; ++i) {
        groups[i] = holder->Find(names[i]);
        if (!groups[i]) groups[i] = GameObject::Create(names[i], holder)->transform();
    }
    // Gives null for kinds of line that have no scene strip; they still got their collider under
    // RoadLines. Index 3 is missing here because zebras come from the markings, not from the
    // lines.
    auto group = [&](RoadLineType t) -> Transform* {
        switch (t) {
            case RoadLineType::OutLine:
                return groups[0];
            case RoadLineType::OneToTwe:
            case RoadLineType::TweToThere:
            case RoadLineType::OneToTwe_Shi:
            case RoadLineType::TweToThere_Shi:
                return groups[1];
            case RoadLineType::DoubleYellow:
                return groups[2];
            case RoadLineType::StopLine:
                return groups[4];
            default:
                return nullptr;
        }
    };
    for (const LineStripDesc& line : desc.lines) {
        if (line.paintOnly) continue;
        Transform* g = group(line.lineType);
        if (!g) continue;
        float length = 0;
        GameObject* go = CreateStrip(line.name, g, line.from, line.to, length);
        // No message here: BuildCourse has already logged this line while making RoadLines from
        // the same list.
        if (!go) continue;
        AddBox(go, {length, line.height, line.width}, true);
        go->AddComponent<AreaCollider>();
    }
    int n = 0;
    for (const MarkingDesc& m : desc.markings) {
        if (m.kind != MarkingDesc::Kind::Zebra) continue;
        GameObject* go = GameObject::Create("Zebra" + std::to_string(++n), groups[3]);
        go->transform()->SetPositionAndRotation(m.at, Quaternion::Euler(0, m.heading, 0));
        // The marking's size is flat, so its y becomes the box's z, along the marking's heading.
        AddBox(go, {m.size.x, kSceneStripHeight, m.size.y}, true);
        go->AddComponent<AreaCollider>();
    }
}

}  // namespace

BuiltCourse BuildCourse(const CourseDesc& given, Transform* parent, const CourseParents& parents) {
    engine::ConstructionBatch batch;
    // The caller's description is const and stays as it was; expansion works on this copy.
    CourseDesc desc = given;
    RoadLayout::Expand(desc);
    BuiltCourse built;
    built.root = GameObject::Create(desc.name, parent);
    Transform* root = built.root->transform();

    GameObject* lanes = GameObject::Create("LaneAreas", root);
    for (const LaneAreaDesc& lane : desc.lanes) {
        float length = 0;
        GameObject* go = CreateStrip(lane.name, lanes->transform(), lane.from, lane.to, length);
        if (!go) {
            engine::Log::Error("Course {0}: lane {1} has no length", desc.name, lane.name);
            continue;
        }
        AddBox(go, {length, lane.height, lane.width}, true);
        auto* area = go->AddComponent<CarLineAreaCollider>();
        area->type = lane.type;
        // Lanes without length were skipped above, so an index into this list need not match the
        // one in the description. The same holds for the lines.
        built.lanes.push_back(area);
    }

    GameObject* lines = GameObject::Create("RoadLines", root);
    for (const LineStripDesc& line : desc.lines) {
        // Such a line gets no collider but stays in the description handed to the painter.
        if (line.paintOnly) continue;
        float length = 0;
        GameObject* go = CreateStrip(line.name, lines->transform(), line.from, line.to, length);
        if (!go) {
            engine::Log::Error("Course {0}: line {1} has no length", desc.name, line.name);
            continue;
        }
        AddBox(go, {length, line.height, line.width}, true);
        auto* strip = go->AddComponent<CarLineCollider>();
        strip->lineType = line.lineType;
        built.lines.push_back(strip);
    }

    for (const CheckAreaSetDesc& set : desc.checkAreas) {
        BuiltCheckAreaSet out;
        out.root = GameObject::Create(set.name, root);
        // Both sides get their object even when one has no areas. Entry i of a side's list is the
        // object named Area i+1, so entry 0 is Area1.
        for (bool isLeft : {true, false}) {
            GameObject* side = GameObject::Create(isLeft ? "left" : "right", out.root->transform());
            const auto& areas = isLeft ? set.left : set.right;
            for (size_t i = 0; i < areas.size(); ++i) {
                (isLeft ? out.left : out.right)
                    .push_back(
                        CheckArea("Area" + std::to_string(i + 1), side->transform(), areas[i]));
            }
        }
        built.checkAreas.push_back(std::move(out));
    }

    // Made once for all junctions. Without junctions the empty set is enough, since no approach is
    // built.
    Glasses glasses = desc.junctions.empty() ? Glasses{} : MakeGlasses();
    for (const JunctionDesc& j : desc.junctions) {
        GameObject* go = GameObject::Create(j.name, root);
        BuiltJunction out;
        out.up = BuildApproach(go->transform(), "up", j.up, glasses);
        out.down = BuildApproach(go->transform(), "down", j.down, glasses);
        out.left = BuildApproach(go->transform(), "left", j.left, glasses);
        out.right = BuildApproach(go->transform(), "right", j.right, glasses);
        // Added once the four approaches exist, so their groups can be handed over directly; an
        // absent arm stays null.
        out.crossing = go->AddComponent<TrafficLightCrossingGroup>();
        out.crossing->isCrossing = j.isCrossing;
        out.crossing->up = out.up;
        out.crossing->down = out.down;
        out.crossing->left = out.left;
        out.crossing->right = out.right;
        built.junctions.push_back(out);
    }

    // Receives the expanded copy, so it works from the same lanes and lines as the colliders
    // above.
    CoursePainter::Paint(desc, root);
    if (parents.poses) BuildPoses(desc, parents.poses);
    BuildItems(desc, parents);
    if (parents.sceneLines) BuildSceneLines(desc, parents.sceneLines);
    return built;
}

}  // namespace content
