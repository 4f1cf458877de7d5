/*
 * Gathers how a render target is shown during one pass and turns that into a storage size and a
 * pixel region to draw. Notes merge into the union of their uv rects and the largest density asked
 * for on each axis. PlanTarget reads the merged result, so it has to run after the notes of that
 * pass. For canvas lists, the density is worked out from the triangles themselves, which makes it
 * hold for rotated or partly shown images as well.
 */
#include "engine/render/TargetDemand.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenDrawList.h"

namespace engine {

namespace {

// Bilinear filtering reads one texel past the edge of what it shows.
constexpr int kFilterMargin = 1;
// Below this uv area a triangle gives no usable density.
constexpr float kDegenerateUv = 1e-8f;

int StorageSize(float wanted, int full) {
    // Written as a negated comparison because NaN fails it and so falls to the full size.
    if (!(wanted < static_cast<float>(full))) return full;  // also NaN: full
    // With a full size of 300, wanting 100 gives 128 (16, 32, 64, 128), while wanting 280 reaches
    // 512 and is cut to 300, which need not be a power of two.
    int size = kMinTargetSize;
    while (static_cast<float>(size) < wanted)
        size *= 2;
    return std::min(size, full);
}

}  // namespace

void TargetDemand::NoteWhole(uint64_t pass, int fullWidth, int fullHeight) {
    // Asking for the full size over the full uv range makes the plan whole, whatever else is noted
    // in the same pass, since merging never shrinks a demand.
    Note(pass, {0, 0}, {1, 1}, static_cast<float>(fullWidth), static_cast<float>(fullHeight));
}

void TargetDemand::Note(uint64_t pass, Vector2 uvA, Vector2 uvB, float texelsWide,
                        float texelsHigh) {
    const Vector2 lo{std::min(uvA.x, uvB.x), std::min(uvA.y, uvB.y)};
    const Vector2 hi{std::max(uvA.x, uvB.x), std::max(uvA.y, uvB.y)};
    // The first note of a pass overwrites what an earlier pass left, so nothing has to reset the
    // demands between frames.
    if (stamp != pass) {
        stamp = pass;
        uvMin = lo;
        uvMax = hi;
        width = texelsWide;
        height = texelsHigh;
        return;
    }
    uvMin = {std::min(uvMin.x, lo.x), std::min(uvMin.y, lo.y)};
    uvMax = {std::max(uvMax.x, hi.x), std::max(uvMax.y, hi.y)};
    width = std::max(width, texelsWide);
    height = std::max(height, texelsHigh);
}

TargetPlan PlanTarget(const TargetDemand& d, int fullWidth, int fullHeight) {
    TargetPlan plan;
    plan.width = StorageSize(d.width, fullWidth);
    plan.height = StorageSize(d.height, fullHeight);
    const float w = static_cast<float>(plan.width), h = static_cast<float>(plan.height);
    // Texture coordinates outside 0..1 clamp to the edge texels, which are then needed too.
    const float u0 = std::clamp(d.uvMin.x, 0.0f, 1.0f), u1 = std::clamp(d.uvMax.x, 0.0f, 1.0f);
    const float v0 = std::clamp(d.uvMin.y, 0.0f, 1.0f), v1 = std::clamp(d.uvMax.y, 0.0f, 1.0f);
    // Rounds outwards, then adds the margin. For u from 0.25 to 0.5 in storage 256 wide, the edges
    // 64 and 128 become 63 and 129, a region 66 pixels wide.
    const int x0 = std::max(0, static_cast<int>(std::floor(u0 * w)) - kFilterMargin);
    const int y0 = std::max(0, static_cast<int>(std::floor(v0 * h)) - kFilterMargin);
    const int x1 = std::min(plan.width, static_cast<int>(std::ceil(u1 * w)) + kFilterMargin);
    const int y1 = std::min(plan.height, static_cast<int>(std::ceil(v1 * h)) + kFilterMargin);
    plan.region = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    plan.whole = plan.width == fullWidth && plan.height == fullHeight &&
                 plan.region == PixelRect{0, 0, plan.width, plan.height};
    return plan;
}

void NoteScreenListDemand(const ScreenDrawList& list, uint64_t pass) {
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    for (const ScreenDrawList::Item& item : list.items()) {
        // The cast below relies on isRenderTarget(), and fewer than three indices make no
        // triangle.
        if (!item.texture || !item.texture->isRenderTarget() || item.indexCount < 3) continue;
        const auto* target = static_cast<const RenderTexture*>(item.texture);
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        // Screen pixels per unit of u and of v: the texels the picture needs across the texture.
        float wide = 0, high = 0;
        for (uint32_t t = 0; t + 2 < item.indexCount; t += 3) {
            const ScreenVertex* v[3];
            for (int k = 0; k < 3; ++k) {
                v[k] = &vertices[indices[item.firstIndex + t + static_cast<uint32_t>(k)]];
                lo = {std::min(lo.x, v[k]->uv.x), std::min(lo.y, v[k]->uv.y)};
                hi = {std::max(hi.x, v[k]->uv.x), std::max(hi.y, v[k]->uv.y)};
            }
            const Vector2 p1 = v[1]->position - v[0]->position,
                          p2 = v[2]->position - v[0]->position;
            const Vector2 t1 = v[1]->uv - v[0]->uv, t2 = v[2]->uv - v[0]->uv;
            // Each edge is its u step times dpdu plus its v step times dpdv; the two edges give a
            // pair of equations, solved here with their determinant. It is near zero when the
            // triangle's uvs collapse to a line or point, and dividing by it would give useless
            // densities.
            const float det = t1.x * t2.y - t2.x * t1.y;
            if (std::fabs(det) < kDegenerateUv) continue;
            // A rectangle 100 pixels wide showing u from 0 to 0.5 gives a dpdu of length 200: the
            // whole texture would span 200 pixels, so 400 texels are asked for.
            const Vector2 dpdu = (p1 * t2.y - p2 * t1.y) / det;
            const Vector2 dpdv = (p2 * t1.x - p1 * t2.x) / det;
            wide = std::max(wide, dpdu.magnitude());
            high = std::max(high, dpdv.magnitude());
        }
        // Without a usable triangle the density is unknown: the whole size then.
        if (wide <= 0) wide = static_cast<float>(target->width());
        if (high <= 0) high = static_cast<float>(target->height());
        // One note per item, with the uv bounds of all its triangles, including those skipped for
        // density.
        target->demand.Note(pass, lo, hi, wide * kTexelsPerShownPixel, high * kTexelsPerShownPixel);
    }
}

}  // namespace engine
