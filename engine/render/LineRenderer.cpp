/*
 * Turns a list of points into a ribbon that faces the camera, with two vertices per point and two
 * triangles per segment. The setters only store points; PrepareMesh rebuilds everything from them
 * for the view it is given. The mesh it returns is a member, so the next call, for another camera
 * say, overwrites it.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

namespace {
uint8_t Byte(float v) {
    // Rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)]
                                                 : Vector3{};
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

const Mesh* LineRenderer::PrepareMesh(const CameraView& view, const Matrix4x4*& model) {
    static const Matrix4x4 kWorld = Matrix4x4::identity();  // the strip is built in world space
    model = &kWorld;
    const size_t n = positions_.size();
    if (n < 2) return nullptr;
    world_.resize(n);
    const Matrix4x4* local = useWorldSpace_ ? nullptr : &transform()->localToWorldMatrix();
    for (size_t i = 0; i < n; ++i)
        world_[i] = local ? local->MultiplyPoint3x4(positions_[i]) : positions_[i];

    vertices_.resize(n * 2);
    uv_.resize(n * 2);
    colors_.resize(n * 2);
    triangles_.resize((n - 1) * 6);
    for (size_t i = 0; i < n; ++i) {
        // Inner points use the direction from the previous point to the next, so both segments
        // share one edge at the joint; end points use their only segment.
        const Vector3 along = world_[std::min(i + 1, n - 1)] - world_[i == 0 ? 0 : i - 1];
        Vector3 side = Vector3::Cross(along, view.position - world_[i]).normalized();
        // A unit vector has square length 1, so less than half means no direction was found, as
        // when the line points straight at the camera. World up then stands in for the view
        // direction.
        if (side.sqrMagnitude() < 0.5f) side = Vector3::Cross(along, Vector3::up()).normalized();
        // The early return for fewer than two points keeps this divisor above zero. `t` counts
        // points, not distance.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = Mathf::LerpUnclamped(startWidth_, endWidth_, t) * 0.5f;
        // `side` points to the left on screen: left corner first, so the strip winds clockwise.
        vertices_[2 * i] = world_[i] + side * half;
        vertices_[2 * i + 1] = world_[i] - side * half;
        uv_[2 * i] = {t, 1};
        uv_[2 * i + 1] = {t, 0};
        const Color c = Color::Lerp(startColor_, endColor_, t);
        colors_[2 * i] = colors_[2 * i + 1] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    }
    // Segment 0 gives triangles 0, 2, 3 and 0, 3, 1; three points make 6 vertices and 12 indices.
    for (size_t i = 0; i + 1 < n; ++i) {
        const int a = static_cast<int>(2 * i);
        int* tri = &triangles_[i * 6];
        tri[0] = a;
        tri[1] = a + 2;
        tri[2] = a + 3;
        tri[3] = a;
        tri[4] = a + 3;
        tri[5] = a + 1;
    }
    mesh_.SetVertices(vertices_);
    mesh_.SetUVs(uv_);
    mesh_.SetColors(colors_);
    mesh_.SetTriangles(triangles_);
    return &mesh_;
}

}  // namespace engine
