// The Subject 3 road course as its items find it: start poses inside lanes of the right kind
// facing along them, each item's check areas, the junctions' approaches and the
// SceneLineControl's groups; and the course file's new parts read with their errors.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "content/course/CourseJson.h"
#include "content/course/KeSanCourse.h"
#include "content/course/RoadLayout.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/course/AreaCollider.h"
#include "game/course/CarLineAreaCollider.h"
#include "game/course/TrafficLightCrossingGroup.h"

using namespace engine;

namespace {

// The tree a course is built into: the root the roads go under, and the parents that receive
// poses, item areas and line groups.
struct Parents {
    GameObject* root;
    content::CourseParents p;
};

// Makes the item objects by name but leaves the pose and scene line parents empty, as building the
// course is what fills them. The batch closes on return, before any course is built.
Parents Make() {
    ConstructionBatch batch;
    Parents out;
    out.root = GameObject::Create("KeMuSan");
    Transform* r = out.root->transform();
    out.p.poses = GameObject::Create("posParent", r)->transform();
    out.p.exam = GameObject::Create("examParent", r)->transform();
    out.p.teacher = GameObject::Create("teacherParent", r)->transform();
    out.p.sceneLines = GameObject::Create("SceneLineControl", r)->transform();
    GameObject::Create("None", out.p.exam);
    GameObject::Create("None", out.p.teacher);
    // K302 to K316 get an object on both sides. K317 is added afterwards to the exam side alone.
    for (int k = 302; k <= 316; ++k) {
        const std::string name = std::string("K").append(std::to_string(k));
        GameObject::Create(name, out.p.exam);
        GameObject::Create(name, out.p.teacher);
    }
    GameObject::Create("K317", out.p.exam);
    return out;
}

// The lane area holding `p` whose travel runs along `heading`, if any.
const CarLineAreaCollider* LaneAt(const content::BuiltCourse& c, Vector3 p, float heading) {
    for (const CarLineAreaCollider* lane : c.lanes) {
        const Transform* t = lane->transform();
        const auto* box = lane->GetComponent<BoxCollider>();
        // The box may sit off its transform's origin, so its centre is subtracted before comparing
        // with half its size. Only x and z are compared; height plays no part in the match.
        const Vector3 local = t->InverseTransformPoint(p + Vector3{0, 0.5f, 0}) - box->center();
        const Vector3 half = box->size() * 0.5f;
        if (std::fabs(local.x) > half.x || std::fabs(local.z) > half.z) continue;
        // Its right axis runs against the travel.
        const Vector3 travel = t->right() * -1.0f;
        // Headings run clockwise from +z: 0 gives (0, 0, 1) and 90 gives (1, 0, 0), which is east.
        const float a = heading * Mathf::Deg2Rad;
        // A dot product above 0.99 allows about 8 degrees of error. A lane of the opposite
        // carriageway gives about -1 and a road crossing at right angles about 0, so where areas
        // overlap the heading picks the lane.
        if (Vector3::Dot(travel, {std::sin(a), 0, std::cos(a)}) > 0.99f) return lane;
    }
    return nullptr;
}

}  // namespace

TEST(KeSanCourse, PosesStandInLanesOfTheirKindFacingAlongThem) {
    Runtime rt;
    LogCapture log;
    Parents s = Make();
    content::KeSanCourse course = content::BuildKeSanCourse(s.root->transform(), s.p);
    ASSERT_TRUE(course.built);
    // Asserted because the loop and the checks after it take children 0 to 15 by index.
    ASSERT_EQ(s.p.poses->childCount(), 16);
    // Index: the lane the item starts in (the others need a lane, whichever).
    const std::map<int, CarLineType> kinds = {{2, CarLineType::Right},   {5, CarLineType::Center},
                                              {6, CarLineType::Left},    {10, CarLineType::Left},
                                              {12, CarLineType::Center}, {14, CarLineType::Right},
                                              {15, CarLineType::Center}};
    // Pose i starts item K(301 + i): index 2 is K303 and index 15 is K316.
    for (int i = 0; i < 16; ++i) {
        Transform* pose = s.p.poses->GetChild(i);
        const CarLineAreaCollider* lane =
            LaneAt(course.course, pose->position(), pose->eulerAngles().y);
        // A null lane means either that the pose stands outside every lane or that it faces the
        // wrong way in one; the kind check below needs a lane to read.
        ASSERT_TRUE(lane) << "pose " << i;
        // An index that is not in the map passes with a lane of any type.
        if (auto k = kinds.find(i); k != kinds.end()) {
            EXPECT_EQ(lane->type, k->second) << "pose " << i;
        }
    }
    // K303 faces east, K316 west (Road A's westbound carriageway).
    EXPECT_NEAR(s.p.poses->GetChild(2)->eulerAngles().y, 90, 1e-3f);
    // The angle has to come back as 270, not as -90, though both face west.
    EXPECT_NEAR(s.p.poses->GetChild(15)->eulerAngles().y, 270, 1e-3f);
    // Each logged error becomes a failure of its own, so one run shows them all.
    for (const std::string& e : log.errors())
        ADD_FAILURE() << e;
}

TEST(KeSanCourse, ItemsJunctionsAndSceneLinesHoldWhatTheyLookUp) {
    Runtime rt;
    LogCapture log;
    Parents s = Make();
    content::KeSanCourse course = content::BuildKeSanCourse(s.root->transform(), s.p);
    ASSERT_TRUE(course.built);
    // The first number is the exam object's count of areas, the second the teacher object's. K307
    // with {3, 1} has Area1 to Area3 for the exam and Area1 alone for the demonstration.
    const std::map<std::string, std::pair<int, int>> areas = {
        {"K302", {0, 0}}, {"K303", {1, 0}}, {"K304", {1, 0}}, {"K305", {4, 0}}, {"K306", {1, 0}},
        {"K307", {3, 1}}, {"K308", {2, 0}}, {"K309", {1, 0}}, {"K310", {1, 0}}, {"K311", {9, 2}},
        {"K312", {1, 0}}, {"K313", {3, 0}}, {"K314", {1, 0}}, {"K315", {2, 1}}, {"K316", {3, 2}}};
    for (const auto& [item, counts] : areas) {
        for (bool exam : {true, false}) {
            Transform* object = (exam ? s.p.exam : s.p.teacher)->Find(item);
            ASSERT_TRUE(object) << item;
            const int n = exam ? counts.first : counts.second;
            // Areas are numbered from 1 without gaps, as they are looked up by name.
            for (int i = 1; i <= n; ++i) {
                Transform* a = object->Find("Area" + std::to_string(i));
                ASSERT_TRUE(a) << item << " Area" << i << (exam ? " exam" : " teacher");
                EXPECT_TRUE(a->gameObject()->GetComponent<AreaCollider>());
            }
            // The next number must be absent, which makes the count exact. For K302 the count is
            // 0, so the loop is skipped and this checks that there is no Area1.
            EXPECT_FALSE(object->Find("Area" + std::to_string(n + 1))) << item;
        }
    }
    ASSERT_EQ(course.course.junctions.size(), 3u);
    // The first junction has three approaches, with none on the right, and is not marked as a
    // crossing; the other two have all four and are.
    const auto& j1 = course.course.junctions[0];
    EXPECT_FALSE(j1.crossing->isCrossing);
    EXPECT_TRUE(j1.up && j1.down && j1.left && !j1.right);
    for (size_t k = 1; k < 3; ++k) {
        const auto& j = course.course.junctions[k];
        EXPECT_TRUE(j.crossing->isCrossing && j.up && j.down && j.left && j.right) << k;
    }
    for (const char* group :
         {"line_bianxian", "line_car", "line_Center", "line_people", "line_stop"}) {
        Transform* g = s.p.sceneLines->Find(group);
        ASSERT_TRUE(g) << group;
        EXPECT_GT(g->childCount(), 0) << group;
        // Only the first child of each group is examined for its collider.
        EXPECT_TRUE(g->GetChild(0)->gameObject()->GetComponent<AreaCollider>()) << group;
    }
    for (const std::string& e : log.errors())
        ADD_FAILURE() << e;
}

// Expand turns a road into lanes, lines and markings within the same description, so the test
// needs no Runtime. The road runs 100 m along +z, which lets each expected z be read as a distance
// from its start.
TEST(KeSanCourse, RoadsLayOutLanesLinesAndStopsFromTheirEnds) {
    content::CourseDesc d;
    content::RoadDesc r;
    r.name = "R";
    r.from = {0, 0, 0};
    r.to = {0, 0, 100};
    r.forwardLanes = 3;
    r.backwardLanes = 2;
    r.toEnd.zebra = true;
    // One entry for each forward lane, from the centre outwards; the empty one leaves the third
    // lane without arrows.
    r.toEnd.arrows = {"left", "straight", ""};
    d.roads.push_back(r);
    content::RoadLayout::Expand(d);
    // The three forward lanes come first, at 0 to 2, then the two backward ones at 3 and 4. Each
    // group is numbered from the centre outwards.
    ASSERT_EQ(d.lanes.size(), 5u);
    EXPECT_EQ(d.lanes[0].type, CarLineType::Left);
    EXPECT_EQ(d.lanes[1].type, CarLineType::Center);
    EXPECT_EQ(d.lanes[2].type, CarLineType::Right);
    EXPECT_EQ(d.lanes[4].type, CarLineType::Right);  // two lanes: Left and Right
    // With the innermost lanes at 1.75 and -1.75, their middles lie 3.5 m apart across the centre
    // line.
    EXPECT_NEAR(d.lanes[0].from.x, 1.75f, 1e-4f);    // forward lanes right of the centre
    EXPECT_NEAR(d.lanes[3].from.x, -1.75f, 1e-4f);
    // The road ends at z = 100, so this lane starts 1 m beyond it.
    EXPECT_NEAR(d.lanes[3].from.z, 101, 1e-4f);  // backward lanes run the other way, overlapping
    // The map points into d.lines, so the description must not be changed while these pointers are
    // in use.
    std::map<std::string, const content::LineStripDesc*> byName;
    for (const auto& l : d.lines)
        byName[l.name] = &l;
    // Forward dividers turn solid 30 m before the stop line, 2 m before the 5 m zebra.
    const auto* dashed = byName.at("R_F12_1");
    const auto* solid = byName.at("R_F12_1_Solid");
    EXPECT_EQ(dashed->lineType, RoadLineType::OneToTwe);
    EXPECT_GT(dashed->dash, 0);
    EXPECT_EQ(solid->lineType, RoadLineType::OneToTwe_Shi);
    // The zebra takes the last 5 m, from 95 to 100. The stop line is 2 m before it, at 93, and the
    // solid part starts 30 m before that, at 63.
    EXPECT_NEAR(solid->to.z, 93, 1e-3f);
    EXPECT_NEAR(solid->from.z, 63, 1e-3f);
    EXPECT_EQ(byName.at("R_F23_1_Solid")->lineType, RoadLineType::TweToThere_Shi);
    // Backward lanes leave the zebra: their divider stays dashed to the end.
    EXPECT_EQ(byName.count("R_B12_1_Solid"), 0u);
    // The backward divider starts at the zebra's near edge, 100 - 5 = 95, and not at the end of
    // the road.
    EXPECT_NEAR(byName.at("R_B12_1")->from.z, 95, 1e-3f);
    EXPECT_TRUE(byName.at("R_Centre_1")->twin);
    int stops = 0, zebras = 0, arrows = 0;
    // Each comparison adds 1 when true and 0 when false, so the sums are counts.
    for (const auto& l : d.lines)
        stops += l.lineType == RoadLineType::StopLine;
    for (const auto& m : d.markings) {
        zebras += m.kind == content::MarkingDesc::Kind::Zebra;
        arrows += m.kind == content::MarkingDesc::Kind::Arrow;
    }
    // Only the forward lanes approach the zebra, so only they get a stop line.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(zebras, 1);
    EXPECT_EQ(arrows, 4);  // two lanes with arrows, two arrows each
}

// A message consists of the file name, the path to the field with indexes from 0, and the reason.
// The whole text is compared, so changing the wording in the parser means changing it here.
TEST(KeSanCourse, CourseFileErrorsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text carries a single mistake, so its message can be foretold. A repeated pose index is
    // reported at the second pose. The value 1e39 is well-formed JSON but beyond the range of a
    // float, and is refused as a number.
    const Case cases[] = {
        {R"({"roads": [{"name": "R", "from": [0,0,0], "to": [0,0,0]}]})",
         "k3.json: roads[0].to: same place as from"},
        {R"({"roads": [{"name": "R", "from": [0,0,0], "to": [0,0,9], "forwardLanes": 4}]})",
         "k3.json: roads[0].forwardLanes: at most 3 lanes each way"},
        {R"({"roads": [{"name": "R", "from": [0,0,0], "to": [0,0,9], "toEnd": {"arrows": ["up"]}}]})",
         "k3.json: roads[0].toEnd.arrows[0]: unknown arrow \"up\""},
        {R"({"markings": [{"kind": "zebra"}]})", "k3.json: markings[0].at: missing"},
        {R"({"markings": [{"kind": "sign", "at": [0,0,0]}]})",
         "k3.json: markings[0].kind: unknown marking kind \"sign\""},
        {R"({"surfaces": [{"corners": [[0,0,0],[1,0,0],[1,0,1]]}]})",
         "k3.json: surfaces[0].corners: expected four corners"},
        {R"({"poses": [{"index": 1, "position": [0,0,0]}, {"index": 1, "position": [1,0,0]}]})",
         "k3.json: poses[1].index: index 1 twice"},
        {R"({"poses": [{"index": -1, "position": [0,0,0]}]})",
         "k3.json: poses[0].index: expected a whole number from 0"},
        {R"({"items": [{"item": "K301"}]})",
         "k3.json: items[0].item: expected K302 to K316, not \"K301\""},
        {R"({"items": [{"item": "K309", "exam": [{"center": [0,0,1e39]}]}]})",
         "k3.json: items[0].exam[0].center[2]: expected a number"},
        {R"({"lines": [{"name": "s", "lineType": "OutLine", "from": [0,0,0], "to": [0,0,1],
                        "paintOnly": true, "noPaint": true}]})",
         "k3.json: lines[0].noPaint: a line is painted, sensed or both"},
    };
    for (const Case& c : cases) {
        // A fresh description and error string for each case, so that nothing is left over from
        // the one before.
        content::CourseDesc d;
        std::string error;
        EXPECT_FALSE(content::ParseCourse(c.text, "k3.json", d, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}
