/*
 * Checks where rects end up on the screen: through anchors, pivots and offsets, canvas scaling,
 * re-parenting, rotation and scale, and a grid. The tests build a small tree under the fixture's
 * canvas, change one input and compare world rects or anchored positions with numbers worked out
 * by hand. Apart from the scaler test, the canvas is 1920 x 1080 at scale 1, so canvas units equal
 * screen pixels and the root's centre is (960, 540). Plain rect changes are read back at once,
 * while scaler changes and the first grid layout are read after a Step.
 */
#include <cmath>

#include "engine/UiTestKit.h"

using namespace engine;
using namespace uitest;

namespace {
struct UiLayoutTest : UiFixture {};

Rect WorldRect(RectTransform* r) {
    return r->worldRect();
}
}  // namespace

TEST_F(UiLayoutTest, AnchorsPivotAndNestedStretchFollowTheParent) {
    MakeCanvas();
    // A panel inset 20 px from every edge of the canvas.
    RectTransform* panel = MakeRect("panel", root, {}, {});
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetOffsetMin({20, 20});
    panel->SetOffsetMax({-20, -20});
    // The size delta is offsetMax - offsetMin = -20 - 20 = -40, so the width is 1920 - 40 = 1880.
    // rect() is relative to the pivot in the middle, hence x = -940.
    EXPECT_EQ(panel->rect(), (Rect{-940, -520, 1880, 1040}));
    EXPECT_EQ(panel->sizeDelta(), (Vector2{-40, -40}));

    // A badge hung from the panel's top-right corner by its own top-right corner.
    RectTransform* badge = MakeRect("badge", panel, {-10, -10}, {200, 100});
    // Changing anchors and pivot keeps the stored position and size, so the (-10, -10) given above
    // now counts from the panel's corner at (1900, 1060). The badge's top-right lands on (1890,
    // 1050), its lower-left on (1690, 950).
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    EXPECT_EQ(WorldRect(badge), (Rect{1690, 950, 200, 100}));

    // A bar stretched across the badge's width, 10 px in on each side, 20 high at its bottom.
    RectTransform* bar = MakeRect("bar", badge, {0, 0}, {-20, 20});
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    EXPECT_EQ(WorldRect(bar), (Rect{1700, 950, 180, 20}));

    // Resizing the panel moves and stretches the descendants at once.
    panel->SetOffsetMax({-120, -220});
    // The panel's top-right corner is now (1920 - 120, 1080 - 220) = (1800, 860), so the badge's
    // is (1790, 850).
    EXPECT_EQ(WorldRect(badge), (Rect{1590, 750, 200, 100}));
    badge->SetSizeDelta({300, 100});
    // The badge grows leftwards from its pivot, to x = 1790 - 300 = 1490; the bar starts 10
    // further in and is 300 - 20 wide.
    EXPECT_EQ(WorldRect(bar), (Rect{1500, 750, 280, 20}));
    EXPECT_EQ(badge->offsetMin(), (Vector2{-310, -110}));
    EXPECT_EQ(badge->offsetMax(), (Vector2{-10, -10}));

    Vector3 corners[4];
    bar->GetWorldCorners(corners);
    // The corners run clockwise from the lower left: lower left, upper left, upper right, lower
    // right.
    EXPECT_EQ(corners[0], (Vector3{1500, 750, 0}));
    EXPECT_EQ(corners[1], (Vector3{1500, 770, 0}));
    EXPECT_EQ(corners[2], (Vector3{1780, 770, 0}));
    EXPECT_EQ(corners[3], (Vector3{1780, 750, 0}));
}

TEST_F(UiLayoutTest, ScalerFitsTheReferenceToEveryScreen) {
    struct Case {
        Vector2 screen;
        float match;
        CanvasScaler::ScreenMatchMode mode;
        float scale;
        Vector2 canvasSize;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // For 2400 x 1080 the width ratio is 2400 / 1920 = 1.25 and the height ratio 1. Match 0 takes
    // the first, match 1 the second, and 0.5 their geometric mean, about 1.118, not the average
    // 1.125. Expand takes the smaller ratio and Shrink the larger. The canvas size is the screen
    // divided by the scale, as in 1080 / 1.25 = 864.
    const Case cases[] = {
        {{1920, 1080}, 0, M::MatchWidthOrHeight, 1, {1920, 1080}},
        {{2400, 1080}, 0, M::MatchWidthOrHeight, 1.25f, {1920, 864}},
        {{2400, 1080}, 1, M::MatchWidthOrHeight, 1, {2400, 1080}},
        {{2400, 1080},
         0.5f,
         M::MatchWidthOrHeight,
         std::sqrt(1.25f),
         {2400 / std::sqrt(1.25f), 1080 / std::sqrt(1.25f)}},
        {{1080, 1920}, 0, M::MatchWidthOrHeight, 0.5625f, {1920, 3413.3333f}},
        {{1080, 1920}, 1, M::MatchWidthOrHeight, 1920.0f / 1080, {607.5f, 1080}},
        {{2400, 1080}, 0, M::Expand, 1, {2400, 1080}},
        {{2400, 1080}, 0, M::Shrink, 1.25f, {1920, 864}},
    };
    MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    // One child glued to the lower-left corner, one in the centre.
    RectTransform* corner = MakeRect("corner", root, {50, 50}, {100, 100});
    // With its centre at (50, 50) and a size of 100, the rect touches the corner exactly, so its
    // world x and y stay 0 at any scale.
    corner->SetAnchors({0, 0}, {0, 0});
    RectTransform* centre = MakeRect("centre", root, {100, 0}, {200, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        input->SetScreenSize(c.screen.x, c.screen.y);
        scaler->matchWidthOrHeight = c.match;
        scaler->screenMatchMode = c.mode;
        rt.Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        ExpectNear(root->rect().size(), c.canvasSize, 0.02f);
        float s = c.scale;
        Rect cr = corner->worldRect();
        EXPECT_NEAR(cr.x, 0, 1e-3f);
        EXPECT_NEAR(cr.y, 0, 1e-3f);
        EXPECT_NEAR(cr.width, 100 * s, 1e-3f);
        // The offset of 100 is in canvas units and grows with the scale: at 2400 wide and 1.25 the
        // centre is at 1200 + 125 = 1325.
        ExpectNear(Centre(centre), {c.screen.x / 2 + 100 * s, c.screen.y / 2}, 0.01f);
    }
}

TEST_F(UiLayoutTest, MovingAndReparentingKeepTheAnchoredStateInStep) {
    MakeCanvas();
    RectTransform* left = MakeRect("left", root, {}, {400, 400});
    left->SetAnchors({0, 0.5f}, {0, 0.5f});
    left->SetPivot({0, 0.5f});
    left->SetAnchoredPosition({100, 0});
    RectTransform* item = MakeRect("item", left, {0, 0}, {50, 50});
    // The left panel spans x 100 to 500 around y 540. The item's anchors are in its middle, (300,
    // 540), while the panel's pivot is at (100, 540).
    ExpectNear(item->position(), {300, 540});

    // Moving the transform directly re-derives the anchored position.
    item->SetPosition({350, 600, 0});
    ExpectNear(item->anchoredPosition(), {50, 60});
    item->SetLocalPosition({-10, 5, 0});
    // A local position counts from the parent's pivot, an anchored one from the anchors: 100 - 10
    // = 90 on the screen, and 90 - 300 = -210.
    ExpectNear(item->anchoredPosition(), {-210, 5});

    // Re-parenting with the world pose kept: same place, new anchored position.
    Vector3 before = item->position();
    item->SetParent(root, true);
    ExpectNear(item->position(), before);
    ExpectNear(item->anchoredPosition(), {before.x - 960, before.y - 540});
    // Without: the anchored position stays and the place follows the new parent.
    item->SetParent(left, false);
    ExpectNear(item->anchoredPosition(), {before.x - 960, before.y - 540});
    // The anchors are back at x = 100 + 200 = 300, so an anchored x of 90 - 960 = -870 puts the
    // item at -570, off the screen.
    ExpectNear(item->position(), {100 + 200 + before.x - 960, 540 + before.y - 540});

    // A rect made under a parent whose pivot is off-centre lays out on first use.
    RectTransform* late =
        GameObject::CreateWith<RectTransform>("late", left)->transformAs<RectTransform>();
    ExpectNear(late->anchoredPosition(), {0, 0});
    ExpectNear(late->position(), {300, 540});
}

TEST_F(UiLayoutTest, RotationAndScaleCarryIntoCornersAndHits) {
    MakeCanvas();
    RectTransform* wheel = MakeRect("wheel", root, {0, 0}, {200, 100});
    wheel->gameObject()->AddComponent<Image>();
    wheel->SetLocalEulerAngles({0, 0, 90});
    wheel->SetLocalScale({2, 2, 1});
    // worldRect() is the upright box around the turned rect: the quarter turn swaps the sides and
    // the scale doubles them, giving 100 x 2 by 200 x 2.
    Rect r = wheel->worldRect();
    EXPECT_NEAR(r.width, 200, 1e-2f);
    EXPECT_NEAR(r.height, 400, 1e-2f);
    Vector2 local;
    ASSERT_TRUE(wheel->ScreenPointToLocalPoint({960, 540 + 150}, local));
    // Screen up is the wheel's own +x after the turn, and the scale of 2 halves the distance: 150
    // / 2 = 75.
    ExpectNear(local, {75, 0}, 1e-3f);
    EXPECT_TRUE(wheel->ContainsScreenPoint({960, 540 + 190}));
    // Here 190 px to the right is 95 units along the wheel's own y, beyond its half height of 50;
    // upwards, 95 is still within the half width of 100.
    EXPECT_FALSE(wheel->ContainsScreenPoint({960 + 190, 540}));
    // A zero scale makes the rect unhittable rather than everywhere.
    wheel->SetLocalScale({1, 0, 1});
    EXPECT_FALSE(wheel->ContainsScreenPoint({960, 540}));
}

TEST_F(UiLayoutTest, GridPlacesActiveChildrenInCells) {
    MakeCanvas();
    RectTransform* strip = MakeRect("strip", root, {}, {390, 200});
    auto* grid = strip->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {120, 50};
    grid->spacing = {10, 5};
    grid->padding.left = 5;
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i)
        cells[i] = MakeRect("cell" + std::to_string(i), strip, {}, {1, 1});
    cells[1]->gameObject()->SetActive(false);
    rt.Step();
    // Flexible: three columns fit into 390 - 5; the hidden cell takes no place.
    Rect s = strip->worldRect();
    // Offset of a cell's top-left corner from the strip's top-left corner, with y counted
    // downwards.
    auto at = [&](int i) {
        return Vector2{cells[i]->worldRect().x - s.x, s.yMax() - cells[i]->worldRect().yMax()};
    };
    // Three columns need 3 x 120 + 2 x 10 = 380 of the 385 available. Cell 4 is the fourth active
    // child and wraps to the second row, at 50 + 5 = 55.
    ExpectNear(at(0), {5, 0});
    ExpectNear(at(2), {135, 0});
    ExpectNear(at(3), {265, 0});
    ExpectNear(at(4), {5, 55});
    EXPECT_EQ(cells[4]->rect().size(), (Vector2{120, 50}));

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->startCorner = GridLayoutGroup::Corner::LowerLeft;
    grid->Layout();
    // Four rows take 4 x 50 + 3 x 5 = 215, more than the strip's 200. The block still starts at
    // the top edge and runs 15 past the bottom, so cell 0 in the lowest row is at 3 x 55 = 165.
    ExpectNear(at(0), {5, 165});
    ExpectNear(at(4), {5, 0});
}
