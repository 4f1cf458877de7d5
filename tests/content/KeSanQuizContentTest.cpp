// The Subject 3 scene carries what the step quizzes, the gear-shifting item, the full route
// and the controls tutorial look up: components, audio players, every clip, the check areas in
// driving order, and the tutorial's step panels with their texts and pointing hands.

#include <gtest/gtest.h>

#include "frame/DriveSceneKit.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Tutorial_Step.h"
#include "game/course/AreaCollider.h"
#include "game/subject3/Z_Exam_K302.h"
#include "game/subject3/Z_Exam_K303.h"
#include "game/subject3/Z_Exam_K305.h"
#include "game/subject3/Z_Exam_K317.h"
#include "game/subject3/Z_Teacher_K302.h"
#include "game/subject3/Z_Teacher_K303.h"
#include "game/subject3/Z_Teacher_K305.h"
#include "game/subject3/Z_Tutorial_KeSan.h"

using namespace drivescenetest;

namespace {

// Counts the entries that are null or whose length is not above zero. Negating length > 0 also
// catches a NaN length, which a plain length <= 0 would let through. An empty list gives 0, so a
// result of 0 says nothing about how many clips there are.
template <typename Clips>
int Missing(const Clips& clips) {
    int n = 0;
    for (const auto& c : clips)
        if (!c || !(c->length() > 0)) ++n;
    return n;
}

// The x of each named check area under `item`, in order; NaN for a missing one.
std::vector<float> AreaXs(GameObject* item, int count) {
    std::vector<float> xs;
    // The areas are numbered from 1, so Area1 lands in xs[0] and Area4 in xs[3]. A missing one
    // still takes its slot, which keeps the later ones at their own index.
    for (int i = 1; i <= count; ++i) {
        Transform* a = item->transform()->Find("Area" + std::to_string(i));
        xs.push_back(a && a->gameObject()->GetComponent<AreaCollider>() ? a->position().x
                                                                        : std::nanf(""));
    }
    return xs;
}

}  // namespace

// Builds the landscape scene once in tutorial mode and reads everything through the controller.
// The ASSERT lines guard pointers and sizes used further down; the EXPECT lines let the rest of
// the scene be checked after a failure.
TEST(KeSanQuizContent, TheItemsTheirClipsAreasAndTutorialPanelsAreInTheScene) {
    DriveSceneRig rig;
    rig.Info().modes = Mode::Tutorial;
    rig.Build(kKeMuSanLandscape);
    auto* c = GameController_KeMuSan::GetInstance();
    ASSERT_NE(c, nullptr);

    // The controller's lists share one index, the item number less 301: K302 is at 1, K305 at 4
    // and K317 at 16. The same index picks the teacher and the start pose below.
    auto* k302 = c->examList[1]->GetComponent<Z_Exam_K302>();
    auto* k303 = c->examList[2]->GetComponent<Z_Exam_K303>();
    auto* k305 = c->examList[4]->GetComponent<Z_Exam_K305>();
    ASSERT_TRUE(k302 && k303 && k305);
    EXPECT_NE(c->examList[16]->GetComponent<Z_Exam_K317>(), nullptr);
    EXPECT_EQ(Missing(k302->clipList), 0);
    EXPECT_EQ(Missing(k305->clipList), 0);
    for (size_t i : {1u, 2u, 4u}) {
        EXPECT_NE(c->examList[i]->GetComponent<engine::AudioSource>(), nullptr) << i;
        EXPECT_NE(c->teacherList[i]->GetComponent<engine::AudioSource>(), nullptr) << i;
    }

    auto* t302 = c->teacherList[1]->GetComponent<Z_Teacher_K302>();
    auto* t303 = c->teacherList[2]->GetComponent<Z_Teacher_K303>();
    auto* t305 = c->teacherList[4]->GetComponent<Z_Teacher_K305>();
    ASSERT_TRUE(t302 && t303 && t305);
    EXPECT_EQ(t302->clipList.size(), 11u);
    EXPECT_EQ(t303->clipList.size(), 7u);
    EXPECT_EQ(Missing(t302->clipList), 0);
    EXPECT_EQ(Missing(t303->clipList), 0);
    EXPECT_EQ(Missing(t305->clipList), 0);

    const std::vector<float> k303Area = AreaXs(c->examList[2].get(), 1);
    EXPECT_FALSE(std::isnan(k303Area[0]));
    // K305's areas lie ahead of its start pose, heading east, in stage order.
    const std::vector<float> k305Areas = AreaXs(c->examList[4].get(), 4);
    float last = c->posList[4]->position().x;
    // The first area is compared with the start pose and each later one with the area before it. A
    // missing area is NaN, for which the comparison is false, so it fails here and makes the next
    // one fail too. Two areas at the same x also fail.
    for (float x : k305Areas) {
        EXPECT_GT(x, last);
        last = x;
    }

    auto* tutorial = c->tutorialKeSan->GetComponent<Z_Tutorial_KeSan>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_NE(tutorial->source.get(), nullptr);
    EXPECT_EQ(Missing(tutorial->clips), 0);
    UI_Tutorial_Step* steps = c->uI_Control->uiTutorialStep.get();
    ASSERT_NE(steps, nullptr);
    // The loop below runs over the panels but also indexes texts, which has eleven entries. A
    // larger kSteps needs a further text here, or the loop would read past the array.
    ASSERT_EQ(steps->objStep.size(), static_cast<size_t>(Z_Tutorial_KeSan::kSteps));
    const char* texts[] = {"下面学习科目三起步操作",
                           "踩下离合器",
                           "挂入一档",
                           "打开左转向灯",
                           "按喇叭示意",
                           "在驾驶员视角下向左、向右观察",
                           "松开手刹",
                           "慢慢抬起离合器",
                           "向左转动方向盘一圈",
                           "方向盘回正",
                           "教学完成"};
    for (size_t i = 0; i < steps->objStep.size(); ++i) {
        SCOPED_TRACE(i);
        GameObject* panel = steps->objStep[i].get();
        ASSERT_NE(panel, nullptr);
        bool found = false;
        // One text anywhere under the panel that equals the sentence exactly is enough; other
        // texts beside it do no harm.
        for (engine::Text* t : panel->GetComponentsInChildren<engine::Text>(true))
            found = found || t->text() == texts[i];
        EXPECT_TRUE(found) << texts[i];
        // The first and last panels only announce the start and the end, so no hand is looked for.
        // Panel 5 asks for a look to both sides and needs two hands.
        if (i == 0 || i == 10) continue;
        if (i == 5) {
            EXPECT_NE(panel->transform()->Find("Imghand_left"), nullptr);
            EXPECT_NE(panel->transform()->Find("Imghand_right"), nullptr);
        } else {
            EXPECT_NE(panel->transform()->Find("Imghand"), nullptr);
        }
    }
}
