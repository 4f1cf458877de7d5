/*
 * Builds the geometry for sprites and textures, including partly filled ones. Setters store a
 * value and mark the visual dirty; PopulateMesh then appends to the given mesh from the current
 * rect, uv and colour. A straight fill crops one quad, while a radial fill goes to AddRadial,
 * which cuts the rect into wedges with ClipLeft. RawImage needs just one quad.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    MarkVisualDirty();
}

void Image::SetType(Type t) {
    type_ = t;
    MarkVisualDirty();
}

void Image::SetFillAmount(float f) {
    // Clamping comes before the comparison, so setting 1.5 on a full image counts as no change.
    f = Mathf::Clamp01(f);
    if (f == fillAmount_) return;
    fillAmount_ = f;
    MarkVisualDirty();
}

void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    MarkVisualDirty();
}

void Image::SetFillOrigin(int o) {
    fillOrigin_ = o;
    MarkVisualDirty();
}

void Image::SetFillClockwise(bool cw) {
    fillClockwise_ = cw;
    MarkVisualDirty();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (RectTransform* rt = rectTransform()) {
        // With both anchors at one point the anchor span is zero, so the size delta alone is the
        // size. Stretched anchors would add part of the parent's size.
        rt->SetAnchorMax(rt->anchorMin());
        rt->SetSizeDelta(sprite_->size());
    }
}

bool Image::IsRaycastLocationValid(Vector2 p) const {
    if (alphaThreshold_ <= 0 || !sprite_) return true;
    if (alphaThreshold_ > 1) return false;
    RectTransform* rt = rectTransform();
    if (!rt) return true;
    Rect r = rt->rect();
    // Also keeps the divisions below from dividing by zero.
    if (r.width <= 0 || r.height <= 0) return false;
    Vector2 n{(p.x - r.x) / r.width, (p.y - r.y) / r.height};
    return sprite_->AlphaAt(n) >= alphaThreshold_;
}

void Image::PopulateMesh(UiMesh& mesh) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Rect uv = sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1};
    Color c = drawColor();
    // The comparison relies on Horizontal and Vertical being the first two enumerators. A full
    // radial fill still goes through AddRadial.
    if (type_ == Type::Simple || (fillAmount_ >= 1.0f && fillMethod_ <= FillMethod::Vertical)) {
        AddRectQuad(mesh, r, uv, c);
        return;
    }
    if (fillAmount_ <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        bool horizontal = fillMethod_ == FillMethod::Horizontal;
        bool fromEnd = fillOrigin_ == 1;
        Rect fr = r, fuv = uv;
        if (horizontal) {
            // Rect and uv shrink by the same fraction, so the sprite is cropped, not squeezed. At
            // 0.25 a rect 200 wide draws 50, taken from the far edge when the origin is 1.
            fr.width = r.width * fillAmount_;
            fuv.width = uv.width * fillAmount_;
            if (fromEnd) {
                fr.x = r.xMax() - fr.width;
                fuv.x = uv.xMax() - fuv.width;
            }
        } else {
            fr.height = r.height * fillAmount_;
            fuv.height = uv.height * fillAmount_;
            if (fromEnd) {
                fr.y = r.yMax() - fr.height;
                fuv.y = uv.yMax() - fuv.height;
            }
        }
        AddRectQuad(mesh, fr, fuv, c);
        return;
    }
    AddRadial(mesh, r, uv, c);
}

namespace {
// A convex polygon of the rect cut by at most two lines: never more than six corners.
struct SmallPolygon {
    // Two slots more than the six corners needed; ClipLeft also stops adding at eight.
    Vector2 p[8];
    int n = 0;
};

// Keeps the part of a convex polygon on the left of the directed line through p along d.
void ClipLeft(SmallPolygon& poly, Vector2 p, Vector2 d) {
    SmallPolygon out;
    // Cross product of d and the offset from p: positive on the left, zero on the line. Points on
    // the line are kept.
    auto side = [&](Vector2 q) { return d.x * (q.y - p.y) - d.y * (q.x - p.x); };
    for (int i = 0; i < poly.n; ++i) {
        Vector2 a = poly.p[i], b = poly.p[(i + 1) % poly.n];
        float sa = side(a), sb = side(b);
        if (sa >= 0 && out.n < 8) out.p[out.n++] = a;
        if ((sa >= 0) != (sb >= 0) && out.n < 8) {
            // The two sides differ in sign here, so the divisor cannot be zero. Sides 3 and -1 put
            // the crossing at t = 0.75 from a to b.
            float t = sa / (sa - sb);
            out.p[out.n++] = a + (b - a) * t;
        }
    }
    poly = out;
}
}  // namespace

void Image::AddRadial(UiMesh& mesh, Rect r, Rect uv, Color c) const {
    // The fill is the rect cut to a sector around a centre; the sector is cut in pieces of
    // at most 90 degrees, each a convex wedge.
    int o = fillOrigin_ & 3;
    // Angles are in degrees, counter-clockwise from +x; lo is where the full span begins.
    Vector2 centre;
    float lo = 0, span = 0;
    switch (fillMethod_) {
        case FillMethod::Radial90: {
            // Each start makes the 90 degrees point into the rect from its corner: 0 to 90 from
            // the lower left, -90 to 0 from the upper left.
            static const float los[4] = {0, -90, -180, 90};
            const Vector2 corners[4] = {{r.xMin(), r.yMin()},
                                        {r.xMin(), r.yMax()},
                                        {r.xMax(), r.yMax()},
                                        {r.xMax(), r.yMin()}};
            centre = corners[o];
            lo = los[o];
            span = 90;
            break;
        }
        case FillMethod::Radial180: {
            static const float los[4] = {0, -90, -180, 90};
            const Vector2 mids[4] = {{r.center().x, r.yMin()},
                                     {r.xMin(), r.center().y},
                                     {r.center().x, r.yMax()},
                                     {r.xMax(), r.center().y}};
            centre = mids[o];
            lo = los[o];
            span = 180;
            break;
        }
        default: {
            static const float starts[4] = {-90, 0, 90, 180};
            centre = r.center();
            span = 360;
            // A clockwise fill is anchored at the end of its span, so a full turn is taken off to
            // make that end starts[o]. Origin 0 at a quarter fill runs from -180 to -90, from the
            // bottom towards the left.
            lo = fillClockwise_ ? starts[o] - 360 : starts[o];
            break;
        }
    }
    float sweep = span * fillAmount_;
    // Clockwise holds the end angle and moves the start: a half-filled Radial90 at the lower left
    // covers 45 to 90 instead of 0 to 45.
    float from = fillClockwise_ ? lo + span - sweep : lo;
    float to = from + sweep;
    auto toUv = [&](Vector2 p) {
        return Vector2{uv.x + (p.x - r.x) / r.width * uv.width,
                       uv.y + (p.y - r.y) / r.height * uv.height};
    };
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // The small tolerance avoids an extra sliver wedge when rounding leaves a just short of to.
    for (float a = from; a < to - 1e-4f; a += 90) {
        float b = std::min(a + 90, to);
        SmallPolygon poly;
        poly.n = 4;
        poly.p[0] = {r.xMin(), r.yMin()};
        poly.p[1] = {r.xMax(), r.yMin()};
        poly.p[2] = {r.xMax(), r.yMax()};
        poly.p[3] = {r.xMin(), r.yMax()};
        float ra = a * Mathf::Deg2Rad, rb = b * Mathf::Deg2Rad;
        // Left of the ray at a and, with the direction reversed, right of the ray at b. Together
        // these give the wedge only while it is narrower than 180 degrees, hence the 90 degree
        // steps.
        ClipLeft(poly, centre, {std::cos(ra), std::sin(ra)});
        ClipLeft(poly, centre, {-std::cos(rb), -std::sin(rb)});
        if (poly.n < 3) continue;
        // The mesh may already hold vertices, so indices count from here.
        uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        for (int k = 0; k < poly.n; ++k) {
            const Vector2 p = poly.p[k];
            Vector3 w = m.MultiplyPoint3x4({p.x, p.y, 0});
            mesh.vertices.push_back({{w.x, w.y}, toUv(p), c});
        }
        // A fan from the first corner, valid because the piece is convex; four corners give two
        // triangles.
        for (uint32_t k = 1; k + 1 < static_cast<uint32_t>(poly.n); ++k) {
            mesh.indices.push_back(base);
            mesh.indices.push_back(base + k);
            mesh.indices.push_back(base + k + 1);
        }
    }
}

void RawImage::SetTexture(std::shared_ptr<RenderTexture> texture) {
    // Only the pointer is compared, so new contents in the same texture do not mark the visual
    // dirty.
    if (texture == texture_) return;
    texture_ = std::move(texture);
    MarkVisualDirty();
}

void RawImage::SetUvRect(Rect r) {
    uvRect_ = r;
    MarkVisualDirty();
}

void RawImage::PopulateMesh(UiMesh& mesh) const {
    if (RectTransform* rt = rectTransform()) AddRectQuad(mesh, rt->rect(), uvRect_, drawColor());
}

}  // namespace engine
