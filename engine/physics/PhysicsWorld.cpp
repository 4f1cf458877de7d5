/*
 * Runs a Bullet world for the registered colliders and rigidbodies. Registration and setters mark
 * records dirty, and Sync turns those marks and moved transforms into Bullet objects before a
 * step, a ray cast or a bounds query. Step then simulates, writes poses back to the transforms,
 * compares this step's overlaps and contacts with the last step's and sends the differences as
 * callbacks. Convex colliders exist twice: as Bullet shapes for contacts and as ConvexShape values
 * for ray casts and trigger overlaps. Wheels have no Bullet shape and act through rays and forces
 * in the pre-tick.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/Backend.h"
#include "engine/physics/detail/RayBatch.h"
#include "engine/physics/detail/WheelSolver.h"

namespace engine {

namespace {

constexpr float kTouchDistance = 0.01f;  // contact points closer than this count as touching
// Raycast cuts longer and infinite distances to this, because the ray's end point is computed from
// the length and has to be finite.
constexpr float kMaxRayLength = 1e5f;
constexpr float kWheelHalfWidth = 0.3f;  // of the radius: the wheel's shape for triggers
// Sizes the per-wheel scratch arrays. SolveWheels clamps its count to this, so a seventeenth wheel
// on one body gets no ray and no force.
constexpr int kMaxWheelsPerBody = 16;

// Pose of `t` in the frame of `root` (root's scale applied to positions) and its lossy scale.
void RelativePose(const Transform* t, const Transform* root, Pose& pose, Vector3& scale) {
    // Walks from `t` up to, but not including, the root and wraps the result so far in each
    // parent's scale, rotation and position. When `t` is the root the loop does nothing and just
    // the root's lossy scale remains. A child at (1, 0, 0) under a root scaled by 2 comes out at
    // (2, 0, 0), so the pose can be combined with an unscaled body pose.
    Vector3 p;
    Quaternion q;
    Vector3 s = Vector3::one();
    for (const Transform* n = t; n && n != root; n = n->parent()) {
        p = n->localPosition() + n->localRotation() * Vector3::Scale(n->localScale(), p);
        q = n->localRotation() * q;
        s = Vector3::Scale(n->localScale(), s);
    }
    Vector3 rs = root->lossyScale();
    pose = {Vector3::Scale(rs, p), q.normalized()};
    scale = Vector3::Scale(rs, s);
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// A mesh has no centre setting, so it yields zero and its vertices count straight from the
// object's origin.
Vector3 ShapeCenter(const Collider* c) {
    switch (c->shape()) {
        case Collider::Shape::Box:
            return static_cast<const BoxCollider*>(c)->center();
        case Collider::Shape::Sphere:
            return static_cast<const SphereCollider*>(c)->center();
        case Collider::Shape::Capsule:
            return static_cast<const CapsuleCollider*>(c)->center();
        case Collider::Shape::Wheel:
            return static_cast<const WheelCollider*>(c)->center();
        case Collider::Shape::Mesh:
            break;
    }
    return {};
}

struct CapsuleDims {
    int axis;
    float radius;
    float halfLength;
};

// Takes the larger of the two scales across the axis for the radius and the scale along it for the
// length. With radius 0.5, height 2, axis Y and scale (1, 3, 2), the radius becomes 0.5 * 2 = 1
// and the half length 0.5 * 2 * 3 - 1 = 2. A height shorter than the two caps gives half length 0,
// which is a sphere.
CapsuleDims CapsuleOf(const CapsuleCollider* c, Vector3 scale) {
    int axis = std::clamp(c->direction(), 0, 2);
    Vector3 s = Abs(scale);
    float across =
        axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    float radius = std::max(c->radius(), 0.0f) * across;
    float halfLength = std::max(0.0f, 0.5f * std::max(c->height(), 0.0f) * s[axis] - radius);
    return {axis, radius, halfLength};
}

}  // namespace

// ---- Implementation ------------------------------------------------------------------

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& o) : owner(o) {
        world.setGravity(btVector3(0, 0, 0));  // applied per body in the pre-tick
        // With this off, Bullet refreshes the boxes of active objects alone, so code here that
        // moves a sleeping static or trigger object has to call updateSingleAabb itself.
        world.setForceUpdateAllAabbs(false);
        // The last argument asks for the call before each internal step, so wheel forces and
        // gravity are in place when Bullet integrates velocities.
        world.setInternalTickCallback(&Impl::PreTickThunk, this, true);
        world.getSolverInfo().m_numIterations = 10;
        // Room for a busy scene, so that steps do not allocate.
        for (auto* v : {&overlaps, &nextOverlaps})
            v->reserve(128);
        for (auto* v : {&contacts, &nextContacts})
            v->reserve(32);
        events.reserve(128);
        candidates.reserve(256);
    }

    // The record lists are declared after `world` and so are destroyed before it; every object has
    // to leave the world here, while both still exist. Clearing `backend_` tells colliders and
    // bodies that outlive the world that they are no longer registered.
    ~Impl() {
        for (auto& b : bodies) {
            RemoveBody(*b);
            b->rb->backend_ = nullptr;
        }
        for (auto& c : colliders) {
            RemoveObject(*c);
            c->collider->backend_ = nullptr;
        }
    }

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    detail::RayBatch::Broadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<ColliderBackend>> colliders;  // in registration order
    std::vector<std::unique_ptr<BodyBackend>> bodies;
    // Set when a collider may belong to another body or a record needs building. Rebuild returns
    // at once while it is false, so whoever marks a record dirty must set this too or build the
    // record itself.
    bool structureDirty = false;

    // Overlap and contact state between steps, sorted by key.
    struct Overlap {
        Collider* trigger;
        Collider* other;
        // Sequence numbers of `trigger` and `other`. Sorting, duplicate removal and the comparison
        // between steps go by these, not by addresses.
        uint64_t k1, k2;
    };
    // One touching pair, where `a` has the lower key. An entry starts with one point and
    // DetectContacts merges entries of the same pair, so `count` runs from 1 to 4 and array
    // elements beyond it are unused.
    struct Contact {
        Collider* a;
        Collider* b;
        uint64_t k1, k2;
        int count;
        std::array<Vector3, 4> onA, onB;
        std::array<Vector3, 4> normalOnB;  // from b towards a
        std::array<float, 4> distance;
    };
    std::vector<Overlap> overlaps, nextOverlaps;
    std::vector<Contact> contacts, nextContacts;

    enum class EventKind : unsigned char {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionExit
    };
    // A queued callback. The generations are those at queueing time, so delivery can tell whether
    // an earlier callback has unregistered either collider since.
    struct Event {
        EventKind kind;
        Collider* a;
        uint32_t genA;
        Collider* b;
        uint32_t genB;
        Contact contact;
    };
    std::vector<Event> events;
    struct Candidate {
        const btCollisionObject* object;
        btDbvtVolume volume;
    };
    std::vector<Candidate> candidates;
    // Scratch for one SolveWheels call, overwritten for each body; entry i of each array belongs
    // to the body's wheel i.
    std::array<detail::WheelFrame, kMaxWheelsPerBody> frames{};
    std::array<Vector2, kMaxWheelsPerBody> offsets{};
    std::array<float, kMaxWheelsPerBody> sprung{};
    std::array<float, kMaxWheelsPerBody> rayLength{};
    detail::RayBatch wheelRays;

    // ---- Records ----------------------------------------------------------------------

    static bool Valid(const Collider* c, uint32_t generation) {
        // Comparing generations also catches a collider that was disabled and enabled again after
        // the event was queued: it has a backend, but a different generation.
        return c->backend_ != nullptr && c->generation_ == generation && !c->destroyRequested() &&
               !c->gameObject()->destroyRequested();
    }

    static ColliderBackend* ColliderRecord(const btCollisionObject* o) {
        return ColliderRecordOf(o);
    }
    static BodyBackend* BodyRecord(const btCollisionObject* o) { return BodyRecordOf(o); }
    // The collider behind a Bullet object and, for a body, its compound child.
    static ColliderBackend* Resolve(const btCollisionObject* o, int child) {
        // `children` has the same order as the compound's child shapes, which is what makes
        // Bullet's child index usable here. An index outside the list, such as -1, falls back to
        // the first child.
        if (ColliderBackend* c = ColliderRecord(o)) return c;
        if (BodyBackend* b = BodyRecord(o)) {
            if (child < 0 || child >= static_cast<int>(b->children.size())) child = 0;
            return b->children.empty() ? nullptr : b->children[static_cast<size_t>(child)];
        }
        return nullptr;
    }

    void RemoveObject(ColliderBackend& c) {
        if (c.inWorld) world.removeCollisionObject(c.object.get());
        c.inWorld = false;
    }

    // Takes the body and its trigger objects out of the world but keeps the records. The
    // velocities are saved first, because BuildBody discards the Bullet body and gives them to the
    // new one.
    void RemoveBody(BodyBackend& b) {
        for (ColliderBackend* t : b.triggers)
            RemoveObject(*t);
        if (b.inWorld) {
            b.keptVelocity = FromBt(b.body->getLinearVelocity());
            b.keptAngular = FromBt(b.body->getAngularVelocity());
            world.removeRigidBody(b.body.get());
        }
        b.inWorld = false;
    }

    // The ordering key for pairs and body lists. Pairs with equal keys are merged as one, so this
    // relies on each collider having its own sequence number.
    static uint64_t Key(const Collider* c) { return c->sequence(); }

    // Erases a collider from the state carried between steps. Without this the next step would
    // compare against a pair whose collider is gone and read through its pointer. Wheels standing
    // on it lose their anchor and their hit for the same reason.
    void Forget(const Collider* c) {
        std::erase_if(overlaps, [c](const Overlap& o) { return o.trigger == c || o.other == c; });
        std::erase_if(contacts, [c](const Contact& o) { return o.a == c || o.b == c; });
        for (auto& b : bodies) {
            for (ColliderBackend* w : b->wheels) {
                auto* wheel = static_cast<WheelCollider*>(w->collider);
                if (wheel->anchorGround_ == c)
                    wheel->anchored_ = false, wheel->anchorGround_ = nullptr;
                if (wheel->hit_.collider == c) wheel->hit_.collider = nullptr;
            }
        }
    }

    // Removes the record from every list, not just the one its type suggests, because the trigger
    // flag may have changed since it was attached. The body's compound may still refer to the old
    // shape, so the body is marked dirty and callers set `structureDirty` to get it rebuilt before
    // the world is used.
    void DetachFromBody(ColliderBackend& c) {
        if (!c.body) return;
        BodyBackend& b = *c.body;
        auto drop = [&c](std::vector<ColliderBackend*>& v) { std::erase(v, &c); };
        drop(b.solids);
        drop(b.children);
        drop(b.triggers);
        drop(b.wheels);
        if (c.inWorld) RemoveObject(c);
        b.dirty = true;
        c.body = nullptr;
        c.dirty = true;
    }

    // Puts the collider into one of the body's three source lists; a null body just marks it for
    // building as a static collider. `children` is not touched here, since BuildBody fills it with
    // the solids whose shape could be built.
    void AttachToBody(ColliderBackend& c, BodyBackend* b) {
        c.body = b;
        c.dirty = true;
        if (!b) return;
        // A collider that was static until now leaves the world as an object of its own. A solid
        // comes back as a part of the compound, a trigger as an object again in BuildBody.
        RemoveObject(c);
        Collider* col = c.collider;
        auto& list = col->shape() == Collider::Shape::Wheel
                         ? b->wheels
                         : (col->isTrigger() ? b->triggers : b->solids);
        // Inserts before the first later sequence number, so the list order, and with it the
        // compound's child order, does not depend on when a collider was detached and attached
        // again.
        auto at = std::find_if(list.begin(), list.end(), [col](ColliderBackend* o) {
            return o->collider->sequence() > col->sequence();
        });
        list.insert(at, &c);
        b->dirty = true;
    }

    // The search starts at the collider's own object and goes up, so the nearest body wins. A
    // Rigidbody without a backend is passed over, which lets colliders fall through to an outer
    // body or become static.
    static Rigidbody* FindBody(const Collider* c) {
        for (Transform* t = c->transform(); t; t = t->parent()) {
            for (const auto& comp : t->gameObject()->components()) {
                auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                if (rb && rb->backend_ && !rb->destroyRequested()) return rb;
            }
        }
        return nullptr;
    }

    // ---- Shapes -----------------------------------------------------------------------

    bool BuildShape(ColliderBackend& c) {
        Collider* col = c.collider;
        // The shape goes before the mesh data because a triangle mesh shape refers to that data. A
        // false result leaves the collider without a shape, and callers mark it unusable.
        c.shape.reset();
        c.meshData.reset();
        Vector3 s = c.scale;
        switch (col->shape()) {
            case Collider::Shape::Box: {
                Vector3 half =
                    Abs(Vector3::Scale(static_cast<BoxCollider*>(col)->size(), s)) * 0.5f;
                auto box = std::make_unique<btBoxShape>(ToBt(half));
                float smallest = std::min({half.x, half.y, half.z});
                // Bullet keeps the margin inside the box, so a thin box needs a smaller one. With
                // a margin of 0.04 and a smallest half extent of 0.05, 0.05 is below 0.08 and the
                // margin becomes 0.025.
                if (smallest < 2 * box->getMargin())
                    box->setMargin(std::max(0.5f * smallest, 1e-4f));
                c.shape = std::move(box);
                return true;
            }
            case Collider::Shape::Sphere: {
                // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at
                // scale (1, -3, 2) becomes 1.5. The lower limit keeps Bullet from getting a zero
                // radius.
                float r = std::max(static_cast<SphereCollider*>(col)->radius(), 0.0f) *
                          MaxAbs(MaxAbs(s.x, s.y), s.z);
                c.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
                return true;
            }
            case Collider::Shape::Capsule: {
                CapsuleDims d = CapsuleOf(static_cast<CapsuleCollider*>(col), s);
                // Bullet's capsule height is the distance between the cap centres, not the whole
                // length, hence twice the half length.
                float r = std::max(d.radius, 1e-4f), h = 2 * d.halfLength;
                if (d.axis == 0)
                    c.shape = std::make_unique<btCapsuleShapeX>(r, h);
                else if (d.axis == 1)
                    c.shape = std::make_unique<btCapsuleShape>(r, h);
                else
                    c.shape = std::make_unique<btCapsuleShapeZ>(r, h);
                return true;
            }
            case Collider::Shape::Mesh: {
                auto* mesh = static_cast<MeshCollider*>(col);
                const auto& verts = mesh->vertices();
                const auto& tris = mesh->triangles();
                // `reported` keeps the message from repeating at each rebuild; ColliderChanged
                // clears it, so a collider that is still wrong after an edit is reported again.
                if (col->isTrigger() || c.body) {
                    if (!c.reported)
                        Log::Error("MeshCollider '{0}' is static and solid only; it is left out",
                                   col->name());
                    c.reported = true;
                    return false;
                }
                // One bad index rejects the whole mesh, since Bullet reads vertices by these
                // indices without a check of its own. An empty list or one that is not a multiple
                // of three is rejected too.
                bool ok = !tris.empty() && tris.size() % 3 == 0;
                for (int i : tris)
                    ok = ok && i >= 0 && i < static_cast<int>(verts.size());
                if (!ok) {
                    if (!c.reported)
                        Log::Error("MeshCollider '{0}' has no valid triangles; it is left out",
                                   col->name());
                    c.reported = true;
                    return false;
                }
                // The scale is baked into the copied vertices, which is why a change of scale
                // needs a rebuild and not just a new transform.
                c.meshVertices.resize(verts.size() * 3);
                for (size_t i = 0; i < verts.size(); ++i) {
                    Vector3 v = Vector3::Scale(verts[i], s);
                    for (int k = 0; k < 3; ++k)
                        c.meshVertices[i * 3 + static_cast<size_t>(k)] = v[k];
                }
                c.meshIndices = tris;
                // Bullet keeps pointers into both arrays instead of copying them. They live in the
                // record for that reason and must not be resized while the shape is in use.
                c.meshData = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(tris.size() / 3), c.meshIndices.data(),
                    3 * static_cast<int>(sizeof(int)), static_cast<int>(verts.size()),
                    c.meshVertices.data(), 3 * static_cast<int>(sizeof(float)));
                c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshData.get(), true, true);
                return true;
            }
            case Collider::Shape::Wheel:
                // A wheel touches the ground through SolveWheels and has no Bullet shape; its
                // convex shape serves trigger overlaps.
                return false;
        }
        return false;
    }

    // World shape of a convex collider from `c.world` and `c.scale`.
    void UpdateConvex(ColliderBackend& c) {
        // Needs `c.world` and `c.scale` to be current. It also refreshes `c.aabb`, which the
        // overlap search and ColliderBounds read, so it has to run after each change of pose.
        Collider* col = c.collider;
        Vector3 center = c.world.TransformPoint(Vector3::Scale(c.scale, ShapeCenter(col)));
        Quaternion q = c.world.rotation;
        switch (col->shape()) {
            case Collider::Shape::Box:
                c.convex = detail::ConvexShape::Box(
                    center, q,
                    Abs(Vector3::Scale(static_cast<BoxCollider*>(col)->size(), c.scale)) * 0.5f);
                break;
            case Collider::Shape::Sphere:
                c.convex = detail::ConvexShape::Sphere(
                    center, std::max(static_cast<SphereCollider*>(col)->radius(), 0.0f) *
                                MaxAbs(MaxAbs(c.scale.x, c.scale.y), c.scale.z));
                break;
            case Collider::Shape::Capsule: {
                CapsuleDims d = CapsuleOf(static_cast<CapsuleCollider*>(col), c.scale);
                c.convex = detail::ConvexShape::Capsule(center, q, d.axis, d.radius, d.halfLength);
                break;
            }
            case Collider::Shape::Wheel: {
                auto* w = static_cast<WheelCollider*>(col);
                Vector3 up = q * Vector3::up();
                Quaternion steered = q * Quaternion::AngleAxis(w->steerAngle_, Vector3::up());
                float r = std::max(w->radius_, 0.01f);
                // The cylinder hangs below the centre by the current suspension extension and
                // turns with the steering, its axle along local X. A radius of 0.4 gives a half
                // width of 0.3 * 0.4 = 0.12.
                c.convex = detail::ConvexShape::Cylinder(center - up * w->extension_, steered, 0, r,
                                                         kWheelHalfWidth * r);
                break;
            }
            case Collider::Shape::Mesh:
                c.convex = {};
                break;
        }
        // A mesh has an empty convex shape, so its box is taken from the Bullet shape instead.
        if (c.convex.valid()) {
            c.aabb = c.convex.Aabb();
        } else if (c.shape) {
            btVector3 lo, hi;
            c.shape->getAabb(ToBt(c.world), lo, hi);
            c.aabb = {FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
        }
    }

    // Pose of a Bullet object for a collider: its frame plus the shape's centre.
    btTransform ObjectTransform(const ColliderBackend& c) const {
        Vector3 center = c.world.TransformPoint(Vector3::Scale(c.scale, ShapeCenter(c.collider)));
        return btTransform(ToBt(c.world.rotation), ToBt(center));
    }

    // Puts a static collider or a trigger into the world as its own object; the shape must have
    // been built before. The user pointer and tag let ColliderRecord find the way back from a
    // Bullet object.
    void AddObject(ColliderBackend& c) {
        if (!c.object) c.object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *c.object;
        o.setCollisionShape(c.shape.get());
        o.setWorldTransform(ObjectTransform(c));
        o.setUserPointer(&c);
        o.setUserIndex(kColliderTag);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.setFriction(0.5f);
        o.setRestitution(0);
        // The zero mask keeps triggers out of Bullet's pair finding, so they produce no contacts.
        // They still sit in the broadphase tree, where DetectOverlaps and ray casts find them.
        if (c.collider->isTrigger())
            world.addCollisionObject(&o, kTriggerGroup, 0);
        else
            world.addCollisionObject(&o, kStaticGroup, kBodyGroup);
        o.forceActivationState(ISLAND_SLEEPING);  // moved only by the world: no per-step refresh
        world.updateSingleAabb(&o);
        c.inWorld = true;
    }

    // Builds from scratch and remembers the transform's version, so SyncStatic can skip the
    // collider until it moves. `usable` stays false when no shape could be built, and the dirty
    // flag is cleared regardless, so a failing collider is not tried again at each rebuild.
    void BuildStatic(ColliderBackend& c) {
        RemoveObject(c);
        c.dirty = false;
        c.usable = false;
        c.convex = {};
        Transform* t = c.collider->transform();
        c.world = {t->position(), t->rotation()};
        c.scale = t->lossyScale();
        c.version = t->worldVersion();
        if (c.collider->shape() == Collider::Shape::Wheel) {
            Log::Warning("WheelCollider '{0}' has no Rigidbody to carry", c.collider->name());
            return;
        }
        if (!BuildShape(c)) return;
        c.usable = true;
        UpdateConvex(c);
        AddObject(c);
    }

    // Unchanged colliders cost one version comparison. The order of checks matters: an unusable
    // collider returns after the body search, so a wheel that had no body can still be picked up
    // once it is moved under one.
    void SyncStatic(ColliderBackend& c) {
        Transform* t = c.collider->transform();
        uint64_t v = t->worldVersion();
        if (v == c.version) return;
        c.version = v;
        if (FindBody(c.collider)) {  // moved under a body
            structureDirty = true;
            return;
        }
        if (!c.usable) return;
        Vector3 s = t->lossyScale();
        // The shapes have the scale baked in, so a new scale means a new shape. A plain move goes
        // on to update the pose and the box in place.
        if (!(s == c.scale)) {
            BuildStatic(c);
            return;
        }
        c.world = {t->position(), t->rotation()};
        UpdateConvex(c);
        c.object->setWorldTransform(ObjectTransform(c));
        world.updateSingleAabb(c.object.get());
    }

    // ---- Bodies -----------------------------------------------------------------------

    static Pose TransformPose(const Rigidbody* rb) {
        return {rb->transform()->position(), rb->transform()->rotation()};
    }

    // Builds the Bullet body and its compound, then places the triggers and wheels. The first
    // build takes its pose from the transform and its velocities from the Rigidbody, converting
    // degrees to radians. A rebuild keeps Bullet's pose and velocities, unless the transform has
    // moved since: then it starts at the transform's pose, at rest.
    void BuildBody(BodyBackend& b) {
        Rigidbody* rb = b.rb;
        Transform* t = rb->transform();
        const bool rebuilt = b.created;
        const bool fromTransform = !rebuilt || t->worldVersion() != b.version;
        Pose pose;
        Vector3 v, w;
        if (rebuilt) {
            // The pose has to be read while the old Bullet body exists, and RemoveBody has to run
            // before the kept velocities are used, since it is what fills them.
            pose = fromTransform ? TransformPose(rb) : b.ObjectPose();
            RemoveBody(b);
            if (!fromTransform) v = b.keptVelocity, w = b.keptAngular;
        } else {
            pose = TransformPose(rb);
            v = rb->velocity_;
            w = rb->angularVelocity_ * Mathf::Deg2Rad;
        }
        b.body.reset();
        b.compound = std::make_unique<btCompoundShape>(false);
        b.comOffset = Vector3::Scale(t->lossyScale(), rb->centerOfMass_);

        b.children.clear();
        for (ColliderBackend* c : b.solids) {
            RelativePose(c->collider->transform(), t, c->local, c->scale);
            c->dirty = false;
            c->convex = {};
            c->usable = BuildShape(*c);
            // An unusable solid stays in `solids`, so that a later change can bring it back, but
            // gets no entry in the compound.
            if (!c->usable) continue;
            Vector3 center =
                c->local.TransformPoint(Vector3::Scale(c->scale, ShapeCenter(c->collider)));
            // The origin of a Bullet body is its centre of mass, so parts are placed relative to
            // that. A part at (0, 1, 0) with the centre of mass at (0, 0.5, 0) goes to (0, 0.5,
            // 0).
            b.compound->addChildShape(
                btTransform(ToBt(c->local.rotation), ToBt(center - b.comOffset)), c->shape.get());
            // Must stay paired with addChildShape: Resolve uses a compound child index to look up
            // this list.
            b.children.push_back(c);
        }

        bool kinematic = rb->kinematic_;
        // Bullet takes mass 0 as immovable, which suits a kinematic body. A dynamic body gets at
        // least 1e-4, so its inverse mass is not zero and PreTick can divide by it.
        float mass = kinematic ? 0.0f : std::max(rb->mass_, 1e-4f);
        btCollisionShape* shape = b.compound.get();
        btVector3 inertia(0, 0, 0);
        // Without usable solids there is no shape to compute inertia from. Mass / 6 is the inertia
        // of a solid cube with sides of 1, so a mass of 12 gives 2 about each axis.
        if (b.children.empty()) {
            if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
            shape = b.empty.get();
            if (!kinematic) inertia = btVector3(mass / 6, mass / 6, mass / 6);
        } else if (!kinematic) {
            b.compound->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = 0.5f;
        info.m_restitution = 0;
        b.body = std::make_unique<btRigidBody>(info);
        btRigidBody& body = *b.body;
        // Gravity comes from PreTick as a force. The flag stops addRigidBody from giving the body
        // the world's own gravity value.
        body.setFlags(BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
        if (kinematic)
            body.setCollisionFlags(body.getCollisionFlags() |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
        btTransform com = ToBt(b.ComPose(pose));
        body.setWorldTransform(com);
        // Bullet works out a kinematic body's velocity from the change between the interpolation
        // transform and the world transform. Setting both to the same pose keeps a new body from
        // appearing to have jumped.
        body.setInterpolationWorldTransform(com);
        body.updateInertiaTensor();
        if (!kinematic) {
            body.setLinearVelocity(ToBt(v));
            body.setAngularVelocity(ToBt(w));
            body.setInterpolationLinearVelocity(ToBt(v));
            body.setInterpolationAngularVelocity(ToBt(w));
        }
        // Keeps the body from falling asleep, so forces and moves take effect without a wake-up
        // call.
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setUserPointer(&b);
        body.setUserIndex(kBodyTag);
        world.addRigidBody(&body, kBodyGroup, kStaticGroup | kBodyGroup);
        b.inWorld = true;
        b.created = true;
        b.dirty = false;
        // A rebuild at a moved transform counts as a teleport, so the wheels are reset as they are
        // in TeleportBody.
        if (rebuilt && fromTransform) StopWheels(b);
        b.version = t->worldVersion();

        // Triggers stay out of the compound, where they would collide as solids. Each is an object
        // of its own that UpdateBodyChildren moves along with the body.
        for (ColliderBackend* c : b.triggers) {
            RelativePose(c->collider->transform(), t, c->local, c->scale);
            c->usable = BuildShape(*c);
            c->dirty = false;
            if (!c->usable) continue;
            c->world = pose * c->local;
            UpdateConvex(*c);
            AddObject(*c);
        }
        for (ColliderBackend* c : b.wheels) {
            RelativePose(c->collider->transform(), t, c->local, c->scale);
            c->usable = true;
            c->dirty = false;
        }
        UpdateBodyChildren(b);
    }

    // After a teleport: the tyres let go of the ground and the wheels stop with the body.
    void StopWheels(BodyBackend& b) {
        for (ColliderBackend* c : b.wheels) {
            auto* w = static_cast<WheelCollider*>(c->collider);
            w->anchored_ = false;
            w->spin_ = 0;
            w->drivePending_ = false;
        }
    }

    // World poses of the parts of a body, after it moved.
    void UpdateBodyChildren(BodyBackend& b) {
        // Solids need new convex shapes but no Bullet update, as they move inside the compound.
        // Triggers are separate sleeping objects, so their transform and box are set by hand.
        Pose obj = b.ObjectPose();
        for (ColliderBackend* c : b.children) {
            c->world = obj * c->local;
            UpdateConvex(*c);
        }
        for (ColliderBackend* c : b.triggers) {
            if (!c->usable) continue;
            c->world = obj * c->local;
            UpdateConvex(*c);
            c->object->setWorldTransform(ObjectTransform(*c));
            world.updateSingleAabb(c->object.get());
        }
        for (ColliderBackend* c : b.wheels) {
            c->world = obj * c->local;
            UpdateConvex(*c);
        }
    }

    // Moves the body at once and leaves it at rest: velocities, pending forces and a pending
    // kinematic move are all dropped. The world inertia tensor depends on rotation and is
    // refreshed with it. The caller updates `version`.
    void TeleportBody(BodyBackend& b, const Pose& pose) {
        btRigidBody& body = *b.body;
        btTransform com = ToBt(b.ComPose(pose));
        body.setWorldTransform(com);
        body.setInterpolationWorldTransform(com);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        body.updateInertiaTensor();
        world.updateSingleAabb(&body);
        b.moveTo = false;
        StopWheels(b);
        UpdateBodyChildren(b);
    }

    // A child collider moved on its own: rebuild its body.
    void CheckChildren(BodyBackend& b) {
        Transform* t = b.rb->transform();
        // Exact comparison works because `local` and `scale` came from the same RelativePose
        // computation, so unchanged inputs give equal results. The scale includes the root's,
        // which also catches a rescaled body. Wheels are left out, as SolveWheels computes their
        // poses afresh.
        auto changed = [t](ColliderBackend* c) {
            Pose p;
            Vector3 s;
            RelativePose(c->collider->transform(), t, p, s);
            return !(p.position == c->local.position) || !(p.rotation == c->local.rotation) ||
                   !(s == c->scale);
        };
        for (ColliderBackend* c : b.solids)
            if (changed(c)) b.dirty = true;
        for (ColliderBackend* c : b.triggers)
            if (changed(c)) b.dirty = true;
        if (b.dirty) structureDirty = true;
    }

    // Works in three passes. First each collider is matched with its nearest body, which marks the
    // old and the new body dirty; then dirty colliders without a body are built as static; last,
    // dirty bodies are built from their finished lists.
    void Rebuild() {
        if (!structureDirty) return;
        structureDirty = false;
        for (auto& c : colliders) {
            Rigidbody* rb = FindBody(c->collider);
            BodyBackend* want = rb ? rb->backend_ : nullptr;
            if (want != c->body) {
                DetachFromBody(*c);
                AttachToBody(*c, want);
            } else if (c->body && c->dirty) {
                c->body->dirty = true;
            }
        }
        for (auto& c : colliders)
            if (!c->body && c->dirty) BuildStatic(*c);
        for (auto& b : bodies)
            if (b->dirty) BuildBody(*b);
    }

    // Brings the Bullet world in line with the transforms and all pending changes. Step, Raycast,
    // TeleportBody and ColliderBounds call it before they rely on Bullet's state.
    void Sync() {
        for (auto& b : bodies)
            if (b->inWorld) CheckChildren(*b);
        Rebuild();
        for (auto& c : colliders)
            if (!c->body) SyncStatic(*c);
        // SyncStatic may have found a collider that was moved under a body. This second pass
        // attaches it now instead of one call later; otherwise it returns at once.
        Rebuild();
        for (auto& b : bodies) {
            if (!b->inWorld) continue;
            Transform* t = b->rb->transform();
            uint64_t v = t->worldVersion();
            // Step stores the version after writing its own result, so a difference here means
            // that something else moved the object.
            if (v == b->version) continue;
            // A new scale shifts the scaled centre of mass, and the compound's parts are placed
            // relative to it, so moving the body would not be enough.
            if (!(Vector3::Scale(t->lossyScale(), b->rb->centerOfMass_) == b->comOffset)) {
                b->dirty = true;
                BuildBody(*b);
                continue;
            }
            b->version = v;
            TeleportBody(*b, TransformPose(b->rb));
        }
    }

    // ---- Ray casts --------------------------------------------------------------------

    // Bullet walks the broadphase and casts against meshes; convex colliders are tested
    // exactly here (Bullet's convex casts are only millimetre-accurate on large boxes).
    struct RayCallback : btCollisionWorld::RayResultCallback {
        const BodyBackend* exclude = nullptr;
        bool hitTriggers = false;
        unsigned layerMask = ~0u;
        Vector3 origin, dir;
        float length = 0;
        // These are mutable because needsCollision is const, yet it is where convex hits are found
        // and recorded.
        mutable ColliderBackend* hit = nullptr;
        mutable Vector3 normal{0, 1, 0};
        mutable float best = 0;  // distance of `hit`

        bool Accept(const ColliderBackend* c) const {
            return detail::RayBatch::Tests(*c, layerMask, hitTriggers);
        }

        void TestConvex(ColliderBackend* c) const {
            // A ray starting inside a convex collider ignores it and carries on to whatever lies
            // behind.
            if (!Accept(c) || c->convex.Contains(origin)) return;
            float t;
            Vector3 n;
            // Once something is hit, the search length shrinks to that distance, so later shapes
            // have to be strictly nearer.
            if (c->convex.Raycast(origin, dir, hit ? best : length, t, n) && (!hit || t < best)) {
                hit = c, best = t, normal = n;
            }
        }

        // Does the convex tests as a side effect and returns false for them, which keeps Bullet
        // from casting against the same object a second time. It returns true for an accepted
        // mesh, whose hits then arrive in addSingleResult.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (exclude && o == exclude->body.get()) return false;
            if (ColliderBackend* c = ColliderRecord(o)) {
                if (!c->convex.valid()) return Accept(c);  // a mesh: Bullet casts it
                TestConvex(c);
            } else if (BodyBackend* b = BodyRecord(o)) {
                // Body parts are tested one by one so that a hit names its own collider. Wheels
                // are not in this list, so rays pass through them.
                for (ColliderBackend* c : b->children)
                    TestConvex(c);
            }
            return false;
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                 bool normalInWorldSpace) override {
            ColliderBackend* c = ColliderRecord(r.m_collisionObject);
            float t = r.m_hitFraction * length;
            // Bullet does not know about the convex hits, so a mesh hit is compared with `best`
            // here. With length 10 and fraction 0.4, t is 4, and a convex hit at 3 wins. Returning
            // the unchanged fraction leaves Bullet's own search range as it was.
            if (!c || (hit && t >= best)) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hit = c;
            best = t;
            normal = detail::RayBatch::HitNormal(r, normalInWorldSpace);
            return r.m_hitFraction;
        }
    };

    // `dir` must have length 1, because `best` is used as a distance along it. `out` is written on
    // a hit and left alone on a miss. `exclude` leaves out one body's solids, which lets a wheel
    // ray start inside its own car.
    bool CastRay(Vector3 from, Vector3 dir, float length, const BodyBackend* exclude,
                 bool hitTriggers, unsigned layerMask, RaycastHit& out) {
        RayCallback cb;
        cb.exclude = exclude;
        cb.hitTriggers = hitTriggers;
        cb.layerMask = layerMask;
        cb.origin = from;
        cb.dir = dir;
        cb.length = length;
        cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        Vector3 to = from + dir * length;
        world.rayTest(ToBt(from), ToBt(to), cb);
        if (!cb.hit) return false;
        out.collider = cb.hit->collider;
        out.distance = cb.best;
        out.point = from + dir * cb.best;
        out.normal = cb.normal;
        return true;
    }

    // ---- Step -------------------------------------------------------------------------

    static void PreTickThunk(btDynamicsWorld* w, btScalar dt) {
        static_cast<Impl*>(w->getWorldUserInfo())->PreTick(dt);
    }

    // Wheels are solved before gravity is added as a force. SolveWheels already counts `g` in its
    // predicted velocity, so with the opposite order gravity would show up in the total force and
    // count twice.
    void PreTick(float dt) {
        const Vector3 g = owner.gravity_;
        for (auto& bp : bodies) {
            BodyBackend& b = *bp;
            if (!b.inWorld || b.rb->kinematic_) continue;
            if (!b.wheels.empty()) SolveWheels(b, dt, g);
            b.body->applyCentralForce(ToBt(g * (1.0f / b.body->getInvMass())));
        }
    }

    // Casts one ray per wheel, lets WheelSolver work on all wheels of the body together, then
    // hands the resulting impulses to Bullet as forces. The body must be dynamic, since its
    // inverse mass is used as a divisor; PreTick skips kinematic ones.
    void SolveWheels(BodyBackend& b, float dt, Vector3 g) {
        btRigidBody& body = *b.body;
        detail::Chassis c;
        c.invMass = body.getInvMass();
        c.mass = 1.0f / c.invMass;
        const btMatrix3x3& I = body.getInvInertiaTensorWorld();
        for (int r = 0; r < 3; ++r)
            c.invInertia.row[r] = FromBt(I.getRow(r));
        c.com = FromBt(body.getCenterOfMassPosition());
        // The velocity the body would have after this step without its wheels. With no other
        // force, a gravity of -9.81 and a dt of 0.02, v.y is 0.196 lower than now.
        c.v =
            FromBt(body.getLinearVelocity()) + (g + FromBt(body.getTotalForce()) * c.invMass) * dt;
        c.w = FromBt(body.getAngularVelocity()) + c.invInertia * FromBt(body.getTotalTorque()) * dt;

        Transform* root = b.rb->transform();
        Pose obj = b.ObjectPose();
        Quaternion inv = Quaternion::Inverse(obj.rotation);
        int n = std::min(static_cast<int>(b.wheels.size()), kMaxWheelsPerBody);
        Vector3 lo, hi;
        for (int i = 0; i < n; ++i) {
            ColliderBackend* rec = b.wheels[static_cast<size_t>(i)];
            auto* wheel = static_cast<WheelCollider*>(rec->collider);
            // Recomputed at each step, so a wheel object moved by script takes effect without
            // rebuilding the body.
            RelativePose(wheel->transform(), root, rec->local, rec->scale);
            Pose wp = obj * rec->local;
            detail::WheelFrame& f = frames[static_cast<size_t>(i)];
            f = detail::WheelFrame{};
            f.wheel = wheel;
            f.attach = wp.TransformPoint(Vector3::Scale(rec->scale, wheel->center_));
            f.up = wp.rotation * Vector3::up();
            f.forward = wp.rotation * (Quaternion::AngleAxis(wheel->steerAngle_, Vector3::up()) *
                                       Vector3::forward());
            // Turned into the body's own axes, so the sideways and lengthwise offsets stay the
            // same when the body rotates.
            Vector3 local = inv * (f.attach - c.com);
            offsets[static_cast<size_t>(i)] = {local.x, local.z};
            float r = std::max(wheel->radius_, 0.01f);
            // Reaches from the attachment point to the bottom of a fully extended wheel: a
            // suspension distance of 0.3 and a radius of 0.35 give 0.65.
            rayLength[static_cast<size_t>(i)] = std::max(wheel->suspensionDistance_, 0.0f) + r;
            Vector3 end = f.attach - f.up * rayLength[static_cast<size_t>(i)];
            Vector3 rlo = Vector3::Min(f.attach, end), rhi = Vector3::Max(f.attach, end);
            // The first wheel sets the bounds and the others widen them, so `lo` and `hi` enclose
            // all rays of the body for the single Begin call.
            lo = i ? Vector3::Min(lo, rlo) : rlo;
            hi = i ? Vector3::Max(hi, rhi) : rhi;
        }
        if (n > 0) wheelRays.Begin(broadphase, lo, hi);
        for (int i = 0; i < n; ++i) {
            detail::WheelFrame& f = frames[static_cast<size_t>(i)];
            const float length = rayLength[static_cast<size_t>(i)];
            RaycastHit hit;
            detail::RayBatch::Answer answer =
                wheelRays.Cast(world, broadphase, f.attach, -f.up, length, &b, hit);
            // The batch may decline to decide a ray. That ray is then cast in full with the same
            // length, excluded body and no triggers, so the solver always works from a definite
            // hit or miss.
            if (answer == detail::RayBatch::Answer::Unsure)
                answer = CastRay(f.attach, -f.up, length, &b, false, ~0u, hit)
                             ? detail::RayBatch::Answer::Hit
                             : detail::RayBatch::Answer::Miss;
            if (answer == detail::RayBatch::Answer::Hit) {
                f.hit = true;
                f.hitDistance = hit.distance;
                f.point = hit.point;
                f.normal = hit.normal;
                f.ground = hit.collider;
                ColliderBackend* g2 = hit.collider->backend_;
                // Ground that belongs to a body can move, so its velocity at the contact point,
                // including its spin, goes into the solver. For other ground the defaults of
                // WheelFrame stay.
                if (g2 && g2->body) {
                    btRigidBody& gb = *g2->body->body;
                    f.groundStatic = false;
                    f.groundVelocity = FromBt(
                        gb.getVelocityInLocalPoint(ToBt(hit.point) - gb.getCenterOfMassPosition()));
                }
            }
        }
        detail::WheelSolver::SprungMasses(c.mass, offsets.data(), n, sprung.data());
        for (int i = 0; i < n; ++i)
            frames[static_cast<size_t>(i)].wheel->sprungMass_ = sprung[static_cast<size_t>(i)];

        detail::WheelSolver::Solve(c, frames.data(), n, dt, g);

        for (int i = 0; i < n; ++i) {
            const detail::WheelFrame& f = frames[static_cast<size_t>(i)];
            if (!f.hit || f.impulse.sqrMagnitude() == 0) continue;
            // Bullet multiplies forces by the step time, so dividing by it here gives back the
            // wanted impulse: 20 over a step of 0.02 is applied as 1000.
            btVector3 force = ToBt(f.impulse * (1.0f / dt));
            body.applyForce(force, ToBt(f.appPoint - c.com));
            ColliderBackend* g2 = f.ground ? f.ground->backend_ : nullptr;
            // The ground gets the opposite force at the contact point if it is another dynamic
            // body. A kinematic one cannot be pushed, and pushing the body itself would cancel the
            // wheel's effect.
            if (g2 && g2->body && g2->body != &b && !g2->body->rb->kinematic_) {
                btRigidBody& gb = *g2->body->body;
                gb.applyForce(-force, ToBt(f.point) - gb.getCenterOfMassPosition());
            }
        }
    }

    // The order matters: Sync so that the simulation sees current transforms, then the simulation,
    // then all parts moved to their new poses, then detection, which reads those poses. Callbacks
    // run last because they may change any of it.
    void Step(float dt) {
        Sync();
        for (auto& bp : bodies) {
            BodyBackend& b = *bp;
            if (!b.inWorld) continue;
            // Taken before the simulation because the solver alters velocities on impact;
            // collision reports use this value as the speed of approach.
            b.previousVelocity = FromBt(b.body->getLinearVelocity());
            // Sets the world transform alone, unlike a teleport. The interpolation transform still
            // holds the old pose, and from the difference Bullet derives the velocity with which
            // the body pushes others.
            if (b.rb->kinematic_ && b.moveTo)
                b.body->setWorldTransform(ToBt(b.ComPose(b.moveTarget)));
        }
        // Zero substeps makes Bullet take one step of exactly `dt`, so PreTick runs once per call.
        world.stepSimulation(dt, 0, dt);
        for (auto& bp : bodies) {
            BodyBackend& b = *bp;
            if (!b.inWorld) continue;
            Transform* t = b.rb->transform();
            // A kinematic body without a pending move is skipped: its transform is the source of
            // its pose, not the result.
            if (!b.rb->kinematic_ || b.moveTo) {
                Pose p = b.ObjectPose();
                t->SetPositionAndRotation(p.position, p.rotation);
                // Without this the next Sync would take the pose just written for an outside move
                // and teleport the body, losing its velocity.
                b.version = t->worldVersion();
                b.moveTo = false;
            }
            UpdateBodyChildren(b);
        }
        DetectOverlaps();
        DetectContacts();
        Dispatch();
    }

    // ---- Overlaps and contacts ----------------------------------------------------------

    // The leaves of one walk of the broadphase, each with the box the walk tested it by.
    struct AabbCollector : btBroadphaseAabbCallback {
        std::vector<Candidate>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            out->push_back({static_cast<const btCollisionObject*>(proxy->m_clientObject),
                            static_cast<const btDbvtProxy*>(proxy)->leaf->volume});
            return true;
        }
    };

    // Records a pair of one trigger and one solid. A wheel counts as a solid even with its trigger
    // flag set. The box test comes first because it is cheaper than the exact one; a mesh has no
    // valid convex shape and so never pairs with a trigger.
    void Consider(ColliderBackend& s, ColliderBackend& c) {
        if (!c.usable || !c.convex.valid()) return;
        bool sTrigger = s.collider->isTrigger() && s.collider->shape() != Collider::Shape::Wheel;
        bool cTrigger = c.collider->isTrigger() && c.collider->shape() != Collider::Shape::Wheel;
        if (sTrigger == cTrigger) return;  // two solids collide, two triggers ignore each other
        if (!detail::AabbOverlap(s.aabb, c.aabb) || !detail::Overlap(s.convex, c.convex)) return;
        Collider* trigger = sTrigger ? s.collider : c.collider;
        Collider* other = sTrigger ? c.collider : s.collider;
        nextOverlaps.push_back({trigger, other, Key(trigger), Key(other)});
    }

    static bool Queries(const ColliderBackend& s) { return s.usable && s.convex.valid(); }

    // The leaves a walk for `s` alone would find: those of the body's walk whose box meets
    // its own, by the walk's own test.
    void Query(BodyBackend& b, ColliderBackend& s) {
        if (!Queries(s)) return;
        const btDbvtVolume box = btDbvtVolume::FromMM(ToBt(s.aabb.min()), ToBt(s.aabb.max()));
        for (const Candidate& candidate : candidates) {
            if (!::Intersect(candidate.volume, box)) continue;
            const btCollisionObject* o = candidate.object;
            if (ColliderBackend* c = ColliderRecord(o)) {
                // A body's own triggers do not react to its own parts.
                if (c->body != &b) Consider(s, *c);
            } else if (BodyBackend* other = BodyRecord(o)) {
                if (other == &b) continue;
                for (ColliderBackend* c : other->children)
                    Consider(s, *c);
                for (ColliderBackend* c : other->wheels)
                    Consider(s, *c);
            }
        }
    }

    template <typename T>
    static bool Less(const T& x, const T& y) {
        return x.k1 != y.k1 ? x.k1 < y.k1 : x.k2 < y.k2;
    }

    // The search starts from bodies, so a static trigger is found when a body's part meets it,
    // while two static colliders are never compared. Unusable and shapeless parts are skipped; a
    // body with none left does no walk.
    void DetectOverlaps() {
        nextOverlaps.clear();
        for (auto& bp : bodies) {
            BodyBackend& b = *bp;
            if (!b.inWorld) continue;
            // One walk of the broadphase for the whole body, by the box round its parts.
            bool any = false;
            Vector3 lo, hi;
            for (const auto* list : {&b.children, &b.triggers, &b.wheels})
                for (const ColliderBackend* s : *list) {
                    if (!Queries(*s)) continue;
                    // The first part sets the box, the others widen it. Starting from zero instead
                    // would stretch the box to the world's origin.
                    lo = any ? Vector3::Min(lo, s->aabb.min()) : s->aabb.min();
                    hi = any ? Vector3::Max(hi, s->aabb.max()) : s->aabb.max();
                    any = true;
                }
            if (!any) continue;
            candidates.clear();
            AabbCollector collect;
            collect.out = &candidates;
            broadphase.aabbTest(ToBt(lo), ToBt(hi), collect);
            for (ColliderBackend* s : b.children)
                Query(b, *s);
            for (ColliderBackend* s : b.triggers)
                Query(b, *s);
            for (ColliderBackend* s : b.wheels)
                Query(b, *s);
        }
        // Pairs of two sensors can be found from both sides.
        std::sort(nextOverlaps.begin(), nextOverlaps.end(), Less<Overlap>);
        // Removing duplicates needs equal keys side by side, hence the sort before it. Dispatch
        // relies on the same order.
        nextOverlaps.erase(std::unique(nextOverlaps.begin(), nextOverlaps.end(),
                                       [](const Overlap& x, const Overlap& y) {
                                           return x.k1 == y.k1 && x.k2 == y.k2;
                                       }),
                           nextOverlaps.end());
    }

    // Stores one Bullet point as a contact of its own, to be merged later. `a` is the collider
    // with the lower key; `swapped` says that this is Bullet's B.
    void AddContactPoint(Collider* a, Collider* b, const btManifoldPoint& pt, bool swapped) {
        Contact c{};
        c.a = a;
        c.b = b;
        c.k1 = Key(a);
        c.k2 = Key(b);
        c.count = 1;
        Vector3 pa = FromBt(pt.getPositionWorldOnA()), pb = FromBt(pt.getPositionWorldOnB());
        Vector3 n = FromBt(pt.m_normalWorldOnB);  // from Bullet's B towards its A
        c.onA[0] = swapped ? pb : pa;
        c.onB[0] = swapped ? pa : pb;
        // Bullet's normal runs from its B to its A. With the two swapped it would run from `a` to
        // `b`, so it is negated to keep the direction that MakeCollision expects.
        c.normalOnB[0] = swapped ? -n : n;
        c.distance[0] = pt.getDistance();
        nextContacts.push_back(c);
    }

    // Gathers touching points from Bullet's manifolds, carries over pairs that Bullet dropped too
    // early, then sorts and merges them into one entry per pair for Dispatch to compare.
    void DetectContacts() {
        nextContacts.clear();
        int m = dispatcher.getNumManifolds();
        for (int i = 0; i < m; ++i) {
            btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(i);
            for (int k = 0; k < pm->getNumContacts(); ++k) {
                const btManifoldPoint& pt = pm->getContactPoint(k);
                // Manifolds also hold points that are merely close. One at 0.015 is skipped, one
                // at 0.005 or any negative distance counts as touching.
                if (pt.getDistance() > kTouchDistance) continue;
                ColliderBackend* c0 = Resolve(pm->getBody0(), pt.m_index0);
                ColliderBackend* c1 = Resolve(pm->getBody1(), pt.m_index1);
                if (!c0 || !c1 || c0 == c1) continue;
                // Putting the lower key first gives a pair the same identity in each step,
                // whichever way round Bullet reports it.
                if (Key(c0->collider) < Key(c1->collider))
                    AddContactPoint(c0->collider, c1->collider, pt, false);
                else
                    AddContactPoint(c1->collider, c0->collider, pt, true);
            }
        }
        // Bullet drops a compound part's manifold as soon as the part's box stops touching,
        // so a body pressed against a wall would flicker; keep a convex pair that touched
        // last step while it stays within the touch distance.
        size_t found = nextContacts.size();
        for (const Contact& old : contacts) {
            bool seen = false;
            // Checks the `found` entries from Bullet alone; those appended by this loop are
            // already known to be other pairs.
            for (size_t i = 0; i < found && !seen; ++i)
                seen = nextContacts[i].a == old.a && nextContacts[i].b == old.b;
            if (seen) continue;
            ColliderBackend *ra = old.a->backend_, *rb = old.b->backend_;
            // A kept pair brings along last step's points. It was missing from the new list, so
            // nothing gets merged into it.
            if (ra && rb && detail::Overlap(ra->convex, rb->convex, kTouchDistance))
                nextContacts.push_back(old);
        }
        std::sort(nextContacts.begin(), nextContacts.end(), Less<Contact>);
        // Merge the points of one pair (up to four, deepest first kept in order of arrival).
        size_t out = 0;
        // Compacts in place: `out` does not run ahead of `i`, so no unread entry is overwritten.
        // Points of a pair beyond the fourth are dropped.
        for (size_t i = 0; i < nextContacts.size(); ++i) {
            if (out > 0 && nextContacts[out - 1].k1 == nextContacts[i].k1 &&
                nextContacts[out - 1].k2 == nextContacts[i].k2) {
                Contact& d = nextContacts[out - 1];
                if (d.count < 4) {
                    int j = d.count++;
                    d.onA[j] = nextContacts[i].onA[0];
                    d.onB[j] = nextContacts[i].onB[0];
                    d.normalOnB[j] = nextContacts[i].normalOnB[0];
                    d.distance[j] = nextContacts[i].distance[0];
                }
            } else {
                nextContacts[out++] = nextContacts[i];
            }
        }
        nextContacts.resize(out);
    }

    // Compares the sorted lists of the last step and this one, queues all events, and delivers
    // them once both comparisons are done. Delivering along the way would let a callback edit the
    // lists while they are being walked.
    void Dispatch() {
        events.clear();
        auto push = [this](EventKind kind, Collider* a, Collider* b, const Contact* data) {
            Event e{kind, a, a->generation_, b, b->generation_, {}};
            if (data) e.contact = *data;
            events.push_back(e);
        };
        // Trigger exits, enters, stays.
        {
            size_t i = 0, j = 0;
            // Walks both lists side by side. If the last step had pairs P1 and P2 and this one has
            // P2 and P3, this loop queues the exit of P1, the second loop the enter of P3 and the
            // third the stay of P2.
            while (i < overlaps.size() || j < nextOverlaps.size()) {
                if (j == nextOverlaps.size() ||
                    (i < overlaps.size() && Less(overlaps[i], nextOverlaps[j]))) {
                    push(EventKind::TriggerExit, overlaps[i].trigger, overlaps[i].other, nullptr),
                        ++i;
                } else if (i == overlaps.size() || Less(nextOverlaps[j], overlaps[i])) {
                    // A new pair is passed over here; its enter is queued in the next loop, after
                    // all exits.
                    ++j;
                } else {
                    ++i, ++j;
                }
            }
            i = 0, j = 0;
            while (j < nextOverlaps.size()) {
                while (i < overlaps.size() && Less(overlaps[i], nextOverlaps[j]))
                    ++i;
                // The old list has been advanced to the first entry not below the new one, so the
                // two are equal exactly when the new one is not below it either.
                bool stay = i < overlaps.size() && !Less(nextOverlaps[j], overlaps[i]);
                if (!stay)
                    push(EventKind::TriggerEnter, nextOverlaps[j].trigger, nextOverlaps[j].other,
                         nullptr);
                ++j;
            }
            i = 0, j = 0;
            while (j < nextOverlaps.size()) {
                while (i < overlaps.size() && Less(overlaps[i], nextOverlaps[j]))
                    ++i;
                bool stay = i < overlaps.size() && !Less(nextOverlaps[j], overlaps[i]);
                if (stay)
                    push(EventKind::TriggerStay, nextOverlaps[j].trigger, nextOverlaps[j].other,
                         nullptr);
                ++j;
            }
            // This step's pairs become the ones to compare with next time, and the old storage is
            // reused by the next detection.
            overlaps.swap(nextOverlaps);
        }
        // Collision exits, enters.
        {
            size_t i = 0, j = 0;
            while (i < contacts.size()) {
                while (j < nextContacts.size() && Less(nextContacts[j], contacts[i]))
                    ++j;
                // Same equality test as for triggers. A pair that goes on touching queues nothing,
                // as solid contacts have no stay event.
                bool kept = j < nextContacts.size() && !Less(contacts[i], nextContacts[j]);
                if (!kept) push(EventKind::CollisionExit, contacts[i].a, contacts[i].b, nullptr);
                ++i;
            }
            i = 0, j = 0;
            while (j < nextContacts.size()) {
                while (i < contacts.size() && Less(contacts[i], nextContacts[j]))
                    ++i;
                bool kept = i < contacts.size() && !Less(nextContacts[j], contacts[i]);
                if (!kept)
                    push(EventKind::CollisionEnter, nextContacts[j].a, nextContacts[j].b,
                         &nextContacts[j]);
                ++j;
            }
            contacts.swap(nextContacts);
        }
        // Both lists were swapped before this, so a callback that unregisters a collider has
        // Forget clean the very lists the next step compares with.
        for (size_t e = 0; e < events.size(); ++e)
            Deliver(events[e]);
    }

    static Rigidbody* BodyOf(const Collider* c) {
        ColliderBackend* r = c->backend_;
        return r && r->body ? r->body->rb : nullptr;
    }

    // Calls `fn` on every live component of `go` while the event stays valid.
    template <typename Fn>
    static void Send(GameObject* go, const Event& e, Fn fn) {
        // Size, component and validity are read again on each turn, because the callback just made
        // may have added components or unregistered or destroyed a collider. In the latter case
        // the remaining components hear nothing.
        for (size_t i = 0; i < go->components().size(); ++i) {
            if (!Valid(e.a, e.genA) || !Valid(e.b, e.genB)) return;
            Component* comp = go->components()[i].get();
            if (!comp->awoken() || !comp->isActiveAndEnabled()) continue;
            fn(comp);
        }
    }

    // The linear velocity from before the step; spin is not included, and a collider without a
    // body counts as standing still.
    Vector3 VelocityOf(const Collider* c) const {
        Rigidbody* rb = BodyOf(c);
        return rb && rb->backend_ ? rb->backend_->previousVelocity : Vector3{};
    }

    // Builds the report from the receiver's side, so both sides see themselves as `thisCollider`
    // and the normal pointing towards them. A body moving at (5, 0, 0) into a static wall gets a
    // relative velocity of (-5, 0, 0).
    Collision MakeCollision(const Event& e, bool forA) const {
        Collision col;
        Collider* self = forA ? e.a : e.b;
        Collider* other = forA ? e.b : e.a;
        col.collider = other;
        col.rigidbody = BodyOf(other);
        col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
        col.contactCount = e.kind == EventKind::CollisionEnter ? e.contact.count : 0;
        for (int i = 0; i < col.contactCount; ++i) {
            ContactPoint& p = col.contacts[static_cast<size_t>(i)];
            Vector3 n = e.contact.normalOnB[static_cast<size_t>(i)];
            p.point = forA ? e.contact.onA[static_cast<size_t>(i)]
                           : e.contact.onB[static_cast<size_t>(i)];
            p.normal = forA ? n : -n;
            p.separation = e.contact.distance[static_cast<size_t>(i)];
            p.thisCollider = self;
            p.otherCollider = other;
        }
        return col;
    }

    // Sends one event to up to four objects: the two colliders' own and, where different, those of
    // their rigidbodies. `forA` records for each receiver which side it is on, and so which
    // collider is passed to it as the other one.
    void Deliver(const Event& e) {
        if (!Valid(e.a, e.genA) || !Valid(e.b, e.genB)) return;
        GameObject* targets[4] = {e.a->gameObject(), e.b->gameObject(), nullptr, nullptr};
        bool forA[4] = {true, false, true, false};
        // The rigidbody objects of parts on child objects: the second collider's first.
        if (Rigidbody* rb = BodyOf(e.b); rb && rb->gameObject() != targets[1])
            targets[2] = rb->gameObject(), forA[2] = false;
        if (Rigidbody* rb = BodyOf(e.a); rb && rb->gameObject() != targets[0])
            targets[3] = rb->gameObject(), forA[3] = true;
        for (int t = 0; t < 4; ++t) {
            GameObject* go = targets[t];
            if (!go) continue;
            Collider* other = forA[t] ? e.b : e.a;
            switch (e.kind) {
                case EventKind::TriggerEnter:
                    Send(go, e, [other](Component* c) { c->OnTriggerEnter(other); });
                    break;
                case EventKind::TriggerStay:
                    Send(go, e, [other](Component* c) { c->OnTriggerStay(other); });
                    break;
                case EventKind::TriggerExit:
                    Send(go, e, [other](Component* c) { c->OnTriggerExit(other); });
                    break;
                case EventKind::CollisionEnter: {
                    Collision col = MakeCollision(e, forA[t]);
                    Send(go, e, [&col](Component* c) { c->OnCollisionEnter(col); });
                    break;
                }
                case EventKind::CollisionExit: {
                    Collision col = MakeCollision(e, forA[t]);
                    Send(go, e, [&col](Component* c) { c->OnCollisionExit(col); });
                    break;
                }
            }
        }
    }
};

// ---- PhysicsWorld ----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

// Defined here because the unique_ptr needs the full Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Converts the clock's fixed step from microseconds to seconds; 20000 would give 0.02.
void PhysicsWorld::OnPhysicsStep(Runtime& /*rt*/) {
    impl_->Step(GameClock::kFixedStepMicros * 1e-6f);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

// `direction` may have any length, since it is normalised before the cast, so `maxDistance` and
// the reported distance are in world units. `hit` may be null, and it is left unchanged when
// nothing is hit.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    float len = direction.magnitude();
    // Written as a negated comparison so that a NaN distance is rejected along with zero and
    // negative ones.
    if (len < 1e-8f || !(maxDistance > 0)) return false;
    impl_->Sync();
    bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    RaycastHit h;
    bool any = impl_->CastRay(origin, direction / len, std::min(maxDistance, kMaxRayLength),
                              nullptr, hitTriggers, static_cast<unsigned>(layerMask), h);
    if (any && hit) *hit = h;
    return any;
}

// Creates the record and leaves the building to the next Rebuild, when the body above the collider
// is known. Registering twice has no effect.
void PhysicsWorld::Register(Collider* collider) {
    if (collider->backend_) return;
    auto rec = std::make_unique<ColliderBackend>();
    rec->collider = collider;
    collider->backend_ = rec.get();
    ++collider->generation_;
    if (auto* w = dynamic_cast<WheelCollider*>(collider)) {
        // Starts the wheel at its spring's target position instead of at full droop: a suspension
        // distance of 0.3 and a target of 0.5 give an extension of 0.15.
        w->extension_ = std::max(w->suspensionDistance_, 0.0f) *
                        (1.0f - Mathf::Clamp01(w->spring_.targetPosition));
        w->grounded_ = false;
        w->anchored_ = false;
    }
    impl_->colliders.push_back(std::move(rec));
    impl_->structureDirty = true;
}

// Erasing the record destroys the Bullet object it owns, so the object has to leave the body and
// the world first. The new generation voids events still queued for this collider. No exit is sent
// for pairs it was part of.
void PhysicsWorld::Unregister(Collider* collider) {
    ColliderBackend* rec = collider->backend_;
    if (!rec) return;
    impl_->Forget(collider);
    impl_->DetachFromBody(*rec);
    impl_->RemoveObject(*rec);
    std::erase_if(impl_->colliders,
                  [rec](const std::unique_ptr<ColliderBackend>& c) { return c.get() == rec; });
    collider->backend_ = nullptr;
    ++collider->generation_;
    impl_->structureDirty = true;
}

// Marks for rebuilding, but neither forgets pairs nor changes the generation, so an overlap that
// outlasts a change of size goes on without an exit and a new enter.
void PhysicsWorld::ColliderChanged(Collider* collider) {
    if (ColliderBackend* rec = collider->backend_) {
        impl_->DetachFromBody(*rec);  // attached again, in the right list, at the next rebuild
        rec->dirty = true;
        rec->reported = false;
        impl_->structureDirty = true;
    }
}

// Setting `backend_` is what makes FindBody see this body, so the next Rebuild moves the colliders
// below it over.
void PhysicsWorld::Register(Rigidbody* body) {
    if (body->backend_) return;
    auto rec = std::make_unique<BodyBackend>();
    rec->rb = body;
    body->backend_ = rec.get();
    impl_->bodies.push_back(std::move(rec));
    impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    BodyBackend* rec = body->backend_;
    if (!rec) return;
    // Saved in the Rigidbody's own units, degrees for the spin, because the first build after
    // registering again starts from these fields.
    if (rec->inWorld) {
        body->velocity_ = FromBt(rec->body->getLinearVelocity());
        body->angularVelocity_ = FromBt(rec->body->getAngularVelocity()) * Mathf::Rad2Deg;
    }
    // Its colliders fall back to static (or an outer body) without exits or enters.
    for (auto* list : {&rec->solids, &rec->triggers, &rec->wheels}) {
        // DetachFromBody erases from the list itself, so the loop walks a copy.
        auto copy = *list;
        for (ColliderBackend* c : copy) {
            impl_->Forget(c->collider);
            impl_->DetachFromBody(*c);
        }
    }
    // Has to come before the erase below, which destroys the Bullet body while the world would
    // still point to it.
    impl_->RemoveBody(*rec);
    std::erase_if(impl_->bodies,
                  [rec](const std::unique_ptr<BodyBackend>& b) { return b.get() == rec; });
    body->backend_ = nullptr;
    impl_->structureDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody* body) {
    if (BodyBackend* rec = body->backend_) {
        rec->dirty = true;
        impl_->structureDirty = true;
    }
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody* body, bool angular) const {
    BodyBackend* rec = body->backend_;
    if (!rec || !rec->inWorld) return angular ? body->angularVelocity_ : body->velocity_;
    if (rec->dirty) return angular ? rec->keptAngular * Mathf::Rad2Deg : rec->keptVelocity;
    return angular ? FromBt(rec->body->getAngularVelocity()) * Mathf::Rad2Deg
                   : FromBt(rec->body->getLinearVelocity());
}

// Bullet gets radians, callers give degrees: 180 becomes about 3.14. The kept copy is written as
// well, so both hold the same value. A body not yet in the world takes its velocities from the
// Rigidbody's fields when it is first built.
void PhysicsWorld::SetBodyVelocity(Rigidbody* body, Vector3 value, bool angular) {
    BodyBackend* rec = body->backend_;
    if (!rec || !rec->inWorld || body->kinematic_) return;
    if (angular) {
        rec->body->setAngularVelocity(ToBt(value * Mathf::Deg2Rad));
        rec->keptAngular = value * Mathf::Deg2Rad;
    } else {
        rec->body->setLinearVelocity(ToBt(value));
        rec->keptVelocity = value;
    }
}

// Outside the world the transform is the one source of the pose; inside it, Bullet's is used.
void PhysicsWorld::BodyPose(const Rigidbody* body, Vector3& position, Quaternion& rotation) const {
    BodyBackend* rec = body->backend_;
    if (!rec || !rec->inWorld) {
        position = body->transform()->position();
        rotation = body->transform()->rotation();
        return;
    }
    Pose p = rec->ObjectPose();
    position = p.position;
    rotation = p.rotation;
}

// Writes the transform first, so an unregistered body is moved too and Sync builds a new one at
// the right place.
void PhysicsWorld::TeleportBody(Rigidbody* body, Vector3 position, Quaternion rotation) {
    Transform* t = body->transform();
    t->SetPositionAndRotation(position, rotation);
    BodyBackend* rec = body->backend_;
    if (!rec) return;
    impl_->Sync();  // builds the body if it is new; a moved transform teleports it
    if (!rec->inWorld) return;
    // Needed even after Sync: a body built there for the first time starts with the Rigidbody's
    // velocities, and a teleport has to leave it at rest.
    impl_->TeleportBody(*rec, {t->position(), t->rotation()});
    rec->version = t->worldVersion();
}

// A null position or rotation keeps that part as it is. A kinematic body is given a target that
// the next Step moves it to, while any other body is teleported at once.
void PhysicsWorld::MoveBody(Rigidbody* body, const Vector3* position, const Quaternion* rotation) {
    BodyBackend* rec = body->backend_;
    Vector3 p;
    Quaternion q;
    BodyPose(body, p, q);
    // Starting from a pending target lets two calls before one step add up: a position set first
    // is kept when a rotation follows.
    if (rec && rec->moveTo) p = rec->moveTarget.position, q = rec->moveTarget.rotation;
    if (position) p = *position;
    if (rotation) q = rotation->normalized();
    if (!rec || !body->kinematic_) {
        TeleportBody(body, p, q);
        return;
    }
    rec->moveTo = true;
    rec->moveTarget = {p, q};
}

// Pending changes are applied first, so a collider that was just registered or altered already
// reports its body.
Rigidbody* PhysicsWorld::AttachedBody(const Collider* collider) const {
    ColliderBackend* rec = collider->backend_;
    if (!rec) return nullptr;
    if (impl_->structureDirty) impl_->Rebuild();
    return rec->body ? rec->body->rb : nullptr;
}

// Runs a full Sync, so the box matches transforms changed since the last step. A collider left out
// of the world gives a box of zero size at its object.
Bounds PhysicsWorld::ColliderBounds(const Collider* collider) const {
    ColliderBackend* rec = collider->backend_;
    if (!rec) return {collider->transform()->position(), {}};
    impl_->Sync();
    if (!rec->usable) return {collider->transform()->position(), {}};
    return rec->aabb;
}

}  // namespace engine
