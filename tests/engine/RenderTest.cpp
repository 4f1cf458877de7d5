/*
 * Builds small scenes, steps the runtime and reads back what the null backend recorded: which
 * cameras rendered, in what order, with which viewport and clear, and which draws each one made. A
 * change to the scene shows in the records only after a step, so the tests alternate between
 * changing, stepping and checking. The later tests leave cameras aside and work directly on
 * meshes, UTF-8 decoding, the glyph atlas and the screen draw list, where results can be read
 * without a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Render.h"
#include "engine/ui/Font.h"

using namespace engine;

namespace {

// The order of the members matters: `rs` and `null` are references taken from `rt` while the
// fixture is built, so `rt` has to be declared first. Each test gets a fresh runtime and thus an
// empty scene.
class RenderNull : public ::testing::Test {
  protected:
    Runtime rt;
    RenderSystem& rs = rt.System<RenderSystem>();
    NullRenderBackend& null = *rs.nullBackend();

    Camera* MakeCamera(const char* name, Vector3 at = {0, 0, -5}, Vector3 lookAt = {0, 0, 0}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->LookAt(lookAt);
        return go->AddComponent<Camera>();
    }
    MeshRenderer* MakeBox(const char* name, Vector3 at = {}, int layer = 0) {
        GameObject* go = CreatePrimitive(PrimitiveType::Box, name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        return go->GetComponent<MeshRenderer>();
    }
    // The names are sorted, so this tells what was drawn but not in which order; tests of order
    // walk the record themselves. A camera that was not rendered gives the same empty list as one
    // that drew nothing, so where that difference counts, a test looks at Find directly.
    std::vector<std::string> DrawnNames(const Camera* c) const {
        std::vector<std::string> names;
        if (const auto* rec = null.Find(c))
            for (auto it = null.begin(*rec); it != null.end(*rec); ++it)
                names.push_back(it->renderer->name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Having a target outranks depth: Mirror has depth 10, yet it comes before ScreenEarly at -1.
// Within each of the two groups the lower depth goes first, so Label (left at its default)
// precedes Mirror, and equal depths keep the order in which the cameras were enabled.
TEST_F(RenderNull, CamerasWithTargetsRenderFirstThenTheScreenEachByDepth) {
    auto target = std::make_shared<RenderTexture>(512, 512);
    auto labelTarget = std::make_shared<RenderTexture>(256, 256);
    Camera* screenLate = MakeCamera("ScreenLate");
    screenLate->SetDepth(5);
    Camera* screenEarly = MakeCamera("ScreenEarly");
    screenEarly->SetDepth(-1);
    Camera* tie = MakeCamera("ScreenTie");  // same depth as ScreenEarly, enabled later
    tie->SetDepth(-1);
    Camera* mirror = MakeCamera("Mirror");
    mirror->SetDepth(10);
    mirror->SetTargetTexture(target);
    Camera* label = MakeCamera("Label");
    label->SetTargetTexture(labelTarget);
    // Targets draw only while something seen shows them: two boxes in view show both.
    for (const auto& shown : {target, labelTarget}) {
        auto m = std::make_shared<Material>("Shows", MaterialShading::Unlit);
        m->SetTexture(Material::kBaseMap, shown);
        MakeBox("Screen")->SetSharedMaterial(m);
    }
    // These two must be missing from the recorded order: one has its component switched off, the
    // other its whole object.
    MakeCamera("Disabled")->SetEnabled(false);
    MakeCamera("Inactive")->gameObject()->SetActive(false);
    rt.Step();

    std::vector<std::string> order;
    for (const auto& c : null.lastFrame().cameras)
        order.push_back(c.camera->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Label", "Mirror", "ScreenEarly", "ScreenTie",
                                               "ScreenLate"}));
    EXPECT_EQ(null.Find(mirror)->target, target.get());
    EXPECT_EQ(null.Find(mirror)->targetWidth, 512);
    EXPECT_EQ(null.Find(screenLate)->target, nullptr);
    EXPECT_EQ(null.Find(screenLate)->targetWidth, 1920);

    // Re-enabling puts a camera behind the others of its depth; destroying removes it.
    screenEarly->SetEnabled(false);
    screenEarly->SetEnabled(true);
    Destroy(label->gameObject());
    rt.Step();
    rt.Step();
    order.clear();
    for (const auto& c : null.lastFrame().cameras)
        order.push_back(c.camera->name());
    EXPECT_EQ(order,
              (std::vector<std::string>{"Mirror", "ScreenTie", "ScreenEarly", "ScreenLate"}));
}

// The viewport is the rect scaled to the target and may stick out of it; the scissor is the part
// inside. For {0, -0.2, 1, 1.4} on 1920 x 1080 the viewport starts at -0.2 * 1080 = -216 and is
// 1.4 * 1080 = 1512 high, while the scissor stays 0 to 1080. The aspect follows the uncut
// viewport, so the cut does not stretch the picture.
TEST_F(RenderNull, ViewportRectsMayReachPastTheTargetAndAreCutToIt) {
    struct Case {
        Rect rect;
        PixelRect viewport, scissor;
        float aspect;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 1920.0f / 1080},
        {{0.5f, 0.25f, 0.5f, 0.5f}, {960, 270, 960, 540}, {960, 270, 960, 540}, 960.0f / 540},
        // Wider than 16:9 made 16:9: taller than the screen, starting below it.
        {{0, -0.2f, 1, 1.4f}, {0, -216, 1920, 1512}, {0, 0, 1920, 1080}, 1920.0f / 1512},
        {{-0.5f, 0, 1, 1}, {-960, 0, 1920, 1080}, {0, 0, 960, 1080}, 1920.0f / 1080},
        {{0.75f, 0.5f, 1, 1}, {1440, 540, 1920, 1080}, {1440, 540, 480, 540}, 1920.0f / 1080},
    };
    Camera* cam = MakeCamera("Cam");
    for (const Case& c : cases) {
        cam->SetRect(c.rect);
        rt.Step();
        const auto* rec = null.Find(cam);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->viewport, c.viewport) << c.rect.y;
        EXPECT_EQ(rec->scissor, c.scissor) << c.rect.y;
        EXPECT_FLOAT_EQ(cam->aspect(), c.aspect);
    }
    // Wholly outside the target: nothing to draw, not rendered at all.
    cam->SetRect({1.2f, 0, 0.5f, 1});
    rt.Step();
    // No record at all, unlike a camera with an empty culling mask, which is still recorded
    // because it clears.
    EXPECT_EQ(null.Find(cam), nullptr);

    // A 16:9 band on a portrait 1080 × 1920 screen: height 0.316 of it, bars above and below.
    Screen::SetSize(1080, 1920);
    // A width of 1080 at 16:9 needs 607.5 rows, so h is about 0.316 and y about 0.342. In pixels
    // the band starts at 656.25 and is 607.5 high, recorded as 656 and 608. 1080 / 608 is 1.776
    // rather than 1.778, hence the tolerance on the aspect.
    const float h = 1080 / 1.7777778f / 1920, y = (1 - h) / 2;
    cam->SetRect({0, y, 1, h});
    rt.Step();
    EXPECT_NEAR(h, 0.316f, 0.001f);
    EXPECT_EQ(null.Find(cam)->viewport, (PixelRect{0, 656, 1080, 608}));
    EXPECT_NEAR(cam->aspect(), 16.0f / 9, 0.01f);
}

TEST_F(RenderNull, CullingMaskSelectsLayersAndFrustumDropsWhatIsOutOfView) {
    MakeBox("L0", {-1, 0, 0}, 0);
    MakeBox("L3", {0, 0, 0}, 3);
    MakeBox("L8", {1, 0, 0}, 8);
    // On layer 0 like L0 but behind the camera at z -5, so it must be missing from every list
    // below even when the mask lets its layer through.
    MakeBox("Behind", {0, 0, -10}, 0);
    Camera* cam = MakeCamera("Cam");
    struct Case {
        int mask;
        std::vector<std::string> drawn;
    };
    // Bit n of the mask admits layer n. Bit 31 is a valid layer without boxes, so it gives the
    // same empty list as a mask of 0.
    const Case cases[] = {
        {Camera::kEverything, {"L0", "L3", "L8"}},
        {1 << 3, {"L3"}},
        {(1 << 0) | (1 << 8), {"L0", "L8"}},
        {1 << 31, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        cam->SetCullingMask(c.mask);
        rt.Step();
        EXPECT_EQ(DrawnNames(cam), c.drawn) << c.mask;
    }
    // Orthographic: half height 5, so 8.9 m either side at 16:9; perspective sees less.
    cam->SetCullingMask(Camera::kEverything);
    // The boxes are one unit wide, so Side spans 7.5 to 8.5 and FarSide 10 to 11. An orthographic
    // size of 5 reaches 5 * 16 / 9 = 8.9 to the side and takes in only the first; a size of 7
    // reaches 12.4 and takes in both.
    MakeBox("Side", {8, 0, 0});
    MakeBox("FarSide", {10.5f, 0, 0});
    rt.Step();
    EXPECT_EQ(DrawnNames(cam), (std::vector<std::string>{"L0", "L3", "L8"}));
    cam->SetOrthographic(true);
    rt.Step();
    EXPECT_EQ(DrawnNames(cam), (std::vector<std::string>{"L0", "L3", "L8", "Side"}));
    cam->SetOrthographicSize(7);
    rt.Step();
    EXPECT_EQ(DrawnNames(cam), (std::vector<std::string>{"FarSide", "L0", "L3", "L8", "Side"}));
    cam->SetOrthographic(false);
    cam->SetFarClipPlane(4.4f);  // the boxes' front faces are 4.5 m away
    rt.Step();
    EXPECT_EQ(DrawnNames(cam), (std::vector<std::string>{}));
    cam->SetFarClipPlane(1000);

    // A camera that draws nothing still clears: the background of letterbox bars.
    cam->SetCullingMask(0);
    cam->SetBackgroundColor(Color::FromBytes(0x00, 0x3F, 0x75));
    rt.Step();
    const auto* rec = null.Find(cam);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(rec->clearColor, Color::FromBytes(0x00, 0x3F, 0x75));
    EXPECT_EQ(rec->drawCount, 0u);
}

TEST_F(RenderNull, EmissionSwitchesOnOneRendererOwnMaterialOnly) {
    auto glass = std::make_shared<Material>("RedGlass");
    // A colour alone does not make the material glow. LampB keeps this red throughout and is still
    // recorded without emission, because the keyword is what switches it.
    glass->SetEmissionColor(Color::red());
    MeshRenderer* a = MakeBox("LampA", {-1, 0, 0});
    MeshRenderer* b = MakeBox("LampB", {1, 0, 0});
    a->SetSharedMaterial(glass);
    b->SetSharedMaterial(glass);
    Camera* cam = MakeCamera("Cam");

    // Asking for material() gives the renderer a copy of its own and puts it in place of the
    // shared one. Changes made through it therefore stay away from LampB, which still draws
    // `glass`.
    auto own = a->material();
    EXPECT_NE(own, glass);
    EXPECT_EQ(own->name(), "RedGlass (Instance)");
    EXPECT_EQ(a->sharedMaterial(), own);  // the instance is what the renderer now draws
    EXPECT_EQ(a->material(), own);        // made once
    own->EnableKeyword("_EMISSION");
    rt.Step();
    // Reads the flag from the recorded draw, not from the material, so it tells what the backend
    // was given. A lamp that was not drawn fails the test explicitly; the false returned
    // afterwards would otherwise pass for "emission off".
    auto emissionOf = [&](const char* name) {
        const auto* rec = null.Find(cam);
        for (auto it = null.begin(*rec); it != null.end(*rec); ++it)
            if (it->renderer->name() == name) return it->emission;
        ADD_FAILURE() << name << " not drawn";
        return false;
    };
    EXPECT_TRUE(emissionOf("LampA"));
    EXPECT_FALSE(emissionOf("LampB"));
    EXPECT_TRUE(own->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(glass->IsKeywordEnabled("_EMISSION"));

    own->DisableKeyword("_EMISSION");
    own->DisableKeyword("_EMISSION");  // twice is harmless
    rt.Step();
    EXPECT_FALSE(emissionOf("LampA"));
    EXPECT_FALSE(own->IsKeywordEnabled("_EMISSION"));

    // Assigning a shared material again gives back sharing; the next materials() copies anew.
    a->SetSharedMaterial(glass);
    EXPECT_EQ(a->sharedMaterial(), glass);
    EXPECT_NE(a->material(), glass);
}

TEST_F(RenderNull, RenderTargetLivesWhileAnyHolderKeepsIt) {
    auto target = std::make_shared<RenderTexture>(960, 540, 24);
    std::weak_ptr<RenderTexture> watch = target;
    Camera* cam = MakeCamera("Settlement");
    cam->SetTargetTexture(target);
    auto shown = std::make_shared<Material>("Panel", MaterialShading::Unlit);
    shown->SetTexture(Material::kBaseMap, target);
    MakeBox("Screen")->SetSharedMaterial(shown);
    // A screen camera that sees the box, so that the target counts as shown and the settlement
    // camera draws.
    MakeCamera("Main");
    rt.Step();
    EXPECT_EQ(null.liveTargets(), 1);
    // The three owners are the local variable, the camera and the material. Neither the render
    // system nor the backend may add a share, or the texture would outlive the last of its users.
    EXPECT_EQ(target.use_count(), 3);

    target.reset();
    cam->SetTargetTexture(nullptr);  // the camera now renders to the screen
    rt.Step();
    EXPECT_FALSE(watch.expired());  // the material still shows it
    EXPECT_EQ(null.liveTargets(), 1);

    shown->SetTexture(Material::kBaseMap, nullptr);
    // No step in between: clearing the material's slot drops the last owner, and the texture is
    // gone at once.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(null.liveTargets(), 0);
    EXPECT_EQ(shown->mainTexture(), nullptr);
}

// Both cameras have both boxes in view. The mirror's own camera has to leave out Screen, since
// that surface samples the very texture being rendered; the main camera draws into the screen and
// may show it.
TEST_F(RenderNull, TargetIsNotDrawnIntoItself) {
    auto target = std::make_shared<RenderTexture>(512, 512);
    Camera* mirror = MakeCamera("Mirror");
    mirror->SetTargetTexture(target);
    Camera* main = MakeCamera("Main");
    auto show = std::make_shared<Material>("MirrorScreen", MaterialShading::Unlit);
    show->SetTexture(Material::kBaseMap, target);
    MakeBox("Screen")->SetSharedMaterial(show);
    MakeBox("Car", {0, 1, 0});
    rt.Step();
    EXPECT_EQ(DrawnNames(mirror), (std::vector<std::string>{"Car"}));
    EXPECT_EQ(DrawnNames(main), (std::vector<std::string>{"Car", "Screen"}));
}

TEST_F(RenderNull, RecordsClearsTargetsAndMaterialsInQueueOrder) {
    Camera* cam = MakeCamera("Cam");
    cam->SetClearFlags(CameraClearFlags::Depth);
    auto label = std::make_shared<RenderTexture>(256, 256);
    Camera* labelCam = MakeCamera("LabelCam");
    labelCam->SetTargetTexture(label);
    labelCam->SetClearFlags(CameraClearFlags::Nothing);

    auto far = std::make_shared<Material>("GlassFar");
    far->SetTransparent(true);
    far->SetRenderQueue(Material::kTransparentQueue);
    auto nearGlass = std::make_shared<Material>("GlassNear");
    nearGlass->SetTransparent(true);
    nearGlass->SetRenderQueue(Material::kTransparentQueue);
    // An opaque material can still draw after the glass, because the queue decides first. The
    // default queue plus 2000 gives the 4000 checked below.
    auto body = std::make_shared<Material>("Body");
    body->SetTexture(Material::kBaseMap, label);
    body->SetRenderQueue(body->renderQueue() + 2000);  // after ordinary geometry
    MakeBox("Far", {0, 0, 3})->SetSharedMaterial(far);
    MakeBox("Near", {0, 0, 1})->SetSharedMaterial(nearGlass);
    MakeBox("Label", {0, 1, 0})->SetSharedMaterial(body);
    MakeBox("Plain", {0, -1, 0});
    rt.Step();

    const auto& frame = null.lastFrame();
    EXPECT_EQ(null.frames(), 1u);
    EXPECT_EQ(frame.screenWidth, 1920);
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(frame.cameras[0].camera, labelCam);
    EXPECT_EQ(frame.cameras[0].clearFlags, CameraClearFlags::Nothing);
    EXPECT_EQ(frame.cameras[0].target, label.get());
    EXPECT_EQ(frame.cameras[0].targetWidth, 256);
    EXPECT_EQ(frame.cameras[1].clearFlags, CameraClearFlags::Depth);

    std::vector<std::string> order;
    const auto* rec = null.Find(cam);
    for (auto it = null.begin(*rec); it != null.end(*rec); ++it)
        order.push_back(it->material->name());
    // The queue comes first, then distance for the transparent ones. Both panes share a queue, so
    // the farther (8 m from the camera) precedes the nearer (6 m) and blends correctly underneath
    // it, although neither position nor name plays a part for Body, which follows by its queue.
    EXPECT_EQ(order, (std::vector<std::string>{"Default", "GlassFar", "GlassNear", "Body"}));
    EXPECT_EQ(null.begin(*rec)[3].renderQueue, 4000);
    EXPECT_EQ(null.begin(*rec)[3].baseMap, label.get());
}

// Slot i draws sub-mesh i, and slots beyond the last sub-mesh draw that last one again. With two
// sub-meshes, R gets 0, G gets 1 and Y, in slot 2, gets 1 as well; the empty fourth slot draws
// nothing.
TEST_F(RenderNull, EachMaterialDrawsItsSubMeshAndExtraOnesTheLast) {
    Camera* cam = MakeCamera("Cam");
    auto mesh = std::make_shared<Mesh>("Lamp");
    const Vector3 v[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    mesh->SetVertices(v);
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(std::vector<int>{0, 1, 2}, 0);
    mesh->SetTriangles(std::vector<int>{0, 2, 3}, 1);
    GameObject* go = GameObject::Create("Lamp");
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({std::make_shared<Material>("R"), std::make_shared<Material>("G"),
                           std::make_shared<Material>("Y"), nullptr});
    rt.Step();
    std::vector<std::pair<std::string, int>> drawn;
    const auto* rec = null.Find(cam);
    for (auto it = null.begin(*rec); it != null.end(*rec); ++it)
        drawn.emplace_back(it->material->name(), it->submesh);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::pair<std::string, int>>{{"G", 1}, {"R", 0}, {"Y", 1}}));
    // Instances keep the slots (an empty slot stays empty).
    const auto& own = r->materials();
    // Checked with ASSERT because the lines after it index into the list. The size must stay 4:
    // dropping the empty slot would shift any materials behind it onto other sub-meshes.
    ASSERT_EQ(own.size(), 4u);
    EXPECT_EQ(own[1]->name(), "G (Instance)");
    EXPECT_EQ(own[3], nullptr);
}

TEST_F(RenderNull, DisabledAndInactiveRenderersAreNotDrawn) {
    Camera* cam = MakeCamera("Cam");
    MeshRenderer* a = MakeBox("A", {-1, 0, 0});
    MeshRenderer* b = MakeBox("B", {1, 0, 0});
    MakeBox("C")->gameObject()->SetActive(false);
    a->SetEnabled(false);
    rt.Step();
    EXPECT_EQ(DrawnNames(cam), (std::vector<std::string>{"B"}));
    a->SetEnabled(true);
    Destroy(b->gameObject());
    rt.Step();
    rt.Step();
    EXPECT_EQ(DrawnNames(cam), (std::vector<std::string>{"A"}));
}

// The render system keeps each renderer's bounds while it stands still; every kind of change
// must show in the very frame it is made.
TEST_F(RenderNull, KeptBoundsFollowEveryChangeInTheSameFrame) {
    Camera* cam = MakeCamera("Cam");  // at z -5, looking along +z
    MeshRenderer* a = MakeBox("A", {-1, 0, 0});
    MeshRenderer* b = MakeBox("B", {1, 0, 0});
    GameObject* parent = GameObject::Create("Parent");
    MeshRenderer* d = MakeBox("D", {0, 1, 0});
    d->transform()->SetParent(parent->transform());
    // Last in the render system's list: it takes the place of a renderer switched off. Just
    // behind the camera.
    MeshRenderer* c = MakeBox("C", {0, 0, -6});
    using Names = std::vector<std::string>;
    // Several frames without a change, so that the kept bounds are in use before the first step
    // alters anything.
    rt.RunFrames(5);
    ASSERT_EQ(DrawnNames(cam), (Names{"A", "B", "D"}));

    // The steps build on each other: each starts from the scene the one before it left, and
    // `drawn` is the whole expected list at that point. Inserting or moving a step therefore
    // changes what the later ones should expect.
    struct Step {
        const char* what;
        std::function<void()> change;
        Names drawn;
    };
    const Step steps[] = {
        {"moved out",
         [&] {
             a->transform()->SetPosition({0, 0, -10});
         },
         {"B", "D"}},
        {"moved back",
         [&] {
             a->transform()->SetPosition({-1, 0, 0});
         },
         {"A", "B", "D"}},
        {"switched off", [&] { b->SetEnabled(false); }, {"A", "D"}},
        {"switched on", [&] { b->SetEnabled(true); }, {"A", "B", "D"}},
        {"re-layered", [&] { a->gameObject()->SetLayer(5); }, {"B", "D"}},
        {"layer back", [&] { a->gameObject()->SetLayer(0); }, {"A", "B", "D"}},
        {"parent moved out",
         [&] {
             // D itself is not touched. Its position relative to the parent stays {0, 1, 0}, but
             // in the world it ends up at z -10, behind the camera, so a change further up the
             // hierarchy has to reach its kept bounds.
             parent->transform()->SetPosition({0, 0, -10});
         },
         {"A", "B"}},
        {"parent back", [&] { parent->transform()->SetPosition({}); }, {"A", "B", "D"}},
        {"added",
         [&] {
             MakeBox("E", {0, -1, 0});
         },
         {"A", "B", "D", "E"}},
        // A 10 m plane round the same place reaches in front of the camera.
        {"mesh swapped",
         [&] {
             // C's object does not move either. The plane extends 5 m each way from z -6, so it
             // reaches z -1, past the camera at -5, and only the new mesh's bounds can bring C
             // into view.
             c->GetComponent<MeshFilter>()->SetSharedMesh(rs.PrimitiveMesh(PrimitiveType::Plane));
         },
         {"A", "B", "C", "D", "E"}},
        {"materials cleared", [&] { c->SetSharedMaterials({}); }, {"A", "B", "D", "E"}},
    };
    // Hides layer 5 only, which is what makes the "re-layered" step drop A from the list.
    cam->SetCullingMask(~(1 << 5));
    for (const Step& step : steps) {
        step.change();
        rt.Step();
        EXPECT_EQ(DrawnNames(cam), step.drawn) << step.what;
        // And still so once it stands still again.
        rt.Step();
        EXPECT_EQ(DrawnNames(cam), step.drawn) << step.what << ", a frame later";
    }
}

TEST(RenderMesh, PrimitivesFaceOutwardWithClockwiseTriangles) {
    Runtime rt;
    for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Plane, PrimitiveType::Cylinder,
                               PrimitiveType::Sphere, PrimitiveType::Quad}) {
        auto mesh = BuildPrimitiveMesh(type);
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->GetTriangles();
        ASSERT_FALSE(t.empty()) << mesh->name();
        ASSERT_EQ(n.size(), v.size());
        ASSERT_EQ(mesh->uv().size(), v.size());
        int wrong = 0;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            // The cross product of the two edges gives the direction the winding faces, and it
            // must agree with the stored normal. A triangle without area gives zero and counts as
            // wrong too.
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (Vector3::Dot(face, n[t[i]]) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << mesh->name();
    }
    // The sizes belong to the contract of the primitives: a box of 1, a cylinder 2 high and 1
    // across, a plane 10 wide. Scenes scale them on that basis.
    const Bounds box = BuildPrimitiveMesh(PrimitiveType::Box)->bounds();
    EXPECT_EQ(box.size(), Vector3::one());
    const Bounds cyl = BuildPrimitiveMesh(PrimitiveType::Cylinder)->bounds();
    EXPECT_NEAR(cyl.size().y, 2, 1e-5);
    EXPECT_NEAR(cyl.size().x, 1, 1e-5);
    EXPECT_NEAR(BuildPrimitiveMesh(PrimitiveType::Plane)->bounds().size().x, 10, 1e-5);
}

TEST(RenderMesh, ProceduralMeshRefusesBadTrianglesAndClears) {
    Runtime rt;
    LogCapture log;
    Mesh m("Ribbon");
    const Vector3 v[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    m.SetVertices(v);
    // Two indices make no whole triangle, and in the next list index 4 lies past the four vertices
    // 0 to 3. Each refusal logs an error and leaves the mesh's triangles as they were, here empty.
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, 1}));
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, 1, 4}));
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_TRUE(m.GetTriangles().empty());
    // Trailing zero triangles are allowed (the unused tail of a ribbon's index list).
    EXPECT_TRUE(m.SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3, 0, 0, 0}));
    m.RecalculateNormals();
    EXPECT_EQ(m.normals()[1], Vector3::up());  // clockwise seen from above faces up
    EXPECT_EQ(m.bounds().center, (Vector3{0.5f, 0, 0.5f}));

    // Fewer vertices than the triangles name: kept, but not drawn until the triangles follow.
    const uint64_t before = m.version();
    // Two vertices remain while the triangles still name indices up to 3, so drawing would read
    // past the end. The version rises nevertheless, which lets a user of the mesh notice the
    // change.
    m.SetVertices(std::vector<Vector3>(v, v + 2));
    EXPECT_FALSE(m.drawable());
    EXPECT_GT(m.version(), before);
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_TRUE(m.GetTriangles().empty());
    // An empty mesh counts as drawable: it has no triangle that could name a missing vertex.
    EXPECT_TRUE(m.drawable());
}

TEST_F(RenderNull, LineStripFacesTheCameraAndTapersFromStartToEnd) {
    // Looks almost straight down. The 0.01 in z keeps the view from being exactly parallel to the
    // world's vertical, where an up vector no longer settles which way the camera is rolled.
    Camera* cam = MakeCamera("Cam", {0, 10, 0}, {0, 0, 0.01f});
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetSharedMaterial(rs.DefaultMaterial());
    const Vector3 pts[] = {{0, 0, -2}, {0, 0, 0}, {1, 0, 2}};
    line->SetPositions(pts);
    line->SetWidth(0.4f, 0.2f);
    rt.Step();
    const auto* rec = null.Find(cam);
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->drawCount, 1u);
    const Mesh& m = *null.begin(*rec)->mesh;
    // Two vertices for each of the 3 points make 6, and two triangles for each of the 2 segments
    // make 4 * 3 = 12 indices.
    ASSERT_EQ(m.vertexCount(), 6);
    ASSERT_EQ(m.GetTriangles().size(), 12u);
    const auto& v = m.vertices();
    const auto& t = m.GetTriangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        EXPECT_GT(Vector3::Dot(face, cam->transform()->position() - v[t[i]]), 0) << i;
    }
    // Vertices come in pairs across the line, so 0 and 1 lie at the first point and 4 and 5 at the
    // last. Their distances are the start and end widths.
    EXPECT_NEAR(Vector3::Distance(v[0], v[1]), 0.4f, 1e-4);
    EXPECT_NEAR(Vector3::Distance(v[4], v[5]), 0.2f, 1e-4);

    line->SetPositionCount(1);  // a single point draws nothing
    rt.Step();
    // The camera is still recorded here; only its draw is gone.
    EXPECT_EQ(null.Find(cam)->drawCount, 0u);
}

TEST_F(RenderNull, WorldTextBuildsOneQuadPerVisibleGlyphInTheAtlas) {
    if (!rs.glyphs().available()) GTEST_SKIP() << "no CJK font on this machine";
    Camera* cam = MakeCamera("Cam");
    auto* text = GameObject::Create("Title")->AddComponent<TextMesh>();
    text->SetText("岚途 学车\n科目二");
    text->SetCharacterSize(1);
    rt.Step();
    ASSERT_EQ(null.Find(cam)->drawCount, 1u);
    const Mesh& m = text->mesh();
    // Four characters besides the space on the first line and three on the second: 7 quads, 28
    // vertices. The line break takes no quad either.
    EXPECT_EQ(m.vertexCount(), 7 * 4);  // the space has no quad
    const Bounds b = m.bounds();
    EXPECT_NEAR(b.center.x, 0, 0.05f);  // centred on the object
    EXPECT_GT(b.size().y, 1.5f);        // two lines of one unit
    EXPECT_LT(b.size().y, 2.5f);
    const auto& mat = *text->sharedMaterial();
    EXPECT_TRUE(mat.transparent());
    EXPECT_EQ(mat.shading(), MaterialShading::Unlit);
    EXPECT_EQ(mat.mainTexture(), rs.glyphs().texture().get());
    for (const Vector2& uv : m.uv()) {
        EXPECT_GE(uv.x, 0);
        EXPECT_LE(uv.y, 1);
    }

    // With this anchor the object sits at the upper left corner, so the text extends to the right
    // of x = 0 and below y = 0.
    text->SetAnchor(TextAnchor::UpperLeft);
    rt.Step();
    EXPECT_NEAR(text->mesh().bounds().min().x, 0, 0.1f);
    EXPECT_LE(text->mesh().bounds().max().y, 0.01f);
}

TEST(RenderText, Utf8DecodesAndReplacesMalformedBytes) {
    // The literal is split because a hex escape runs on through any hex digit, and the "b" would
    // be taken into it. E5 announces three bytes but only B2 follows, so the two together give one
    // replacement; "b" must survive it. FF can never start a character and is replaced alone.
    const std::string s =
        "a学\xE5\xB2"
        "b\xFF";
    size_t i = 0;
    std::vector<char32_t> cps;
    while (i < s.size())
        cps.push_back(NextCodepoint(s, i));
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'学', 0xFFFD, U'b', 0xFFFD}));
}

TEST(RenderText, FullAtlasLeavesGlyphsOutAndIsEmptiedBetweenFrames) {
    Runtime rt;
    LogCapture log;
    // Boxes of 20 x 25 pixels: four fit into 56 x 56.
    GlyphAtlas atlas(std::make_shared<FixedAdvanceFont>(1.0f, 1.0f), 56);
    const char32_t text[] = U"ABCDE";
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(atlas.Get(text[i], 20)->visible) << i;
    // A glyph without room still gets an entry: invisible, but with its advance of 20. Text
    // therefore keeps its spacing and merely shows a gap until the atlas has been emptied.
    const GlyphAtlas::Glyph* left = atlas.Get(U'E', 20);
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->visible);
    EXPECT_FLOAT_EQ(left->advance, 20);  // still laid out
    EXPECT_EQ(log.CountContaining("Glyph atlas is full"), 1);
    EXPECT_EQ(atlas.generation(), 1u);

    atlas.TrimIfFull();
    // The generation rises when the atlas is emptied, since places handed out before then no
    // longer hold the same glyphs. E is asked for again below because only the new entry has a
    // box.
    EXPECT_EQ(atlas.generation(), 2u);
    EXPECT_TRUE(atlas.Get(U'E', 20)->visible);
    atlas.TrimIfFull();  // not full: kept
    EXPECT_EQ(atlas.generation(), 2u);
    EXPECT_TRUE(atlas.Get(U'E', 20)->visible);
}

// Each flush marks only the rows its new glyphs took, so the backend stores just those.
TEST(RenderText, AtlasFlushesMarkTheRowsOfTheirNewGlyphs) {
    Runtime rt;
    // Boxes of 20 x 25 pixels from row 1 up, two to a shelf of 56.
    GlyphAtlas atlas(std::make_shared<FixedAdvanceFont>(1.0f, 1.0f), 56);
    auto rows = [&atlas] {
        const Texture2D::RowSpan r = atlas.texture()->changedRows();
        return std::pair{r.first, r.count};
    };
    atlas.Get(U'A', 20);
    atlas.Get(U'B', 20);
    const uint64_t v = atlas.texture()->version();
    atlas.Flush();
    // One flush raises the version once however many glyphs it brings: A and B together cost one
    // step. They share the first shelf, so the span is its rows 1 to 25.
    EXPECT_EQ(atlas.texture()->version(), v + 1);
    EXPECT_EQ(rows(), (std::pair{1, 25}));
    atlas.Flush();  // nothing new
    EXPECT_EQ(atlas.texture()->version(), v + 1);
    atlas.Get(U'A', 20);  // known
    atlas.Get(U'C', 20);  // the next shelf
    atlas.Flush();
    // The known A adds no rows, so only C's shelf is marked. It starts at 1 + 25 and a row of gap,
    // which is 27, and ends at row 51; the 56 rows have no room for a third shelf.
    EXPECT_EQ(rows(), (std::pair{27, 25}));
    atlas.Get(U'D', 20);
    atlas.Get(U'E', 20);  // left out: full
    atlas.TrimIfFull();
    atlas.Get(U'E', 20);
    atlas.Flush();
    EXPECT_EQ(rows(), (std::pair{0, 56}));  // emptied: all of it
}

// Adds a single rectangle per call, so a frame with this pass has exactly one list with one
// command, and remembers the size it was given.
class CountingPass : public ScreenPass {
  public:
    int calls = 0, width = 0, height = 0;
    void BuildScreenDrawList(ScreenDrawList& list, int w, int h) override {
        ++calls;
        width = w;
        height = h;
        list.AddRect({0, 0, 10, 10}, {255, 255, 255, 255}, nullptr);
    }
};

TEST_F(RenderNull, CanvasPassDrawsLastOverTheScreen) {
    CountingPass pass;
    rs.AddScreenPass(&pass);
    rs.AddScreenPass(&pass);  // once only
    MakeCamera("Cam");
    rt.Step();
    EXPECT_EQ(pass.calls, 1);
    EXPECT_EQ(pass.width, 1920);
    EXPECT_EQ(null.lastFrame().screenLists, 1u);
    EXPECT_EQ(null.lastFrame().screenCommands, 1u);
    // The pass is a local while the render system belongs to the fixture and lives longer, so it
    // is taken off the list before it goes out of scope.
    rs.RemoveScreenPass(&pass);
    rt.Step();
    EXPECT_EQ(pass.calls, 1);
    EXPECT_EQ(null.lastFrame().screenLists, 0u);
}

TEST(RenderScreenList, MergesDrawsAndNestsClipsAndMasks) {
    ScreenDrawList list;
    const Color32 white{255, 255, 255, 255};
    Texture2D tex(4, 4);
    list.AddRect({0, 0, 10, 10}, white, nullptr);
    list.AddRect({10, 0, 10, 10}, white, nullptr);  // merged into the first
    // A new texture ends the merging and starts a second command.
    list.AddRect({20, 0, 10, 10}, white, &tex);
    list.PushClipRect({0, 0, 100, 100});
    // Nested clips intersect: {0, 0, 100, 100} with {50, 50, 100, 100} leaves 50 x 50 from (50,
    // 50). Popping restores the outer clip, so pushes and pops must pair up, as the three pops
    // below do.
    list.PushClipRect({50, 50, 100, 100});
    list.AddRect({0, 0, 10, 10}, white, &tex);
    list.PushClipRect({200, 200, 10, 10});  // outside the outer clip: nothing
    list.AddRect({0, 0, 10, 10}, white, &tex);
    list.PopClipRect();
    list.PopClipRect();
    list.PopClipRect();
    // What is added up to EndMask is the mask's shape; what follows, up to PopMask, is drawn
    // inside it at depth 1. PopMask then erases the shape, which brings the depth back to 0 for
    // the last rectangle.
    list.BeginMask();
    list.AddRect({0, 0, 50, 50}, white, nullptr);
    list.EndMask();
    list.AddRect({0, 0, 100, 100}, white, &tex);
    list.PopMask();
    list.AddRect({0, 0, 100, 100}, white, &tex);

    using K = ScreenDrawList::Kind;
    const auto& c = list.commands();
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].indexCount, 12u);
    EXPECT_EQ(c[1].texture, &tex);
    EXPECT_TRUE(c[2].clipped);
    EXPECT_EQ(c[2].clip, (PixelRect{50, 50, 50, 50}));
    // A draw whose clip is empty is still recorded as a command, with nothing left to fill.
    EXPECT_TRUE(c[3].clip.empty());
    EXPECT_EQ(c[4].kind, K::MaskWrite);
    EXPECT_EQ(c[4].maskDepth, 0);
    EXPECT_EQ(c[5].kind, K::Draw);
    EXPECT_EQ(c[5].maskDepth, 1);
    EXPECT_EQ(c[6].kind, K::MaskErase);
    EXPECT_EQ(c[6].maskDepth, 0);
    // The erase reuses the indices of the shape written before instead of adding geometry, so the
    // eight AddRect calls account for all 32 vertices checked below.
    EXPECT_EQ(c[6].firstIndex, c[4].firstIndex);
    EXPECT_EQ(c[7].maskDepth, 0);
    EXPECT_FALSE(c[7].clipped);
    EXPECT_EQ(list.vertices().size(), 8u * 4);
    list.Clear();
    EXPECT_TRUE(list.empty());
}

}  // namespace
