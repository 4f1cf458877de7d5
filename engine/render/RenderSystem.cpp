#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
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

struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& vp) {
        auto row = [&](int r) { return Vector4{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
        const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        auto add = [](Vector4 a, Vector4 b, float s) {
            return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
        };
        planes[0] = add(r3, r0, 1);
        planes[1] = add(r3, r0, -1);
        planes[2] = add(r3, r1, 1);
        planes[3] = add(r3, r1, -1);
        planes[4] = add(r3, r2, 1);
        planes[5] = add(r3, r2, -1);
    }
    bool Intersects(Vector3 c, Vector3 e) const {
        for (const Vector4& p : planes) {
            const float d = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
            const float r = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
            if (d + r < 0) return false;
        }
        return true;
    }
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

void RenderSystem::OnRender(Runtime&) {
    const int sw = Screen::width(), sh = Screen::height();
    backend_->BeginFrame(sw, sh);
    stats_ = {};
    for (const auto& a : atlases_)
        a->TrimIfFull();

    LightState light;
    for (Light* l : lights_) {
        if (!l->isActiveAndEnabled()) continue;
        light.enabled = true;
        light.direction = l->transform()->forward().normalized();
        light.color = l->color() * l->intensity();
        light.color.a = 1;
        break;
    }

    order_.assign(cameras_.begin(), cameras_.end());
    std::sort(order_.begin(), order_.end(), [](const Camera* a, const Camera* b) {
        const bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
        if (at != bt) return at;
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return a->enableSequence < b->enableSequence;
    });
    for (Camera* c : order_)
        RenderCamera(c, light);

    for (ScreenPass* pass : screenPasses_) {
        drawList_.Clear();
        pass->BuildScreenDrawList(drawList_, sw, sh);
        if (!drawList_.empty()) backend_->DrawScreenList(drawList_, sw, sh);
    }
    backend_->EndFrame();
}

void RenderSystem::RenderCamera(Camera* camera, const LightState& light) {
    CameraPass pass;
    pass.camera = camera;
    pass.target = camera->targetTexture().get();
    pass.targetWidth = camera->targetWidth();
    pass.targetHeight = camera->targetHeight();
    pass.viewport = camera->pixelRect();
    pass.scissor = camera->clippedPixelRect();
    if (pass.scissor.empty()) return;
    pass.clearFlags = camera->clearFlags();
    pass.clearColor = camera->backgroundColor();
    const Transform* t = camera->transform();
    pass.cameraPosition = t->position();
    pass.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    pass.light = light;
    pass.ambient = ambient_;

    const CameraView view{pass.cameraPosition, t->forward(), pass.viewProjection};
    const Frustum frustum(pass.viewProjection);
    items_.clear();
    if (camera->cullingMask() != 0) {
        for (Renderer* r : renderers_) {
            if (!camera->DrawsLayer(r->layer())) continue;
            const auto& materials = r->sharedMaterials();
            if (materials.empty()) continue;
            Matrix4x4 model;
            const Mesh* mesh = r->PrepareMesh(view, model);
            if (!mesh || mesh->vertexCount() == 0 || !mesh->drawable()) continue;
            const Bounds& b = mesh->bounds();
            const Vector3 c = model.MultiplyPoint3x4(b.center);
            Vector3 e;
            for (int row = 0; row < 3; ++row)
                e[row] = std::fabs(model.m[0][row]) * b.extents.x +
                         std::fabs(model.m[1][row]) * b.extents.y +
                         std::fabs(model.m[2][row]) * b.extents.z;
            if (!frustum.Intersects(c, e)) continue;
            const float distance = (c - pass.cameraPosition).magnitude();
            const int lastSub = mesh->subMeshCount() - 1;
            for (size_t i = 0; i < materials.size(); ++i) {
                const Material* m = materials[i].get();
                // A target cannot show itself while being drawn (undefined in GL): left out.
                if (!m || (pass.target && m->mainTexture() == pass.target)) continue;
                const int sub = std::min(static_cast<int>(i), lastSub);
                if (mesh->GetTriangles(sub).empty()) continue;
                items_.push_back({r, mesh, sub, m, model, distance});
            }
        }
        std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            const int qa = a.material->renderQueue(), qb = b.material->renderQueue();
            if (qa != qb) return qa < qb;
            const bool ta = a.material->transparent(), tb = b.material->transparent();
            if (ta != tb) return tb;
            if (ta) return a.distance > b.distance;
            if (a.material != b.material) return a.material < b.material;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            return a.submesh < b.submesh;
        });
    }
    backend_->RenderCamera(pass, items_.data(), items_.size());
    ++stats_.cameras;
    stats_.drawItems += static_cast<int>(items_.size());
}

}  // namespace engine
