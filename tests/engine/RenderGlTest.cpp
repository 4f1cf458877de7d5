// The GL backend on a real context: run under an X server (xvfb-run in CI); skipped without one.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/DesktopInputSource.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "tools/GlTestWindow.h"

using namespace engine;

namespace {

class RenderGl : public GlFixture {
  protected:
    Camera* MakeCamera(std::shared_ptr<RenderTexture> target, Color background = Color::blue()) {
        GameObject* go = GameObject::Create("Cam");
        go->transform()->SetPosition({0, 0, -5});
        Camera* cam = go->AddComponent<Camera>();
        cam->SetTargetTexture(std::move(target));
        cam->SetBackgroundColor(background);
        return cam;
    }
    MeshRenderer* MakeBox(Color color, MaterialShading shading = MaterialShading::Unlit) {
        auto m = std::make_shared<Material>("Box", shading);
        m->SetColor(color);
        auto* r = CreatePrimitive(PrimitiveType::Box, "Box")->GetComponent<MeshRenderer>();
        r->SetSharedMaterial(m);
        return r;
    }
    // A frame whose screen can be read back afterwards (the window keeps no picture).
    void KeptFrame() {
        rt_->System<RenderSystem>().backend().RequestScreenReadBack();
        rt_->Step();
    }
    Color32 ScreenAt(int x, int y) {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(rt_->System<RenderSystem>().backend().ReadScreenPixels(px, w, h));
        return RenderTexture::PixelAt(px, w, x, y);
    }
    // A canvas of one unit per pixel and a rect on it from the screen's lower-left corner.
    static Transform* MakeCanvas() {
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        go->AddComponent<Canvas>();
        return go->transform();
    }
    static GameObject* MakeRect(const char* name, Transform* parent, Rect r) {
        auto* t = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
        t->SetAnchors({0, 0}, {0, 0});
        t->SetPivot({0, 0});
        t->SetSizeDelta(r.size());
        t->SetAnchoredPosition({r.x, r.y});
        return t->gameObject();
    }
    static Color32 At(const RenderTexture& rt, int x, int y) {
        std::vector<uint8_t> px;
        EXPECT_TRUE(rt.ReadPixels(px));
        return RenderTexture::PixelAt(px, rt.width(), x, y);
    }
};

constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

TEST_F(RenderGl, RedBoxInFrontOfTheCameraIsRedAtTheCentreOfTheTarget) {
    auto target = std::make_shared<RenderTexture>(64, 64, 24);
    std::vector<uint8_t> none;
    EXPECT_FALSE(target->ReadPixels(none));  // nothing rendered into it yet
    MakeCamera(target);
    MakeBox(Color::red());
    rt_->Step();
    EXPECT_EQ(At(*target, 32, 32), kRed);
    EXPECT_EQ(At(*target, 1, 1), kBlue);
    EXPECT_EQ(At(*target, 62, 62), kBlue);

    // Lit from the front it stays a pure red, darker than unlit.
    MeshRenderer* lit = MakeBox(Color::red(), MaterialShading::Lit);
    lit->transform()->SetPosition({0, 0, -1});
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({0, 0, 0});
    rt_->Step();
    const Color32 c = At(*target, 32, 32);
    EXPECT_GT(c.r, 150);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
}

TEST_F(RenderGl, ViewportKeepsItsShapeAndIsCutAtTheTargetEdges) {
    auto target = std::make_shared<RenderTexture>(100, 100, 24);
    Camera* under = MakeCamera(target, Color::green());
    under->SetDepth(-1);
    Camera* cam = MakeCamera(target);
    MeshRenderer* box = MakeBox(Color::red());
    box->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    struct Case {
        Rect rect;
        int redX, redY;      // where the box shows
        int otherX, otherY;  // and a pixel showing this camera's background
        int greenX, greenY;  // a pixel outside the viewport: the camera below
    };
    const Case cases[] = {
        {{0.5f, 0, 0.5f, 1}, 75, 50, 95, 50, 25, 50},
        // Reaches below and above the target: centred, squeezed horizontally, cut at both edges.
        {{0, -0.5f, 1, 2}, 50, 50, 50, 5, -1, -1},
        // Starts at the middle and reaches past the top: the centre lands on the top edge.
        {{0, 0.5f, 1, 1}, 50, 98, 50, 60, 50, 10},
    };
    for (const Case& c : cases) {
        cam->SetRect(c.rect);
        rt_->Step();
        EXPECT_EQ(At(*target, c.redX, c.redY), kRed) << c.rect.y;
        EXPECT_EQ(At(*target, c.otherX, c.otherY), kBlue) << c.rect.y;
        if (c.greenX >= 0) {
            EXPECT_EQ(At(*target, c.greenX, c.greenY), kGreen) << c.rect.y;
        }
    }
}

// Boxes of one mesh in one drawing state, with materials of their own, share one draw where
// that cannot change the picture: each keeps its own colour, and a box that meets another
// draw at equal depth still draws after it as sorted (equal depth: the later draw shows).
TEST_F(RenderGl, BoxesSharingADrawKeepTheirColoursAndTheOrderWhereTheyMeetOthers) {
    auto target = std::make_shared<RenderTexture>(64, 64, 24);
    MakeCamera(target);
    auto place = [](MeshRenderer* r, Vector3 at, Vector3 size) {
        r->transform()->SetPosition(at);
        r->transform()->SetLocalScale(size);
        return r;
    };
    // Sorted nearest first by material: near, between, meeting, apart.
    place(MakeBox(Color::red()), {-1.5f, 1.5f, -1}, {0.5f, 0.5f, 0.5f});
    MeshRenderer* between = place(MakeBox(Color::green()), {0, 0, 0}, {1, 1, 0.2f});
    between->sharedMaterial()->SetTwoSided(true);              // another drawing state
    place(MakeBox({1, 1, 0, 1}), {0.4f, 0, 0}, {1, 1, 0.2f});  // its face on the green's
    place(MakeBox({1, 0, 1, 1}), {1.5f, -1.5f, 0.5f}, {0.5f, 0.5f, 0.5f});
    rt_->Step();
    EXPECT_EQ(At(*target, 10, 54), kRed);
    EXPECT_EQ(At(*target, 28, 32), kGreen);                       // the green alone
    EXPECT_EQ(At(*target, 34, 32), (Color32{255, 255, 0, 255}));  // where both faces meet
    EXPECT_EQ(At(*target, 48, 16), (Color32{255, 0, 255, 255}));
}

TEST_F(RenderGl, CullingMaskAndEmissionShowInThePixels) {
    auto target = std::make_shared<RenderTexture>(32, 32, 24);
    Camera* cam = MakeCamera(target);
    MeshRenderer* lamp = MakeBox(Color::black(), MaterialShading::Lit);
    lamp->gameObject()->SetLayer(5);
    lamp->material()->SetEmissionColor(Color::green());
    rt_->Step();
    EXPECT_EQ(At(*target, 16, 16), (Color32{0, 0, 0, 255}));  // dark glass

    lamp->material()->EnableKeyword("_EMISSION");
    rt_->Step();
    EXPECT_EQ(At(*target, 16, 16), kGreen);

    cam->SetCullingMask(~(1 << 5));
    rt_->Step();
    EXPECT_EQ(At(*target, 16, 16), kBlue);
}

TEST_F(RenderGl, MirrorTargetShowsOnAQuadOfTheScreenInTheSameFrame) {
    auto mirror = std::make_shared<RenderTexture>(32, 32, 24);
    Camera* mirrorCam = MakeCamera(mirror, Color::red());
    mirrorCam->SetCullingMask(1 << 1);                  // sees nothing but its background
    MakeCamera(nullptr, Color::blue())->SetDepth(-10);  // depth does not put the screen first
    auto screenMaterial = std::make_shared<Material>("Mirror", MaterialShading::Unlit);
    screenMaterial->SetTexture(Material::kBaseMap, mirror);
    GameObject* quad = CreatePrimitive(PrimitiveType::Quad, "Quad");
    quad->GetComponent<MeshRenderer>()->SetSharedMaterial(screenMaterial);
    KeptFrame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(rt_->System<RenderSystem>().backend().ReadScreenPixels(px, w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(RenderTexture::PixelAt(px, w, 32, 32), kRed);
    EXPECT_EQ(RenderTexture::PixelAt(px, w, 2, 2), kBlue);
}

TEST_F(RenderGl, OrientationRequestTurnsTheWindow) {
    MakeCamera(nullptr, Color::blue());
    Screen::SetSize(64, 32);
    Screen::RequestOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 32);
    EXPECT_EQ(Screen::height(), 64);
    for (int i = 0; i < 5; ++i) {
        gl_.window->PumpEvents();  // the window system's answer must not undo the turn
        KeptFrame();
    }
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(gl_.window->width(), 32);
    EXPECT_EQ(gl_.window->height(), 64);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(rt_->System<RenderSystem>().backend().ReadScreenPixels(px, w, h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 64);
    EXPECT_EQ(RenderTexture::PixelAt(px, w, 31, 63), kBlue);
}

TEST_F(RenderGl, TargetsShownSmallOrNotAtAllStillReadBackWholeAndFresh) {
    auto mirror = std::make_shared<RenderTexture>(64, 64, 24);
    Camera* cam = MakeCamera(mirror, Color::blue());
    MakeBox(Color::red());
    MakeCamera(nullptr, Color::black())->SetCullingMask(0);
    // Nothing shows the target: the frame leaves it out, and a read-back draws it there and then.
    rt_->Step();
    EXPECT_EQ(At(*mirror, 32, 32), kRed);
    cam->SetBackgroundColor(Color::green());
    rt_->Step();
    EXPECT_EQ(At(*mirror, 2, 2), kGreen);  // as the last frame would have drawn it

    // Shown as its middle band on 16 x 8 pixels: drawn smaller and only that band is drawn,
    // yet the picture on screen is the same, and a read-back is whole at full size.
    auto* raw = MakeRect("Mirror", MakeCanvas(), {0, 0, 16, 8})->AddComponent<RawImage>();
    raw->SetTexture(mirror);
    raw->SetUvRect({0, 0.25f, 1, 0.5f});
    cam->SetBackgroundColor(Color::blue());
    KeptFrame();
    EXPECT_EQ(ScreenAt(8, 4), kRed);
    EXPECT_EQ(ScreenAt(1, 1), kBlue);
    std::vector<uint8_t> px;
    ASSERT_TRUE(mirror->ReadPixels(px));
    EXPECT_EQ(px.size(), 64u * 64u * 4u);
    EXPECT_EQ(RenderTexture::PixelAt(px, 64, 32, 32), kRed);
    EXPECT_EQ(RenderTexture::PixelAt(px, 64, 32, 62), kBlue);  // outside the band
}

class MaskedPass : public ScreenPass {
  public:
    void BuildScreenDrawList(ScreenDrawList& list, int w, int h) override {
        const Color32 white{255, 255, 255, 255};
        list.PushClipRect({0, 0, w / 2, h});
        list.AddRect({0, 0, float(w), float(h / 4)}, white,
                     nullptr);  // bottom band, left half only
        list.PopClipRect();
        list.BeginMask();
        list.AddRect({0, h * 0.5f, w * 0.25f, h * 0.5f}, white, nullptr);  // top-left quarter
        list.EndMask();
        list.AddRect({0, h * 0.5f, float(w), h * 0.5f}, {0, 255, 0, 255}, nullptr);
        list.PopMask();
    }
};

TEST_F(RenderGl, CanvasPassClipsAndMasksOverTheCameras) {
    MakeCamera(nullptr, Color::blue());
    MaskedPass pass;
    rt_->System<RenderSystem>().AddScreenPass(&pass);
    KeptFrame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(rt_->System<RenderSystem>().backend().ReadScreenPixels(px, w, h));
    EXPECT_EQ(RenderTexture::PixelAt(px, w, 10, 5), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(RenderTexture::PixelAt(px, w, 50, 5), kBlue);
    EXPECT_EQ(RenderTexture::PixelAt(px, w, 8, 56), kGreen);
    EXPECT_EQ(RenderTexture::PixelAt(px, w, 40, 56), kBlue);
    rt_->System<RenderSystem>().RemoveScreenPass(&pass);
}

TEST_F(RenderGl, CanvasImagesRawImagesAndTextShowOverTheCameras) {
    if (!UiSystem::Get().defaultFont()) GTEST_SKIP() << "no CJK font on this machine";
    MakeCamera(nullptr, Color::blue());
    auto mirror = std::make_shared<RenderTexture>(16, 16, 24);
    MakeCamera(mirror, Color::red())->SetCullingMask(0);  // only its background
    Transform* canvas = MakeCanvas();
    auto pixels = std::make_shared<SpriteTexture>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            pixels->SetPixel(x, y, {0, 255, 0, 255});
    auto* image = MakeRect("Image", canvas, {4, 4, 16, 16})->AddComponent<Image>();
    image->SetSprite(std::make_shared<Sprite>(pixels, Rect{0, 0, 2, 2}));
    MakeRect("Mirror", canvas, {28, 4, 16, 16})->AddComponent<RawImage>()->SetTexture(mirror);
    auto* text = MakeRect("Text", canvas, {4, 26, 56, 28})->AddComponent<Text>();
    text->SetText("学车");
    text->SetFontSize(24);
    text->SetColor(Color::white());
    // A row of pictures, each with a texture of its own.
    std::vector<Color32> colours;
    for (int i = 0; i < 10; ++i) {
        const Color32 c{static_cast<uint8_t>(i * 25), static_cast<uint8_t>(250 - i * 25), 100, 255};
        colours.push_back(c);
        auto one = std::make_shared<SpriteTexture>(1, 1);
        one->SetPixel(0, 0, {c.r, c.g, c.b, c.a});
        MakeRect("Swatch", canvas, {1.0f + i * 6, 57, 5, 5})
            ->AddComponent<Image>()
            ->SetSprite(std::make_shared<Sprite>(one, Rect{0, 0, 1, 1}));
    }
    KeptFrame();

    EXPECT_EQ(ScreenAt(12, 12), kGreen);
    EXPECT_EQ(ScreenAt(36, 12), kRed);
    EXPECT_EQ(ScreenAt(60, 12), kBlue);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ScreenAt(3 + i * 6, 59), colours[static_cast<size_t>(i)]) << i;
    // The glyphs are strokes, not boxes: white ink and blue between it.
    int ink = 0, background = 0;
    for (int y = 26; y < 54; ++y) {
        for (int x = 4; x < 60; ++x) {
            const Color32 c = ScreenAt(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++ink;
            if (c == kBlue) ++background;
        }
    }
    EXPECT_GT(ink, 40);
    EXPECT_GT(background, 380);

    // A new sprite picture reaches the screen in the next frame.
    pixels->SetPixel(1, 1, {255, 0, 0, 255});
    pixels->SetPixel(0, 1, {255, 0, 0, 255});
    KeptFrame();
    EXPECT_EQ(ScreenAt(12, 18), kRed);
}

// A coverage texture (glyphs) beside the same coverage as a white picture, both drawn twice
// their size, so that filtering mixes each texel with the ones around it.
class CoveragePass : public ScreenPass {
  public:
    static constexpr int kSide = 16;
    Texture2D coverage{kSide, kSide, TextureFormat::Alpha8};
    Texture2D picture{kSide, kSide};

    // No coverage is white, see-through, in both.
    CoveragePass() { picture.Fill({255, 255, 255, 0}); }

    // Sets rows [first, first + count) in both, as changed rows.
    void Write(int first, int count, int seed) {
        for (int y = first; y < first + count; ++y)
            for (int x = 0; x < kSide; ++x) {
                const uint8_t c = static_cast<uint8_t>(40 + (x * 13 + y * 29 + seed * 7) % 216);
                coverage.SetPixel(x, y, {0, 0, 0, c});
                picture.SetPixel(x, y, {255, 255, 255, c});
            }
        coverage.ApplyRows(first, count);
        picture.Apply();
    }
    void BuildScreenDrawList(ScreenDrawList& list, int, int) override {
        list.AddRect({0, 0, 2 * kSide, 2 * kSide}, {255, 255, 255, 255}, &coverage);
        list.AddRect({2 * kSide, 0, 2 * kSide, 2 * kSide}, {255, 255, 255, 255}, &picture);
    }
};

// Glyphs are stored only as far up as they reach, and changed rows alone: every step must show
// exactly what the whole picture shows, at the top of what is stored above all.
TEST_F(RenderGl, CoverageShowsAsItsWholePictureWhileItFillsUp) {
    MakeCamera(nullptr, Color::blue());
    CoveragePass pass;
    rt_->System<RenderSystem>().AddScreenPass(&pass);
    const struct {
        const char* what;
        int first, count;
        bool twice;  // changed again before the frame
    } steps[] = {
        {"the first rows", 0, 4, false},
        {"rows reaching the top stored", 4, 4, false},
        {"a row well below the top", 1, 1, false},
        {"two changes in one frame", 2, 2, true},
        {"the top rows of the texture", 14, 2, false},
    };
    for (const auto& step : steps) {
        pass.Write(step.first, step.count, 1);
        if (step.twice) pass.Write(step.first + 3, step.count, 2);
        KeptFrame();
        int same = 0;
        for (int y = 0; y < 2 * CoveragePass::kSide; ++y)
            for (int x = 0; x < 2 * CoveragePass::kSide; ++x) {
                const Color32 got = ScreenAt(x, y), want = ScreenAt(x + 2 * CoveragePass::kSide, y);
                EXPECT_EQ(got, want) << step.what << " at " << x << "," << y;
                same += got == want;
            }
        ASSERT_EQ(same, 4 * CoveragePass::kSide * CoveragePass::kSide) << step.what;
    }
    rt_->System<RenderSystem>().RemoveScreenPass(&pass);
}

TEST_F(RenderGl, WindowEventsBecomeFingerZeroAndKeyFingers) {
    static constexpr KeyFinger kTable[] = {{.key = KeyCode::UpArrow, .control = "Pedal"}};
    auto source = std::make_shared<DesktopInputSource>(kTable);
    gl_.window->SetEventSink([&source](const WindowEvent& e) { source->OnWindowEvent(e); });
    rt_->System<InputSystem>().SetSource(source);
    MakeRect("Pedal", MakeCanvas(), {40, 40, 16, 16})->AddComponent<Image>();
    rt_->Step();

    auto push = [](Uint32 type, int x, int y, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
            e.key.keysym.sym = key;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    push(SDL_MOUSEBUTTONDOWN, 10, 20, 0);
    push(SDL_KEYDOWN, 0, 0, SDLK_UP);
    gl_.window->PumpEvents();
    rt_->Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 44}));  // y up from the bottom
    EXPECT_EQ(Input::GetTouch(1).fingerId, DesktopInputSource::FingerOf(0));
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{48, 48}));  // the pedal's centre
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));

    push(SDL_MOUSEBUTTONUP, 12, 20, 0);
    push(SDL_KEYUP, 0, 0, SDLK_UP);
    gl_.window->PumpEvents();
    rt_->Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    gl_.window->SetEventSink(nullptr);
}

}  // namespace
