/*
 * Implements the larger vector, quaternion, colour and matrix operations. Angles go in and come
 * out in degrees and are converted around the trigonometric calls. Matrices are stored as
 * m[column][row] and multiply column vectors, so in a product the right-hand factor acts first.
 * Rotations treat +Z as forward, and quaternion results are normalised where rounding or blending
 * could change their length. Degenerate input mostly yields a fixed fallback, such as a zero angle
 * or the identity rotation, instead of a division by zero.
 */
#include "engine/core/Math.h"

#include <cctype>
#include <cstring>

namespace engine {

float Vector2::Angle(Vector2 from, Vector2 to) {
    float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN; the clamp prevents
    // that.
    return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float a = Angle(from, to);
    // The sign is that of the 2D cross product: from (1,0) to (0,1) it is 1, giving +90. Opposite
    // vectors give 0 and so +180.
    return (from.x * to.y - from.y * to.x) >= 0 ? a : -a;
}

Vector3 Vector3::Project(Vector3 v, Vector3 n) {
    float sq = Dot(n, n);
    if (sq < 1e-15f) return {};
    // Dividing by the squared length means n need not be a unit vector. For v = (3,4,0) and n =
    // (2,0,0) the factor is 6/4 = 1.5, and the result is (3,0,0).
    return n * (Dot(v, n) / sq);
}

// With a zero n the projection is zero, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) {
    return v - Project(v, n);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returning target itself prevents overshoot and rounding drift on the last step. The zero
    // test protects the division when maxDelta is negative.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    // The sign tells on which side of axis the turn runs. When the cross product is perpendicular
    // to axis, the dot product is 0 and the angle stays positive.
    return Dot(axis, Cross(from, to)) < 0 ? -a : a;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    // A quaternion stores half the angle: 90 degrees about (0,1,0) gives h = 45 degrees and
    // roughly (0, 0.707, 0, 0.707).
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) *
           AngleAxis(ez, Vector3::forward());
}

static Quaternion FromMatrixColumns(Vector3 c0, Vector3 c1, Vector3 c2) {
    // Rotation matrix with columns c0, c1, c2 (m[row][col] = c_col[row]).
    float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the square root for a component that is well away from zero, since the
    // others are divided by it. Here s is 4w: the identity has trace 3, so s = 4 and w = 1. A half
    // turn about X has trace -1 and goes to the next branch, where s = 4 and x = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q.normalized();
}

// Builds an orthonormal frame whose third column is forward. The given up only sets the roll; it
// need not be a unit vector or perpendicular to forward. A zero forward gives the identity.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // forward parallel to up: pick any perpendicular
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::right(), f);
    }
    // The cross product is shorter than 1 when up is tilted towards forward, so it is normalised.
    // After that, f and r are perpendicular unit vectors and u needs no normalising.
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromMatrixColumns(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite vectors the formula below collapses to zero and the axis is not unique. An axis
    // perpendicular to a is chosen, with up as the second try when a lies along right.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle). Both share the factor
    // 2cos(angle/2), which normalising removes, leaving the half-angle sine and cosine without a
    // trigonometric call.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Close to 1, acos is dominated by rounding. Rotations less than about 0.16 degrees apart
    // therefore count as equal, and RotateTowards then returns its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Negating b leaves its rotation the same but makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches zero and the weights below would be unstable,
    // so a normalised linear blend stands in.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    // The weights keep the angular speed constant. At t = 0.5 and th = 60 degrees both are
    // sin(30)/sin(60), about 0.577.
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb}
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Blends the components and normalises. This takes the shorter arc like Slerp, but the angular
// speed varies along the way.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Turns the step into a fraction of the arc: 30 of 90 degrees gives t = 1/3. The cap at 1
    // prevents overshoot, while a negative step turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // R = Ry * Rx * Rz; m12 = -sin(x), m02/m22 give y, m10/m11 give z.
    Quaternion q = normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m00 = 1 - 2 * (yy + zz);
    float m02 = 2 * (xz + wy);
    float m10 = 2 * (xy + wz);
    float m11 = 1 - 2 * (xx + zz);
    float m12 = 2 * (yz - wx);
    float m20 = 2 * (xz - wy);
    float m22 = 1 - 2 * (xx + yy);
    // Rounding may carry the sine past 1, and asin would then return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sx);
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With x at plus or minus 90 degrees, Y and Z turn about the same line and can't be told
        // apart. Z is set to 0 and Y takes the whole turn.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Mathf::NormalizeAngle(ex * Mathf::Rad2Deg), Mathf::NormalizeAngle(ey * Mathf::Rad2Deg),
            Mathf::NormalizeAngle(ez * Mathf::Rad2Deg)};
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower requires a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Accepts six or eight hex digits with an optional '#'; short forms such as "#FFF" fail. "#FF8000"
// gives the bytes 255, 128, 0 and the default alpha 255. On failure out is left untouched.
bool Color::TryParseHtml(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = FromBytes(v[0], v[1], v[2], v[3]);
    return true;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
    // Left-handed view space (+Z forward) to OpenGL clip space.
    Matrix4x4 o;
    float t = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    for (auto& c : o.m)
        for (float& v : c)
            v = 0;
    o.m[0][0] = t / aspect;
    o.m[1][1] = t;
    o.m[2][2] = (f + n) / (f - n);
    // Copies view-space z into w, so the later division by w shrinks distant points. With n = 1
    // and f = 3 the depth terms are 2 and -3: z = 1 gives -1/1 = -1, and z = 3 gives 3/3 = 1.
    o.m[2][3] = 1.0f;
    o.m[3][2] = -2.0f * f * n / (f - n);
    return o;
}

// Maps the box to -1..1 on each axis. With l = 0 and r = 200 the scale is 0.01 and the offset -1,
// so x = 200 lands on 1. Entries not set here, m[3][3] among them, keep their default values.
// Opposite bounds must differ.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 o;
    o.m[0][0] = 2.0f / (r - l);
    o.m[1][1] = 2.0f / (t - b);
    o.m[2][2] = 2.0f / (f - n);
    o.m[3][0] = -(r + l) / (r - l);
    o.m[3][1] = -(t + b) / (t - b);
    o.m[3][2] = -(f + n) / (f - n);
    return o;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 res;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[k][r] * o.m[c][k];
            res.m[c][r] = s;
        }
    return res;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = m[0][r] * in[0] + m[1][r] * in[1] + m[2][r] * in[2] + m[3][r] * in[3];
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    // Projection matrices leave a w other than 1 to divide by. A w of 0 is replaced by 1, which
    // avoids infinities.
    float w = r.w != 0 ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 o;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            o.m[c][r] = m[r][c];
    return o;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion on the flat column-major array.
    const float* a = &m[0][0];
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The determinant reuses four of the cofactors, so the inv entries have to be filled in first.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 o;
    // A nearly singular matrix yields a default-constructed one, with no sign of failure to the
    // caller. The limit is absolute, so tiny scales hit it too: a uniform scale of 1e-7 has
    // determinant 1e-21.
    if (std::fabs(det) < 1e-20f) return o;
    det = 1.0f / det;
    float* out = &o.m[0][0];
    for (int i = 0; i < 16; ++i)
        out[i] = inv[i] * det;
    return o;
}

}  // namespace engine
