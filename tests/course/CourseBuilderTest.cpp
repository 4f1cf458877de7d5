// The course helper: the trees it builds, and course data read from JSON.

#include "CourseTestKit.h"
#include "content/course/CourseBuilder.h"
#include "content/course/CourseJson.h"
#include "content/course/PaintBatch.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/course/AreaCollider.h"
#include "game/course/CarLineAreaCollider.h"
#include "game/course/CarLineCollider.h"
#include "game/course/TrafficCheckLine.h"
#include "game/course/TrafficLightCrossingGroup.h"
#include "game/course/TrafficLight_Obj.h"

using namespace coursetest;

namespace {

// Checks the course helper from both ends: the object trees, lamps and paint meshes it builds from
// a description, and the description it reads from JSON text or a file. The building tests fill a
// CourseDesc or a PaintBatch by hand, build it under the engine fixture and then look objects up
// by path, as the names are part of what is promised. The CourseJson tests need no engine fixture
// and compare the parsed fields or the exact error text.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

// One description holds a piece of each kind, and the built tree is then searched by path. A
// renamed object makes Find return null and fails here.
TEST_F(CourseTest, BuilderMakesTheNamedTreesTheComponentsLookUp) {
    content::CourseDesc d;
    d.name = "Road";
    d.lanes.push_back({"East", CarLineType::Right, {0, 0, 0}, {20, 0, 0}});
    // Both ends are the same point, so the lane has no direction to build along. The builder logs
    // this and leaves it out, which is why c.lanes holds one entry and "East" keeps index 0.
    d.lanes.push_back({"Nowhere", CarLineType::Left, {5, 0, 5}, {5, 0, 5}});
    d.lines.push_back({"Edge", RoadLineType::OutLine, {0, 0, 2}, {0, 0, -8}});
    // The two left areas give only a centre and take the defaults for the rest. The right one also
    // sets yaw, size and the solid flag.
    content::CheckAreaSetDesc set{
        "K303", {{{0, 0, 10}}, {{0, 0, 20}}}, {{{4, 0, 10}, 0, {3, 2, 1}, true}}};
    d.checkAreas.push_back(set);
    content::JunctionDesc j;
    j.name = "J1";
    j.isCrossing = false;
    j.up = content::ApproachDesc{{0, 0, 40}, 0};
    d.junctions.push_back(j);
    content::BuiltCourse c = content::BuildCourse(d);

    EXPECT_EQ(log.CountContaining("lane Nowhere has no length"), 1);
    ASSERT_EQ(c.lanes.size(), 1u);
    Transform* root = c.root->transform();
    Transform* east = root->Find("LaneAreas/East");
    ASSERT_TRUE(east);
    EXPECT_EQ(c.lanes[0]->type, CarLineType::Right);
    // The area sits at the middle of the lane: from x = 0 to x = 20 gives 10.
    ExpectNear(east->position(), {10, 0, 0});
    ExpectNear(east->right(), {-1, 0, 0});    // along the lane, against the travel
    ExpectNear(east->forward(), {0, 0, -1});  // the right-hand side of a car driving east
    auto* box = east->gameObject()->GetComponent<BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    // The box is laid out in the area's own axes: x is the lane's length of 20, y the default
    // height of 2 and z the default width of 3.5.
    ExpectNear(box->size(), {20, 2, 3.5f});
    Transform* edge = root->Find("RoadLines/Edge");
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->gameObject()->GetComponent<CarLineCollider>()->lineType, RoadLineType::OutLine);
    // The line runs from z = 2 to z = -8, towards -Z, so its right axis points to +Z, against the
    // direction of travel as for lanes.
    ExpectNear(edge->right(), {0, 0, 1});

    // Areas are numbered from 1 within each side, so left and right both have an Area1. The
    // parent's name, "left" or "right", is what IsLeft reads.
    ASSERT_TRUE(root->Find("K303/left/Area1"));
    ASSERT_TRUE(root->Find("K303/left/Area2"));
    ASSERT_TRUE(root->Find("K303/right/Area1"));
    EXPECT_EQ(c.checkAreas[0].left.size(), 2u);
    EXPECT_TRUE(c.checkAreas[0].left[1]->IsLeft());
    EXPECT_FALSE(c.checkAreas[0].right[0]->IsLeft());
    EXPECT_FALSE(c.checkAreas[0].right[0]->GetComponent<BoxCollider>()->isTrigger());

    ASSERT_EQ(c.junctions.size(), 1u);
    EXPECT_FALSE(c.junctions[0].crossing->isCrossing);
    EXPECT_EQ(c.junctions[0].crossing->up.get(), c.junctions[0].up);
    // Only `up` was described. An approach left out stays null, so callers have to test the
    // pointer before using it.
    EXPECT_EQ(c.junctions[0].down, nullptr);
    ASSERT_TRUE(root->Find("J1/up/StopLine"));
    // The stop line's group is read only after a step has run, and then it has to be the approach
    // that the line belongs to.
    rt.Step();
    EXPECT_EQ(
        root->Find("J1/up/StopLine")->gameObject()->GetComponent<TrafficCheckLine>()->group.get(),
        c.junctions[0].up);
    for (const char* lamp : {"Deng", "Deng1", "Deng2"}) {
        Transform* glass = root->Find(std::string("J1/up/Head/") + lamp + "/deng");
        ASSERT_TRUE(glass) << lamp;
        // The three materials match the three submeshes checked below, one for each glass.
        EXPECT_EQ(glass->gameObject()->GetComponent<Renderer>()->sharedMaterials().size(), 3u);
        // Each glass lights a surface of its own: red above yellow above green.
        const Mesh* mesh = glass->gameObject()->GetComponent<MeshFilter>()->sharedMesh().get();
        ASSERT_TRUE(mesh) << lamp;
        ASSERT_EQ(mesh->subMeshCount(), 3) << lamp;
        float height[3];
        for (int k = 0; k < 3; ++k) {
            // The submeshes come in the order red, green, yellow (0, 1, 2), which is not their
            // order from top to bottom.
            const std::vector<int>& tris = mesh->GetTriangles(k);
            ASSERT_FALSE(tris.empty()) << lamp << " glass " << k;
            height[k] = 0;
            for (int i : tris)
                height[k] += mesh->vertices()[static_cast<size_t>(i)].y;
            // This averages over the triangle indices, so a vertex shared by several triangles
            // counts once for each use. That is close enough to tell which glass is higher, and
            // the check for an empty list above keeps the divisor from being zero.
            height[k] /= static_cast<float>(tris.size());
        }
        EXPECT_GT(height[0], height[2]) << lamp;  // red over yellow
        EXPECT_GT(height[2], height[1]) << lamp;  // yellow over green
    }
    TrafficLight_Obj* head = c.junctions[0].up->light_Obj.get();
    ASSERT_TRUE(head);
    EXPECT_TRUE(TrafficLight_Obj::IsLit(head->traffic_middle.green));  // started green
    EXPECT_TRUE(TrafficLight_Obj::IsLit(head->traffic_left.red));
    // The whole build may log exactly one error, so any new complaint from a later piece of the
    // course fails here.
    EXPECT_EQ(log.errors().size(), 1u);
}

// Gives some fields and leaves others out, so that both the values read and the defaults show. The
// approach that is given is set in its optional, and the missing one stays empty.
TEST(CourseJson, ReadsACourse) {
    const char* text = R"({
        "name": "KeSan",
        "lanes": [{"name": "L1", "type": "Sidewalk", "from": [0, 0, 0], "to": [0, 0, 30],
                   "width": 2}],
        "lines": [{"name": "S1", "lineType": "TweToThere_Shi", "from": [1, 0, 0], "to": [1, 0, 30]}],
        "checkAreas": [{"name": "K307", "left": [{"center": [0, 0, 5], "yaw": 90,
                                                  "size": [4, 2, 1], "solid": true}]}],
        "junctions": [{"name": "J", "isCrossing": false,
                       "up": {"stopLine": [0, 0, 40], "heading": 180, "zoneLength": 20}}]
    })";
    content::CourseDesc d;
    std::string error;
    ASSERT_TRUE(content::ParseCourse(text, "k3.json", d, error)) << error;
    EXPECT_EQ(d.name, "KeSan");
    ASSERT_EQ(d.lanes.size(), 1u);
    EXPECT_EQ(d.lanes[0].type, CarLineType::Sidewalk);
    EXPECT_EQ(d.lanes[0].width, 2);
    EXPECT_EQ(d.lanes[0].height, 2);  // the default
    EXPECT_EQ(d.lanes[0].to.z, 30);
    EXPECT_EQ(d.lines[0].lineType, RoadLineType::TweToThere_Shi);
    ASSERT_EQ(d.checkAreas[0].left.size(), 1u);
    EXPECT_TRUE(d.checkAreas[0].left[0].solid);
    EXPECT_EQ(d.checkAreas[0].left[0].yaw, 90);
    EXPECT_TRUE(d.checkAreas[0].right.empty());
    EXPECT_FALSE(d.junctions[0].isCrossing);
    ASSERT_TRUE(d.junctions[0].up);
    EXPECT_EQ(d.junctions[0].up->heading, 180);
    EXPECT_EQ(d.junctions[0].up->zoneLength, 20);
    EXPECT_FALSE(d.junctions[0].down);
}

// An error reads as the file name, the path of the field with indices from 0, and the reason. For
// example, "lanes[0].to[1]" is the y of the first lane's end point.
TEST(CourseJson, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A number out of range is refused with the same words as a value that is no number. 1e39 is
    // above the largest float, about 3.4e38, while 10001 fits a float easily and is still refused,
    // so coordinates have a much lower limit of their own. Line breaks and control characters from
    // the file come out as visible escapes: the newline in the forged field name becomes a
    // backslash and an n, and the character 7 becomes \x07.
    const Case cases[] = {
        {"{", "k3.json: not valid JSON"},
        {"[]", "k3.json: expected an object"},
        {R"({"lane": []})", "k3.json: lane: unknown field"},
        {R"({"lanes": {}})", "k3.json: lanes: expected an array"},
        {R"({"lanes": [{"type": "Left", "from": [0,0,0], "to": [0,0,1]}]})",
         "k3.json: lanes[0].name: missing"},
        {R"({"lanes": [{"name": "a", "type": "Middle", "from": [0,0,0], "to": [0,0,1]}]})",
         "k3.json: lanes[0].type: unknown lane type \"Middle\""},
        {R"({"lanes": [{"name": "a", "type": "Left", "from": [0,0], "to": [0,0,1]}]})",
         "k3.json: lanes[0].from: expected [x, y, z]"},
        {R"({"lanes": [{"name": "a", "type": "Left", "from": [0,0,0], "to": [0,"1",1]}]})",
         "k3.json: lanes[0].to[1]: expected a number"},
        // Finite as a double but not as a float: it would build a volume at NaN.
        {R"({"lanes": [{"name": "a", "type": "Left", "from": [0,0,0], "to": [0,0,1e39]}]})",
         "k3.json: lanes[0].to[2]: expected a number"},
        {R"({"lanes": [{"name": "a", "type": "Left", "from": [-3.5e38,0,0], "to": [0,0,1]}]})",
         "k3.json: lanes[0].from[0]: expected a number"},
        {R"({"lines": [{"name": "s", "lineType": "OutLine", "from": [0,0,0], "to": [0,0,1],
                        "width": 1e39}]})",
         "k3.json: lines[0].width: expected a number"},
        // Floats, but a lane from one to the other is longer than any float: an endless volume.
        {R"({"lanes": [{"name": "a", "type": "Left", "from": [-3e38,0,0], "to": [3e38,0,0]}]})",
         "k3.json: lanes[0].from[0]: expected a number"},
        {R"({"lanes": [{"name": "a", "type": "Left", "from": [0,0,0], "to": [0,0,10001]}]})",
         "k3.json: lanes[0].to[2]: expected a number"},
        // Dashes so short that painting them would never end.
        {R"({"lines": [{"name": "s", "lineType": "OneToTwe", "from": [0,0,0], "to": [0,0,100],
                        "dash": 1e-8, "gap": 1}]})",
         "k3.json: lines[0].dash: must be at least 0.1"},
        {R"({"roads": [{"name": "r", "from": [0,0,0], "to": [0,0,100], "gap": 0.05}]})",
         "k3.json: roads[0].gap: must be at least 0.1"},
        // A file's names and values reach the log through the error: they cannot break its line.
        {"{\"lanes\": [{\"x\\n[error] forged\\u0007\": 1}]}",
         "k3.json: lanes[0].x\\n[error] forged\\x07: unknown field"},
        {R"({"lines": [{"name": "s", "lineType": "A\r\nB", "from": [0,0,0], "to": [0,0,1]}]})",
         "k3.json: lines[0].lineType: unknown line type \"A\\r\\nB\""},
        {R"({"lanes": [{"name": "a", "type": "Left", "from": [0,0,0], "to": [0,3,0]}]})",
         "k3.json: lanes[0].to: same place as from"},
        {R"({"lines": [{"name": "s", "lineType": "None", "from": [0,0,0], "to": [0,0,1]}]})",
         "k3.json: lines[0].lineType: unknown line type \"None\""},
        {R"({"lines": [{"name": "s", "lineType": "OutLine", "from": [0,0,0], "to": [0,0,1],
                        "width": 0}]})",
         "k3.json: lines[0].width: must be greater than 0"},
        {R"({"checkAreas": [{"name": "K", "right": [{"center": [0,0,0], "size": [1,-2,1]}]}]})",
         "k3.json: checkAreas[0].right[0].size[1]: must be greater than 0"},
        {R"({"checkAreas": [{"name": "K", "left": [{"centre": [0,0,0]}]}]})",
         "k3.json: checkAreas[0].left[0].centre: unknown field"},
        {R"({"junctions": [{"name": "J", "isCrossing": 1}]})",
         "k3.json: junctions[0].isCrossing: expected true or false"},
        {R"({"junctions": [{"name": "J", "left": {"heading": 90}}]})",
         "k3.json: junctions[0].left.stopLine: missing"},
    };
    for (const Case& c : cases) {
        content::CourseDesc d;
        d.name = "untouched";
        std::string error;
        EXPECT_FALSE(content::ParseCourse(c.text, "k3.json", d, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // A failed parse leaves the caller's description as it was, so a course that was already
        // loaded survives a bad file.
        EXPECT_EQ(d.name, "untouched");
    }
}

// Goes through a real file in the temporary directory. The error for a missing file names just the
// file, without its directory.
TEST(CourseJson, LoadsFromAFile) {
    std::string dir = ::testing::TempDir();
    std::string path = Files::Join(dir, "course_test.json");
    ASSERT_TRUE(Files::WriteFileAtomic(path, R"({"name": "FromFile"})"));
    content::CourseDesc d;
    std::string error;
    ASSERT_TRUE(content::LoadCourse(path, d, error)) << error;
    EXPECT_EQ(d.name, "FromFile");
    EXPECT_FALSE(content::LoadCourse(Files::Join(dir, "absent.json"), d, error));
    EXPECT_EQ(error, "absent.json: no such file");
}

// Paint is built in squares of the ground, so that a camera draws only the squares it sees:
// quads far apart land in meshes of their own, bounded by what they hold; none is lost.
TEST_F(CourseTest, PaintFarApartIsBuiltInMeshesOfItsOwnSquares) {
    content::PaintBatch batch;
    // The returned number stands for this paint in the Strip and Dashed calls that follow.
    const int white = batch.AddPaint("White", Color::white(), 0.01f);
    batch.Strip(white, {0, 0, 0}, {10, 0, 0}, 0.15f);
    batch.Dashed(white, {2, 0, 3}, {8, 0, 3}, 0.15f, 2, 2);   // the same square
    batch.Strip(white, {500, 0, 500}, {510, 0, 500}, 0.15f);  // far away
    GameObject* parent = GameObject::Create("Paint");
    batch.Build(parent->transform());
    // One child for each square that holds paint: the strip and the dashes near the origin share
    // one, and the far strip gets the other.
    ASSERT_EQ(parent->transform()->childCount(), 2);
    size_t triangles = 0;
    for (int i = 0; i < 2; ++i) {
        Transform* child = parent->transform()->GetChild(i);
        EXPECT_EQ(child->gameObject()->name(), "Paint_White");
        const Mesh& mesh = *child->gameObject()->GetComponent<MeshFilter>()->sharedMesh();
        triangles += mesh.GetTriangles(0).size() / 3;
        // Each mesh has vertices of its own, so its indices have to stay below its own count. An
        // index carried over from the whole batch would point past the end.
        for (int v : mesh.GetTriangles(0))
            ASSERT_LT(v, mesh.vertexCount());
        // Extents are half sizes: a 10 m strip gives about 5, just under the limit. One mesh
        // holding both places would reach from x = 0 to 510 and give about 255.
        EXPECT_LT(mesh.bounds().extents.x, 6.0f);  // one square's strips, not the course
    }
    // Each strip is one quad. The dashed line from x = 2 to 8 with dash and gap of 2 paints 2 to 4
    // and 6 to 8, so two quads. That makes four quads of two triangles, 8 in all.
    EXPECT_EQ(triangles, (1 + 2 + 1) * 2u);
}
