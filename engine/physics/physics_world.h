#pragma once
// PhysicsWorld: the engine service that owns the simulation (Bullet underneath, headless).
//
// Each fixed step (after the components' FixedUpdate): transforms moved by code since the last step
// teleport their bodies and colliders, kinematic bodies follow their transforms; the simulation
// advances by exactly one step (bodies at rest sleep and are skipped); poses are written back; drag (v <- v *
// max(0, 1 - drag * dt)) and the angular speed limit apply; then the step's contact pairs are compared with
// the previous step's and the callbacks run: OnCollisionEnter, OnTriggerEnter / Stay / Exit, on the
// components of the collider's object and of its body's object. Callbacks may destroy objects, add bodies and
// change flags: every event is collected before the first callback runs.
//
// Queries see the colliders as of the last step, plus any added since. A ray never reports a collider
// that contains its origin, nor a sphere cast one that its sphere overlaps at the start: a cast from a
// muzzle inside its own fighter sees what lies ahead. The hollow of a concave mesh is not inside it.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/core/signal.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/shape_colliders.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
struct btOverlapFilterCallback;

namespace engine {

class Engine;
struct PhysicsQuery;
class SceneObject;

// Whether queries report trigger colliders.
enum class QueryTriggers { Report, Ignore };

// Every layer but "Ignore Raycast" (layer 2): the default of rays and casts. Overlaps default to all.
constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);
// Rays and casts longer than this are cut to it.
constexpr float kMaxQueryDistance = 10000.0f;

// One of several rays cast from the same origin (PhysicsWorld::RaycastsFrom).
struct RayFrom {
    Vec3 direction{0, 0, 0};
    float maxDistance = kMaxQueryDistance;
    bool found = false;  // set by the cast, with `hit`
    RaycastHit hit;
};

// What a query gathers of one collider before it makes the hit (kept in the world's scratch lists).
struct QueryFound {
    Collider* collider = nullptr;
    float fraction = 1;  // of the cast's length
    Vec3 normal{0, 0, 0};
    Vec3 point{0, 0, 0};
};

class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine (added on first use).
    static PhysicsWorld& Get();

    // ---- Settings
    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g);
    // The layer collision matrix (symmetric; every pair collides unless told otherwise).
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    void ResetLayerCollisions();
    // Contacts between two colliders, ignored or not.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;

    // ---- Queries. Directions need not be unit length (a zero direction hits nothing). `ignore`: the
    // colliders and triggers of that body are not seen (a bullet's own body, a fighter's).
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kMaxQueryDistance,
                 LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Report,
                 const Body* ignore = nullptr);
    // Several rays from one origin (a camera feeling for the walls around it), each finding what
    // Raycast would: what the origin lies inside is worked out once for all of them. Returns how many
    // hit; `hit` of a ray that found nothing is left as it was.
    int RaycastsFrom(Vec3 origin, std::span<RayFrom> rays, LayerMask mask = kDefaultRaycastLayers,
                     QueryTriggers triggers = QueryTriggers::Report, const Body* ignore = nullptr);
    // One hit per collider, nearest first (ties by collider id).
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kMaxQueryDistance,
                                       LayerMask mask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Report,
                                       const Body* ignore = nullptr);
    // A sphere of `radius` swept from `origin`; distance is how far its centre travelled.
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                    float maxDistance = kMaxQueryDistance, LayerMask mask = kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::Report, const Body* ignore = nullptr);
    // Every collider touching the sphere, by collider id.
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Report);
    // The same two queries into a list the caller keeps: it is emptied and refilled in the same order,
    // so a caller that asks every frame stops allocating once its list has grown to size. Returns the
    // number found. Empty the list after use rather than keep its pointers past the frame.
    std::size_t RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
                           float maxDistance = kMaxQueryDistance, LayerMask mask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Report, const Body* ignore = nullptr);
    std::size_t OverlapSphere(Vec3 centre, float radius, std::vector<Collider*>& found,
                              LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Report);
    // Body::AddExplosionPush on every dynamic body with a solid collider in the sphere, once each.
    void ExplosionPush(Vec3 centre, float radius, float strength, LayerMask mask = kAllLayers);

    // ---- Bullet access for engine modules that add constraints of their own (joints).
    btDiscreteDynamicsWorld* bulletWorld() const { return world_.get(); }
    // Raised just before a body's simulation object leaves the world (body disabled or destroyed, world
    // shut down): constraints on Body::bulletBody() must be removed from bulletWorld() now.
    Signal<Body&> bodyLeaving;

    // ---- Counts (tests, benchmarks)
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t contactPairCount() const { return pairs_.size(); }

    // ---- Service hooks
    int order() const override { return 100; }
    void OnFrameStart(Engine& engine) override;
    void OnFixedStep(Engine& engine, float dt) override;

private:
    friend class Body;
    friend class Collider;
    friend class MeshCollider;
    friend struct PhysicsFilter;
    friend struct PhysicsQuery;

    // A touching pair of colliders, a->id() < b->id().
    struct Pair {
        std::uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        float minSeparation = 0;
        int count = 0;
        std::array<ContactPoint, Collision::kMaxContacts> points{};  // normals point from b to a
    };
    enum class EventKind : std::uint8_t { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };
    struct Event {
        EventKind kind = EventKind::TriggerStay;
        Ref<Collider> a, b;
        Pair pair;
    };

    // Membership (called from the components' OnEnable / OnDisable and setters).
    void AddBody(Body& body);
    void RemoveBody(Body& body);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void BodyStateChanged(Body& body);
    void ColliderChanged(Collider& c);

    // Building.
    Body* FindOwner(const Collider& c) const;
    void Place(Collider& c, std::vector<Body*>& touched);
    void Unplace(Collider& c, std::vector<Body*>& touched);
    void RebuildBody(Body& body);
    void BuildStandalone(Collider& c);
    void DropStandalone(Collider& c);
    void UpdateStandalonePose(Collider& c);
    // Takes an object out of the broadphase and back in, so its pairs are filtered afresh.
    void Reinsert(btCollisionObject* object);
    void Reinsert(Collider& c);
    void ReinsertAll();
    void ApplyBodyState(Body& body);
    // Sleep: wakes a dynamic body; wakes the bodies touching a collider (and its own).
    void Wake(Body& body);
    void WakePartners(const Collider& c);
    void WakeInBounds(const btCollisionObject& object);
    void ApplyGravity(Body& body);
    void ComputeRelative(const Collider& c, const Body& body, Vec3& pos, Quat& rot) const;
    void ObjectPose(const Body& body, Vec3& pos, Quat& rot) const;
    static bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);
    void DetachAll();

    // Stepping.
    void SyncBeforeStep();
    void AfterStep(float dt);
    void WriteInterpolated(float alpha);
    void GatherPairs();
    void DeliverEvents();
    void DeliverSide(EventKind kind, Collider& self, Collider& other, const Pair& pair, bool selfIsA);
    void DeliverTo(SceneObject& target, EventKind kind, Collider& other, const Collision* collision);
    void PurgePairs(const Collider& c);

    // Filtering.
    bool LayersCollide(int layerA, int layerB) const;
    bool ShouldCollide(const Collider& a, const Collider& b) const;
    void WarnBodilessTriggers(const Collider& a, const Collider& b) const;
    void WarnIfTriggerCannotPair(Collider& c);
    bool ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const;
    Collider* ColliderAt(const btCollisionObject* object, int childIndex) const;
    bool QueryAccepts(const Collider& c, LayerMask mask, QueryTriggers triggers) const;
    void OverlapInto(Vec3 centre, float radius, LayerMask mask, QueryTriggers triggers, const Body* ignore,
                     std::vector<Collider*>& out);
    // The filter of a cast: what its start lies inside, and the concave meshes it starts touching.
    PhysicsQuery StartQuery(Vec3 origin, float radius, float length, LayerMask mask, QueryTriggers triggers,
                            const Body* ignore);
    // The nearest hit of a ray of unit direction `dir` and `length` > 0 under a started query.
    bool CastRay(const PhysicsQuery& query, Vec3 origin, Vec3 dir, float length, RaycastHit& hit);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    Vec3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, 32> layerMatrix_{};
    std::unordered_set<std::uint64_t> ignored_;
    std::vector<Body*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Body*> writeOrder_;
    int nextColliderId_ = 1;
    int stepsThisFrame_ = 0;
    bool anyInterpolated_ = false;
    mutable bool warnedBodilessTriggers_ = false;

    std::vector<Pair> pairs_;               // touching after the last step, sorted by key
    std::vector<Pair> newPairs_;            // scratch
    std::vector<Event> events_;             // scratch
    std::vector<Body*> touched_;            // scratch
    std::vector<Collider*> queryInside_;    // scratch: what a cast starts inside
    std::vector<Collider*> queryTouching_;  // scratch: concave meshes a cast starts touching
    std::vector<QueryFound> queryFound_;    // scratch: the nearest hit of each collider along a ray
};

}  // namespace engine
