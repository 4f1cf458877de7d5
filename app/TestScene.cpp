/*
 * Builds a complete scene in code, with small helpers for materials, boxes and canvas elements.
 * `BuildTestScene` sets up the host receiver, the light and main camera, the solid objects, and
 * then a second camera that draws into a render texture. That one texture feeds both the screen
 * standing in the world and, through `BuildCanvas`, the mirror on the canvas, so a change to its
 * size or camera shows in both. After building, only the components' own updates change anything
 * here: the spin of one box and the frame count of the receiver.
 */
#include "app/TestScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Host.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Turns about the vertical axis at 45 degrees a second whatever the frame rate: a frame of 0.02 s
// adds 0.9 degrees, a full turn takes 8 s.
class Spinner : public Component {
  public:
    void Update() override { transform()->Rotate({0, 45 * Time::deltaTime(), 0}); }
};

// Shows that the host's launch string arrived, and hands control back when asked to.
class LaunchLog : public Component {
  public:
    int returnAfterFrames = -1;

    // Registers on waking, since the host sends its string as soon as the first frame has run.
    void Awake() override {
        Runtime::Current().System<HostBridge>().AddReceiver(
            this, kHostReceiverMethod,
            [](std::string_view text) { Log::Info("Launch string: {0}", text); });
    }
    void Update() override {
        // A negative limit stops the test before the count is touched. Otherwise the equality
        // holds for a single update, so control is not handed back again in the next one.
        if (returnAfterFrames < 0 || ++frames_ != returnAfterFrames) return;
        Log::Info("Handing control back to the host after frame {0}", frames_);
        Runtime::Current().System<HostBridge>().ReturnToHost(false);
    }

  private:
    int frames_ = 0;
};

// The screen showing the mirror's picture; the mirror camera leaves it out.
constexpr int kMirrorScreenLayer = 9;

// Each call makes a new material; objects meant to share one must be given the same pointer.
std::shared_ptr<Material> Lit(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

// Callers give a height of half the y scale, such as 0.75 for a box 1.5 tall, so that a box
// centred on its origin stands on y = 0.
GameObject* Box(const char* name, Vector3 at, Vector3 scale, const std::shared_ptr<Material>& m) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box, name);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(scale);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

// Both anchors and the pivot are the same point, so `size` is the real size and `pos` is the
// offset from that point of the parent to the same point of the rectangle. The title panel, with
// anchor {0, 1}, position {40, -40} and size {620, 170}, lies 40 in from the left and 40 down from
// the top, and reaches to 660 across and 210 down.
RectTransform* UiRect(const char* name, Transform* parent, Vector2 anchor, Vector2 pos,
                      Vector2 size) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

Image* UiImage(RectTransform* r, std::shared_ptr<Sprite> sprite, Color c) {
    auto* img = r->gameObject()->AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(c);
    return img;
}

Text* UiText(RectTransform* r, const char* text, int size, Color c) {
    auto* t = r->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(c);
    t->SetAlignment(TextAnchor::MiddleCenter);
    return t;
}

// The canvas over the 3D view, laid out on the 1920 x 1080 reference.
void BuildCanvas(std::shared_ptr<RenderTexture> mirror) {
    // The shapes are painted white so that each image's colour can tint them. The ring is used
    // twice this way, faint as the gauge's track and green as its fill.
    SpriteAtlas atlas;
    // Panels drawn at their own shape, so that the corners stay round when stretched.
    PixelImage panel(248, 68);
    panel.FillRoundedRect({0, 0, 248, 68}, 14, Color::white());
    atlas.Add("panel", std::move(panel));
    PixelImage frameImage(220, 100);
    frameImage.FillRoundedRect({0, 0, 220, 100}, 18, Color::white());
    atlas.Add("frame", std::move(frameImage));
    PixelImage ring(128, 128);
    // Outer radius 62 in a half-width of 64 leaves 2 pixels to the edge; the band is 62 - 44 = 18
    // wide.
    ring.FillRing({64, 64}, 62, 44, Color::white());
    atlas.Add("ring", std::move(ring));
    // Comes after the last `Add` and before the first `Find`; a new shape has to be added above
    // this line.
    atlas.Build();

    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    // Weighs width and height equally when the window's shape differs from the reference.
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    Transform* canvas = root->transform();

    // The item's title on a panel at the top left.
    RectTransform* title = UiRect("Title Panel", canvas, {0, 1}, {40, -40}, {620, 170});
    UiImage(title, atlas.Find("panel"), Color{0.05f, 0.12f, 0.25f, 0.8f});
    // Offsets are from the panel's centre: the title covers -5 to 65 and the hint below it -67 to
    // -17, so the two lines stay apart and inside the panel's 85 either way.
    UiText(UiRect("Title", title, {0.5f, 0.5f}, {0, 30}, {580, 70}), "科目二 倒车入库", 56,
           Color::white());
    UiText(UiRect("Hint", title, {0.5f, 0.5f}, {0, -42}, {580, 50}),
           "请系好安全带，<color=#FFD040>鸣笛</color>起步", 36, Color{0.85f, 0.9f, 1, 1});

    // The rear-view mirror at the top centre: the mirror camera's picture, cut to its shape.
    RectTransform* frame = UiRect("Mirror Frame", canvas, {0.5f, 1}, {0, -24}, {440, 200});
    UiImage(frame, atlas.Find("frame"), Color{0.1f, 0.1f, 0.1f, 1});
    // Smaller than the frame by 28 each way, which leaves a border of 14 on every side.
    RectTransform* view = UiRect("Mirror", frame, {0.5f, 0.5f}, {0, 0}, {412, 172});
    auto* raw = view->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(std::move(mirror));
    // Shows the full width but only the middle 0.42 of the height, with 0.29 cut off above and
    // below. From a square texture that is a strip of about 2.38 to 1, close to the 412 x 172 of
    // the view, so the picture is not visibly stretched.
    raw->SetUvRect({0, 0.29f, 1, 0.42f});

    // A gauge at the bottom right, three quarters filled.
    RectTransform* gauge = UiRect("Gauge", canvas, {1, 0}, {-60, 60}, {220, 220});
    UiImage(gauge, atlas.Find("ring"), Color{1, 1, 1, 0.25f});
    Image* fill = UiImage(UiRect("Fill", gauge, {0.5f, 0.5f}, {0, 0}, {220, 220}),
                          atlas.Find("ring"), Color{0.2f, 0.8f, 0.35f, 1});
    // The fill method and amount below apply only to an image of the filled type.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillAmount(0.75f);
    UiText(UiRect("Speed", gauge, {0.5f, 0.5f}, {0, 0}, {200, 60}), "车速 12", 40, Color::white());
}

}  // namespace

void BuildTestScene(const TestSceneOptions& options) {
    GameObject::Create(kHostReceiverObject)->AddComponent<LaunchLog>()->returnAfterFrames =
        options.returnAfterFrames;

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 4, -9});
    // The direction is worked out from the current position, so the position has to be set first;
    // the mirror camera below follows the same order.
    cam->transform()->LookAt({0, 1, 0});
    Camera* main = cam->AddComponent<Camera>();
    main->SetBackgroundColor(Color::FromBytes(0x8C, 0xB4, 0xD8));

    GameObject* ground = CreatePrimitive(PrimitiveType::Plane, "Ground");
    ground->transform()->SetLocalScale({3, 1, 3});
    ground->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Lit("Ground", Color::FromBytes(0x6B, 0x8E, 0x5A)));

    auto red = Lit("Red", Color::red());
    Box("Red Box", {-3, 0.5f, 0}, Vector3::one(), red);
    Box("Blue Box", {-1, 0.75f, 1.5f}, {1, 1.5f, 1},
        Lit("Blue", Color::FromBytes(0x30, 0x60, 0xE0)));
    Box("Yellow Box", {1.5f, 0.5f, 2.5f}, Vector3::one(), Lit("Yellow", Color::yellow()))
        ->AddComponent<Spinner>();
    Box("White Box", {0, 0.25f, -2}, {2, 0.5f, 0.5f}, Lit("White", Color::white()));
    GameObject* lamp = CreatePrimitive(PrimitiveType::Sphere, "Lamp");
    // Straight above the blue box, whose top is at 1.5: with a diameter of 0.6 the lamp's
    // underside is at 1.9, so it hangs 0.4 clear.
    lamp->transform()->SetPosition({-1, 2.2f, 1.5f});
    lamp->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
    auto lampMaterial = lamp->GetComponent<MeshRenderer>()->material();
    // A dark base colour leaves the glow to the emission colour, which is set together with its
    // keyword.
    lampMaterial->SetColor(Color::FromBytes(0x40, 0x30, 0x00));
    lampMaterial->SetEmissionColor(Color::FromBytes(0xFF, 0xA0, 0x20));
    lampMaterial->EnableKeyword(Material::kEmission);
    GameObject* post = CreatePrimitive(PrimitiveType::Cylinder, "Post");
    post->transform()->SetPosition({-4.5f, 1, 3});
    post->GetComponent<MeshRenderer>()->SetSharedMaterial(Lit("Post", Color::gray()));

    // The mirror: a camera behind the boxes looking back, shown on a screen beside them.
    auto mirrorTarget = std::make_shared<RenderTexture>(512, 512, 24);
    GameObject* mirrorCam = GameObject::Create("Mirror Camera");
    mirrorCam->transform()->SetPosition({0, 2.5f, 7});
    mirrorCam->transform()->LookAt({0, 0.5f, 0});
    Camera* mirror = mirrorCam->AddComponent<Camera>();
    mirror->SetTargetTexture(mirrorTarget);
    mirror->SetBackgroundColor(Color::FromBytes(0x20, 0x28, 0x40));
    mirror->SetFieldOfView(50);
    // All layers but number 9. Without this the camera could draw the screen into the very texture
    // that the screen is showing, reading and writing it at once.
    mirror->SetCullingMask(~(1 << kMirrorScreenLayer));
    GameObject* screen = CreatePrimitive(PrimitiveType::Quad, "Mirror Screen");
    screen->transform()->SetPosition({5, 2.5f, 2});
    screen->transform()->SetEulerAngles({0, 20, 0});
    screen->transform()->SetLocalScale({3, 3, 1});
    // Goes with the culling mask above: the mask hides the screen only while it is on this layer.
    screen->SetLayer(kMirrorScreenLayer);
    // Unlit, so that the picture, already lit when the mirror camera drew it, is not shaded a
    // second time.
    auto screenMaterial = std::make_shared<Material>("Mirror Screen", MaterialShading::Unlit);
    screenMaterial->SetTexture(Material::kBaseMap, mirrorTarget);
    screen->GetComponent<MeshRenderer>()->SetSharedMaterial(screenMaterial);
    GameObject* frame = CreatePrimitive(PrimitiveType::Box, "Mirror Frame");
    // With `false` the local values count as they are, within the screen's scale of 3, 3, 1. The
    // frame is therefore 1.08 x 3 = 3.24 wide, 0.12 beyond the picture on each side, and its front
    // face lies 0.06 - 0.05 = 0.01 behind the picture, so the two surfaces do not coincide.
    frame->transform()->SetParent(screen->transform(), false);
    frame->transform()->SetLocalPosition({0, 0, 0.06f});
    frame->transform()->SetLocalScale({1.08f, 1.08f, 0.1f});
    frame->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Lit("Frame", Color::FromBytes(0x20, 0x20, 0x20)));

    GameObject* line = GameObject::Create("Guide Line");
    auto* lr = line->AddComponent<LineRenderer>();
    // Held 0.05 above the ground, since a line at the same height would flicker against it.
    const Vector3 path[] = {
        {-4, 0.05f, -3}, {-2, 0.05f, -1}, {0, 0.05f, 0}, {2, 0.05f, 0.5f}, {4, 0.05f, 3}};
    lr->SetPositions(path);
    // Tapers from the first point to the last, as the colours below run from yellow to red.
    lr->SetWidth(0.3f, 0.1f);
    lr->SetSharedMaterial(std::make_shared<Material>("Line", MaterialShading::Unlit));
    lr->SetColors(Color::yellow(), Color::red());

    GameObject* title = GameObject::Create("Title");
    title->transform()->SetPosition({-1, 3.6f, 2});
    auto* text = title->AddComponent<TextMesh>();
    text->SetText("岚途学车 模拟驾驶");
    text->SetCharacterSize(1.0f);
    text->SetColor(Color::FromBytes(0xC0, 0x10, 0x10));
    GameObject* label = GameObject::Create("Mirror Label");
    label->transform()->SetParent(screen->transform(), false);
    // In the screen's scale this is 1.86 below its centre, just past the frame's lower edge at
    // 1.62, and slightly in front of the picture.
    label->transform()->SetLocalPosition({0, -0.62f, -0.01f});
    // Cancels the parent's scale of 3, so the letters keep the size set below.
    label->transform()->SetLocalScale({1.0f / 3, 1.0f / 3, 1});
    auto* labelText = label->AddComponent<TextMesh>();
    labelText->SetText("后视镜画面");
    labelText->SetCharacterSize(0.5f);
    labelText->SetColor(Color::white());

    BuildCanvas(mirrorTarget);
}
