// The UI's canvases in the canvas pass, as the null backend records them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

// Steps a Runtime and reads back what the null backend recorded for the last frame. The render
// system and backend are references obtained through rt, so rt has to stay declared first. The
// font's fixed advances let the text test work out glyph positions by hand.
struct CanvasNull : ::testing::Test {
    Runtime rt;
    RenderSystem& rs = rt.System<RenderSystem>();
    NullRenderBackend& null = *rs.nullBackend();
    std::shared_ptr<Font> font = std::make_shared<FixedAdvanceFont>();

    CanvasNull() { UiSystem::Get().SetDefaultFont(font); }

    // Constant pixel size makes one canvas unit equal `scale` pixels whatever the screen size, so
    // with the default scale rects can be written directly in pixels.
    static Transform* MakeCanvas(const char* name, int order, float scale = 1) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler->scaleFactor = scale;
        return go->transform();
    }
    // A rect at `r` from its parent's lower-left corner.
    static RectTransform* MakeRect(const char* name, Transform* parent, Rect r) {
        auto* t = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
        // With both anchors on one point, the size delta is the size itself; with the pivot in the
        // same corner, the anchored position is the offset between the two lower-left corners.
        t->SetAnchors({0, 0}, {0, 0});
        t->SetPivot({0, 0});
        t->SetSizeDelta(r.size());
        t->SetAnchoredPosition({r.x, r.y});
        return t;
    }
    static Image* MakeImage(const char* name, Transform* parent, Rect r) {
        return MakeRect(name, parent, r)->gameObject()->AddComponent<Image>();
    }

    // Names come back in draw order. The cast relies on each recorded source being a Graphic that
    // still exists, so call this before a drawn object is destroyed.
    std::vector<std::string> DrawnNames() const {
        std::vector<std::string> names;
        for (const auto& item : null.lastFrame().screenItems)
            names.push_back(static_cast<const Graphic*>(item.source)->gameObject()->name());
        return names;
    }
    const NullRenderBackend::ScreenItemRecord& Item(const Graphic* g) const {
        const auto* item = null.FindScreenItem(g);
        // ASSERT cannot be used in a function that returns a value, so a missing item is reported
        // here and an empty record stands in for the null pointer.
        EXPECT_NE(item, nullptr) << g->gameObject()->name();
        static const NullRenderBackend::ScreenItemRecord none{};
        return item ? *item : none;
    }
    // Bounds of the item's vertices (or of its uvs).
    Rect Bounds(const Graphic* g, bool uv = false) const {
        const auto& item = Item(g);
        // The limits start inverted so that the first vertex replaces them. An item without
        // vertices yields a rect of negative size, which matches no expected bounds.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto v = null.begin(item); v != null.end(item); ++v) {
            const Vector2 p = uv ? v->uv : v->position;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Adds half the cross product of two edges for each group of three vertices. The absolute
    // value makes winding irrelevant, but overlapping triangles would count twice.
    float Area(const Graphic* g) const {
        const auto& item = Item(g);
        float area = 0;
        for (auto v = null.begin(item); v + 2 < null.end(item); v += 3) {
            const Vector2 a = v[0].position, b = v[1].position, c = v[2].position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
};

void ExpectRect(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    EXPECT_NEAR(a.width, b.width, 0.01f);
    EXPECT_NEAR(a.height, b.height, 0.01f);
}

// The canvas with order 1 is created first, so creation order alone would give the wrong result.
// Blocker is fully transparent and must leave no item at all.
TEST_F(CanvasNull, CanvasesDrawBySortingOrderTheirGraphicsBySiblingOrderCutToTheirMasks) {
    Transform* top = MakeCanvas("Top", 1);
    Transform* under = MakeCanvas("Under", 0);
    MakeImage("Under Image", under, {0, 0, 50, 50});
    MakeImage("Back", top, {0, 0, 100, 100});
    RectTransform* viewport = MakeRect("Viewport", top, {200, 200, 300, 200});
    viewport->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Inside", viewport, {-50, 50, 200, 100});
    // On screen this spans x 300 to 600 and y 200 to 500. Cut by the viewport, which ends at x =
    // 500 and y = 400, it leaves the 200 by 200 clip expected for Deep.
    RectTransform* inner = MakeRect("Inner", viewport, {100, 0, 300, 300});
    inner->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Deep", inner, {0, 0, 50, 50});
    Image* front = MakeImage("Front", top, {50, 50, 100, 100});
    MakeImage("Blocker", top, {0, 0, 1920, 1080})->SetColor(Color::clear());  // takes no pixels
    rt.Step();

    EXPECT_EQ(DrawnNames(),
              (std::vector<std::string>{"Under Image", "Back", "Inside", "Deep", "Front"}));
    const auto& items = null.lastFrame().screenItems;
    EXPECT_FALSE(items[1].clipped);
    EXPECT_TRUE(items[2].clipped);
    EXPECT_EQ(items[2].clip, (PixelRect{200, 200, 300, 200}));
    EXPECT_EQ(items[3].clip, (PixelRect{300, 200, 200, 200}));  // both masks at once
    EXPECT_FALSE(items[4].clipped);
    EXPECT_EQ(items[4].texture, nullptr);  // no sprite: plain colour

    // Front now comes before Back among its siblings, and switching off the viewport takes both
    // Inside and Deep with it.
    front->transform()->SetAsFirstSibling();
    viewport->gameObject()->SetActive(false);
    rt.Step();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Under Image", "Front", "Back"}));
}

// Shows a hidden graphic at the last moment before rendering.
struct LateShow : Component {
    GameObject* target = nullptr;
    void LateUpdate() override { target->SetActive(true); }
};

TEST_F(CanvasNull, WhatChangesBeforeRenderingIsDrawnInThatFrame) {
    Transform* canvas = MakeCanvas("Canvas", 0);
    Image* late = MakeImage("Late", canvas, {0, 0, 10, 10});
    late->gameObject()->SetActive(false);
    rt.Step();
    EXPECT_TRUE(null.lastFrame().screenItems.empty());
    // The target is assigned before the next step runs LateUpdate, so that step passes only if the
    // draw list is gathered after LateUpdate.
    GameObject::Create("Switch")->AddComponent<LateShow>()->target = late->gameObject();
    rt.Step();
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"Late"});
}

TEST_F(CanvasNull, ImagesShowTheirSpritePixelsAndFillsCutTheirRect) {
    Transform* canvas = MakeCanvas("Canvas", 0);
    auto texture = std::make_shared<SpriteTexture>(4, 4);
    texture->SetPixel(0, 0, {0, 200, 0, 255});
    auto sprite = std::make_shared<Sprite>(texture, Rect{0, 0, 4, 4});
    Image* image = MakeImage("Image", canvas, {100, 100, 200, 100});
    image->SetSprite(sprite);
    rt.Step();
    const auto* shown = dynamic_cast<const Texture2D*>(Item(image).texture);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPixel(0, 0), (Color32{0, 200, 0, 255}));
    // The pointer and version are kept across the later steps: the same texture object must be
    // updated in place, its version rising only when the pixels change.
    const uint64_t uploaded = shown->version();
    rt.Step();
    EXPECT_EQ(shown->version(), uploaded);  // unchanged pixels are not sent again
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    rt.Step();
    EXPECT_GT(shown->version(), uploaded);
    EXPECT_EQ(shown->GetPixel(0, 0), (Color32{255, 0, 0, 255}));

    using M = Image::FillMethod;
    // Each row gives the expected bounds in pixels, the drawn share of the full 200 by 100 rect,
    // and the right edge of the uvs. The uvs must be cut along with the shape: a quarter filled
    // from the left ends at u = 0.25 instead of squeezing in the whole sprite.
    struct Case {
        M method;
        int origin;
        float amount;
        Rect bounds;
        float areaFraction;
        float uvMaxX;
    };
    // In the last row the angle is measured in true degrees, not stretched to the rect's diagonal.
    // Half of 90 degrees reaches the top edge 100 pixels along, a triangle of 100 * 100 / 2 =
    // 5000, or a quarter of 20000.
    const Case cases[] = {
        {M::Horizontal, 0, 0.25f, {100, 100, 50, 100}, 0.25f, 0.25f},
        {M::Horizontal, 1, 0.25f, {250, 100, 50, 100}, 0.25f, 1},
        {M::Vertical, 1, 0.5f, {100, 150, 200, 50}, 0.5f, 1},
        // From the bottom, clockwise: the left half.
        {M::Radial360, 0, 0.5f, {100, 100, 100, 100}, 0.5f, 0.5f},
        // From the lower-left corner, clockwise: the wedge from straight up to 45 degrees.
        {M::Radial90, 0, 0.5f, {100, 100, 100, 100}, 0.25f, 0.5f},
    };
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        rt.Step();
        // Puts method and origin into one number, as one method appears with two origins.
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        ExpectRect(Bounds(image), c.bounds);
        EXPECT_NEAR(Area(image), c.areaFraction * 200 * 100, 0.5f);
        EXPECT_NEAR(Bounds(image, true).xMax(), c.uvMaxX, 1e-4f);
    }
    // An empty fill must produce no item, rather than one without area.
    image->SetFillAmount(0);
    rt.Step();
    EXPECT_EQ(null.FindScreenItem(image), nullptr);
}

TEST_F(CanvasNull, RawImageShowsTheTargetItHolds) {
    auto target = std::make_shared<RenderTexture>(64, 64, 24);
    GameObject* cam = GameObject::Create("Mirror Camera");
    cam->AddComponent<Camera>()->SetTargetTexture(target);
    Transform* canvas = MakeCanvas("Canvas", 0);
    auto* raw =
        MakeRect("Mirror", canvas, {10, 20, 300, 150})->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(target);
    // Covers u from 0.25 to 0.75 at full height, so the middle half of the target is spread over
    // the whole rect.
    raw->SetUvRect({0.25f, 0, 0.5f, 1});
    auto* empty = MakeRect("Empty", canvas, {0, 0, 10, 10})->gameObject()->AddComponent<RawImage>();
    rt.Step();

    EXPECT_EQ(Item(raw).texture, target.get());
    ExpectRect(Bounds(raw), {10, 20, 300, 150});
    ExpectRect(Bounds(raw, true), {0.25f, 0, 0.5f, 1});
    EXPECT_EQ(Item(empty).texture, nullptr);  // white: shows its colour
    EXPECT_EQ(null.liveTargets(), 1);         // the camera's target and the image's are one
    // The target is drawn by its camera before the canvas shows it.
    ASSERT_EQ(null.lastFrame().cameras.size(), 1u);
    EXPECT_EQ(null.lastFrame().cameras[0].target, target.get());
}

TEST_F(CanvasNull, TextDrawsOneGlyphQuadPerVisibleCharacterAtItsSizeOnScreen) {
    Transform* canvas = MakeCanvas("Canvas", 0, 2);  // canvas units are two pixels
    RectTransform* rect = MakeRect("Label", canvas, {100, 100, 400, 60});
    auto* text = rect->gameObject()->AddComponent<Text>();
    // The colour tag must take neither a quad nor any width; it only changes the colour of the B.
    text->SetText("学车 A<color=#ff0000ff>B</color>");
    text->SetFontSize(20);
    text->SetColor(Color::white());
    rt.Step();

    const auto& item = Item(text);
    GlyphAtlas& atlas = rs.glyphs(font);
    EXPECT_EQ(item.texture, atlas.texture().get());
    EXPECT_GT(atlas.texture()->version(), 1u);  // the new glyphs went up
    ASSERT_EQ(item.vertexCount, 4u * 6);        // 学 车 A B: the space has no quad
    // Drawn at 40 pixels: wide glyphs a full em wide, narrow ones half, the rect's left edge
    // first (200 px on screen) and the glyphs' boxes as the font drew them.
    const Rect rectOnScreen = rect->worldRect();
    const float widths[] = {40, 40, 20, 20};
    // Left edges add up the advances at font size 20 * scale 2 = 40 pixels: 40 + 40 for the wide
    // glyphs, 20 for the space, so A starts at 100 and B at 120.
    const float lefts[] = {0, 40, 100, 120};  // the space advances 20
    for (int q = 0; q < 4; ++q) {
        Rect b{1e9f, 1e9f, 0, 0};
        float x1 = -1e9f, y1 = -1e9f;
        for (int v = 0; v < 6; ++v) {
            const Vector2 p = null.begin(item)[q * 6 + v].position;
            b.x = std::min(b.x, p.x);
            b.y = std::min(b.y, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        EXPECT_NEAR(x1 - b.x, widths[q], 0.01f) << q;
        EXPECT_NEAR(y1 - b.y, 50, 0.01f) << q;  // ascender 40 + descender 10
        // The tolerance of just over half a pixel leaves room for glyphs snapped to whole pixels;
        // the sizes above are held to 0.01.
        EXPECT_NEAR(b.x, rectOnScreen.x + lefts[q], 0.51f) << q;
        EXPECT_NEAR(y1, rectOnScreen.yMax(), 0.51f) << q;  // top line at the top of the rect
    }
    EXPECT_EQ(null.begin(item)[0].color, (Color32{255, 255, 255, 255}));
    // Vertex 18 is the first of the fourth quad, 3 * 6.
    EXPECT_EQ(null.begin(item)[18].color, (Color32{255, 0, 0, 255}));  // the tagged B
}

// What the screen showed in a frame, as the null backend recorded it.
struct Shown {
    size_t commands = 0;
    std::vector<NullRenderBackend::ScreenItemRecord> items;
    std::vector<ScreenVertex> vertices;
    // Sources and textures are compared by address, so new pixels inside the same texture go
    // unnoticed here; that case needs a check of its own.
    bool operator==(const Shown& o) const {
        auto sameItem = [](const auto& a, const auto& b) {
            // The clip rect counts only for clipped items, since it has no effect on the others.
            return a.source == b.source && a.texture == b.texture && a.clipped == b.clipped &&
                   (!a.clipped || a.clip == b.clip) && a.vertexCount == b.vertexCount;
        };
        auto sameVertex = [](const ScreenVertex& a, const ScreenVertex& b) {
            // Exact comparison is intended: a kept list and a fresh one should arrive at identical
            // numbers from the same state.
            return a.position == b.position && a.uv == b.uv &&
                   std::memcmp(&a.color, &b.color, sizeof a.color) == 0;
        };
        // The four-iterator form of std::equal also returns false when the lengths differ.
        return commands == o.commands &&
               std::equal(items.begin(), items.end(), o.items.begin(), o.items.end(), sameItem) &&
               std::equal(vertices.begin(), vertices.end(), o.vertices.begin(), o.vertices.end(),
                          sameVertex);
    }
};

// After every change the scene is drawn twice: once with whatever the UI kept from earlier frames,
// and once after a forced rebuild. Both frames must match, so a change that fails to refresh its
// part of the kept list shows up as a difference. The scene covers plain, filled and masked
// images, text, and a raw image, spread over two canvases.
TEST_F(CanvasNull, AKeptListShowsEveryChangeAsAListBuiltAfreshWould) {
    Transform* canvas = MakeCanvas("Canvas", 0);
    Transform* other = MakeCanvas("Other", 1);
    auto pixels = std::make_shared<SpriteTexture>(4, 4);
    auto sprite = std::make_shared<Sprite>(pixels, Rect{0, 0, 4, 4});
    auto otherSprite =
        std::make_shared<Sprite>(std::make_shared<SpriteTexture>(2, 2), Rect{0, 0, 2, 2});
    RectTransform* panel = MakeRect("Panel", canvas, {100, 100, 600, 400});
    Image* back = MakeImage("Back", panel, {0, 0, 600, 400});
    back->SetSprite(sprite);
    Image* dial = MakeImage("Dial", panel, {20, 20, 100, 100});
    dial->SetType(Image::Type::Filled);
    dial->SetFillAmount(0.3f);
    auto* label = MakeRect("Label", panel, {20, 200, 400, 60})->gameObject()->AddComponent<Text>();
    label->SetText("车速 12");
    label->SetFontSize(30);
    RectTransform* viewport = MakeRect("Viewport", panel, {300, 20, 200, 150});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // Starts 20 units left of its viewport, so the mask really cuts it and changes to the clip
    // matter.
    Image* inside = MakeImage("Inside", viewport, {-20, 10, 100, 100});
    auto target = std::make_shared<RenderTexture>(32, 32, 24);
    auto* mirror =
        MakeRect("Mirror", other, {800, 600, 200, 100})->gameObject()->AddComponent<RawImage>();
    mirror->SetTexture(target);
    Image* needle = MakeImage("Needle", other, {900, 300, 10, 80});
    RectTransform* corner = MakeImage("Corner", other, {0, 0, 50, 50})->rectTransform();
    // Hangs from the upper-right corner so that the screen size row has something to move; rects
    // anchored at the lower left stay put under constant pixel scaling.
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({0, 0});

    // Returns copies of the records, because the backend's last frame is replaced by the next
    // step.
    auto shown = [&] {
        const auto& f = null.lastFrame();
        return Shown{f.screenCommands, f.screenItems, f.screenVertices};
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::function<void()> check = nullptr;  // a change that no vertex shows
    };
    // The rows run in order on one scene and build on each other: "visible again" undoes
    // "invisible", and "clip back" undoes "clip emptied". The needle is destroyed last because
    // earlier rows still use it. A new row must alter the picture or bring its own check.
    const Change changes[] = {
        {"colour",
         [&] {
             back->SetColor({0.5f, 0.2f, 0.1f, 1});
         }},
        {"tint",
         [&] {
             back->SetTint({1, 1, 1, 0.5f});
         }},
        {"parent moved",
         [&] {
             panel->SetAnchoredPosition({150, 120});
         }},
        {"rect resized",
         [&] {
             back->rectTransform()->SetSizeDelta({500, 300});
         }},
        {"turned in place",
         [&] { needle->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"sprite pixels",
         [&] {
             // Source, texture address and vertices all stay the same here, so only reading the
             // uploaded texture reveals the change.
             pixels->SetPixel(1, 1, {255, 0, 0, 255});
         },
         [&] {
             const auto* t = dynamic_cast<const Texture2D*>(Item(back).texture);
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->GetPixel(1, 1), (Color32{255, 0, 0, 255}));
         }},
        {"other sprite", [&] { back->SetSprite(otherSprite); }},
        {"no sprite", [&] { back->SetSprite(nullptr); }},
        {"fill amount", [&] { dial->SetFillAmount(0.8f); }},
        {"text, same length", [&] { label->SetText("车速 34"); }},
        {"text, longer", [&] { label->SetText("车速 345 km/h"); }},
        {"text colour", [&] { label->SetColor(Color::red()); }},
        {"invisible", [&] { dial->SetColor(Color::clear()); }},
        {"visible again", [&] { dial->SetColor(Color::white()); }},
        {"switched off", [&] { inside->gameObject()->SetActive(false); }},
        {"switched on", [&] { inside->gameObject()->SetActive(true); }},
        {"disabled", [&] { needle->SetEnabled(false); }},
        {"enabled", [&] { needle->SetEnabled(true); }},
        {"clip moved",
         [&] {
             viewport->SetAnchoredPosition({320, 40});
         }},
        {"clip emptied",
         [&] {
             viewport->SetSizeDelta({0, 150});
         }},
        {"clip back",
         [&] {
             viewport->SetSizeDelta({200, 150});
         }},
        {"sibling order", [&] { dial->transform()->SetAsFirstSibling(); }},
        {"canvas order", [&] { other->GetComponent<Canvas>()->SetSortingOrder(-1); }},
        {"uv rect",
         [&] {
             mirror->SetUvRect({0, 0, 0.5f, 1});
         }},
        {"screen size", [&] { Screen::SetSize(1280, 720); }},
        {"canvas scale", [&] { canvas->GetComponent<CanvasScaler>()->scaleFactor = 0.5f; }},
        {"added",
         [&] {
             MakeImage("Added", panel, {0, 0, 30, 30});
         }},
        {"destroyed",
         [&] {
             // The earlier snapshot still holds the needle's address afterwards, which is harmless
             // because it is only compared and never followed.
             Destroy(needle->gameObject());
             rt.Step();  // drawn in this frame, gone at its end
         }},
    };
    // The first step builds the list and the second draws it with nothing changed, so the first
    // row already starts from a kept list.
    rt.Step();
    rt.Step();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Taken before the change so that a row which alters nothing visible fails instead of
        // passing without testing anything.
        const Shown before = shown();
        c.apply();
        rt.Step();
        const Shown kept = shown();
        if (c.check)
            c.check();
        else
            EXPECT_FALSE(kept == before);
        UiSystem::Get().MarkStructureDirty();  // the next list is built afresh
        rt.Step();
        // Nothing in the scene changed since the kept frame, so any difference comes from stale
        // kept data.
        EXPECT_TRUE(kept == shown());
    }
}

}  // namespace
