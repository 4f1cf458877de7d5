#pragma once
// Short ray casts that lie close together (the wheels of one body in one step) answered from
// one walk of the broadphase by the box round them all, instead of one walk of the whole tree
// each. Each ray tests exactly the leaves the world's own ray cast visits (its box test, with
// the ray terms the world itself sets up) and the nearest hit among them is the answer. Where
// two colliders are hit at the same distance, the world's order of visiting leaves picks one,
// and only its own walk knows that order: such a ray is left to it. Knows nothing of wheels.

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Backend.h"

namespace engine::detail {

class RayBatch {
  public:
    // The world's broadphase, which can hand over the terms of a ray cast's box test instead
    // of walking the tree for it.
    class Broadphase : public btDbvtBroadphase {
      public:
        struct RayTerms {
            btVector3 from, inverse, aabbMin, aabbMax;
            unsigned signs[3] = {0, 0, 0};
            btScalar lambdaMax = 0;
        };
        void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                     const btVector3& aabbMin, const btVector3& aabbMax) override;
        RayTerms* capture = nullptr;  // set: the next ray cast only fills it in
    };

    enum class Answer { Miss, Hit, Unsure };

    // Collects the leaves that meet the box from `lo` to `hi`, which holds every ray to come.
    void Begin(Broadphase& broadphase, Vector3 lo, Vector3 hi);
    // The world's answer to a ray cast from `from` along the unit `dir`, solid colliders only,
    // `exclude`'s parts left out; Unsure where only the world's own walk can tell.
    Answer Cast(btCollisionWorld& world, Broadphase& broadphase, Vector3 from, Vector3 dir,
                float length, const BodyBackend* exclude, RaycastHit& out);

    // Whether a ray cast tests collider `c`: usable, on a layer of the mask, not a trigger
    // unless triggers are hit.
    static bool Tests(const ColliderBackend& c, unsigned layerMask, bool hitTriggers);
    // Unit world normal of a hit Bullet reports on a mesh.
    static Vector3 HitNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace);

    // A leaf of the broadphase with the box its tree node holds.
    struct Leaf {
        const btCollisionObject* object;
        btDbvtVolume volume;
    };

  private:
    std::vector<Leaf> leaves_;
};

}  // namespace engine::detail
