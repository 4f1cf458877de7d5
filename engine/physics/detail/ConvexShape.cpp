/*
 * Describes boxes, spheres, capsules and cylinders in world space and answers geometric questions
 * about them: farthest point, bounds, containment, ray hits and overlap. The factories fill in the
 * fields that the shape's type needs, and the queries switch on that type. Overlap first tries a
 * cheap containment test, then runs a boolean GJK search that sees the shapes only through
 * Support. The maths relies on `axes` being unit length and perpendicular, so rotations must be
 * normalized.
 */
#include "engine/physics/detail/ConvexShape.h"

#include <cmath>

namespace engine::detail {

namespace {

using V = Vector3;

void SetAxes(ConvexShape& s, Quaternion q) {
    s.axes[0] = q * V::right();
    s.axes[1] = q * V::up();
    s.axes[2] = q * V::forward();
}

float Sign(float v) {
    // Zero counts as positive, so a box support point is a corner even when the direction is
    // parallel to a face.
    return v >= 0 ? 1.0f : -1.0f;
}

// Component of `d` across the shape's axis, scaled to `radius`; zero when `d` runs along it.
V Radial(const ConvexShape& s, V d) {
    const V a = s.axes[s.axis];
    V across = d - a * V::Dot(d, a);
    float m = across.magnitude();
    // The threshold avoids dividing by nearly zero; a cylinder's support is then the centre of its
    // cap.
    return m > 1e-12f ? across * (s.radius / m) : V{};
}

}  // namespace

ConvexShape ConvexShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    ConvexShape s;
    s.type = Type::Box;
    s.center = center;
    SetAxes(s, rotation);
    s.halfExtents = halfExtents;
    return s;
}

ConvexShape ConvexShape::Sphere(Vector3 center, float radius) {
    ConvexShape s;
    s.type = Type::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ConvexShape ConvexShape::Capsule(Vector3 center, Quaternion rotation, int axis, float radius,
                                 float halfLength) {
    ConvexShape s;
    s.type = Type::Capsule;
    s.center = center;
    SetAxes(s, rotation);
    s.axis = axis;
    s.radius = radius;
    s.halfLength = halfLength;
    return s;
}

ConvexShape ConvexShape::Cylinder(Vector3 center, Quaternion rotation, int axis, float radius,
                                  float halfLength) {
    // Same fields, but `halfLength` ends at the flat cap here and at the centre of the round end
    // in a capsule. With radius 0.3 and halfLength 0.5 a capsule is 1.6 long, a cylinder 1.0.
    ConvexShape s = Capsule(center, rotation, axis, radius, halfLength);
    s.type = Type::Cylinder;
    return s;
}

// Farthest point of the shape along `d`, which need not be unit length. For a zero `d` a sphere
// gives its centre and a capsule one end of its segment, so nothing is divided by zero.
Vector3 ConvexShape::Support(Vector3 d) const {
    switch (type) {
        case Type::Box:
            return center + axes[0] * (Sign(V::Dot(d, axes[0])) * halfExtents.x) +
                   axes[1] * (Sign(V::Dot(d, axes[1])) * halfExtents.y) +
                   axes[2] * (Sign(V::Dot(d, axes[2])) * halfExtents.z);
        case Type::Sphere: {
            float m = d.magnitude();
            return m > 1e-12f ? center + d * (radius / m) : center;
        }
        case Type::Capsule: {
            float m = d.magnitude();
            V end = center + axes[axis] * (Sign(V::Dot(d, axes[axis])) * halfLength);
            return m > 1e-12f ? end + d * (radius / m) : end;
        }
        case Type::Cylinder:
            return center + axes[axis] * (Sign(V::Dot(d, axes[axis])) * halfLength) +
                   Radial(*this, d);
        case Type::None:
            break;
    }
    return center;
}

Bounds ConvexShape::Aabb() const {
    // Half sizes along the world axes. A box with half extents of 1 turned 45 degrees about up
    // reaches 0.707 + 0.707 = 1.414 along x.
    V e;
    switch (type) {
        case Type::Box:
            for (int j = 0; j < 3; ++j) {
                e[j] = std::fabs(axes[0][j]) * halfExtents.x +
                       std::fabs(axes[1][j]) * halfExtents.y +
                       std::fabs(axes[2][j]) * halfExtents.z;
            }
            break;
        case Type::Sphere:
            e = {radius, radius, radius};
            break;
        case Type::Capsule:
            for (int j = 0; j < 3; ++j)
                e[j] = std::fabs(axes[axis][j]) * halfLength + radius;
            break;
        case Type::Cylinder:
            for (int j = 0; j < 3; ++j) {
                float a = axes[axis][j];
                // A disc whose axis has component `a` along this world axis reaches radius *
                // sqrt(1 - a * a) along it: for a = 0.6, 0.8 of the radius. The max keeps rounding
                // just above 1 from giving the root of a negative number.
                e[j] = std::fabs(a) * halfLength + radius * std::sqrt(std::max(0.0f, 1.0f - a * a));
            }
            break;
        case Type::None:
            break;
    }
    return {center, e};
}

// Points exactly on the surface count as inside.
bool ConvexShape::Contains(Vector3 p) const {
    V d = p - center;
    switch (type) {
        case Type::Box:
            return std::fabs(V::Dot(d, axes[0])) <= halfExtents.x &&
                   std::fabs(V::Dot(d, axes[1])) <= halfExtents.y &&
                   std::fabs(V::Dot(d, axes[2])) <= halfExtents.z;
        case Type::Sphere:
            return d.sqrMagnitude() <= radius * radius;
        case Type::Capsule: {
            // Nearest point of the inner segment; the clamp is what makes the ends round.
            float t = Mathf::Clamp(V::Dot(d, axes[axis]), -halfLength, halfLength);
            return (d - axes[axis] * t).sqrMagnitude() <= radius * radius;
        }
        case Type::Cylinder: {
            float t = V::Dot(d, axes[axis]);
            return std::fabs(t) <= halfLength &&
                   (d - axes[axis] * t).sqrMagnitude() <= radius * radius;
        }
        case Type::None:
            break;
    }
    return false;
}

// True when a ball of radius `r` around `p` fits inside, tested by shrinking the shape by `r`. A
// box half extent of 1 with r = 0.05 leaves 0.95. If `r` is larger than a half extent the limit
// turns negative and the box test fails by itself.
bool ConvexShape::ContainsBall(Vector3 p, float r) const {
    V d = p - center;
    switch (type) {
        case Type::Box:
            return std::fabs(V::Dot(d, axes[0])) <= halfExtents.x - r &&
                   std::fabs(V::Dot(d, axes[1])) <= halfExtents.y - r &&
                   std::fabs(V::Dot(d, axes[2])) <= halfExtents.z - r;
        case Type::Sphere:
            // The radius check is needed because squaring would turn a negative difference into a
            // valid limit.
            return radius >= r && d.sqrMagnitude() <= (radius - r) * (radius - r);
        case Type::Capsule: {
            float t = Mathf::Clamp(V::Dot(d, axes[axis]), -halfLength, halfLength);
            return radius >= r &&
                   (d - axes[axis] * t).sqrMagnitude() <= (radius - r) * (radius - r);
        }
        case Type::Cylinder: {
            float t = V::Dot(d, axes[axis]);
            return radius >= r && std::fabs(t) <= halfLength - r &&
                   (d - axes[axis] * t).sqrMagnitude() <= (radius - r) * (radius - r);
        }
        case Type::None:
            break;
    }
    return false;
}

namespace {

// Depth inside the other shape at which a shape's centre settles an overlap without the search:
// every support point GJK could find then lies this far past the origin, far beyond rounding
// (about a millimetre at 10 km from the origin), so no separating direction exists for it.
constexpr float kSureDepth = 0.05f;

// Needs a unit `d`, as the quadratic's leading factor is left out. From 5 m away, aimed at the
// centre of a sphere of radius 1: b = -5, cc = 24, disc = 1, t = 4. A start inside gives a
// negative t and no hit.
bool RaySphere(V o, V d, V c, float r, float& t) {
    V m = o - c;
    float b = V::Dot(m, d), cc = V::Dot(m, m) - r * r;
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

// `d` must be unit length for `distance` to be in metres. `distance` and `normal` are meaningful
// only when the result is true.
bool ConvexShape::Raycast(Vector3 o, Vector3 d, float maxDistance, float& distance,
                          Vector3& normal) const {
    float best = maxDistance;
    bool any = false;
    switch (type) {
        case Type::Box: {
            V rel = o - center;
            // Intersects the ray's spans between the three pairs of faces. With half extents of 1,
            // a ray from x = -5 along +x enters at 4 and leaves at 6, so it hits at 4 with normal
            // -x.
            float tmin = -1e30f, tmax = 1e30f;
            int hitAxis = -1;
            float hitSign = 1;
            for (int i = 0; i < 3; ++i) {
                float e = halfExtents[i];
                float p = V::Dot(rel, axes[i]), q = V::Dot(d, axes[i]);
                // Parallel to this pair of faces: the ray either misses outright or is not limited
                // by them, and dividing by `q` would blow up.
                if (std::fabs(q) < 1e-12f) {
                    if (p < -e || p > e) return false;
                    continue;
                }
                float t1 = (-e - p) / q, t2 = (e - p) / q;
                float sign = -1;  // entering through the -axis face
                // Running against the axis the ray enters through the + face, so the normal's sign
                // flips with the swap.
                if (t1 > t2) std::swap(t1, t2), sign = 1;
                if (t1 > tmin) tmin = t1, hitAxis = i, hitSign = sign;
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            // A negative `tmin` means the ray starts inside the box or the box lies behind it.
            if (hitAxis < 0 || tmin < 0 || tmin > best) return false;
            distance = tmin;
            normal = axes[hitAxis] * hitSign;
            return true;
        }
        case Type::Sphere: {
            float t;
            if (!RaySphere(o, d, center, radius, t) || t > best) return false;
            distance = t;
            normal = (o + d * t - center).normalized();
            return true;
        }
        case Type::Capsule: {
            V a = axes[axis];
            V e0 = center - a * halfLength, e1 = center + a * halfLength;
            // Side: the ray against the infinite cylinder, kept within the segment.
            V m = o - e0;
            float md = V::Dot(m, a), dd = V::Dot(d, a);
            // Removing the part along the axis leaves a circle problem, A*t*t + 2*B*t + C = 0. If
            // `A` is almost zero the ray runs along the axis and only the round ends can be hit.
            V mp = m - a * md, dp = d - a * dd;
            float A = V::Dot(dp, dp), B = V::Dot(mp, dp), C = V::Dot(mp, mp) - radius * radius;
            if (A > 1e-12f) {
                float disc = B * B - A * C;
                if (disc >= 0) {
                    float t = (-B - std::sqrt(disc)) / A;
                    // Measured from `e0`, so the straight side spans 0 to 2 * halfLength.
                    float along = md + t * dd;
                    if (t >= 0 && t <= best && along >= 0 && along <= 2 * halfLength) {
                        best = t, any = true;
                        V p = o + d * t - e0;
                        normal = (p - a * V::Dot(p, a)).normalized();
                    }
                }
            }
            for (V c : {e0, e1}) {
                float t;
                // `best` shrinks with each hit, so the nearest of side and ends wins.
                if (RaySphere(o, d, c, radius, t) && t <= best) {
                    best = t, any = true;
                    normal = (o + d * t - c).normalized();
                }
            }
            if (any) distance = best;
            return any;
        }
        case Type::Cylinder:
        case Type::None:
            break;
    }
    return false;
}

namespace {

// Boolean GJK on the Minkowski difference a - b. The simplex keeps its newest point last.
struct Gjk {
    // Advance cuts four points to at most three or ends the search, so adding one more never
    // overflows this array.
    V pts[4];
    int n = 0;
    // Where to look for the next point: from the simplex towards the origin.
    V dir;

    bool Line() {
        V a = pts[1], b = pts[0];
        V ab = b - a, ao = -a;
        if (V::Dot(ab, ao) > 0) {
            // The part of `ao` perpendicular to the segment. For ab = (2, 0, 0) and ao = (1, 1, 0)
            // it gives (0, 4, 0).
            dir = V::Cross(V::Cross(ab, ao), ab);
            if (dir.sqrMagnitude() < 1e-20f) return true;  // origin on the segment
        } else {
            // The origin lies behind the newest point, so the older one is of no use.
            pts[0] = a;
            n = 1;
            dir = ao;
        }
        return false;
    }

    bool Triangle() {
        V a = pts[2], b = pts[1], c = pts[0];
        V ab = b - a, ac = c - a, ao = -a;
        V abc = V::Cross(ab, ac);
        // The cross product points out of the triangle across edge ac; the origin beyond it
        // belongs to that edge, or to ab or `a` alone.
        if (V::Dot(V::Cross(abc, ac), ao) > 0) {
            if (V::Dot(ac, ao) > 0) {
                pts[0] = c;
                pts[1] = a;
                n = 2;
                dir = V::Cross(V::Cross(ac, ao), ac);
                return dir.sqrMagnitude() < 1e-20f;
            }
            return Edge(a, b, ab, ao);
        }
        if (V::Dot(V::Cross(ab, abc), ao) > 0) return Edge(a, b, ab, ao);
        float side = V::Dot(abc, ao);
        if (std::fabs(side) < 1e-20f) return true;  // origin in the triangle's plane, inside it
        if (side > 0) {
            dir = abc;
        } else {
            // The origin is below: swapping b and c turns the winding so that the kept triangle's
            // normal faces it.
            pts[0] = b;
            pts[1] = c;
            dir = -abc;
        }
        pts[2] = a;
        n = 3;
        return false;
    }

    bool Edge(V a, V b, V ab, V ao) {
        // Keeps the edge if the origin lies ahead of `a` along it, otherwise `a` alone.
        if (V::Dot(ab, ao) > 0) {
            pts[0] = b;
            pts[1] = a;
            n = 2;
            dir = V::Cross(V::Cross(ab, ao), ab);
            return dir.sqrMagnitude() < 1e-20f;
        }
        pts[0] = a;
        n = 1;
        dir = ao;
        return false;
    }

    bool Tetrahedron() {
        V a = pts[3], b = pts[2], c = pts[1], d = pts[0];
        V ao = -a;
        V ab = b - a, ac = c - a, ad = d - a;
        V abc = V::Cross(ab, ac), acd = V::Cross(ac, ad), adb = V::Cross(ad, ab);
        // Turns the three normals outward by testing them against the opposite vertex, so the
        // order of the points does not matter here. Face bcd needs no test: `a` was found by
        // searching from it towards the origin.
        if (V::Dot(abc, ad) > 0) abc = -abc;
        if (V::Dot(acd, ab) > 0) acd = -acd;
        if (V::Dot(adb, ac) > 0) adb = -adb;
        if (V::Dot(abc, ao) > 0) {
            // Drops the vertex opposite the face that sees the origin. Triangle expects the newest
            // point in pts[2], so `a` goes last.
            pts[0] = c;
            pts[1] = b;
            pts[2] = a;
        } else if (V::Dot(acd, ao) > 0) {
            pts[0] = d;
            pts[1] = c;
            pts[2] = a;
        } else if (V::Dot(adb, ao) > 0) {
            pts[0] = b;
            pts[1] = d;
            pts[2] = a;
        } else {
            // Behind the three new faces as well: the origin is enclosed and the shapes overlap.
            return true;
        }
        n = 3;
        return Triangle();
    }

    // Reduces the simplex to the part nearest the origin and sets `dir`; true once the origin is
    // on or inside it.
    bool Advance() {
        switch (n) {
            case 2:
                return Line();
            case 3:
                return Triangle();
            case 4:
                return Tetrahedron();
            default:
                return false;
        }
    }
};

}  // namespace

// The shapes overlap when their Minkowski difference contains the origin. A positive `margin`
// widens that difference: with 0.01, shapes 0.005 apart count as overlapping.
bool Overlap(const ConvexShape& a, const ConvexShape& b, float margin) {
    if (!a.valid() || !b.valid()) return false;
    // A centre deep inside the other shape: the search could only answer yes.
    if (margin >= 0 &&
        (a.ContainsBall(b.center, kSureDepth) || b.ContainsBall(a.center, kSureDepth)))
        return true;
    auto support = [&](V d) { return a.Support(d) - b.Support(-d) + d.normalized() * margin; };
    Gjk g;
    V d = b.center - a.center;
    // Coinciding centres give no direction, so an arbitrary one starts the search.
    if (d.sqrMagnitude() < 1e-20f) d = V::right();
    g.pts[0] = support(d);
    g.n = 1;
    g.dir = -g.pts[0];
    for (int iter = 0; iter < 64; ++iter) {
        // The origin sits on the simplex; normalizing `dir` would divide by zero.
        if (g.dir.sqrMagnitude() < 1e-24f) return true;
        float m = g.dir.magnitude();
        g.dir = g.dir / m;
        V p = support(g.dir);
        // Even the farthest point in this direction falls short of the origin, so a separating
        // plane exists. Exactly zero goes on, so bare touching is not ruled out here.
        if (V::Dot(p, g.dir) < 0) return false;
        g.pts[g.n++] = p;
        if (g.Advance()) return true;
    }
    return true;  // no separating direction found: count as touching
}

}  // namespace engine::detail
