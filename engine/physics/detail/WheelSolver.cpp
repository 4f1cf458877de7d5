/*
 * Advances the wheels of one chassis by one step, coupling suspension, tyre friction and wheel
 * spin through impulses on the shared chassis velocity. Solve builds each wheel's rows and
 * reapplies last step's impulses, then sweeps the wheels repeatedly, and finally writes spin,
 * impulses, slip and anchor back for the next step. Within a sweep the suspension comes first,
 * because its impulse sets the load that bounds friction. SolveForward reduces the tyre to a line
 * in the wheel's spin, which SolveSpin solves together with brake and drive. SprungMasses stands
 * apart and shares out the chassis mass.
 */
#include "engine/physics/detail/WheelSolver.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/WheelCollider.h"

namespace engine::detail {

namespace {

using V = Vector3;

// Size of the fixed work array in Solve; frames past this count are left untouched.
constexpr int kMaxWheels = 16;

// One velocity row of the chassis: direction and lever arm at the contact.
struct Row {
    V lin;
    V ang;        // ra x lin
    V iang;       // I^-1 (ra x lin)
    float k = 0;  // inverse effective mass
};

// The inverse mass k is the speed gained along the row per unit of impulse: the linear part plus
// the part that comes from turning the body.
Row MakeRow(const Chassis& c, V dir, V ra) {
    Row r;
    r.lin = dir;
    r.ang = V::Cross(ra, dir);
    r.iang = c.invInertia * r.ang;
    r.k = c.invMass + V::Dot(r.ang, r.iang);
    return r;
}

float RowVelocity(const Row& r, const Chassis& c) {
    return V::Dot(r.lin, c.v) + V::Dot(r.ang, c.w);
}

// Changes the chassis velocity at once, so callers that keep an accumulated impulse must pass only
// the change, new minus old.
void ApplyRow(const Row& r, Chassis& c, float impulse) {
    c.v += r.lin * (impulse * c.invMass);
    c.w += r.iang * impulse;
}

// Per-wheel work data of one step.
struct Work {
    bool grounded = false;
    Row up, fwd, side;
    V f, s;
    float r = 0;
    float inertia = 0;
    float a = 0;  // inertia + dt * damping
    float spinFree = 0;
    float driveTorque = 0;
    float driveTarget = 0;
    float brake = 0;
    // Suspension.
    float gamma = 0;          // softness
    float bias = 0;           // target expansion speed
    // Negative means the soft spring equation is used; zero or more replaces it.
    float fixedImpulse = -1;  // spring and damper both zero: the sprung weight alone
    float penetration = 0;
    float normal = 0;
    float bump = 0;
    // Tyre.
    float muX = 0, muY = 0;
    float stiffX = 0, stiffY = 0;    // N per m/s of slip, per newton of load
    float anchorX = 0, anchorY = 0;  // anchor error along f and s
    float anchorK = 0;
    bool anchored = false;
    float lambdaX = 0, lambdaY = 0;
    // Friction impulse bounds left by the last sweep, after any cut by the ellipse; the write-back
    // compares the impulses with them to detect sliding.
    float limitX = 0, limitY = 0;
    float spin = 0;
    V groundVel;
    float groundUp = 0, groundFwd = 0, groundSide = 0;  // its speed along up, f and s
};

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Forward tyre block of one wheel against the chassis velocity `vBase` along f (without this
// wheel's own forward impulse): returns the impulse and sets the new spin.
float SolveForward(const Work& w, float vBase, float kChassis, float load, float dt, float limit,
                   float& spinOut) {
    // The spin balance is a * spin + b + r * impulse = 0 before brake and drive, so b carries the
    // free spin.
    float b = -w.inertia * w.spinFree;
    // The impulse obeys J = A - B * (vBase + kChassis * J - r * spin). B joins tyre slope and
    // anchor stiffness, and A is the pull of the anchor error already present.
    float B = dt * load * w.stiffX + (w.anchored ? dt * dt * w.anchorK : 0.0f);
    float A = w.anchored ? -dt * w.anchorK * w.anchorX : 0.0f;
    float p = 0, q = 0;
    if (B > 0 && limit > 0) {
        float den = 1.0f + B * kChassis;
        // Solving that for J gives p + q * spin. With B = 100, kChassis = 0.001, r = 0.3, vBase =
        // 2 and no anchor, p = -181.8 and q = 27.3, so a wheel rolling at 2 / 0.3 = 6.67 rad/s
        // gets no impulse.
        p = (A - B * vBase) / den;
        q = B * w.r / den;
    }
    // Rolling resistance is a torque that opposes spin up to a bound, so it is simply added to the
    // brake.
    float rolling = WheelSolver::kRollingResistance * load * w.r;
    float spin = WheelSolver::SolveSpin(w.a, b, w.r, p, q, limit, dt * (w.brake + rolling),
                                        dt * w.driveTorque, w.driveTarget);
    spinOut = spin;
    return limit > 0 ? Clamp(p + q * spin, -limit, limit) : 0.0f;
}

}  // namespace

// Friction value past the peak: flat at `ev` up to `es`, then a smooth fall to `av` at `as`. The
// rise from zero is left out, since Solve models it as a slope. With es 0.4, ev 1, as 0.8 and av
// 0.5, a slip of 0.6 gives 0.75.
float WheelSolver::CurveValue(float es, float ev, float as, float av, float slip) {
    slip = std::fabs(slip);
    if (slip <= es) return ev;
    // Testing `as <= es` first also keeps the division below from meeting a zero or negative span.
    if (as <= es || slip >= as) return av;
    float t = (slip - es) / (as - es);
    t = t * t * (3.0f - 2.0f * t);
    return ev + (av - ev) * t;
}

// Finds the spin w where a * w + b + r * clamp(p + q * w, -L, L), plus brake `Tb` acting about
// zero and drive `Td` acting about `wt`, sums to zero. Needs a > 0 and q >= 0, so that the sum
// rises with w and has one root. With a = 1, b = -2 and no tyre, Tb = 3 holds the wheel at 0,
// while Tb = 0.5 leaves it at 1.5.
float WheelSolver::SolveSpin(float a, float b, float r, float p, float q, float L, float Tb,
                             float Td, float wt) {
    auto G = [&](float w) { return a * w + b + (L > 0 ? r * Clamp(p + q * w, -L, L) : 0.0f); };
    // Inverts G, which is made of three straight pieces: tyre saturated at -L, unsaturated, and
    // saturated at L. Without a slope or a limit it is a single line.
    auto inverse = [&](float y) {
        if (q <= 0 || L <= 0) {
            float lam = L > 0 ? Clamp(p, -L, L) : 0.0f;
            return (y - b - r * lam) / a;
        }
        // Spins at which the tyre impulse reaches -L and L; the value of G there tells which piece
        // `y` falls on.
        float w1 = (-L - p) / q, w2 = (L - p) / q;
        if (y <= a * w1 + b - r * L) return (y - b + r * L) / a;
        if (y >= a * w2 + b + r * L) return (y - b - r * L) / a;
        return (y - b - r * p) / (a + r * q);
    };
    // Coulomb terms (brake about zero, drive about its target), sorted and merged.
    float z[2] = {0, 0}, T[2] = {0, 0};
    int n = 0;
    auto add = [&](float at, float torque) {
        if (torque <= 0) return;
        // Equal breakpoints must merge. Two separate bounds of 3 at zero would each count the
        // other as -3, and G(0) = -2 would then pass for unheld although together they can resist
        // 6.
        if (n == 1 && z[0] == at) {
            T[0] += torque;
            return;
        }
        z[n] = at;
        T[n] = torque;
        ++n;
    };
    add(0, Tb);
    add(wt, Td);
    if (n == 2 && z[1] < z[0]) {
        std::swap(z[0], z[1]);
        std::swap(T[0], T[1]);
    }
    // At a term's own breakpoint it may take any value within its bound.
    float c = 0;
    for (int k = 0; k < n; ++k) {
        // The other term is saturated at this breakpoint, its sign set by which side of its own
        // breakpoint this one lies on.
        float off = 0;
        for (int j = 0; j < n; ++j)
            if (j != k) off += z[k] > z[j] ? T[j] : -T[j];
        float g = G(z[k]) + off;
        if (g - T[k] <= 0 && g + T[k] >= 0) return z[k];  // held exactly here
        // A sum still negative at the term's upper bound puts the root above the breakpoint, where
        // the term acts with +T; otherwise the root is below and it acts with -T.
        c += g + T[k] < 0 ? T[k] : -T[k];
    }
    return inverse(-c);
}

// Splits `mass` over `n` wheels at offsets `o` from the centre of mass, the second coordinate
// being the other horizontal axis. For 1000 at offsets (0, 1) and (0, -3) the even share of 500
// each becomes about 750 and 250, whose moments cancel. Does nothing when there are no wheels.
void WheelSolver::SprungMasses(float mass, const Vector2* o, int n, float* out) {
    if (n <= 0) return;
    if (n == 1) {
        out[0] = mass;
        return;
    }
    // Closest to an even share that balances the moments about the centre of mass.
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    for (int i = 0; i < n; ++i) {
        double x = o[i].x, z = o[i].y;
        sx += x;
        sz += z;
        sxx += x * x;
        szz += z * z;
        sxz += x * z;
    }
    const double count = static_cast<double>(n);
    double m0 = mass / count;
    // Normal equations of the least-squares correction m = m0 + mu0 + mu1 * x + mu2 * z: the
    // corrections sum to zero and cancel the moments of the even share.
    double M[3][3] = {{count, sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
    double rhs[3] = {0, -m0 * sx, -m0 * sz};
    // Wheels all on one line, such as a single axle, make the matrix singular; this small term on
    // the diagonal keeps it solvable.
    double eps = 1e-9 * (count + sxx + szz);
    for (int i = 0; i < 3; ++i)
        M[i][i] += eps;
    // Gaussian elimination with partial pivoting.
    for (int col = 0; col < 3; ++col) {
        int piv = col;
        for (int r = col + 1; r < 3; ++r)
            if (std::fabs(M[r][col]) > std::fabs(M[piv][col])) piv = r;
        for (int k = 0; k < 3; ++k)
            std::swap(M[col][k], M[piv][k]);
        std::swap(rhs[col], rhs[piv]);
        for (int r = col + 1; r < 3; ++r) {
            double f = M[r][col] / M[col][col];
            for (int k = col; k < 3; ++k)
                M[r][k] -= f * M[col][k];
            rhs[r] -= f * rhs[col];
        }
    }
    double mu[3];
    for (int r = 2; r >= 0; --r) {
        double s = rhs[r];
        for (int k = r + 1; k < 3; ++k)
            s -= M[r][k] * mu[k];
        mu[r] = s / M[r][r];
    }
    double total = 0;
    for (int i = 0; i < n; ++i) {
        double m = m0 + mu[0] + mu[1] * o[i].x + mu[2] * o[i].y;
        // A centre of mass outside the wheels can ask for a negative share. Such shares become
        // zero and the rest are scaled back to the full mass, at the price of exact moment
        // balance.
        out[i] = static_cast<float>(std::max(0.0, m));
        total += out[i];
    }
    if (total > 0) {
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<float>(out[i] * (mass / total));
    }
}

// Needs dt > 0 and a wheel in each frame. Updates the chassis velocity in place and leaves each
// wheel's total impulse and application point in its frame.
void WheelSolver::Solve(Chassis& c, WheelFrame* frames, int n, float dt, Vector3 gravity) {
    n = std::min(n, kMaxWheels);
    std::array<Work, kMaxWheels> work{};
    // Taken before any warm start, so the tyre slopes below do not depend on the order of the
    // wheels.
    const V v0 = c.v, w0 = c.w;

    for (int i = 0; i < n; ++i) {
        WheelFrame& fr = frames[i];
        WheelCollider& wc = *fr.wheel;
        Work& w = work[i];
        w.r = std::max(wc.radius_, 0.01f);
        // The floor keeps `a` above zero, which SolveSpin divides by.
        w.inertia = std::max(0.5f * wc.mass_ * w.r * w.r, 1e-4f);
        w.a = w.inertia + dt * std::max(wc.dampingRate_, 0.0f);
        w.brake = std::max(wc.brakeTorque_, 0.0f);
        // While a drive is pending, the spin the wheel enters with is a target that the motor
        // torque may hold only up to its own size. Otherwise the torque is integrated into the
        // free spin.
        if (wc.drivePending_) {
            w.spinFree = wc.spin_;
            w.driveTorque = std::fabs(wc.motorTorque_);
            w.driveTarget = wc.spin_;
        } else {
            w.spinFree = wc.spin_ + dt * wc.motorTorque_ / w.inertia;
        }
        fr.impulse = V{};
        fr.appPoint = fr.point;
        const float travel = std::max(wc.suspensionDistance_, 0.0f);
        // With travel 0.3, radius 0.35 and a hit at 0.5 the compression is 0.15; a hit at 0.3
        // gives 0.35, of which 0.05 becomes penetration. A miss gives -1 and takes the same
        // airborne path as a hit out of reach.
        float x = fr.hit ? travel + w.r - fr.hitDistance : -1.0f;  // compression
        if (x < 0) {
            w.grounded = false;
            continue;
        }
        w.grounded = true;
        w.penetration = std::max(0.0f, x - travel);
        x = std::min(x, travel);
        fr.appPoint = fr.point + fr.up * wc.forceAppPointDistance_;
        V ra = fr.appPoint - c.com;
        V n = fr.normal;
        V f = fr.forward - n * V::Dot(fr.forward, n);
        if (f.sqrMagnitude() < 1e-8f) f = V::Cross(V::Cross(n, fr.forward), n);
        f = f.normalized();
        w.f = f;
        w.s = V::Cross(n, f);
        // The suspension pushes along the wheel's up direction, not the ground normal, while both
        // tyre rows lie in the contact plane. All three share one lever arm.
        w.up = MakeRow(c, fr.up, ra);
        w.fwd = MakeRow(c, f, ra);
        w.side = MakeRow(c, w.s, ra);
        w.groundVel = fr.groundVelocity;
        w.groundUp = V::Dot(w.up.lin, w.groundVel);
        w.groundFwd = V::Dot(w.f, w.groundVel);
        w.groundSide = V::Dot(w.s, w.groundVel);

        // Suspension: F = sprung weight + k (x - target) + c x', implicit in x'.
        const JointSpring& sp = wc.spring_;
        float k = std::max(sp.spring, 0.0f), damper = std::max(sp.damper, 0.0f);
        float weight = wc.sprungMass_ * std::max(0.0f, -V::Dot(gravity, fr.up));
        float target = Mathf::Clamp01(sp.targetPosition) * travel;
        float soft = damper + dt * k;
        if (soft > 1e-6f) {
            // These make the row settle at dt * (weight + k * (x - target)) - dt * soft * speed.
            // With spring 35000, damper 4500 and dt 0.02, soft is 5200; a weight of 3000 and 0.1
            // past the target give bias 1.25 and, at rest, an impulse of 130 = 0.02 * 6500.
            w.gamma = 1.0f / (dt * soft);
            w.bias = (weight + k * (x - target)) / soft;
        } else {
            w.fixedImpulse = dt * weight;
        }

        // Tyre: stiffness of the curves' rising part and friction limits at the last slip.
        float vf = V::Dot(f, v0 + V::Cross(w0, ra) - w.groundVel);
        // Slip is slip speed over this reference speed, floored at 1 so that it stays finite near
        // standstill.
        float dx = std::max({std::fabs(vf), std::fabs(wc.spin_ * w.r), 1.0f});
        float dy = std::max(std::fabs(vf), 1.0f);
        const WheelFrictionCurve& cf = wc.forwardFriction_;
        const WheelFrictionCurve& cs = wc.sidewaysFriction_;
        float sfx = std::max(cf.stiffness, 0.0f), sfy = std::max(cs.stiffness, 0.0f);
        w.muX = sfx * std::max(0.0f, CurveValue(cf.extremumSlip, cf.extremumValue, cf.asymptoteSlip,
                                                cf.asymptoteValue, wc.hit_.forwardSlip));
        w.muY = sfy * std::max(0.0f, CurveValue(cs.extremumSlip, cs.extremumValue, cs.asymptoteSlip,
                                                cs.asymptoteValue, wc.hit_.sidewaysSlip));
        // Slope that reaches the peak at the extremum slip: with value 1, slip 0.4 and dx 10 it is
        // 0.25, so a slip speed of 4 gives a force equal to the load.
        w.stiffX = sfx * std::max(cf.extremumValue, 0.0f) / (std::max(cf.extremumSlip, 1e-4f) * dx);
        w.stiffY = sfy * std::max(cs.extremumValue, 0.0f) / (std::max(cs.extremumSlip, 1e-4f) * dy);

        // Anchor of a stuck contact, valid only on the ground it was set on.
        if (wc.anchored_ && fr.groundStatic && fr.ground == wc.anchorGround_) {
            V e = fr.point - wc.anchor_;
            w.anchored = true;
            w.anchorX = V::Dot(e, f);
            w.anchorY = V::Dot(e, w.s);
            // Last step's load sets the anchor's stiffness; the static weight stands in when there
            // was none.
            float load = wc.hit_.force > 0 ? wc.hit_.force : weight;
            w.anchorK = load / kAnchorDeflection;
        }

        // Warm start from the last step while the wheel stays on the ground.
        if (wc.grounded_) {
            // The chassis must receive exactly what the accumulators start with, because the
            // sweeps apply only differences from them. The bump impulse is not carried over and
            // starts at zero.
            w.normal = std::max(0.0f, wc.normalImpulse_);
            w.lambdaX = wc.forwardImpulse_;
            w.lambdaY = wc.sideImpulse_;
            ApplyRow(w.up, c, w.normal);
            ApplyRow(w.fwd, c, w.lambdaX);
            ApplyRow(w.side, c, w.lambdaY);
        }
        w.spin = wc.spin_;
    }

    for (int it = 0; it < kIterations; ++it) {
        for (int i = 0; i < n; ++i) {
            Work& w = work[i];
            if (!w.grounded) continue;
            // Suspension (pushes only) and the bump stop past full compression.
            float target;
            if (w.fixedImpulse >= 0) {
                target = w.fixedImpulse;
            } else {
                float jv = RowVelocity(w.up, c) - w.groundUp;
                // Clamping the accumulated impulse rather than the change lets a later sweep take
                // back part of an earlier push without the ground ever pulling.
                target = std::max(
                    0.0f, w.normal - (jv + w.gamma * w.normal - w.bias) / (w.up.k + w.gamma));
            }
            ApplyRow(w.up, c, target - w.normal);
            w.normal = target;
            if (w.penetration > 0) {
                float jv = RowVelocity(w.up, c) - w.groundUp;
                // Aims to undo a fifth of the penetration per step: 0.05 at dt 0.02 asks for 0.5
                // m/s upwards.
                float nb = std::max(0.0f, w.bump + (0.2f * w.penetration / dt - jv) / w.up.k);
                ApplyRow(w.up, c, nb - w.bump);
                w.bump = nb;
            }
            const float load = (w.normal + w.bump) / dt;
            const float lx = dt * load * w.muX, ly = dt * load * w.muY;

            // Sideways candidate.
            float newY = 0;
            float By = dt * load * w.stiffY + (w.anchored ? dt * dt * w.anchorK : 0.0f);
            if (By > 0 && ly > 0) {
                float Ay = w.anchored ? -dt * w.anchorK * w.anchorY : 0.0f;
                float gamma = 1.0f / By;
                float vs = RowVelocity(w.side, c) - w.groundSide;
                // Settles at Ay - By * vs within the limit. If the contact has no load or grip,
                // newY stays 0 and the old impulse is withdrawn below.
                newY = w.lambdaY - (vs + gamma * w.lambdaY - Ay * gamma) / (w.side.k + gamma);
                newY = Clamp(newY, -ly, ly);
            }
            // Forward block against the chassis without this wheel's forward impulse.
            float vf = RowVelocity(w.fwd, c) - w.groundFwd;
            // Takes out this wheel's present forward impulse, because SolveForward solves for the
            // whole impulse and not a change.
            float vBase = vf - w.fwd.k * w.lambdaX;
            float spin;
            float newX = SolveForward(w, vBase, w.fwd.k, load, dt, lx, spin);
            w.limitX = lx;
            w.limitY = ly;
            // Shared friction ellipse.
            if (lx > 0 && ly > 0) {
                // At 0.8 of the forward and 0.9 of the sideways limit, e is 1.45 and both shrink
                // by 0.83, to about 0.66 and 0.75. The forward block is then solved again so that
                // the spin matches the smaller impulse.
                float e = (newX / lx) * (newX / lx) + (newY / ly) * (newY / ly);
                if (e > 1.0f) {
                    float scale = 1.0f / std::sqrt(e);
                    w.limitX = std::fabs(newX) * scale;
                    w.limitY = std::fabs(newY) * scale;
                    newX = SolveForward(w, vBase, w.fwd.k, load, dt, w.limitX, spin);
                    newY = Clamp(newY, -w.limitY, w.limitY);
                }
            }
            // Both impulses are applied only now, since the ellipse may still have changed either
            // candidate.
            ApplyRow(w.fwd, c, newX - w.lambdaX);
            ApplyRow(w.side, c, newY - w.lambdaY);
            w.lambdaX = newX;
            w.lambdaY = newY;
            w.spin = spin;
        }
    }

    for (int i = 0; i < n; ++i) {
        WheelFrame& fr = frames[i];
        WheelCollider& wc = *fr.wheel;
        Work& w = work[i];
        if (!w.grounded) {
            // In the air there is no tyre term; only damping, brake and drive act on the free
            // spin.
            w.spin = SolveSpin(w.a, -w.inertia * w.spinFree, w.r, 0, 0, 0, dt * w.brake,
                               dt * w.driveTorque, w.driveTarget);
        }
        wc.spin_ = w.spin;
        wc.spinAngle_ = Mathf::Repeat(wc.spinAngle_ + w.spin * dt * Mathf::Rad2Deg, 360.0f);
        // A pending drive lasts for one step.
        wc.drivePending_ = false;
        const float travel = std::max(wc.suspensionDistance_, 0.0f);
        wc.grounded_ = w.grounded;
        if (!w.grounded) {
            wc.extension_ = travel;
            wc.normalImpulse_ = wc.forwardImpulse_ = wc.sideImpulse_ = 0;
            wc.hit_ = WheelHit{};
            wc.anchored_ = false;
            wc.anchorGround_ = nullptr;
            continue;
        }
        wc.extension_ = Mathf::Clamp(fr.hitDistance - w.r, 0.0f, travel);
        // Stored without the bump part, as this is what the next step's warm start applies.
        wc.normalImpulse_ = w.normal;
        wc.forwardImpulse_ = w.lambdaX;
        wc.sideImpulse_ = w.lambdaY;
        fr.impulse = w.up.lin * (w.normal + w.bump) + w.f * w.lambdaX + w.s * w.lambdaY;

        V ra = fr.appPoint - c.com;
        // Uses the solved velocity. The slips derived from it select the friction values of the
        // next step.
        V vp = c.v + V::Cross(c.w, ra) - w.groundVel;
        float vf = V::Dot(vp, w.f), vs = V::Dot(vp, w.s);
        float dx = std::max({std::fabs(vf), std::fabs(w.spin * w.r), 1.0f});
        float dy = std::max(std::fabs(vf), 1.0f);
        WheelHit& h = wc.hit_;
        h.collider = fr.ground;
        h.point = fr.point;
        h.normal = fr.normal;
        h.forwardDir = w.f;
        h.sidewaysDir = w.s;
        h.force = (w.normal + w.bump) / dt;
        // Positive when the contact moves forward faster than the tread: 10 m/s against a tread at
        // 12 gives -2 / 12 = -0.17, a driving wheel.
        h.forwardSlip = (vf - w.spin * w.r) / dx;
        h.sidewaysSlip = vs / dy;

        // Stick a contact that has (almost) stopped; let go once it slides or moves on.
        bool sliding = (w.limitX > 0 && std::fabs(w.lambdaX) >= 0.999f * w.limitX) ||
                       (w.limitY > 0 && std::fabs(w.lambdaY) >= 0.999f * w.limitY);
        float speed = std::sqrt(vf * vf + vs * vs);
        if (w.anchored) {
            if (sliding || speed > kReleaseSpeed) {
                wc.anchored_ = false;
                wc.anchorGround_ = nullptr;
            } else {
                // Without this shift, plain rolling would count as anchor error and pull the wheel
                // back.
                wc.anchor_ += w.f * (w.spin * w.r * dt);  // the patch rolls on with the wheel
            }
        } else if (fr.groundStatic && !sliding && speed < kAnchorSpeed) {
            // Also reached when the ground changed under a stuck wheel: the anchor then restarts
            // at the present contact point, dropping the old error.
            wc.anchored_ = true;
            wc.anchor_ = fr.point;
            wc.anchorGround_ = fr.ground;
        } else {
            wc.anchored_ = false;
            wc.anchorGround_ = nullptr;
        }
    }
}

}  // namespace engine::detail
