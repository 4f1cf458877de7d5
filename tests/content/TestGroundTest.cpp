// The Subject 2 test ground: the named trees every Subject 2 component looks up, for each car
// model and both courses, and the test ground file's errors.

#include <vector>

#include "TestGroundKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/course/AreaCollider.h"

using namespace groundtest;

namespace {

// What one item must contain. The entry of areaOn at an index belongs to the area name at the same
// index, so the two lists must stay equally long.
struct ItemNames {
    const char* group;
    std::vector<std::string> areas;  // under left|right, with their authored state
    std::vector<bool> areaOn;
    std::vector<std::string> lines;  // under the line group
    // Counts of objects numbered from 1 under the teacher parent. They are exact: with 5 floor
    // lines, floot_line_1 to floot_line_5 must exist and floot_line_6 must not.
    int teacherAreas, floorLines, screenMarks;
};

// Indexed by item number, so the order must match the exam parents: row 0 is the hill, row 3 the
// parallel bay with its line_cube, row 4 the garage.
const ItemNames kItems[] = {
    {"line_bpqb",
     {"Area1", "Area2", "Area3", "Area_stop30cm", "Area_stopBack50cm", "Area_stopFront50cm",
      "Area_stopOut"},
     {true, true, false, true, true, true, true},
     {"line_left", "line_right"},
     3,
     2,
     0},
    {"line_zjzw",
     {"Area1", "Area2", "Area3", "Area4"},
     {true, false, false, false},
     {"line_left", "line_right"},
     3,
     3,
     0},
    {"line_qxzw",
     {"Area1", "Area2", "Area3"},
     {true, false, false},
     {"line_left", "line_right"},
     4,
     3,
     0},
    {"line_cftc",
     {"Area1", "Area2", "Area3", "Area4", "Area5", "Area6"},
     {true, false, false, false, false, false},
     {"line_left", "line_right", "line_cube"},
     5,
     5,
     3},
    {"line_dcrk",
     {"Area1", "Area2", "Area3", "Area4", "Area5", "Area6", "Area7", "Area8", "Area9", "Area10"},
     {true, false, false, false, false, false, false, false, false, false},
     {"line_left", "line_right"},
     11,
     7,
     4},
};

// The log is captured for the whole test, so errors from building any of the models are still
// there to be checked at the end.
struct TestGroundTest : ::testing::Test {
    Runtime rt;
    LogCapture log;
};

}  // namespace

TEST_F(TestGroundTest, EveryLookedUpNameExistsForEveryModelAndCourse) {
    const content::TestGroundDesc desc = LoadDesc();
    for (int model = 0; model < content::kCarModelCount; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        Skeleton s = Skeleton::Make();
        content::BuiltTestGround built = content::BuildTestGround(desc, Car(model), s.parents);
        // Fatal, since the lookups below make no sense on a ground that was not built.
        ASSERT_TRUE(built.built);
        for (int k = 0; k < content::kTestGroundItemCount; ++k) {
            const ItemNames& item = kItems[k];
            SCOPED_TRACE(item.group);
            Transform* exam = s.parents.exam[static_cast<size_t>(k)];
            for (const char* side : {"left", "right"}) {
                SCOPED_TRACE(side);
                Transform* group = exam->Find(side);
                ASSERT_TRUE(group);
                for (const std::string& line : item.lines) {
                    Transform* t = group->Find(std::string(item.group) + "/" + line);
                    ASSERT_TRUE(t) << line;
                    EXPECT_TRUE(t->gameObject()->GetComponent<AreaCollider>()) << line;
                }
                for (size_t i = 0; i < item.areas.size(); ++i) {
                    Transform* t = group->Find(item.areas[i]);
                    ASSERT_TRUE(t) << item.areas[i];
                    EXPECT_TRUE(t->gameObject()->GetComponent<AreaCollider>()) << item.areas[i];
                    // Inactive areas must still be found by name, as the line above demands; this
                    // checks only the object's own active flag against the table.
                    EXPECT_EQ(t->gameObject()->activeSelf(), item.areaOn[i]) << item.areas[i];
                }
                // The hill alone has a road edge, a box collider on a layer of its own, so it is
                // checked apart from the area tables.
                if (k == 0) {
                    Transform* edge = group->Find("Area_Left");
                    ASSERT_TRUE(edge);
                    EXPECT_EQ(edge->gameObject()->layer(), content::HillItem::kRoadEdgeLayer);
                    EXPECT_TRUE(edge->gameObject()->GetComponent<BoxCollider>());
                }
                if (k == 3) {
                    // The loop over the lines has already shown that line_cube exists with its
                    // collider; here it must also start switched off.
                    EXPECT_FALSE(group->Find("line_cftc/line_cube")->gameObject()->activeSelf());
                }
                if (k == 4) {
                    EXPECT_TRUE(group->Find("SpacePos"));
                }
            }
            // The teacher's objects have no left or right level: one set per item serves both
            // courses, so it is checked outside the loop over the sides.
            Transform* teacher = s.parents.teacher[static_cast<size_t>(k)];
            for (int i = 1; i <= item.teacherAreas; ++i) {
                Transform* t = teacher->Find("Area" + std::to_string(i));
                ASSERT_TRUE(t) << i;
                EXPECT_TRUE(t->gameObject()->GetComponent<AreaCollider>());
                EXPECT_FALSE(t->gameObject()->activeSelf());
            }
            EXPECT_FALSE(teacher->Find("Area" + std::to_string(item.teacherAreas + 1)));
            for (int i = 1; i <= item.floorLines; ++i) {
                Transform* t = teacher->Find("floot_line_" + std::to_string(i));
                ASSERT_TRUE(t) << i;
                EXPECT_FALSE(t->gameObject()->activeSelf());
            }
            EXPECT_FALSE(teacher->Find("floot_line_" + std::to_string(item.floorLines + 1)));
            for (int i = 1; i <= item.screenMarks; ++i)
                EXPECT_TRUE(teacher->Find("ui_mark_" + std::to_string(i))) << i;
            // With a count of 0 the loop above does nothing and this line demands that even
            // ui_mark_1 is absent.
            EXPECT_FALSE(teacher->Find("ui_mark_" + std::to_string(item.screenMarks + 1)));
        }
        for (Transform* train : {s.parents.trainLeft, s.parents.trainRight}) {
            ASSERT_EQ(train->childCount(), content::kTestGroundItemCount);
            for (int k = 0; k < train->childCount(); ++k)
                EXPECT_TRUE(train->GetChild(k)->gameObject()->GetComponent<AreaCollider>());
        }
        for (Transform* poses : {s.parents.posesLeft, s.parents.posesRight})
            EXPECT_EQ(poses->childCount(), content::kTestGroundItemCount);
        for (Transform* cams : {s.parents.camerasLeft, s.parents.camerasRight}) {
            ASSERT_EQ(cams->childCount(), content::kTestGroundItemCount);
            for (int k = 0; k < cams->childCount(); ++k) {
                Camera* cam = cams->GetChild(k)->gameObject()->GetComponent<Camera>();
                ASSERT_TRUE(cam);
                EXPECT_TRUE(cam->orthographic());
            }
        }
        // Every model builds into a tree of its own. The finished one is destroyed and the runtime
        // stepped before the next is made, so the models do not pile up in one scene.
        Destroy(s.root);
        rt.Step();
    }
    // Objects can all be present and the build still have logged an error, so each captured error
    // fails the test too.
    for (const std::string& e : log.errors())
        ADD_FAILURE() << e;
}

TEST(TestGroundJson, ErrorsNameTheFileAndTheField) {
    // A valid item list, used as the tail of several cases so that the field put before it is the
    // only thing wrong. The first item takes a position, the others a road leading to them. The
    // parse after the loop proves the list is accepted by itself.
    const std::string items = R"("items": [{"item": "bpqb", "position": [0, 0, 0]},
        {"item": "zjzw", "road": [{"straight": 8}]}, {"item": "qxzw", "road": [{"straight": 6}]},
        {"item": "cftc", "road": [{"straight": 6}]}, {"item": "dcrk", "road": [{"left": 8}]}])";
    struct Case {
        std::string text;
        const char* error;
    };
    // Each case expects the first error only, so the empty objects after a faulty item are never
    // reported. The number 1e39 is beyond a float's range of about 3.4e38, while 1e30 and 3e38 fit
    // in one and must be refused all the same. In the forged field name the JSON escape stands for
    // a real line break, which the message must show as a backslash and n, keeping the error on
    // one line.
    const Case cases[] = {
        {"{", "keer.json: not valid JSON"},
        {"{}", "keer.json: items: missing"},
        {R"({"lineWidth": 0, )" + items + "}", "keer.json: lineWidth: must be greater than 0"},
        {R"({"hill": {"grade": 1e39}, )" + items + "}", "keer.json: hill.grade: expected a number"},
        {R"({"hill": {"slope": 0.1}, )" + items + "}", "keer.json: hill.slope: unknown field"},
        // Floats, but the builder's sums of them are not: the ground would stand at no place.
        {R"({"hill": {"grade": 1e30}, )" + items + "}", "keer.json: hill.grade: expected a number"},
        {R"({"roadWidth": 3e38, )" + items + "}", "keer.json: roadWidth: expected a number"},
        {"{\"hill\": {\"up\\n[error] forged\": 1}, " + items + "}",
         "keer.json: hill.up\\n[error] forged: unknown field"},
        {R"({"sCurve": {"centres": 12}, )" + items + "}",
         "keer.json: sCurve.centres: must equal innerRadius + outerRadius"},
        {R"({"items": []})", "keer.json: items: expected the five items"},
        {R"({"items": [{"item": "zjzw", "position": [0,0,0]}, {}, {}, {}, {}]})",
         "keer.json: items[0].item: expected \"bpqb\""},
        {R"({"items": [{"item": "bpqb", "position": [0,0,0]}, {"item": "zjzw", "road": [{"back": 3}]},
             {}, {}, {}]})",
         "keer.json: items[1].road[0]: expected one of straight, left, right"},
        {R"({"items": [{"item": "bpqb", "position": [0,0,0]}, {"item": "zjzw", "road": [{"left": -8}]},
             {}, {}, {}]})",
         "keer.json: items[1].road[0].left: must be greater than 0"},
        {R"({"items": [{"item": "bpqb"}, {}, {}, {}, {}]})",
         "keer.json: items[0].position: missing"},
    };
    for (const Case& c : cases) {
        content::TestGroundDesc d;
        // A marker to show that a failed parse leaves the caller's description as it was, even
        // when the fault comes late in the text.
        d.name = "untouched";
        std::string error;
        EXPECT_FALSE(content::ParseTestGround(c.text, "keer.json", d, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(d.name, "untouched");
    }
    content::TestGroundDesc d;
    std::string error;
    ASSERT_TRUE(content::ParseTestGround("{" + items + "}", "keer.json", d, error)) << error;
    // Roads are indexed by item number, so the fifth item's single step, a left turn of 8, is
    // found at index 4.
    EXPECT_EQ(d.roads[4].size(), 1u);
    EXPECT_EQ(d.roads[4][0].kind, content::RoadStep::Kind::Left);
}

TEST(TestGroundJson, BadFileLogsOneErrorAndBuildsNothing) {
    Runtime rt;
    LogCapture log;
    const std::string dir = ::testing::TempDir() + "/keer_bad";
    ASSERT_TRUE(Files::CreateDirectories(dir + "/courses"));
    // Well-formed JSON of the wrong shape: it gets past the syntax check and fails at the items
    // field.
    ASSERT_TRUE(Files::WriteFileAtomic(dir + "/courses/keer.json", R"({"items": 5})"));
    // The variable holds for the whole process, so it is set just for the build and removed before
    // the checks; a fatal check returns early and would otherwise leave later tests reading this
    // directory.
    setenv("DRIVESIM_ASSET_DIR", dir.c_str(), 1);
    Skeleton s = Skeleton::Make();
    // Car number 7 is out of range too. That error is logged but does not end the call, which goes
    // on to read the file, so two errors are expected in this order.
    content::BuiltTestGround built = content::BuildTestGroundForCar(7, s.parents);
    unsetenv("DRIVESIM_ASSET_DIR");
    EXPECT_FALSE(built.built);
    EXPECT_EQ(s.parents.exam[0]->childCount(), 0);
    // Fatal, because the next two lines index into the list.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[0].find("car number 7 out of range"), std::string::npos);
    EXPECT_NE(log.errors()[1].find("keer.json: items: expected the five items"), std::string::npos);
}
