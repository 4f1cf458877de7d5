#include "engine/physics/detail/RayBatch.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine::detail {

namespace {

// Room round the rays' box: a leaf the world's box test lets through comes within rounding of
// the ray (well under a millimetre at a few kilometres from the origin).
constexpr float kBoxMargin = 0.05f;

constexpr int kInitialLeaves = 64;

struct Collect : btBroadphaseAabbCallback {
    std::vector<RayBatch::Leaf>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back({static_cast<const btCollisionObject*>(proxy->m_clientObject),
                        static_cast<const btDbvtProxy*>(proxy)->leaf->volume});
        return true;
    }
};

// Takes nothing: the world's ray cast is run only for the terms its box test uses.
struct NoResult : btCollisionWorld::RayResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 0; }
};

// The nearest hit of one mesh, reported as the world's ray callback takes it: a later
// triangle replaces the kept one only when strictly nearer.
struct MeshResult : btCollisionWorld::RayResultCallback {
    float length = 0;
    bool any = false;
    float best = 0;
    Vector3 normal;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        float t = r.m_hitFraction * length;
        if (any && t >= best) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        any = true;
        best = t;
        normal = RayBatch::HitNormal(r, normalInWorldSpace);
        return r.m_hitFraction;
    }
};

// The nearest of the hits offered, and whether another collider was hit just as near.
struct Nearest {
    ColliderBackend* hit = nullptr;
    float best = 0;
    Vector3 normal;
    bool tie = false;
    bool undefined = false;  // a NaN distance: only the order of hits tells what it does

    void Offer(ColliderBackend* c, float t, Vector3 n) {
        if (!(t == t)) {
            undefined = true;
        } else if (!hit || t < best) {
            hit = c, best = t, normal = n, tie = false;
        } else if (t == best) {
            tie = true;
        }
    }
};

}  // namespace

void RayBatch::Broadphase::rayTest(const btVector3& from, const btVector3& to,
                                   btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                                   const btVector3& aabbMax) {
    if (!capture) {
        btDbvtBroadphase::rayTest(from, to, callback, aabbMin, aabbMax);
        return;
    }
    capture->from = from;
    capture->inverse = callback.m_rayDirectionInverse;
    capture->aabbMin = aabbMin;
    capture->aabbMax = aabbMax;
    for (int i = 0; i < 3; ++i)
        capture->signs[i] = callback.m_signs[i];
    capture->lambdaMax = callback.m_lambda_max;
    capture = nullptr;
}

Vector3 RayBatch::HitNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return FromBt(n).normalized();
}

bool RayBatch::Tests(const ColliderBackend& c, unsigned layerMask, bool hitTriggers) {
    if (!c.usable) return false;
    int layer = c.collider->gameObject()->layer();
    if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) return false;
    return !(c.collider->isTrigger() && !hitTriggers);
}

void RayBatch::Begin(Broadphase& broadphase, Vector3 lo, Vector3 hi) {
    if (leaves_.capacity() == 0) leaves_.reserve(kInitialLeaves);
    leaves_.clear();
    const Vector3 margin{kBoxMargin, kBoxMargin, kBoxMargin};
    Collect collect;
    collect.out = &leaves_;
    broadphase.aabbTest(ToBt(lo - margin), ToBt(hi + margin), collect);
}

RayBatch::Answer RayBatch::Cast(btCollisionWorld& world, Broadphase& broadphase, Vector3 from,
                                Vector3 dir, float length, const BodyBackend* exclude,
                                RaycastHit& out) {
    const Vector3 to = from + dir * length;
    const btVector3 btFrom = ToBt(from), btTo = ToBt(to);
    Broadphase::RayTerms terms;
    broadphase.capture = &terms;
    NoResult none;
    world.rayTest(btFrom, btTo, none);
    if (broadphase.capture) {  // the world did not come to its broadphase
        broadphase.capture = nullptr;
        return Answer::Unsure;
    }
    btTransform fromTrans, toTrans;
    fromTrans.setIdentity();
    fromTrans.setOrigin(btFrom);
    toTrans.setIdentity();
    toTrans.setOrigin(btTo);

    Nearest nearest;
    auto convex = [&](ColliderBackend* c) {
        if (!Tests(*c, ~0u, false) || c->convex.Contains(from)) return;
        float t;
        Vector3 n;
        if (c->convex.Raycast(from, dir, length, t, n)) nearest.Offer(c, t, n);
    };
    for (const Leaf& leaf : leaves_) {
        // The world's box test of a tree node, as its walk makes it.
        const btVector3 bounds[2] = {leaf.volume.Mins() - terms.aabbMax,
                                     leaf.volume.Maxs() - terms.aabbMin};
        btScalar tmin = 1;
        if (!btRayAabb2(terms.from, terms.inverse, terms.signs, bounds, tmin, 0, terms.lambdaMax))
            continue;
        const btCollisionObject* o = leaf.object;
        if (exclude && o == exclude->body.get()) continue;
        if (ColliderBackend* c = ColliderRecordOf(o)) {
            if (c->convex.valid()) {
                convex(c);
            } else if (Tests(*c, ~0u, false)) {
                MeshResult mesh;
                mesh.length = length;
                mesh.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
                btCollisionWorld::rayTestSingle(
                    fromTrans, toTrans, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                    o->getWorldTransform(), mesh);
                if (mesh.any) nearest.Offer(c, mesh.best, mesh.normal);
            }
        } else if (BodyBackend* b = BodyRecordOf(o)) {
            for (ColliderBackend* c : b->children)
                convex(c);
        }
    }
    if (nearest.tie || nearest.undefined) return Answer::Unsure;
    if (!nearest.hit) return Answer::Miss;
    out.collider = nearest.hit->collider;
    out.distance = nearest.best;
    out.point = from + dir * nearest.best;
    out.normal = nearest.normal;
    return Answer::Hit;
}

}  // namespace engine::detail
