// Rays, sphere casts and sphere overlaps.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Shared filtering of the query callbacks (a friend of the world).
struct PhysicsQuery {
    const PhysicsWorld& world;
    LayerMask mask;
    QueryTriggers triggers;
    const Body* ignore = nullptr;                  // its colliders and triggers are not seen
    const std::vector<Collider*>* skip = nullptr;  // the cast started inside them
    // Concave meshes the cast started touching, and the fraction of the cast within which their hits
    // are that starting touch (a wall the gun is pressed against), not a wall further on.
    const std::vector<Collider*>* touching = nullptr;
    float startFraction = 0;

    // A hit that resolves to no collider arrives as null and is refused here, so the callers need
    // no check of their own.
    bool Accepts(const Collider* c) const {
        if (!c || !world.QueryAccepts(*c, mask, triggers)) return false;
        if (ignore && c->attachedBody() == ignore) return false;
        return !skip || std::find(skip->begin(), skip->end(), c) == skip->end();
    }
    bool AcceptsHit(const Collider* c, float fraction) const {
        if (!Accepts(c)) return false;
        // On a 10-unit cast startFraction is 0.01 / 10 = 0.001: a touched mesh is ignored at
        // fraction 0.0005 but hit at 0.3. Colliders outside the touching list are accepted at any
        // fraction.
        return fraction > startFraction || !touching ||
               std::find(touching->begin(), touching->end(), c) == touching->end();
    }
    // Broadphase test: a standalone collider is judged at once, a body per child later.
    bool MayHit(const btBroadphaseProxy* proxy) const {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Collider* c = StandaloneOf(o)) return Accepts(c);
        const Body* b = BodyOf(o);
        // The colliders of one body can differ in layer, so the body as a whole can only be turned
        // away when it is the ignored one. Accepts judges the child once a hit names it.
        return b && b != ignore;
    }
    Collider* Resolve(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) const {
        // Bullet passes no shape info for some hits; -1 then stands for "no part index".
        return world.ColliderAt(o, info ? info->m_triangleIndex : -1);
    }
};

namespace {

// How far along a cast a hit on a concave mesh it started touching still counts as that touch.
constexpr float kStartTouch = 0.01f;

using Found = QueryFound;

// The nearest hit (`all` null) or the nearest hit of every collider along the ray.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(PhysicsQuery q, std::vector<Found>* all) : query(q), all(all) {}
    PhysicsQuery query;
    std::vector<Found>* all;
    Found best;

    // This replaces Bullet's own group and mask test, so the query's filter alone decides.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return query.MayHit(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = query.Resolve(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the current fraction leaves the ray's length unchanged, so a refused collider
        // does not hide what lies behind it.
        if (!query.AcceptsHit(c, r.m_hitFraction)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const float fraction = r.m_hitFraction;
        if (all) {
            // Keeps one entry per collider at its nearest hit, in whatever order the hits arrive:
            // a mesh crossed at 0.6 and 0.2 ends up at 0.2. The closest fraction is never
            // shortened in this mode, so the ray runs its full length.
            auto it = std::find_if(all->begin(), all->end(), [c](const Found& f) { return f.collider == c; });
            if (it == all->end())
                all->push_back({c, fraction, FromBt(n), {}});
            else if (fraction < it->fraction)
                *it = {c, fraction, FromBt(n), {}};
            return m_closestHitFraction;
        }
        if (best.collider && fraction >= best.fraction) return m_closestHitFraction;
        best = {c, fraction, FromBt(n), {}};
        // Shortening the ray lets Bullet pass over whatever lies beyond the best hit so far.
        m_closestHitFraction = fraction;
        m_collisionObject = r.m_collisionObject;
        return fraction;
    }
};

// The sphere-cast counterpart of RayCallback's nearest mode. It also keeps the contact point,
// which for a sphere does not lie on the line of the cast in general.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    explicit SweepCallback(PhysicsQuery q) : query(q) {}
    PhysicsQuery query;
    Found best;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return query.MayHit(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = query.Resolve(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!query.AcceptsHit(c, r.m_hitFraction)) return m_closestHitFraction;
        if (best.collider && r.m_hitFraction >= best.fraction) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The hit point is stored as it comes, without a transform, although its name says local;
        // SphereCast hands it out as a world position.
        best = {c, r.m_hitFraction, FromBt(n), FromBt(r.m_hitPointLocal)};
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(PhysicsQuery q, const btCollisionObject* probe, std::vector<Collider*>& out)
        : query(q), probe(probe), out(out) {}
    PhysicsQuery query;
    const btCollisionObject* probe;
    std::vector<Collider*>& out;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return query.MayHit(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points where the shapes are merely near each other. Exact contact,
        // at distance 0, counts as an overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe can arrive on either side of the pair.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        Collider* c = nullptr;
        // The wrapper of a compound's child (or a mesh's triangle) leads up to the collider's shape.
        for (const btCollisionObjectWrapper* w = other; w && !c; w = w->m_parent)
            c = ColliderOfShape(w->getCollisionShape());
        if (!c) c = StandaloneOf(other->getCollisionObject());
        if (!query.Accepts(c)) return 0;
        // A collider can report several points, for instance one per triangle, but is listed once.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }
};

bool Direction(Vec3 direction, Vec3& unit) {
    const float len = glm::length(direction);
    // Written as a negated comparison so that a NaN length fails too. On failure unit is left
    // untouched, so callers must test the result before using it.
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    unit = direction / len;
    return true;
}

float ClampDistance(float d) {
    if (!(d >= 0)) return 0;  // negative or NaN
    // The cap turns an infinite distance into a finite one, so the end point of a cast can be
    // computed.
    return std::min(d, kMaxQueryDistance);
}

// c must not be null. The object is the collider's own, which may be a child of the body's object,
// and the body is null for a static collider.
RaycastHit MakeHit(Collider* c, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = c;
    hit.object = &c->object();
    hit.body = c->attachedBody();
    return hit;
}

// Gives results an order that does not depend on how Bullet walks its broadphase.
bool ById(const Collider* x, const Collider* y) {
    return x->id() < y->id();
}

}  // namespace

bool PhysicsWorld::QueryAccepts(const Collider& c, LayerMask mask, QueryTriggers triggers) const {
    if (!c.registered_) return false;
    const int layer = c.object().layer();
    // Masking with 31 keeps the shift within 32 bits. Layer 3 is accepted when bit 3 of the mask
    // is set.
    if (!((mask >> (layer & 31)) & 1u)) return false;
    // Reads the trigger state the world has applied, so a direct write to isTrigger counts only
    // once the world has taken it up.
    return !(triggers == QueryTriggers::Ignore && c.appliedTrigger_);
}

void PhysicsWorld::OverlapInto(Vec3 centre, float radius, LayerMask mask, QueryTriggers triggers,
                               const Body* ignore, std::vector<Collider*>& out) {
    out.clear();
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) return;
    // The smallest radius is 1e-4, so a ray's start, passed with radius 0, still works as a point
    // test. Sphere and probe live on the stack and are never added to the world.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(centre));
    probe.setWorldTransform(pose);
    // The query has no skip or touching list here, since StartQuery uses this very call to build
    // them.
    OverlapCallback cb(PhysicsQuery{*this, mask, triggers, ignore}, &probe, out);
    world_->contactTest(&probe, cb);
    std::sort(out.begin(), out.end(), ById);
}

// Colliders that contain a cast's start (for a sphere cast, that its sphere overlaps there) are left
// out of it: a cast from a muzzle inside its own fighter sees what lies ahead. A concave mesh contains
// nothing: where the start touches one of its triangles, only that touch is left out, and the mesh's
// other walls further along are still hit.
PhysicsQuery PhysicsWorld::StartQuery(Vec3 origin, float radius, float length, LayerMask mask,
                                      QueryTriggers triggers, const Body* ignore) {
    OverlapInto(origin, radius, mask, triggers, ignore, queryInside_);
    queryTouching_.clear();
    auto concave = [](const Collider* c) { return c->shape_ && c->shape_->isConcave(); };
    // The concave colliders must be copied out before the erase below removes them; the other way
    // round there would be none left to copy.
    for (Collider* c : queryInside_)
        if (concave(c)) queryTouching_.push_back(c);
    queryInside_.erase(std::remove_if(queryInside_.begin(), queryInside_.end(), concave), queryInside_.end());
    // The query points at the world's scratch lists and does not own them, so it holds good only
    // until the next StartQuery on this world.
    PhysicsQuery q{*this, mask, triggers, ignore, &queryInside_, &queryTouching_};
    // The allowance is a fixed distance turned into a fraction of the cast. A cast of 0.005 gives
    // 2, so every hit on a touched mesh counts as the starting touch.
    q.startFraction = length > 0 ? kStartTouch / length : 1;
    return q;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers, const Body* ignore) {
    Vec3 dir;
    // A zero or non-finite direction, or a distance that clamps to 0, is a miss. On a miss hit
    // keeps its old contents.
    if (!Direction(direction, dir)) return false;
    const float length = ClampDistance(maxDistance);
    if (length <= 0) return false;
    return CastRay(StartQuery(origin, 0, length, mask, triggers, ignore), origin, dir, length, hit);
}

bool PhysicsWorld::CastRay(const PhysicsQuery& query, Vec3 origin, Vec3 dir, float length, RaycastHit& hit) {
    // The null list selects the nearest-hit mode.
    RayCallback cb(query, nullptr);
    world_->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    if (!cb.best.collider) return false;
    // dir has unit length, so fraction times length is the distance: 0.25 on a 20-unit ray gives
    // 5.
    const float d = cb.best.fraction * length;
    hit = MakeHit(cb.best.collider, origin + dir * d, glm::normalize(cb.best.normal), d);
    return true;
}

int PhysicsWorld::RaycastsFrom(Vec3 origin, std::span<RayFrom> rays, LayerMask mask, QueryTriggers triggers,
                               const Body* ignore) {
    int hits = 0;
    // All rays share one origin, so the overlap test at the start is done once, at the first
    // usable ray. When no ray is usable it is not done at all.
    std::optional<PhysicsQuery> query;
    for (RayFrom& ray : rays) {
        ray.found = false;
        Vec3 dir;
        if (!Direction(ray.direction, dir)) continue;
        const float length = ClampDistance(ray.maxDistance);
        if (length <= 0) continue;
        // Only the start's touch allowance depends on the ray's length.
        if (!query) query.emplace(StartQuery(origin, 0, length, mask, triggers, ignore));
        // Has to be set for each ray, since the shared query still carries the fraction of the ray
        // before it.
        query->startFraction = kStartTouch / length;
        ray.found = CastRay(*query, origin, dir, length, ray.hit);
        hits += ray.found;
    }
    return hits;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers, const Body* ignore) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, hits, maxDistance, mask, triggers, ignore);
    return hits;
}

std::size_t PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
                                     float maxDistance, LayerMask mask, QueryTriggers triggers,
                                     const Body* ignore) {
    hits.clear();
    Vec3 dir;
    if (!Direction(direction, dir)) return 0;
    const float length = ClampDistance(maxDistance);
    if (length <= 0) return 0;
    // queryFound_ is scratch owned by the world, reused to save allocations. StartQuery works with
    // other lists, so the two do not clash.
    queryFound_.clear();
    RayCallback cb(StartQuery(origin, 0, length, mask, triggers, ignore), &queryFound_);
    world_->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    // Hits at the same fraction are ordered by id, so equal distances give a repeatable result.
    std::sort(queryFound_.begin(), queryFound_.end(), [](const Found& x, const Found& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->id() < y.collider->id();
    });
    for (const Found& f : queryFound_) {
        const float d = f.fraction * length;
        hits.push_back(MakeHit(f.collider, origin + dir * d, glm::normalize(f.normal), d));
    }
    queryFound_.clear();
    return hits.size();
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              LayerMask mask, QueryTriggers triggers, const Body* ignore) {
    Vec3 dir;
    if (!Direction(direction, dir)) return false;
    const float length = ClampDistance(maxDistance);
    if (length <= 0) return false;
    // The same floor as in OverlapInto, so the start test and the sweep use a sphere of one size.
    radius = std::max(radius, 1e-4f);
    const PhysicsQuery query = StartQuery(origin, radius, length, mask, triggers, ignore);
    btSphereShape sphere(radius);
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(ToBt(origin));
    to.setOrigin(ToBt(origin + dir * length));
    SweepCallback cb(query);
    world_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.best.collider) return false;
    // This is how far the sphere's centre travels before contact, not the distance from the origin
    // to the contact point.
    const float d = cb.best.fraction * length;
    Vec3 n = cb.best.normal;
    // Normalizing a zero vector would give NaN, so a hit without a normal faces back along the
    // cast.
    n = glm::length(n) > 0 ? glm::normalize(n) : -dir;
    hit = MakeHit(cb.best.collider, cb.best.point, n, d);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    OverlapInto(centre, radius, mask, triggers, nullptr, out);
    return out;
}

std::size_t PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::vector<Collider*>& found,
                                        LayerMask mask, QueryTriggers triggers) {
    // OverlapInto clears the list first, so a caller can pass the same vector each time and keep
    // its memory.
    OverlapInto(centre, radius, mask, triggers, nullptr, found);
    return found.size();
}

void PhysicsWorld::ExplosionPush(Vec3 centre, float radius, float strength, LayerMask mask) {
    // A local list, not the world's query scratch, so the walk below does not depend on a buffer
    // that other queries overwrite.
    std::vector<Collider*> found;
    OverlapInto(centre, radius, mask, QueryTriggers::Ignore, nullptr, found);
    std::vector<Body*> pushed;
    for (Collider* c : found) {
        Body* b = c->owner_;
        // Static colliders have no body and kinematic ones are not pushed. A body found through
        // three colliders is pushed once, not three times.
        if (!b || b->appliedKinematic_ || std::find(pushed.begin(), pushed.end(), b) != pushed.end())
            continue;
        pushed.push_back(b);
        b->AddExplosionPush(strength, centre, radius);
    }
}

}  // namespace engine
