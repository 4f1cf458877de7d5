/*
 * Checks the game's settings store and the instruction texts it holds. The first tests follow the
 * store's life: one object per engine run, kept across scene loads with its values, and made anew
 * for the next Runtime. The others read the texts through the two selectors, KeErTexts and
 * KeSanTexts, which differ on a number out of range: the first falls back to a default item, the
 * second returns empty texts and logs a line. Selected texts are compared word for word, and the
 * rest are covered by their line counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "game/frame/GameInfo.h"

using namespace engine;

namespace {

// Counts line breaks plus one: "a\nb" gives 2 and an empty text gives 1. A closing line break
// would add a line, which is why the line-count test also forbids one.
int LineCount(std::string_view text) {
    int n = 1;
    for (char c : text)
        n += (c == '\n');
    return n;
}

}  // namespace

TEST(GameInfo, OneStoreThatSurvivesSceneLoads) {
    Runtime rt;
    // The scenes build nothing, so whatever is still there after a load was kept by the store
    // itself.
    rt.scenes().Register(0, "Main", [] {});
    rt.scenes().Register(4, "KeMuSan_V", [] {});
    rt.scenes().LoadNow(0);

    GameInfo* info = GameInfo::Instance();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(GameInfo::GetInstance(), info);
    EXPECT_EQ(info->gameObject()->name(), "GameInfo");
    EXPECT_TRUE(info->str_name.empty());  // set when first enabled, not at creation
    rt.Step();
    EXPECT_EQ(info->str_name, "岚途学车");

    // Set after the first frame, so the set-up done on first enabling has already run and the
    // values checked below come from here.
    info->keSanNumb = 2;
    info->keSanPos = 2;
    info->isAllExam = true;
    info->modes = Mode::Exam;
    rt.scenes().LoadNow(4);
    rt.Step();
    rt.scenes().LoadNow(0);
    rt.Step();
    // Asserted, not merely expected: if the store had been replaced, `info` would point at the old
    // object and the reads below would be invalid.
    ASSERT_EQ(GameInfo::Instance(), info);
    EXPECT_EQ(info->keSanNumb, 2);
    EXPECT_EQ(info->keSanPos, 2);
    EXPECT_TRUE(info->isAllExam);
    EXPECT_EQ(info->modes, Mode::Exam);
}

TEST(GameInfo, CreationValuesAreNotTheSettingsDefaults) {
    Runtime rt;
    // No frame is run in this test, so the values are those the object is created with, before its
    // first enabling.
    GameInfo* info = GameInfo::Instance();
    EXPECT_FLOAT_EQ(info->kesanOffset_Teacher, 0.19f);
    EXPECT_EQ(info->right_x, 0.0f);
    EXPECT_EQ(info->left_x, 0.0f);
    EXPECT_EQ(info->left_y, 0.0f);
    EXPECT_EQ(info->wheelSlider, 0.0f);
    EXPECT_EQ(info->gearsSlider, 0.0f);
    // An empty-braced std::array<bool, 6> holds six false values, so every button must start
    // switched off.
    EXPECT_EQ(*info->btnList, (std::array<bool, 6>{}));
    EXPECT_FALSE(info->throttle || info->Hand || info->CarText || info->isC1);
    EXPECT_EQ(info->carNumb, 0);
    EXPECT_EQ(info->modes, Mode::Teacher);
    EXPECT_EQ(info->wheelTochFingerId, -1);
    // Pins the enum's number, so inserting or reordering a mode ahead of it is noticed.
    EXPECT_EQ(static_cast<int>(Mode::FreeDomTest), 4);
}

// A new engine run starts with a new store: nothing of the old run's objects is reached.
TEST(GameInfo, ANewRuntimeGetsAFreshStore) {
    {
        // The inner scope ends this engine run before the next begins. A store pointer cached
        // beyond the Runtime would show up as a carNumb of 3, or as a read of a dead object.
        Runtime rt;
        GameInfo::Instance()->carNumb = 3;
    }
    Runtime rt;
    EXPECT_EQ(GameInfo::Instance()->carNumb, 0);
}

TEST(ItemTexts, SubjectTwoSelectorFallsBackToTheHillStart) {
    Runtime rt;
    GameInfo* info = GameInfo::Instance();
    // Numbers 1 to 4 each have an item of their own; a different field is checked for each, so all
    // four fields are covered across them.
    EXPECT_EQ(info->KeErTexts(1).rules, info->str_zjzw);
    EXPECT_EQ(info->KeErTexts(2).score, info->str_qxxs1);
    EXPECT_EQ(info->KeErTexts(3).yaoqiu, info->str_cftc_yaoqiu);
    EXPECT_EQ(info->KeErTexts(4).jiqiao, info->str_dcrk_jiqiao);
    // Takes 0, the first number past the range, one further out and a negative one; all must
    // select the same default item in all four fields.
    for (int other : {0, 5, 7, -1}) {
        ItemTexts t = info->KeErTexts(other);
        EXPECT_EQ(t.rules, info->str_xpqb) << other;
        EXPECT_EQ(t.score, info->str_xpqb1) << other;
        EXPECT_EQ(t.yaoqiu, info->str_xpqb_yaoqiu) << other;
        EXPECT_EQ(t.jiqiao, info->str_xpqb_jiqiao) << other;
    }
}

TEST(ItemTexts, SubjectThreeSlotOutsideTheArraysGivesEmptyTexts) {
    Runtime rt;
    GameInfo* info = GameInfo::Instance();
    // Valid slots run from 0 to 14, so -1 and 15 are the nearest misses on either side.
    for (int slot : {-1, 15, 1000}) {
        LogCapture cap;
        ItemTexts t = info->KeSanTexts(slot);
        EXPECT_TRUE(t.rules.empty() && t.score.empty() && t.yaoqiu.empty() && t.jiqiao.empty())
            << slot;
        // The capture is new for each slot, so every bad request must log exactly one line of its
        // own.
        EXPECT_EQ(cap.lines().size(), 1u) << slot;
    }
    // The two ends of the valid range still read straight from the arrays.
    EXPECT_EQ(info->KeSanTexts(14).rules, info->keSan_rules[14]);
    EXPECT_EQ(info->KeSanTexts(0).jiqiao, info->keSan_jiqiao[0]);
}

TEST(ItemTexts, TextsAsTheLearnerSeesThem) {
    Runtime rt;
    GameInfo* info = GameInfo::Instance();
    // K304: the points begin with an empty line, level with a rule that wraps.
    EXPECT_EQ(info->keSan_score[2], "\n扣100分\n扣100分\n扣100分");
    // Seven points with an empty line at the start and another after the fourth make nine lines,
    // the count the table in the next test gives for slot 11.
    EXPECT_EQ(info->keSan_score[11],
              "\n扣100分\n扣100分\n扣100分\n扣100分\n\n扣100分\n扣100分\n扣10分");
    // K311 U-turn in slot 9 of all four arrays.
    EXPECT_TRUE(info->keSan_rules[9].starts_with("1、不能正确观察交通情况选择掉头时机\n"));
    EXPECT_EQ(info->keSan_yaoqiu[9], "1、提前减速，选择合适地点，开启转向灯，然后进行掉头操作");
    EXPECT_EQ(info->keSan_jiqiao[9],
              "掉头前，先减速减挡，打左转向灯，观察路况，确认安全后再掉头。");
    // K315 right turn: four lines; K307 left turn: five, ending with the left-turn rule.
    EXPECT_EQ(info->keSan_rules[13],
              "1、不按规定减速或停车瞭望\n"
              "2、不观察左,右方交通情况,转弯通过路口时，未观察侧前方交通\n"
              "3、不主动避让优先通行的车辆.行人.非机动车\n"
              "4、遇有路口交通阻塞时进入路口将车辆停在路口内等候");
    EXPECT_EQ(info->keSan_rules[5],
              "1、不按规定减速或停车瞭望\n"
              "2、不观察左,右方交通情况,转弯通过路口时，未观察侧前方交通\n"
              "3、不主动避让优先通行的车辆.行人.非机动车\n"
              "4、遇有路口交通阻塞时进入路口将车辆停在路口内等候\n"
              "5、左转通过路口时,未靠路口中心点左侧转弯");
    // Leading spaces and full-width quotes are part of the texts.
    EXPECT_EQ(info->str_zjzw_jiqiao,
              "1、一档怠速(不踩油门.不踩刹车)通过\n"
              "2、驶入考场时，尽量紧贴右侧路牙\n"
              "3、①正前方路牙一旦被引擎盖遮挡，立刻向左转方向\n"
              "   ②左后视镜下沿，一旦出现突出点，立刻向左转方向\n"
              "4、当车头对准出口时，迅速将方向回正");
    // Cuts out the last line: rfind gives the last line break, and one further is where the text
    // after it begins.
    EXPECT_EQ(info->str_cftc_jiqiao.substr(info->str_cftc_jiqiao.rfind('\n') + 1),
              "3、记得“车速快，方向快!车速慢，方向慢!”考试过程中严禁停车!"
              "掌握好踩，松离合与转方向之间的配合");
    EXPECT_EQ(info->str_xpqb1,
              "扣100分\n扣10分\n扣100分\n扣100分\n扣10分\n扣100分\n扣100分\n扣10分\n扣100分");
}

// Line counts of every text: rules, points, requirements, technique.
TEST(ItemTexts, EveryTextHasItsLines) {
    Runtime rt;
    GameInfo* info = GameInfo::Instance();
    struct Lines {
        int rules, score, yaoqiu, jiqiao;
    };
    // Indexed by the selector's number, so row 0 describes the fallback item.
    const Lines keEr[] = {{9, 9, 2, 6}, {3, 3, 1, 5}, {2, 2, 2, 6}, {6, 6, 1, 3}, {7, 7, 2, 14}};
    // Rules and points have equal counts except in slots 2, 4, 11 and 14, where the points are
    // longer, as in slot 2 with 3 rules against 4 lines of points.
    const Lines keSan[] = {{6, 6, 2, 4}, {11, 11, 1, 1}, {3, 4, 1, 1},  {2, 2, 1, 2},
                           {3, 4, 2, 1}, {5, 5, 1, 1},   {4, 4, 1, 1},  {3, 3, 1, 1},
                           {3, 3, 1, 1}, {4, 4, 1, 1},   {4, 4, 1, 1},  {7, 9, 1, 3},
                           {3, 3, 1, 1}, {4, 4, 1, 1},   {10, 12, 1, 3}};
    // Shared by both loops, so a failure inside it reports the same line each time; the
    // SCOPED_TRACE in the loops tells which item it was.
    auto check = [](const ItemTexts& t, const Lines& n) {
        EXPECT_EQ(LineCount(t.rules), n.rules);
        EXPECT_EQ(LineCount(t.score), n.score);
        EXPECT_EQ(LineCount(t.yaoqiu), n.yaoqiu);
        EXPECT_EQ(LineCount(t.jiqiao), n.jiqiao);
        for (std::string_view s : {t.rules, t.score, t.yaoqiu, t.jiqiao}) {
            EXPECT_FALSE(s.ends_with('\n'));
            // A carriage return would slip past LineCount, which looks only for '\n', so it is
            // checked separately.
            EXPECT_EQ(s.find('\r'), std::string_view::npos);
        }
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        check(info->KeErTexts(i), keEr[i]);
    }
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k);
        check(info->KeSanTexts(k), keSan[k]);
    }
}
