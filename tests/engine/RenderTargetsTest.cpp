// When cameras with a target draw, how much of it and how finely, and the order in which a
// camera's draws reach the backend; as the null backend records them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

class RenderTargets : public ::testing::Test {
  protected:
    Runtime rt;
    RenderSystem& rs = rt.System<RenderSystem>();
    NullRenderBackend& null = *rs.nullBackend();

    Camera* MakeCamera(const char* name, std::shared_ptr<RenderTexture> target = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, -5});
        Camera* c = go->AddComponent<Camera>();
        c->SetTargetTexture(std::move(target));
        return c;
    }
    // A box in front of the cameras whose surface shows `shown`.
    MeshRenderer* MakeScreen(const char* name, std::shared_ptr<RenderTexture> shown) {
        auto m = std::make_shared<Material>(name, MaterialShading::Unlit);
        m->SetTexture(Material::kBaseMap, std::move(shown));
        auto* r = CreatePrimitive(PrimitiveType::Box, name)->GetComponent<MeshRenderer>();
        r->SetSharedMaterial(m);
        return r;
    }
    // A raw image on a canvas of one unit per pixel, `r` from the screen's lower-left corner.
    static RawImage* MakeRawImage(std::shared_ptr<RenderTexture> shown, Rect r, Rect uv) {
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        auto* t = GameObject::CreateWith<RectTransform>("Raw", canvas->transform())
                      ->transformAs<RectTransform>();
        t->SetAnchors({0, 0}, {0, 0});
        t->SetPivot({0, 0});
        t->SetSizeDelta(r.size());
        t->SetAnchoredPosition({r.x, r.y});
        auto* raw = t->gameObject()->AddComponent<RawImage>();
        raw->SetTexture(std::move(shown));
        raw->SetUvRect(uv);
        return raw;
    }
    bool Drew(const Camera* c) const { return null.Find(c) != nullptr; }
};

TEST_F(RenderTargets, ATargetDrawsOnlyInFramesInWhichSomethingSeenShowsIt) {
    auto settlement = std::make_shared<RenderTexture>(960, 540);
    auto label = std::make_shared<RenderTexture>(256, 256);
    Camera* main = MakeCamera("Main");
    Camera* jiesuan = MakeCamera("Settlement", settlement);
    Camera* labelCam = MakeCamera("Label", label);
    rt.Step();
    EXPECT_TRUE(Drew(main));  // a screen camera always draws
    EXPECT_FALSE(Drew(jiesuan));
    EXPECT_FALSE(Drew(labelCam));

    // A surface the main camera sees shows the label: the label's camera draws.
    MeshRenderer* board = MakeScreen("Board", label);
    rt.Step();
    EXPECT_TRUE(Drew(labelCam));
    EXPECT_FALSE(Drew(jiesuan));
    // The surface out of view, or on a layer no drawn camera draws: the label is not drawn.
    board->transform()->SetPosition({0, 0, -50});
    rt.Step();
    EXPECT_FALSE(Drew(labelCam));
    board->transform()->SetPosition({0, 0, 0});
    board->gameObject()->SetLayer(7);
    main->SetCullingMask(~(1 << 7));
    rt.Step();
    EXPECT_FALSE(Drew(labelCam));

    // Seen by the settlement camera only: drawn while the settlement picture is shown, which
    // a raw image of the canvas does (the result panel); the panel hidden, neither draws.
    jiesuan->SetCullingMask(1 << 7);
    RawImage* panel = MakeRawImage(settlement, {0, 0, 480, 270}, {0, 0, 1, 1});
    rt.Step();
    EXPECT_TRUE(Drew(jiesuan));
    EXPECT_TRUE(Drew(labelCam));
    panel->gameObject()->SetActive(false);
    rt.Step();
    EXPECT_FALSE(Drew(jiesuan));
    EXPECT_FALSE(Drew(labelCam));

    // Asked to draw every target, every target camera draws whole.
    rs.SetDrawAllTargets(true);
    rt.Step();
    ASSERT_TRUE(Drew(jiesuan));
    EXPECT_EQ(null.Find(jiesuan)->renderWidth, 960);
    EXPECT_TRUE(Drew(labelCam));
}

TEST_F(RenderTargets, ARawImageGetsTheBandItShowsAtTheSizeItHasOnScreen) {
    struct Case {
        const char* what;
        Rect onScreen, uv;
        int width, height;  // of the storage drawn
        PixelRect scissor;
    };
    const Case cases[] = {
        // The driving display's mirror: the middle band of 512 x 512, turned left for right,
        // on 106 x 55 pixels: twice that wanted (212 and 220 texels), 256 drawn, the band and
        // a row more.
        {"mirror band", {0, 0, 106, 55}, {1, 0.25f, -1, 0.5f}, 256, 256, {0, 63, 256, 130}},
        {"shown larger than half", {0, 0, 300, 300}, {0, 0, 1, 1}, 512, 512, {0, 0, 512, 512}},
        {"a corner, small", {0, 0, 20, 20}, {0.5f, 0.5f, 0.5f, 0.5f}, 128, 128, {63, 63, 65, 65}},
        {"a sliver", {0, 0, 3, 2}, {0, 0, 1, 1}, 16, 16, {0, 0, 16, 16}},
    };
    auto target = std::make_shared<RenderTexture>(512, 512);
    Camera* mirror = MakeCamera("Mirror", target);
    MakeCamera("Main");
    RawImage* raw = MakeRawImage(target, {0, 0, 1, 1}, {0, 0, 1, 1});
    auto* rect = raw->rectTransform();
    for (const Case& c : cases) {
        rect->SetSizeDelta(c.onScreen.size());
        raw->SetUvRect(c.uv);
        rt.Step();
        const auto* rec = null.Find(mirror);
        ASSERT_NE(rec, nullptr) << c.what;
        EXPECT_EQ(rec->targetWidth, 512) << c.what;
        EXPECT_EQ(rec->renderWidth, c.width) << c.what;
        EXPECT_EQ(rec->renderHeight, c.height) << c.what;
        EXPECT_EQ(rec->viewport, (PixelRect{0, 0, c.width, c.height})) << c.what;
        EXPECT_EQ(rec->scissor, c.scissor) << c.what;
    }

    // A surface in the world showing it as well wants all of it, at full size.
    MakeScreen("Screen", target);
    rt.Step();
    EXPECT_EQ(null.Find(mirror)->renderWidth, 512);
    EXPECT_EQ(null.Find(mirror)->scissor, (PixelRect{0, 0, 512, 512}));
}

struct Draw {
    const Material* material;
    const Mesh* mesh;
    float distance;
};

std::vector<DrawItem> Items(const std::vector<Draw>& draws) {
    static const Matrix4x4 model = Matrix4x4::identity();
    std::vector<DrawItem> items;
    for (const Draw& d : draws)
        items.push_back({nullptr, d.mesh, 0, d.material, &model, d.distance});
    return items;
}

void SortInPlace(DrawOrder& order, std::vector<DrawItem>& items) {
    std::vector<DrawItem> out(items.size());
    order.Sort(items.data(), items.data() + items.size(), out.data());
    items = out;
}

TEST(RenderDrawOrder, OpaqueGroupsNearestFirstThenTransparentFarthestFirst) {
    Material road("Road"), paint("Paint"), glass("Glass"), overlay("Overlay");
    glass.SetTransparent(true);
    overlay.SetRenderQueue(Material::kGeometryQueue + 500);
    // In one array, so that the box's mesh orders before the plane's as the test expects.
    Mesh meshes[2] = {Mesh("Box"), Mesh("Plane")};
    const Mesh* box = &meshes[0];
    const Mesh* plane = &meshes[1];
    // As a camera might cull them: in the order of the scene.
    std::vector<DrawItem> items = Items({{&road, plane, 30},
                                         {&glass, box, 5},
                                         {&paint, box, 12},
                                         {&overlay, box, 1},
                                         {&road, box, 20},
                                         {&glass, box, 9},
                                         {&paint, box, 4},
                                         {&road, box, 8}});
    DrawOrder order;
    SortInPlace(order, items);
    auto describe = [](const std::vector<DrawItem>& list) {
        std::string s;
        for (const DrawItem& it : list)
            s += it.material->name() + ":" + std::to_string(static_cast<int>(it.distance)) + " ";
        return s;
    };
    // Paint is nearest (4), so its group goes first; road's boxes stay together (one
    // instanced draw), nearest first, before its plane; glass farthest first; the later
    // queue last whatever its distance.
    const std::string expected =
        "Paint:4 Paint:12 Road:8 Road:20 Road:30 Glass:9 Glass:5 Overlay:1 ";
    EXPECT_EQ(describe(items), expected);

    // The next frame brings the same draws with new distances: the order kept from the last
    // frame is put right, as a fresh sort would order them.
    std::vector<DrawItem> next = Items({{&road, plane, 30},
                                        {&glass, box, 9},
                                        {&paint, box, 12},
                                        {&overlay, box, 1},
                                        {&road, box, 3},
                                        {&glass, box, 5},
                                        {&paint, box, 40},
                                        {&road, box, 8}});
    std::vector<DrawItem> fresh = next;
    SortInPlace(order, next);
    DrawOrder other;
    SortInPlace(other, fresh);
    EXPECT_EQ(describe(next), "Road:3 Road:8 Road:30 Paint:12 Paint:40 Glass:9 Glass:5 Overlay:1 ");
    EXPECT_EQ(describe(next), describe(fresh));

    // Frames in which no draw moves within its material: the kept order stands, or only the
    // material groups change places.
    const struct {
        float paintNear;
        const char* expected;
    } frames[] = {
        {12, "Road:3 Road:8 Road:30 Paint:12 Paint:40 Glass:9 Glass:5 Overlay:1 "},
        {2, "Paint:2 Paint:40 Road:3 Road:8 Road:30 Glass:9 Glass:5 Overlay:1 "},
        {3, nullptr},  // a tie: as a fresh sort breaks it
    };
    for (const auto& f : frames) {
        std::vector<DrawItem> again = Items({{&road, plane, 30},
                                             {&glass, box, 9},
                                             {&paint, box, f.paintNear},
                                             {&overlay, box, 1},
                                             {&road, box, 3},
                                             {&glass, box, 5},
                                             {&paint, box, 40},
                                             {&road, box, 8}});
        std::vector<DrawItem> alone = again;
        SortInPlace(order, again);
        DrawOrder fresh;
        SortInPlace(fresh, alone);
        SCOPED_TRACE(f.paintNear);
        if (f.expected) {
            EXPECT_EQ(describe(again), f.expected);
        }
        EXPECT_EQ(describe(again), describe(alone));
    }
}

}  // namespace
