// The road items as the Subject 3 scene carries them: the item objects by name and order, each
// built item's judge on its exam object and its demonstration, with an audio player and its
// spoken explanation, on its teacher object; each explanation's text is its item's
// requirements and technique; and parts missing from the scene are named, item by item.

#include <fstream>
#include <map>
#include <string>

#include "content/scenes/KeSanItems.h"
#include "frame/DriveSceneKit.h"
#include "game/frame/ItemTexts.h"
#include "game/subject3/RoadDemoFrame.h"
#include "game/subject3/RoadJudgeFrame.h"

using namespace drivescenetest;

namespace {

// The items that must have a judge and a demonstration. K302, K303 and K305 are not in the list,
// though their objects are expected in the scene.
constexpr int kBuiltItems[] = {304, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 316};

// Keeps the list's order, so comparing the result checks names, order and count at once.
std::vector<std::string> Names(const std::vector<Ref<GameObject>>& list) {
    std::vector<std::string> out;
    for (const auto& g : list)
        out.push_back(g->name());
    return out;
}

std::string Item(int k) {
    std::string name = "K";
    name += std::to_string(k);
    return name;
}

}  // namespace

TEST(KeSanItems, ItemObjectsCarryTheirJudgesDemonstrationsAndClips) {
    DriveSceneRig rig;
    rig.Load(kKeMuSanLandscape);
    auto* c = GameController_KeMuSan::GetInstance();
    // "None" takes index 0 in both lists, which shifts every item up by one place.
    std::vector<std::string> exams = {"None"}, teachers = {"None"};
    for (int k = 302; k <= 317; ++k) {
        exams.push_back(Item(k));
        if (k <= 316) teachers.push_back(Item(k));
    }
    EXPECT_EQ(Names(c->examList), exams);
    EXPECT_EQ(Names(c->teacherList), teachers);
    for (int k : kBuiltItems) {
        SCOPED_TRACE(Item(k));
        // K304 is therefore at 304 - 301 = 3, in the exam list and the teacher list alike.
        const size_t i = static_cast<size_t>(k - 301);
        auto* judge = c->examList[i]->GetComponent<RoadJudgeFrame>();
        auto* demo = c->teacherList[i]->GetComponent<RoadDemoFrame>();
        ASSERT_TRUE(judge && demo);
        EXPECT_EQ(judge->settings().item, Item(k));
        EXPECT_EQ(demo->settings().item, Item(k));
        EXPECT_TRUE(c->teacherList[i]->GetComponent<AudioSource>());
        ASSERT_EQ(demo->clipList.size(), 1u);
        EXPECT_TRUE(demo->clipList[0]);
    }
    EXPECT_TRUE(rig.log.errors().empty());
}

TEST(KeSanItems, EachExplanationReadsItsItemsRequirementsAndTechnique) {
    // The path is built from the source directory, so the test does not depend on where it is run
    // from.
    std::ifstream in(std::string(DRIVESIM_SOURCE_DIR) + "/tools/voice/subject3_items.tsv");
    ASSERT_TRUE(in);
    std::map<std::string, std::string> clips;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The clip's name stands before the first tab and its text after it. A line without a tab
        // would become both name and text, because npos + 1 wraps round to 0.
        const size_t tab = line.find('\t');
        clips[line.substr(0, tab)] = line.substr(tab + 1);
    }
    for (int k = 304; k <= 316; ++k) {
        // This table has no "None" entry and starts at K302, so K304 is at 2 here, not at 3 as in
        // the scene's lists.
        const ItemTexts& t = BuiltInTexts::keSan[static_cast<size_t>(k - 302)];
        std::string spoken = std::string(t.yaoqiu) + " " + std::string(t.jiqiao);
        // A clip's text has to fit on one line of the file, so each line break in the item's texts
        // is matched by a single space.
        for (char& ch : spoken)
            if (ch == '\n') ch = ' ';
        // A clip missing from the file reads as an empty string and fails here under its item's
        // name.
        EXPECT_EQ(clips[Item(k) + "_0"], spoken) << Item(k);
    }
}

// K310 alone has both its objects, and its pose, 310 - 301 = 9, is the last of the ten made. K314
// needs pose 13, which is not there.
TEST(KeSanItems, AMissingItemObjectOrPoseIsNamedAndTheOthersAreBuilt) {
    Runtime rt;
    LogCapture log;
    // The batch stays open to the end of the test, so the added components are checked before they
    // wake.
    ConstructionBatch batch;
    Transform* exams = GameObject::Create("exams")->transform();
    Transform* teachers = GameObject::Create("teachers")->transform();
    Transform* poses = GameObject::Create("poses")->transform();
    GameObject::Create("K310", exams);
    GameObject::Create("K310", teachers);
    for (int i = 0; i < 10; ++i)
        GameObject::Create("Pos", poses);
    content::AddKeSanItems(exams, teachers, poses);
    EXPECT_EQ(log.Count("K309: no exam object \"K309\""), 1);
    EXPECT_EQ(log.Count("K309: no teacher object \"K309\""), 1);
    EXPECT_EQ(log.Count("K314: no start pose 13"), 1);
    // The complete item must not be mentioned in the log at all.
    EXPECT_EQ(log.CountContaining("K310"), 0);
    EXPECT_TRUE(exams->Find("K310")->gameObject()->GetComponent<RoadJudgeFrame>());
    EXPECT_TRUE(teachers->Find("K310")->gameObject()->GetComponent<RoadDemoFrame>());
}
