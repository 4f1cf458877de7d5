// The right-angle turn and the S-curve driven by the scripted learner through the real
// cockpit, on the built test ground in Exam mode: correct drives pass with 100 on both course
// sides and every car model; each fault gets its text and points once.

#include <cstdio>
#include <string>
#include <vector>

#include "KeErDrives.h"
#include "content/subject2/TestGroundJson.h"
#include "engine/audio/AudioSource.h"
#include "game/subject2/Z_Exam_QXZW.h"
#include "game/subject2/Z_Exam_ZJZW.h"

using namespace keertest;

namespace {

// Looks the texts up in the judge's own rules and keeps the order given, which matters because
// callers compare the result with demeritStrList element by element.
std::vector<std::string> Texts(const KeErExamFrame* j, std::vector<int> rules) {
    std::vector<std::string> out;
    for (int n : rules)
        out.push_back(j->rules[static_cast<size_t>(n)]);
    return out;
}

struct Case {
    int model;
    bool left;
    bool isC1;
};

// Joined with underscores because googletest accepts just letters, digits and underscores in a
// parameter name, and each name must be unique; the model's own name has to fit this as well.
std::string Name(const Case& c) {
    return std::string(content::CarModels()[static_cast<size_t>(c.model)].name) +
           (c.left ? "_left" : "_right") + (c.isC1 ? "_manual" : "_automatic");
}

// Six of the twelve combinations: every model on the left with the manual car, then model 1 alone
// for the other side and the automatic.
const Case kCorrect[] = {{0, true, true},  {1, true, true},  {2, true, true},
                         {1, false, true}, {1, true, false}, {1, false, false}};

struct CorrectTurns : ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(CorrectTurns, PassWithFullMarksTheCompletionClipAndThePassLook) {
    const Case c = GetParam();
    for (int item : {1, 2}) {
        SCOPED_TRACE(item);
        KeErExamRig rig;
        rig.Open(item, c.left, c.isC1, c.model);
        DriveTurn(rig, item, {2});
        KeErExamFrame* j = rig.Judge(item);
        ASSERT_TRUE(j->ended());
        EXPECT_EQ(j->score, 100);
        // The streamed part is evaluated just when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(j->demeritStrList.empty()) << j->demeritStrList.front();
        EXPECT_EQ(rig.ExamObject(item)->GetComponent<AudioSource>()->clip(), j->stopClip);
        EXPECT_TRUE(rig.Panel()->bg_win->activeSelf());
        EXPECT_EQ(rig.Panel()->text_scoreNumb->text(), "100");
    }
}

INSTANTIATE_TEST_SUITE_P(ModelsSidesCars, CorrectTurns, ::testing::ValuesIn(kCorrect),
                         [](const ::testing::TestParamInfo<Case>& i) { return Name(i.param); });

TEST(TurnFaults, EachFaultGetsItsTextAndPointsOnce) {
    struct Fault {
        const char* what;
        int item;
        TurnDrive drive;
        std::vector<int> rules;
        float score;
    };
    const float stopZ = 3.0f;
    // The fields are filled by position and the trailing ones left at their defaults: {2, 0,
    // stopZ, 2.5f} signals correctly, does not cut wide, and stops for 2.5 s.
    const Fault faults[] = {
        {"turn: wheels over the outer line", 1, {2, 1.2f}, {Z_Exam_ZJZW::kLineRule}, 0},
        {"turn: no signal", 1, {0}, {Z_Exam_ZJZW::kSignalRule}, 90},
        {"turn: the other side's signal", 1, {1}, {Z_Exam_ZJZW::kSignalRule}, 90},
        {"turn: 2.5 s stop", 1, {2, 0, stopZ, 2.5f}, {Z_Exam_ZJZW::kStopRule}, 95},
        {"curve: wheels over a line", 2, {2, 1.3f}, {Z_Exam_QXZW::kLineRule}, 0},
        {"curve: 2.5 s stop", 2, {2, 0, stopZ, 2.5f}, {Z_Exam_QXZW::kStopRule}, 95},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        KeErExamRig rig;
        rig.Open(f.item, true, true);
        DriveTurn(rig, f.item, f.drive);
        KeErExamFrame* j = rig.Judge(f.item);
        ASSERT_TRUE(j->ended());
        // A deduction given twice would make the list one longer than expected and fail here,
        // which is how "once" is checked.
        EXPECT_EQ(j->demeritStrList, Texts(j, f.rules));
        EXPECT_EQ(j->score, f.score);
        // The pass look needs 80 or more, so a single deduction leaving 90 or 95 still shows it,
        // while 0 does not.
        EXPECT_EQ(rig.Panel()->bg_win->activeSelf(), f.score >= 80);
    }
}
