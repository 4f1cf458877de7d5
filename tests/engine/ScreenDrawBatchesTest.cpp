#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/render/ScreenDrawBatches.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};

// Where each command of `list` is drawn in the plan (its batch), found by its first vertex:
// every rect of these lists has vertices of its own.
std::vector<size_t> PlannedBatchOf(const ScreenDrawList& list, const ScreenDrawBatches& plan) {
    std::vector<size_t> batchOfVertex(list.vertices().size(), SIZE_MAX);
    for (size_t b = 0; b < plan.batches().size(); ++b) {
        const auto& batch = plan.batches()[b];
        for (uint32_t k = batch.firstIndex; k < batch.firstIndex + batch.indexCount; ++k)
            batchOfVertex[plan.indices()[k]] = b;
    }
    std::vector<size_t> out;
    for (const auto& c : list.commands())
        out.push_back(batchOfVertex[list.indices()[c.firstIndex]]);
    return out;
}

bool Overlap(const ScreenDrawList& list, const ScreenDrawList::Command& a,
             const ScreenDrawList::Command& b) {
    auto box = [&](const ScreenDrawList::Command& c) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; ++k) {
            const Vector2 p = list.vertices()[list.indices()[k]].position;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return Rect{x0, y0, x1 - x0, y1 - y0};
    };
    const Rect ra = box(a), rb = box(b);
    return ra.xMin() < rb.xMax() && rb.xMin() < ra.xMax() && ra.yMin() < rb.yMax() &&
           rb.yMin() < ra.yMax();
}

TEST(ScreenDrawBatches, IconsAndLabelsApartDrawInOneCallPerTexture) {
    Texture2D sprites(4, 4), glyphs(4, 4, TextureFormat::Alpha8);
    ScreenDrawList list;
    for (int i = 0; i < 10; ++i) {
        const float x = 100.0f * static_cast<float>(i);
        list.AddRect({x, 50, 60, 60}, kWhite, &sprites);  // the icon
        list.AddRect({x, 0, 60, 40}, kWhite, &glyphs);    // its label, right under it
    }
    ASSERT_EQ(list.commands().size(), 20u);
    ScreenDrawBatches plan;
    plan.Plan(list);
    ASSERT_EQ(plan.batches().size(), 2u);
    EXPECT_EQ(list.commands()[plan.batches()[0].command].texture, &sprites);
    EXPECT_EQ(list.commands()[plan.batches()[1].command].texture, &glyphs);
    EXPECT_EQ(plan.indices().size(), list.indices().size());

    // A label that reaches into the next icon keeps that icon, and all after it, behind it.
    list.AddRect({1000, 50, 60, 60}, kWhite, &sprites);
    list.AddRect({1000, 0, 120, 80}, kWhite, &glyphs);
    list.AddRect({1100, 50, 60, 60}, kWhite, &sprites);
    plan.Plan(list);
    const auto at = PlannedBatchOf(list, plan);
    EXPECT_LT(at[21], at[22]);
    EXPECT_EQ(at[0], at[20]);
    EXPECT_EQ(plan.batches().size(), 3u);
}

// Random lists of overlapping rects in three textures, with clips and masks: every pair of
// commands that share pixels is drawn in the list's order, every index is drawn once, and a
// batch holds only commands of its head's drawing state, none across a mask command.
TEST(ScreenDrawBatches, RandomListsKeepTheOrderOfEveryPixel) {
    Texture2D a(4, 4), b(4, 4);
    const Texture* textures[] = {nullptr, &a, &b};
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    ScreenDrawList list;
    ScreenDrawBatches plan;
    int merged = 0;
    for (int round = 0; round < 300; ++round) {
        list.Clear();
        int clips = 0, masks = 0;
        const int n = 5 + pick(30);
        for (int i = 0; i < n; ++i) {
            const int what = pick(20);
            if (what == 0) {
                list.PushClipRect({pick(50), pick(50), 20 + pick(60), 20 + pick(60)});
                ++clips;
            } else if (what == 1 && clips > 0) {
                list.PopClipRect();
                --clips;
            } else if (what == 2) {
                list.BeginMask();
                list.AddRect({static_cast<float>(pick(80)), static_cast<float>(pick(80)), 30, 30},
                             kWhite, nullptr);
                list.EndMask();
                ++masks;
            } else if (what == 3 && masks > 0) {
                list.PopMask();
                --masks;
            } else {
                // Whole pixels, so that rects also meet edge to edge.
                const Rect r{static_cast<float>(pick(90)), static_cast<float>(pick(90)),
                             static_cast<float>(2 + pick(25)), static_cast<float>(2 + pick(25))};
                list.AddRect(r, kWhite, textures[pick(3)]);
            }
        }
        plan.Plan(list);
        const auto& commands = list.commands();
        const auto at = PlannedBatchOf(list, plan);
        // Mask commands reuse the shape's vertices: find their place among the batches' heads.
        std::vector<size_t> place(commands.size());
        for (size_t c = 0; c < commands.size(); ++c) {
            place[c] = at[c];
            for (size_t bi = 0; bi < plan.batches().size(); ++bi)
                if (plan.batches()[bi].command == c) place[c] = bi;
        }
        for (size_t i = 0; i < commands.size(); ++i) {
            const auto& head = commands[plan.batches()[place[i]].command];
            EXPECT_EQ(head.texture, commands[i].texture);
            EXPECT_EQ(head.kind, commands[i].kind);
            EXPECT_EQ(head.maskDepth, commands[i].maskDepth);
            EXPECT_EQ(head.clipped, commands[i].clipped);
            if (head.clipped) {
                EXPECT_EQ(head.clip, commands[i].clip);
            }
            for (size_t j = i + 1; j < commands.size(); ++j) {
                const bool barrier = commands[i].kind != ScreenDrawList::Kind::Draw ||
                                     commands[j].kind != ScreenDrawList::Kind::Draw;
                if (barrier || Overlap(list, commands[i], commands[j])) {
                    EXPECT_LE(place[i], place[j]) << "round " << round << ": " << i << ", " << j;
                }
                if (barrier && place[i] == place[j]) ADD_FAILURE() << "a mask command batched";
            }
        }
        // A mask erase draws its shape's triangles again.
        std::vector<uint32_t> drawn = plan.indices(), given;
        for (const auto& c : commands)
            given.insert(given.end(), list.indices().begin() + c.firstIndex,
                         list.indices().begin() + c.firstIndex + c.indexCount);
        std::sort(drawn.begin(), drawn.end());
        std::sort(given.begin(), given.end());
        EXPECT_EQ(drawn, given);
        merged += static_cast<int>(commands.size() - plan.batches().size());
        if (HasFailure()) break;
    }
    EXPECT_GT(merged, 300);  // the rule does bring commands together
}

}  // namespace
