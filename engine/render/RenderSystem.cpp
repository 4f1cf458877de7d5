#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TargetDemand.h"
#include "engine/ui/Font.h"
#include "engine/ui/SystemFonts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

template <typename T>
void AddTo(std::vector<T*>& list, T* item) {
    if (item->registryIndex >= 0) return;
    item->registryIndex = static_cast<int>(list.size());
    list.push_back(item);
}

template <typename T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    const int i = item->registryIndex;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != item) return;
    list[static_cast<size_t>(i)] = list.back();
    list[static_cast<size_t>(i)]->registryIndex = i;
    list.pop_back();
    item->registryIndex = -1;
}

constexpr int kPlanes = 6;

struct Frustum {
    Vector4 planes[kPlanes];  // normalised, pointing inwards
    explicit Frustum(const Matrix4x4& vp) {
        auto row = [&](int r) { return Vector4{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
        const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        auto add = [](Vector4 a, Vector4 b, float s) {
            const Vector4 p{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
            const float n = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            return n > 0 ? Vector4{p.x / n, p.y / n, p.z / n, p.w / n} : p;
        };
        planes[0] = add(r3, r0, 1);
        planes[1] = add(r3, r0, -1);
        planes[2] = add(r3, r1, 1);
        planes[3] = add(r3, r1, -1);
        planes[4] = add(r3, r2, 1);
        planes[5] = add(r3, r2, -1);
    }
};

float PlaneDistance(const Vector4& q, float x, float y, float z) {
    return q.x * x + q.y * y + q.z * z + q.w;
}

// What the packed test found of a renderer for the camera being culled: a bit for each plane
// its sphere straddles, and this one when it is out.
constexpr unsigned kOut = 1u << kPlanes;

// A box against the planes its sphere straddles (`code`, one bit each): out when wholly
// behind one of them.
struct BoxTest {
#if defined(__SSE2__)
    // Against the six planes four at a time (SSE2 is x86-64's baseline): the same products and
    // sums in the same order as one plane at a time, so the same decisions.
    alignas(16) float px[8] = {}, py[8] = {}, pz[8] = {}, pw[8] = {};
    alignas(16) float ax[8] = {}, ay[8] = {}, az[8] = {};
    explicit BoxTest(const Frustum& frustum) {
        for (int p = 0; p < kPlanes; ++p) {
            const Vector4& q = frustum.planes[p];
            px[p] = q.x, py[p] = q.y, pz[p] = q.z, pw[p] = q.w;
            ax[p] = std::fabs(q.x), ay[p] = std::fabs(q.y), az[p] = std::fabs(q.z);
        }
    }
    bool Out(Vector3 c, Vector3 e, unsigned code) const {
        const __m128 x = _mm_set1_ps(c.x), y = _mm_set1_ps(c.y), z = _mm_set1_ps(c.z);
        const __m128 ex = _mm_set1_ps(e.x), ey = _mm_set1_ps(e.y), ez = _mm_set1_ps(e.z);
        unsigned out = 0;
        for (int o = 0; o < 8; o += 4) {
            const __m128 d = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_load_ps(px + o), x),
                                                              _mm_mul_ps(_mm_load_ps(py + o), y)),
                                                   _mm_mul_ps(_mm_load_ps(pz + o), z)),
                                        _mm_load_ps(pw + o));
            const __m128 r = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_load_ps(ax + o), ex),
                                                   _mm_mul_ps(_mm_load_ps(ay + o), ey)),
                                        _mm_mul_ps(_mm_load_ps(az + o), ez));
            out |= static_cast<unsigned>(
                       _mm_movemask_ps(_mm_cmplt_ps(_mm_add_ps(d, r), _mm_setzero_ps())))
                   << o;
        }
        return (out & code & (kOut - 1)) != 0;
    }
#else
    const Frustum& frustum;
    explicit BoxTest(const Frustum& f) : frustum(f) {}
    bool Out(Vector3 c, Vector3 e, unsigned code) const {
        for (int p = 0; p < kPlanes; ++p) {
            if (!((code >> p) & 1u)) continue;
            const Vector4& q = frustum.planes[p];
            const float d = PlaneDistance(q, c.x, c.y, c.z);
            const float r = std::fabs(q.x) * e.x + std::fabs(q.y) * e.y + std::fabs(q.z) * e.z;
            if (d + r < 0) return true;
        }
        return false;
    }
#endif
};

}  // namespace

RenderSystem::RenderSystem() : RenderSystem(std::make_unique<NullRenderBackend>()) {}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), canvas_(std::make_unique<CanvasRenderer>(*this)) {
    AddScreenPass(canvas_.get());
}

RenderSystem::~RenderSystem() {
    for (Camera* c : cameras_)
        c->registryIndex = -1;
    for (Renderer* r : renderers_)
        r->registryIndex = -1;
    for (Light* l : lights_)
        l->registryIndex = -1;
}

NullRenderBackend* RenderSystem::nullBackend() {
    return dynamic_cast<NullRenderBackend*>(backend_.get());
}

void RenderSystem::AddScreenPass(ScreenPass* pass) {
    if (std::find(screenPasses_.begin(), screenPasses_.end(), pass) != screenPasses_.end()) return;
    screenPasses_.push_back(pass);
    std::stable_sort(screenPasses_.begin(), screenPasses_.end(), [](ScreenPass* a, ScreenPass* b) {
        return a->ScreenPassOrder() < b->ScreenPassOrder();
    });
}

void RenderSystem::RemoveScreenPass(ScreenPass* pass) {
    std::erase(screenPasses_, pass);
}

const std::shared_ptr<Mesh>& RenderSystem::PrimitiveMesh(PrimitiveType type) {
    auto& slot = primitives_[static_cast<size_t>(type)];
    if (!slot) slot = BuildPrimitiveMesh(type);
    return slot;
}

const std::shared_ptr<Material>& RenderSystem::DefaultMaterial() {
    if (!defaultMaterial_) defaultMaterial_ = std::make_shared<Material>("Default");
    return defaultMaterial_;
}

std::shared_ptr<Font> RenderSystem::defaultFont() {
    if (font_) return font_;
    Runtime& rt = Runtime::Current();
    if (UiSystem* ui = rt.FindSystem<UiSystem>()) return ui->defaultFont();
    return rt.System<SystemFonts>().cjk();
}

void RenderSystem::SetDefaultFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
}

GlyphAtlas& RenderSystem::glyphs(const std::shared_ptr<Font>& font) {
    for (const auto& a : atlases_)
        if (a->font() == font) return *a;
    atlases_.push_back(std::make_unique<GlyphAtlas>(font));
    return *atlases_.back();
}

GlyphAtlas& RenderSystem::glyphs() {
    return glyphs(defaultFont());
}

void RenderSystem::FlushGlyphs() {
    for (const auto& a : atlases_)
        a->Flush();
}

void RenderSystem::Register(Camera* c) {
    if (c->registryIndex < 0) c->enableSequence = ++enableCounter_;
    AddTo(cameras_, c);
}
void RenderSystem::Unregister(Camera* c) {
    RemoveFrom(cameras_, c);
    drawOrders_.erase(c);
}
void RenderSystem::Register(Renderer* r) {
    AddTo(renderers_, r);
}
void RenderSystem::Unregister(Renderer* r) {
    RemoveFrom(renderers_, r);
}
void RenderSystem::Register(Light* l) {
    AddTo(lights_, l);
}
void RenderSystem::Unregister(Light* l) {
    RemoveFrom(lights_, l);
}

namespace {

// Every pass gets its own stamp, across render systems, so a target's demand of one pass is
// never mistaken for another's.
uint64_t NextStamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}

void WorldBounds(const Matrix4x4& model, const Bounds& b, Vector3& centre, Vector3& extents) {
    centre = model.MultiplyPoint3x4(b.center);
    for (int row = 0; row < 3; ++row)
        extents[row] = std::fabs(model.m[0][row]) * b.extents.x +
                       std::fabs(model.m[1][row]) * b.extents.y +
                       std::fabs(model.m[2][row]) * b.extents.z;
}

bool Drawable(const Mesh* mesh) {
    return mesh && mesh->vertexCount() > 0 && mesh->drawable();
}

}  // namespace

LightState RenderSystem::CurrentLight() const {
    LightState light;
    for (Light* l : lights_) {
        if (!l->isActiveAndEnabled()) continue;
        light.enabled = true;
        light.direction = l->transform()->forward().normalized();
        light.color = l->color() * l->intensity();
        light.color.a = 1;
        break;
    }
    return light;
}

void RenderSystem::OnRender(Runtime&) {
    const int sw = Screen::width(), sh = Screen::height();
    backend_->BeginFrame(sw, sh);
    stats_ = {};
    for (const auto& a : atlases_)
        a->TrimIfFull();
    const LightState light = CurrentLight();
    BeginPass(NextStamp(), true);
    freshAs_ = stamp_;

    // The canvas first: the render targets it shows, and how, decide how those are drawn.
    screenLists_.resize(screenPasses_.size());
    screenListOwners_.resize(screenPasses_.size(), nullptr);
    for (size_t i = 0; i < screenPasses_.size(); ++i) {
        ScreenPass* pass = screenPasses_[i];
        // A kept list is handed back only to the pass that filled it.
        if (!pass->KeepsScreenDrawList() || screenListOwners_[i] != pass) screenLists_[i].Clear();
        screenListOwners_[i] = pass;
        pass->BuildScreenDrawList(screenLists_[i], sw, sh);
        NoteScreenListDemand(screenLists_[i], stamp_);
    }
    for (CameraWork& w : work_) {
        if (!w.target)
            Cull(w);
        else if (drawAllTargets_)
            w.target->demand.NoteWhole(stamp_, w.target->width(), w.target->height());
    }
    CullShownTargets();
    FlushGlyphs();  // world text took its glyphs while culled

    for (const CameraWork& w : work_)
        if (w.culled) Draw(w, light);
    for (const ScreenDrawList& list : screenLists_)
        if (!list.empty()) backend_->DrawScreenList(list, sw, sh);
    backend_->EndFrame();
    lastFrameStamp_ = stamp_;
}

void RenderSystem::RenderForReadBack(const RenderTexture& target) {
    if (!backend_->hasPixels()) return;
    const LightState light = CurrentLight();
    BeginPass(NextStamp(), false);
    // The world is as the last frame left it (or moved on since): the picture is fresh.
    freshAs_ = lastFrameStamp_;
    target.demand.NoteWhole(stamp_, target.width(), target.height());
    CullShownTargets();
    FlushGlyphs();
    for (const CameraWork& w : work_)
        if (w.culled) Draw(w, light);
}

void RenderSystem::BeginPass(uint64_t stamp, bool screenCameras) {
    stamp_ = stamp;
    order_.assign(cameras_.begin(), cameras_.end());
    std::sort(order_.begin(), order_.end(), [](const Camera* a, const Camera* b) {
        const bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
        if (at != bt) return at;
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return a->enableSequence < b->enableSequence;
    });
    work_.clear();
    for (Camera* c : order_) {
        RenderTexture* target = c->targetTexture().get();
        if (target || screenCameras) work_.push_back({c, target, false, false, 0, 0, {}});
    }
    itemCount_ = 0;
    PrepareRenderers();
}

void RenderSystem::FrameBounds::Resize(size_t n) {
    for (auto* v : {&cx, &cy, &cz, &ex, &ey, &ez, &radius})
        v->resize(n);
    layerBit.resize(n);
}

void RenderSystem::FrameBounds::Set(size_t i, const RendererDrawCache& d) {
    cx[i] = d.center.x;
    cy[i] = d.center.y;
    cz[i] = d.center.z;
    ex[i] = d.extents.x;
    ey[i] = d.extents.y;
    ez[i] = d.extents.z;
    radius[i] = d.radius;
}

namespace {

uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

}  // namespace

namespace {

const RenderTexture* ShownTarget(const Material* m) {
    const Texture* shown = m->mainTexture();
    return shown && shown->isRenderTarget() ? static_cast<const RenderTexture*>(shown) : nullptr;
}

bool SameMaterials(const RendererDrawCache& d,
                   const std::vector<std::shared_ptr<Material>>& materials) {
    if (d.materials.size() != materials.size()) return false;
    for (size_t i = 0; i < materials.size(); ++i)
        if (d.materials[i] != materials[i].get()) return false;
    return true;
}

// Out of line: most renderers keep their mesh and place from frame to frame, and the check
// that says so stays short without these.
[[gnu::noinline]] void TakeBounds(RendererDrawCache& d, const Mesh& mesh, const Matrix4x4& model,
                                  uint64_t world) {
    WorldBounds(model, mesh.bounds(), d.center, d.extents);
    d.radius = d.extents.magnitude();
    d.worldVersion = world;
}

[[gnu::noinline]] void TakeSlots(RendererDrawCache& d, const Mesh& mesh,
                                 const std::vector<std::shared_ptr<Material>>& materials) {
    d.mesh = &mesh;
    d.meshVersion = mesh.version();
    d.materials.clear();
    d.slots.clear();
    const int lastSub = mesh.subMeshCount() - 1;
    for (size_t i = 0; i < materials.size(); ++i) {
        const Material* m = materials[i].get();
        d.materials.push_back(m);
        if (!m) continue;
        const int sub = std::min(static_cast<int>(i), lastSub);
        if (mesh.GetTriangles(sub).empty()) continue;
        d.slots.push_back({m, sub, ShownTarget(m)});
    }
}

}  // namespace

// Inline: it runs for every renderer every frame, and most of them only pass its checks.
// True when the bounds were taken again.
[[gnu::always_inline]] inline bool RenderSystem::TakeDraw(Renderer& r, const Mesh& mesh,
                                                          const Matrix4x4& model, bool always) {
    RendererDrawCache& d = r.drawCache;
    const auto& materials = r.sharedMaterials();
    const uint64_t world = r.transform()->worldVersion();
    const bool sameMesh = !always && d.mesh == &mesh && d.meshVersion == mesh.version();
    // A part of a moving car moves every frame with the same mesh and materials: only its
    // bounds are taken again.
    const bool moved = !sameMesh || d.worldVersion != world;
    if (moved) TakeBounds(d, mesh, model, world);
    if (!sameMesh || !SameMaterials(d, materials)) {
        TakeSlots(d, mesh, materials);
        return moved;
    }
    // What a material shows may change without the renderer knowing.
    for (RendererSlot& slot : d.slots)
        slot.shows = ShownTarget(slot.material);
    return moved;
}

void RenderSystem::PrepareRenderers() {
    const size_t n = renderers_.size();
    frameRenderers_.resize(n);
    bounds_.Resize(n);
    perCamera_.clear();
    size_t slots = 0;
    const CameraView none{};
    for (size_t i = 0; i < n; ++i) {
        Renderer* r = renderers_[i];
        FrameRenderer& f = frameRenderers_[i];
        // The packed bounds at `i` are still this renderer's while it drew from here last
        // frame and has not moved since: most of a scene stands still.
        const bool heldHere = f.renderer == r && f.draw == &r->drawCache;
        f.renderer = r;
        f.draw = nullptr;
        f.perCamera = false;
        // Left out of the packed test until it has bounds (strips facing a camera get theirs
        // when culled for it).
        bounds_.layerBit[i] = 0;
        if (r->sharedMaterials().empty()) continue;
        const Mesh* mesh;
        if (r->isMeshRenderer()) {
            mesh = static_cast<MeshRenderer*>(r)->MeshRenderer::PrepareMesh(none, f.model);
        } else if (r->dependsOnView()) {
            f.perCamera = true;
            perCamera_.push_back(i);
            continue;
        } else {
            mesh = r->PrepareMesh(none, f.model);
        }
        if (!Drawable(mesh)) continue;
        if (TakeDraw(*r, *mesh, *f.model, false) || !heldHere) bounds_.Set(i, r->drawCache);
        f.draw = &r->drawCache;
        bounds_.layerBit[i] = LayerBit(r->gameObject()->layer());
        slots += f.draw->slots.size();
    }
    preparedSlots_ = slots;
}

void RenderSystem::CullShownTargets() {
    // A target shown by a target camera that draws may itself need drawing: repeat until no
    // camera is added (each pass adds at least one, so this ends).
    for (bool added = true; added;) {
        added = false;
        for (CameraWork& w : work_)
            if (w.target && !w.culled && w.target->demand.NeededIn(stamp_)) {
                Cull(w);
                added = true;
            }
    }
}

void RenderSystem::Cull(CameraWork& w) {
    Camera* camera = w.camera;
    w.culled = true;
    w.first = itemCount_;
    w.count = 0;
    // Nothing of the viewport lands on its target: the camera is left out.
    if (camera->clippedPixelRect().empty()) {
        w.culled = false;
        return;
    }
    const Transform* t = camera->transform();
    w.view = {t->position(), t->forward(),
              camera->projectionMatrix() * camera->worldToCameraMatrix()};
    if (camera->cullingMask() == 0) return;
    const CameraView& view = w.view;
    const Frustum frustum(view.viewProjection);
    const uint32_t mask = static_cast<uint32_t>(camera->cullingMask());
    const size_t n = frameRenderers_.size();
    for (const size_t i : perCamera_) {
        FrameRenderer& f = frameRenderers_[i];
        if (!camera->DrawsLayer(f.renderer->layer())) continue;
        const Mesh* mesh = f.renderer->PrepareMesh(view, f.model);
        if (!Drawable(mesh)) {
            f.draw = nullptr;
            bounds_.layerBit[i] = 0;
            continue;
        }
        TakeDraw(*f.renderer, *mesh, *f.model, true);
        f.draw = &f.renderer->drawCache;
        bounds_.Set(i, *f.draw);
        bounds_.layerBit[i] = LayerBit(f.renderer->layer());
        w.perCamera = true;
    }
    // Every renderer's sphere against the frustum at once, field by field and with no branch:
    // the sphere settles most planes; the box then decides those a sphere straddles.
    inView_.resize(n);
    {
        const float *cx = bounds_.cx.data(), *cy = bounds_.cy.data(), *cz = bounds_.cz.data();
        const float* radius = bounds_.radius.data();
        const uint32_t* layerBit = bounds_.layerBit.data();
        uint32_t* inView = inView_.data();
        for (size_t i = 0; i < n; ++i) {
            unsigned code = (layerBit[i] & mask) == 0 ? kOut : 0u;
            for (int p = 0; p < kPlanes; ++p) {
                const float d = PlaneDistance(frustum.planes[p], cx[i], cy[i], cz[i]);
                code |= d < -radius[i] ? kOut : 0u;
                code |= !(d >= radius[i]) ? 1u << p : 0u;
            }
            inView[i] = code;
        }
    }
    // Room for every slot that could pass, so that the draws are written without a check.
    size_t most = preparedSlots_;
    for (const size_t i : perCamera_)
        if (const RendererDrawCache* d = frameRenderers_[i].draw) most += d->slots.size();
    // Never shrunk: the draws of the cameras culled before this one stay where they are.
    if (items_.size() < itemCount_ + most) items_.resize(itemCount_ + most);
    DrawItem* out = items_.data() + itemCount_;
    const BoxTest box(frustum);
    for (size_t i = 0; i < n; ++i) {
        const unsigned code = inView_[i];
        if (code & kOut) continue;
        // From the packed copy of the centre: the renderer's own cache is further away.
        const Vector3 centre{bounds_.cx[i], bounds_.cy[i], bounds_.cz[i]};
        // The sphere straddles a plane: the box decides.
        if (code != 0 && box.Out(centre, {bounds_.ex[i], bounds_.ey[i], bounds_.ez[i]}, code))
            continue;
        const FrameRenderer& f = frameRenderers_[i];
        const RendererDrawCache* d = f.draw;
        const float distance = (centre - view.position).magnitude();
        for (const RendererSlot& slot : d->slots) {
            // A target cannot show itself while being drawn (undefined in GL): left out.
            if (w.target && slot.shows == w.target) continue;
            *out++ = {f.renderer, d->mesh, slot.submesh, slot.material, f.model, distance};
            // Its size on screen is not followed: a surface in the world wants it whole.
            if (slot.shows)
                slot.shows->demand.NoteWhole(stamp_, slot.shows->width(), slot.shows->height());
        }
    }
    itemCount_ = static_cast<size_t>(out - items_.data());
    w.count = itemCount_ - w.first;
    // Never shrunk: a smaller size would have its tail filled afresh when it grows again.
    if (drawn_.size() < itemCount_) drawn_.resize(itemCount_);
    drawOrders_[camera].Sort(items_.data() + w.first, out, drawn_.data() + w.first);
}

void RenderSystem::Draw(const CameraWork& w, const LightState& light) {
    Camera* camera = w.camera;
    CameraPass pass;
    pass.camera = camera;
    pass.target = w.target;
    pass.targetWidth = camera->targetWidth();
    pass.targetHeight = camera->targetHeight();
    PixelRect shown;
    if (w.target) {
        const TargetPlan plan = PlanTarget(w.target->demand, pass.targetWidth, pass.targetHeight);
        pass.renderWidth = plan.width;
        pass.renderHeight = plan.height;
        shown = plan.region;
        if (plan.whole) w.target->freshStamp = freshAs_;
    } else {
        pass.renderWidth = pass.targetWidth;
        pass.renderHeight = pass.targetHeight;
        shown = {0, 0, pass.renderWidth, pass.renderHeight};
    }
    pass.viewport = camera->PixelRectIn(pass.renderWidth, pass.renderHeight);
    const PixelRect storage{0, 0, pass.renderWidth, pass.renderHeight};
    const PixelRect onTarget = pass.viewport.Intersect(storage);
    pass.clearWhole = onTarget == storage;
    pass.scissor = onTarget.Intersect(shown);
    if (pass.scissor.empty()) return;
    pass.clearFlags = camera->clearFlags();
    pass.clearColor = camera->backgroundColor();
    pass.cameraPosition = w.view.position;
    pass.viewProjection = w.view.viewProjection;
    pass.light = light;
    pass.ambient = ambient_;

    if (w.perCamera) {
        // Strips that face the camera were last built for whichever camera was culled last.
        const Matrix4x4* model = nullptr;
        for (const size_t i : perCamera_) {
            const FrameRenderer& f = frameRenderers_[i];
            if (camera->DrawsLayer(f.renderer->layer())) f.renderer->PrepareMesh(w.view, model);
        }
    }
    backend_->RenderCamera(pass, drawn_.data() + w.first, w.count);
    ++stats_.cameras;
    stats_.drawItems += static_cast<int>(w.count);
}

}  // namespace engine
