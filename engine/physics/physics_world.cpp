/*
 * Runs a Bullet dynamics world on behalf of the Body and Collider components. Solid colliders
 * below a body are merged into that body's compound shape, while triggers and colliders without a
 * body get a collision object of their own. Each fixed step first carries field and transform
 * changes into Bullet, then simulates, writes the poses back to the transforms, gathers the
 * touching pairs and delivers events. The applied copies and change stamps kept on the components
 * show what differs from the last sync, so code that writes a transform here must store the new
 * stamp, or the write is later taken for a move by game code.
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/physics/bullet_util.h"

namespace engine {

// Decides which pairs of collision objects the broadphase keeps.
struct PhysicsFilter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    // Bullet asks this when two bounding boxes start to overlap and then keeps an accepted pair
    // while they overlap. A change to anything ObjectsMayTouch reads therefore takes effect on
    // existing pairs through Reinsert, which throws the cached ones away.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world->ObjectsMayTouch(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                      static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

namespace {

// Every object is added with the same group and a full mask, so these two numbers separate
// nothing. The installed filter callback takes the place of Bullet's group test and decides by
// layer, owner and ignored pair.
constexpr int kGroup = 1;
constexpr int kMask = -1;

// A dynamic body sleeps once its speeds have stayed below these for kRestBeforeSleep seconds (the
// simulation then skips it until something wakes it).
constexpr float kSleepLinearSpeed = 0.2f;   // m/s
constexpr float kSleepAngularSpeed = 0.3f;  // rad/s
constexpr float kRestBeforeSleep = 1.0f;    // s

// True means frozen, and a frozen axis gets factor 0. Freezing Y alone gives (1, 0, 1), which lets
// impulses act on X and Z but not on Y.
btVector3 Factor(bool x, bool y, bool z) {
    return btVector3(x ? 0.f : 1.f, y ? 0.f : 1.f, z ? 0.f : 1.f);
}

// The tolerance keeps rounding in recomputed poses from counting as a change, which would rebuild
// a body for nothing.
bool Near(Vec3 a, Vec3 b) {
    return glm::length(a - b) <= 1e-5f;
}
// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// Both arguments are expected to have unit length.
bool Near(Quat a, Quat b) {
    return std::fabs(glm::dot(a, b)) >= 1.0f - 1e-7f;
}

// An object without a parent has depth 0, its child 1, and so on. AfterStep sorts by this to write
// parents first.
int Depth(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

// The smaller id goes into the high 32 bits, so both orders give one key: ids 7 and 3, or 3 and 7,
// become 3 in the high half and 7 in the low half. RemoveCollider takes keys apart by the same
// layout.
std::uint64_t PairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

}  // namespace

// ---------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld() {
    // The dispatcher is built on the configuration, and the world holds plain pointers to all four
    // parts, so the parts come first here and the destructor releases them after the world.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(btVector3(0, 0, 0));  // each body gets its own (world, override or none)
    gDeactivationTime = kRestBeforeSleep;    // Bullet keeps this one setting process-wide
    // Bounds of sleeping bodies and resting static colliders are not refreshed every step; whatever
    // moves one of them refreshes its bounds itself.
    world_->setForceUpdateAllAabbs(false);
    auto filter = std::make_unique<PhysicsFilter>();
    filter->world = this;
    // The pair cache keeps only the raw pointer. The filter_ member owns the object and has to
    // live as long as the world uses it.
    world_->getPairCache()->setOverlapFilterCallback(filter.get());
    filter_ = std::move(filter);
    // Per-collider filtering inside compound shapes (layers, ignored pairs).
    gCompoundChildShapePairCallback = &PhysicsWorld::ChildPairAllowed;
    // These two hooks are process-wide globals without a user argument. That is why
    // ChildPairAllowed is static and finds its world through the collider.
    gCompoundCompoundChildShapePairCallback = &PhysicsWorld::ChildPairAllowed;
    // One row of 32 bits per layer, all set: at first every layer collides with every other and
    // with itself.
    layerMatrix_.fill(0xFFFFFFFFu);
    // The queries' scratch lists start with room for what a cast usually meets, so that the first
    // frames of a level do not grow them one at a time.
    queryInside_.reserve(16);
    queryTouching_.reserve(16);
    queryFound_.reserve(32);
    // The project's layer collision matrix, when the engine has a resource tree.
    if (Engine::HasCurrent()) {
        if (const Assets* assets = Engine::Current().FindService<Assets>()) {
            for (auto [a, b] : assets->ignoredLayerPairs()) SetLayerCollision(a, b, false);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world, so their Bullet objects and back pointers are cleared
    // first, while the world can still remove them. The world then goes before the solver,
    // broadphase, dispatcher and configuration it refers to.
    DetachAll();
    world_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Current().Get<PhysicsWorld>();
}

void PhysicsWorld::DetachAll() {
    for (Collider* c : colliders_) {
        if (c->object_) world_->removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->wrapper_.reset();
        c->registered_ = false;
        c->owner_ = nullptr;
        c->world_ = nullptr;
    }
    for (Body* b : bodies_) {
        // Listeners are told while the rigid body still exists and is still in the world, so they
        // can let go of what they hung on it.
        if (b->rigid_) bodyLeaving.Emit(*b);
        if (b->rigid_) world_->removeRigidBody(b->rigid_.get());
        b->rigid_.reset();
        b->compound_.reset();
        b->attached_.clear();
        b->solids_.clear();
        b->childMap_.clear();
        b->registered_ = false;
        b->world_ = nullptr;
    }
    // Shapes go last. Until the loop above has run, compounds and rigid bodies still point at the
    // shapes of solid colliders.
    for (Collider* c : colliders_) c->shape_.reset();
    colliders_.clear();
    bodies_.clear();
    pairs_.clear();
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(Vec3 g) {
    gravity_ = g;
    for (Body* b : bodies_) ApplyGravity(*b);
}

// Keeps the matrix symmetric by writing both rows. Turning off layers 3 and 5 clears bit 5 in row
// 3 and bit 3 in row 5, so a later lookup may use either order.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        Log::Error("SetLayerCollision: layer out of range (" + std::to_string(layerA) + ", " +
                   std::to_string(layerB) + ")");
        return;
    }
    const std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    const std::uint32_t before = layerMatrix_[static_cast<std::size_t>(layerA)];
    if (collide) {
        layerMatrix_[static_cast<std::size_t>(layerA)] |= bitB;
        layerMatrix_[static_cast<std::size_t>(layerB)] |= bitA;
    } else {
        layerMatrix_[static_cast<std::size_t>(layerA)] &= ~bitB;
        layerMatrix_[static_cast<std::size_t>(layerB)] &= ~bitA;
    }
    // Comparing one row is enough because both are written together. Setting a pair to the state
    // it already has skips the costly reinsertion of every object.
    if (before != layerMatrix_[static_cast<std::size_t>(layerA)]) ReinsertAll();
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
    return (layerMatrix_[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

// This also drops the pairs the constructor read from the project's assets. Pairs set with
// IgnoreCollision are stored elsewhere and stay ignored.
void PhysicsWorld::ResetLayerCollisions() {
    layerMatrix_.fill(0xFFFFFFFFu);
    ReinsertAll();
}

// Ids are handed out here as well as in AddCollider, so a pair can be ignored before either
// collider is in the world. Asking twice for the same state returns early, which keeps the counts
// from being raised or lowered twice.
void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    if (!a.id_) a.id_ = nextColliderId_++;
    if (!b.id_) b.id_ = nextColliderId_++;
    const std::uint64_t key = PairKey(a.id_, b.id_);
    if (ignore) {
        if (!ignored_.insert(key).second) return;
        ++a.ignoreCount_;
        ++b.ignoreCount_;
    } else {
        if (ignored_.erase(key) == 0) return;
        --a.ignoreCount_;
        --b.ignoreCount_;
    }
    // Both sides are put back into the broadphase so that a cached pair is dropped, or a refused
    // one is judged again.
    Reinsert(a);
    Reinsert(b);
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    // An id of 0 means none was given yet, so no key can exist. The counts spare the set lookup
    // for colliders that ignore nothing, which matters because the filters ask often.
    if (!a.id_ || !b.id_ || a.ignoreCount_ <= 0 || b.ignoreCount_ <= 0) return false;
    return ignored_.count(PairKey(a.id_, b.id_)) != 0;
}

// ---------------------------------------------------------------- filtering

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Masking to five bits keeps both the index and the shift inside the matrix for any int; layer
    // 33 would be read as layer 1.
    return (layerMatrix_[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u;
}

// Works on the applied layers, not the objects' current ones, so the broadphase and the per-child
// test give the same answer until SyncBeforeStep takes over a new layer.
bool PhysicsWorld::ShouldCollide(const Collider& a, const Collider& b) const {
    if (&a == &b) return false;
    if (a.owner_ && a.owner_ == b.owner_) return false;
    if (!LayersCollide(a.appliedLayer_, b.appliedLayer_)) return false;
    return !IsCollisionIgnored(a, b);
}

// Bullet calls this for two child shapes, and the user pointer set when the shape was built leads
// back to the collider. Shapes without a collider, or whose collider has no world, are let
// through.
bool PhysicsWorld::ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const Collider* a = ColliderOfShape(s0);
    const Collider* b = ColliderOfShape(s1);
    if (!a || !b || !a->world_) return true;
    return a->world_->ShouldCollide(*a, *b);
}

bool PhysicsWorld::ObjectsMayTouch(const btCollisionObject* o0, const btCollisionObject* o1) const {
    Body* b0 = BodyOf(o0);
    Body* b1 = BodyOf(o1);
    Collider* s0 = StandaloneOf(o0);
    Collider* s1 = StandaloneOf(o1);
    if ((!b0 && !s0) || (!b1 && !s1)) return true;  // not one of ours
    // A trigger riding a body has an object of its own but still counts as part of that body
    // through owner_.
    Body* owner0 = b0 ? b0 : s0->owner_;
    Body* owner1 = b1 ? b1 : s1->owner_;
    if (!owner0 && !owner1) {  // static against static
        // With no owner on either side neither object is a body, so the check above has made sure
        // that both s0 and s1 are set.
        if (s0->appliedTrigger_ && s1->appliedTrigger_) WarnBodilessTriggers(*s0, *s1);
        return false;
    }
    if (owner0 == owner1) return false;  // parts of one body
    // Only standalone objects can be triggers, since Place keeps triggers out of the compounds.
    const bool trig0 = s0 && s0->appliedTrigger_;
    const bool trig1 = s1 && s1->appliedTrigger_;
    const bool dyn0 = b0 && !b0->appliedKinematic_;
    const bool dyn1 = b1 && !b1->appliedKinematic_;
    // A kinematic body against a static wall or another kinematic body ends here. With a trigger
    // on either side the pair is kept, because overlap has to be reported even when nothing can be
    // pushed.
    if (!dyn0 && !dyn1 && !trig0 && !trig1) return false;  // nothing would move or report
    // One collider on each side: judge the pair here (compounds are judged per child).
    const Collider* c0 = s0 ? s0 : (b0->childMap_.size() == 1 ? b0->childMap_[0] : nullptr);
    const Collider* c1 = s1 ? s1 : (b1->childMap_.size() == 1 ? b1->childMap_[0] : nullptr);
    if (c0 && c1) return ShouldCollide(*c0, *c1);
    return true;
}

// Colliders without a body never pair, triggers included: level content relies on that (zones and
// pickups overlap static walls). Two triggers that meet with no body on either side are most likely a
// mistake (a pickup moved by a tween into a zone), so the first such meeting is logged.
void PhysicsWorld::WarnBodilessTriggers(const Collider& a, const Collider& b) const {
    // Layers are checked before the flag is set, so two triggers on layers that do not collide
    // anyway do not use up the single warning.
    if (warnedBodilessTriggers_ || !LayersCollide(a.appliedLayer_, b.appliedLayer_)) return;
    warnedBodilessTriggers_ = true;
    Log::Warning("Physics: triggers '" + a.name() + "' and '" + b.name() +
                 "' meet but neither has a body, so they never pair (colliders without a body never "
                 "pair; give one of them a kinematic Body). Reported once.");
}

void PhysicsWorld::WarnIfTriggerCannotPair(Collider& c) {
    // A matrix row of 0 means the layer collides with nothing. The flag on the collider limits the
    // warning to one per trigger, however often its layer changes.
    if (!c.appliedTrigger_ || c.warnedNeverPairs_ ||
        layerMatrix_[static_cast<std::size_t>(c.appliedLayer_ & 31)])
        return;
    c.warnedNeverPairs_ = true;
    Log::Warning("Physics: trigger '" + c.name() + "' is on layer '" + Layers::LayerToName(c.appliedLayer_) +
                 "', which collides with no layer: it can never pair with anything");
}

// Turns a Bullet contact back into a collider. A standalone object has one child, so its index
// does not matter. For a body the index selects from childMap_; a body using its single shape
// directly has no child index, so a map of one answers for any index. Several children with an
// index out of range give null.
Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) const {
    if (Collider* c = StandaloneOf(object)) return c;
    if (Body* b = BodyOf(object)) {
        if (childIndex >= 0 && childIndex < static_cast<int>(b->childMap_.size()))
            return b->childMap_[static_cast<std::size_t>(childIndex)];
        if (b->childMap_.size() == 1) return b->childMap_[0];
    }
    return nullptr;
}

// Taking an object out and adding it again discards its cached pairs and makes the broadphase ask
// the filter anew. Objects that are not in the world are left alone.
void PhysicsWorld::Reinsert(btCollisionObject* object) {
    if (!object || !object->getBroadphaseHandle()) return;
    if (auto* rigid = btRigidBody::upcast(object)) {
        world_->removeRigidBody(rigid);
        world_->addRigidBody(rigid, kGroup, kMask);
        rigid->activate(true);  // what it may touch has changed
    } else {
        world_->removeCollisionObject(object);
        world_->addCollisionObject(object, kGroup, kMask);
    }
}

void PhysicsWorld::Reinsert(Collider& c) {
    if (!c.registered_) return;
    // Partners are woken first because a sleeping body would otherwise keep resting on something
    // it may no longer touch.
    WakePartners(c);
    if (c.object_)
        Reinsert(c.object_.get());
    else if (c.owner_ && c.owner_->rigid_)
        Reinsert(c.owner_->rigid_.get());
}

void PhysicsWorld::ReinsertAll() {
    for (Body* b : bodies_) Reinsert(b->rigid_.get());
    for (Collider* c : colliders_) {
        if (c->object_) Reinsert(c->object_.get());
    }
}

// ---------------------------------------------------------------- membership

Body* PhysicsWorld::FindOwner(const Collider& c) const {
    for (const SceneObject* o = &c.object(); o; o = o->parent()) {
        for (auto& comp : o->components()) {
            auto* b = dynamic_cast<Body*>(comp.get());
            if (b && b->registered_ && b->world_ == this) return b;
        }
    }
    return nullptr;
}

void PhysicsWorld::AddBody(Body& b) {
    if (b.registered_) return;
    b.registered_ = true;
    // The index lets RemoveBody find the entry without a search, and it also breaks ties in the
    // write order.
    b.index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);

    b.compound_ = std::make_unique<btCompoundShape>(true, 0);
    // A mass of 0 makes Bullet take the new body for a static one. RebuildBody adds it in that
    // state, then ApplyBodyState sets the real mass and, seeing a kinematic change, reinserts it
    // so that the world files it correctly.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.compound_.get(), btVector3(0, 0, 0));
    // Bullet's damping stays at zero because AfterStep applies drag itself; setting both would
    // slow bodies twice.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kSleepLinearSpeed;
    info.m_angularSleepingThreshold = kSleepAngularSpeed;
    b.rigid_ = std::make_unique<btRigidBody>(info);
    btRigidBody* r = b.rigid_.get();
    r->setUserIndex(kTagBody);
    r->setUserPointer(&b);
    // Without this flag, each addRigidBody call would overwrite the body's gravity with the
    // world's, which is zero.
    r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.appliedKinematic_ = !b.isKinematic;  // forces the first ApplyBodyState to set everything
    b.stamp_ = 0;

    // Colliders already in the world below this body now belong to it.
    std::vector<Body*> touched{&b};
    for (Collider* c : b.object().GetComponentsInChildren<Collider>(true)) {
        if (!c->registered_ || c->world_ != this) continue;
        // A collider with a nearer body of its own keeps its owner and is skipped. The others
        // leave their old body, which then also lands in the touched list and is rebuilt without
        // them.
        if (FindOwner(*c) == c->owner_) continue;
        Unplace(*c, touched);
        Place(*c, touched);
    }
    // A body is listed once for each solid it lost or gained, so four moved colliders list it four
    // times. Removing duplicates means one rebuild for each body.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (Body* t : touched) RebuildBody(*t);
}

void PhysicsWorld::RemoveBody(Body& b) {
    if (!b.registered_) return;
    // Cleared before the colliders are placed again, so that FindOwner no longer finds this body
    // and goes on to the next one up.
    b.registered_ = false;
    // The last body fills the gap, which keeps removal cheap but changes the order of bodies_.
    // Setting index_ to -1 has to come afterwards, because b may itself be the last entry.
    Body* last = bodies_.back();
    bodies_[static_cast<std::size_t>(b.index_)] = last;
    last->index_ = b.index_;
    bodies_.pop_back();
    b.index_ = -1;
    // WriteInterpolated walks this list between steps, so a removed body must not stay in it.
    writeOrder_.erase(std::remove(writeOrder_.begin(), writeOrder_.end(), &b), writeOrder_.end());
    if (b.rigid_) bodyLeaving.Emit(b);
    if (b.rigid_) world_->removeRigidBody(b.rigid_.get());

    // Its colliders go to the next body up, or become static.
    std::vector<Collider*> mine = b.attached_;
    // Done before Unplace, which clears the owner. The loops use a copy of attached_ because
    // Unplace erases from the original.
    for (Collider* c : mine) WakePartners(*c);
    std::vector<Body*> touched;
    for (Collider* c : mine) Unplace(*c, touched);
    for (Collider* c : mine) Place(*c, touched);
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (Body* t : touched) {
        // Unplace has listed b itself as well, and a body that is leaving is not rebuilt.
        if (t != &b && t->registered_) RebuildBody(*t);
    }
    b.rigid_.reset();
    b.compound_.reset();
    b.attached_.clear();
    b.solids_.clear();
    b.childMap_.clear();
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    if (!c.id_) c.id_ = nextColliderId_++;
    c.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    // Set before Place, since a standalone object enters the broadphase there and the filter reads
    // the applied layer at once.
    c.appliedLayer_ = c.object().layer();
    std::vector<Body*> touched;
    Place(c, touched);
    for (Body* t : touched) RebuildBody(*t);
    WarnIfTriggerCannotPair(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    WakePartners(c);  // what rested on it falls
    // Comes after the wake-up above, which finds the resting bodies through these very pairs.
    PurgePairs(c);
    // A collider that is taken out but not destroyed keeps its ignored pairs and its id, so they
    // hold again when it returns.
    if (c.ignoreCount_ > 0 && c.destroyed()) {
        for (auto it = ignored_.begin(); it != ignored_.end();) {
            const int lo = static_cast<int>(*it >> 32), hi = static_cast<int>(*it & 0xFFFFFFFFu);
            if (lo == c.id_ || hi == c.id_)
                it = ignored_.erase(it);
            else
                ++it;
        }
        c.ignoreCount_ = 0;
    }
    Collider* last = colliders_.back();
    colliders_[static_cast<std::size_t>(c.index_)] = last;
    last->index_ = c.index_;
    colliders_.pop_back();
    c.index_ = -1;
    std::vector<Body*> touched;
    Unplace(c, touched);
    for (Body* t : touched) RebuildBody(*t);
    // Released only now that the owner has a compound without it; before the rebuild the old
    // compound still pointed at this shape.
    c.shape_.reset();
}

// Gives a collider its place by owner and kind. A solid below a body joins the owner's list and
// takes effect when the caller runs RebuildBody on the touched bodies. A trigger, or a collider
// without a body, gets its own object right here, and no rebuild is needed.
void PhysicsWorld::Place(Collider& c, std::vector<Body*>& touched) {
    Body* owner = FindOwner(c);
    c.owner_ = owner;
    c.appliedTrigger_ = c.isTrigger;
    c.childIndex_ = -1;
    if (owner) {
        owner->attached_.push_back(&c);
        if (!c.isTrigger) {
            owner->solids_.push_back(&c);
            touched.push_back(owner);
            return;
        }
    }
    BuildStandalone(c);
}

// Undoes Place. Only a solid puts its owner on the touched list, because a trigger was not part of
// the compound. The caller has to rebuild touched bodies before freeing the shape.
void PhysicsWorld::Unplace(Collider& c, std::vector<Body*>& touched) {
    DropStandalone(c);
    if (Body* owner = c.owner_) {
        auto& att = owner->attached_;
        att.erase(std::remove(att.begin(), att.end(), &c), att.end());
        auto& sol = owner->solids_;
        auto it = std::find(sol.begin(), sol.end(), &c);
        if (it != sol.end()) {
            sol.erase(it);
            touched.push_back(owner);
        }
    }
    c.owner_ = nullptr;
    c.childIndex_ = -1;
}

void PhysicsWorld::BodyStateChanged(Body& b) {
    if (b.rigid_) ApplyBodyState(b);
}

// Called for a changed field or scale. A solid on a body costs a rebuild of the whole compound,
// anything else just its own object. Partners are woken before pairs are purged, since the wake-up
// reads them.
void PhysicsWorld::ColliderChanged(Collider& c) {
    if (!c.registered_) return;
    WakePartners(c);
    if (c.isTrigger != c.appliedTrigger_) {
        // Moves between a body's compound and an object of its own; its pairs change nature.
        PurgePairs(c);
        std::vector<Body*> touched;
        Unplace(c, touched);
        Place(c, touched);
        for (Body* t : touched) RebuildBody(*t);
        WarnIfTriggerCannotPair(c);
        return;
    }
    if (c.owner_ && !c.isTrigger)
        RebuildBody(*c.owner_);
    else
        BuildStandalone(c);
}

// ---------------------------------------------------------------- building

void PhysicsWorld::ObjectPose(const Body& b, Vec3& pos, Quat& rot) const {
    const btTransform& t = b.rigid_->getWorldTransform();
    rot = FromBt(t.getRotation()) * glm::inverse(b.comRot_);
    pos = FromBt(t.getOrigin()) - rot * b.comPos_;
}

// Gives the collider's centre and rotation in the body's frame. World scale is multiplied into the
// centre, because Bullet's transforms carry none: a centre of (0, 1, 0) at scale 2 becomes (0, 2,
// 0).
void PhysicsWorld::ComputeRelative(const Collider& c, const Body& b, Vec3& pos, Quat& rot) const {
    const Transform& ct = c.transform();
    const Vec3 scaledCentre = c.center * ct.lossyScale();
    // On the same object the rotations cancel, so the result is given directly and is free of the
    // rounding that inverse and product would add.
    if (&c.object() == &b.object()) {
        pos = scaledCentre;
        rot = Quat(1, 0, 0, 0);
        return;
    }
    const Transform& bt = b.transform();
    const Quat inv = glm::inverse(bt.rotation());
    const Quat crot = ct.rotation();
    pos = inv * (ct.position() + crot * scaledCentre - bt.position());
    rot = inv * crot;
}

// Builds the compound afresh from the solids, works out centre of mass and inertia, and puts the
// body back where its object was with the velocity it had. It takes the body out of the world
// meanwhile, so cached pairs are lost and judged again.
void PhysicsWorld::RebuildBody(Body& b) {
    if (!b.rigid_ || !b.registered_) return;
    btRigidBody* r = b.rigid_.get();
    // Where the object is: its transform when code moved it (or it is new), else the simulation.
    Vec3 objPos;
    Quat objRot;
    Transform& t = b.transform();
    if (t.changeStamp() != b.stamp_) {
        objPos = t.position();
        objRot = t.rotation();
    } else {
        ObjectPose(b, objPos, objRot);
    }
    const Vec3 linear = FromBt(r->getLinearVelocity());
    const Vec3 angular = FromBt(r->getAngularVelocity());
    if (r->getBroadphaseHandle()) world_->removeRigidBody(r);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids_.size()));
    b.childMap_.clear();
    std::vector<btScalar> volumes;
    for (Collider* c : b.solids_) {
        const Vec3 scale = c->transform().lossyScale();
        if (!c->shape_ || !(c->Params() == c->appliedParams_) || !Near(scale, c->appliedScale_)) {
            c->shape_.reset();
            c->shape_ = c->BuildShape(scale, true);
            if (c->shape_) c->shape_->setUserPointer(c);
        }
        // SyncBeforeStep compares the components with these copies. Leaving one out would make the
        // same change show up again at each step.
        c->appliedParams_ = c->Params();
        c->appliedScale_ = scale;
        c->appliedCenter_ = c->center;
        c->stamp_ = c->transform().changeStamp();
        // A collider that yields no shape stays in solids_ but gets no child index, so indices
        // match Bullet's children. With solids A, B and C where B has no shape, A is child 0 and C
        // is child 1.
        c->childIndex_ = -1;
        if (!c->shape_) continue;
        ComputeRelative(*c, b, c->relPos_, c->relRot_);
        c->childIndex_ = static_cast<int>(b.childMap_.size());
        compound->addChildShape(ToBt(c->relPos_, c->relRot_), c->shape_.get());
        b.childMap_.push_back(c);
        // Volume decides each child's share of the mass. The small minimum keeps the total above
        // zero, so the division below works even for flat shapes.
        volumes.push_back(std::max(c->Volume(scale), 1e-6f));
    }

    // Centre of mass and inertia from the solid colliders, per unit of mass.
    b.comPos_ = Vec3(0, 0, 0);
    b.comRot_ = Quat(1, 0, 0, 0);
    // A body without any solid shape keeps these values: centre of mass at the object's origin and
    // an inertia that still lets it turn.
    b.inertiaPerMass_ = Vec3(0.1f, 0.1f, 0.1f);
    if (!volumes.empty()) {
        btScalar total = 0;
        for (btScalar v : volumes) total += v;
        // The shares add up to 1, so volumes of 3 and 1 become 0.75 and 0.25. The inertia found
        // from them is per unit of mass, and ApplyBodyState can follow a new mass by multiplying,
        // without a rebuild.
        for (btScalar& v : volumes) v /= total;
        btTransform principal;
        btVector3 inertia;
        compound->calculatePrincipalAxisTransform(volumes.data(), principal, inertia);
        // Bullet expects the shape's origin at the centre of mass and its axes along the principal
        // ones, so all children are moved by the inverse. Bounds are left out of each update and
        // computed once after the loop.
        const btTransform inv = principal.inverse();
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->updateChildTransform(i, inv * compound->getChildTransform(i), false);
        compound->recalculateLocalAabb();
        b.comPos_ = FromBt(principal.getOrigin());
        b.comRot_ = FromBt(principal.getRotation());
        // Bullet reads an inertia of 0 as no rotation at all about that axis, so very thin shapes
        // are kept just above it.
        const float floor = 1e-4f;
        b.inertiaPerMass_ =
            Vec3(std::max(inertia.x(), floor), std::max(inertia.y(), floor), std::max(inertia.z(), floor));
    }
    // A body of one convex collider at its centre of mass uses that shape directly: the simulation
    // only sweeps convex shapes for continuous collision.
    btCollisionShape* shape = compound.get();
    if (b.childMap_.size() == 1 && b.childMap_[0]->shape_->isConvex()) {
        const btTransform& child = compound->getChildTransform(0);
        if (child.getOrigin().length() < 1e-5f && std::fabs(child.getRotation().getW()) > 1.0f - 1e-6f)
            shape = b.childMap_[0]->shape_.get();
    }
    // The rigid body gets its new shape before the old compound is released by the assignment
    // below. The compound is kept even when the single shape is used, since ApplyBodyState
    // measures it.
    r->setCollisionShape(shape);
    b.compound_ = std::move(compound);

    const btTransform pose = ToBt(objPos + objRot * b.comPos_, objRot * b.comRot_);
    r->setCenterOfMassTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between this pose and the
    // current one. Setting both alike keeps a rebuild from looking like sudden motion.
    r->setInterpolationWorldTransform(pose);
    r->setLinearVelocity(ToBt(linear));
    r->setAngularVelocity(ToBt(angular));
    b.stamp_ = t.changeStamp();
    // With both poses equal, interpolation does not slide the body in from where it was before the
    // rebuild.
    b.prevPos_ = b.currPos_ = objPos;
    b.prevRot_ = b.currRot_ = objRot;
    // The body is added before ApplyBodyState, because Reinsert does nothing for an object that is
    // not in the broadphase.
    world_->addRigidBody(r, kGroup, kMask);
    ApplyBodyState(b);
    // Triggers follow the rigid body's pose. Those placed before this rebuild, as in AddBody, were
    // set from its earlier pose and have to be moved now.
    for (Collider* c : b.attached_) {
        if (c->object_) UpdateStandalonePose(*c);
    }
    Wake(b);
}

void PhysicsWorld::ApplyGravity(Body& b) {
    if (!b.rigid_) return;
    Vec3 g = b.gravityOverride_ ? *b.gravityOverride_ : gravity_;
    if (!b.useGravity || b.isKinematic) g = Vec3(0, 0, 0);
    // Waking just on a real change lets sleeping bodies sleep on when the same gravity is set
    // again.
    if (FromBt(b.rigid_->getGravity()) != g) Wake(b);
    b.rigid_->setGravity(ToBt(g));
    b.appliedGravity_ = b.useGravity;
}

// Carries the body's fields into Bullet and records what was applied, which is how SyncBeforeStep
// later notices a change. RebuildBody also ends with it, because the mass properties and the swept
// sphere depend on the new shape.
void PhysicsWorld::ApplyBodyState(Body& b) {
    btRigidBody* r = b.rigid_.get();
    if (!r) return;
    const bool kinematicChanged = b.appliedKinematic_ != b.isKinematic;
    int flags = r->getCollisionFlags();
    if (b.isKinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    r->setCollisionFlags(flags);
    if (b.isKinematic) {
        r->setMassProps(0, btVector3(0, 0, 0));
    } else {
        // A mass of 0 would turn a dynamic body into a static one, so zero and negative values are
        // raised to a small positive mass.
        const float m = std::max(b.mass, 1e-4f);
        r->setMassProps(m, ToBt(b.inertiaPerMass_ * m));
    }
    r->updateInertiaTensor();
    const Freeze f = b.constraints;
    r->setLinearFactor(
        Factor(HasAny(f, Freeze::PositionX), HasAny(f, Freeze::PositionY), HasAny(f, Freeze::PositionZ)));
    r->setAngularFactor(
        Factor(HasAny(f, Freeze::RotationX), HasAny(f, Freeze::RotationY), HasAny(f, Freeze::RotationZ)));
    // Has to be set before the calls below: Wake skips bodies marked kinematic here, and the
    // filter run by Reinsert reads the same flag.
    b.appliedKinematic_ = b.isKinematic;
    b.appliedConstraints_ = f;
    b.appliedMass_ = b.mass;
    // Kinematic bodies never sleep (they move by code and push what they meet); a dynamic one wakes
    // whenever its state is set.
    if (b.isKinematic)
        r->forceActivationState(DISABLE_DEACTIVATION);
    else if (r->getActivationState() == DISABLE_DEACTIVATION)
        r->forceActivationState(ACTIVE_TAG);
    Wake(b);
    ApplyGravity(b);
    if (kinematicChanged) {
        // Either way the body starts at rest: a kinematic body's motion is its transform's.
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
        r->setInterpolationWorldTransform(r->getWorldTransform());
        Reinsert(r);  // the broadphase filter treats kinematic bodies differently
    } else if (!b.isKinematic) {
        // Speed along an axis that has just been frozen is removed at once, as the factors above
        // only hold back new impulses.
        r->setLinearVelocity(ToBt(MaskLinear(FromBt(r->getLinearVelocity()), f)));
        r->setAngularVelocity(ToBt(MaskAngular(FromBt(r->getAngularVelocity()), f)));
    }
    // Continuous collision: a swept sphere inside the body's smallest extent.
    b.appliedCcd_ = b.continuousCollision;
    if (b.continuousCollision) {
        btVector3 lo, hi;
        btTransform id;
        id.setIdentity();
        float radius = 0.05f;
        // Measured on the compound in its own frame, so the result does not depend on how the body
        // is turned. A smallest extent of 0.2 gives a radius of 0.1: the sweep starts when a step
        // moves the body more than 0.05 and uses a sphere of 0.09.
        if (b.compound_->getNumChildShapes() > 0) {
            b.compound_->getAabb(id, lo, hi);
            const btVector3 ext = hi - lo;
            radius = std::max(0.005f, 0.5f * std::min({ext.x(), ext.y(), ext.z()}));
        }
        r->setCcdMotionThreshold(radius * 0.5f);
        r->setCcdSweptSphereRadius(radius * 0.9f);
    } else {
        r->setCcdMotionThreshold(0);
        r->setCcdSweptSphereRadius(0);
    }
}

// Builds the shape and object from scratch on each call, so it serves both first placement and
// later changes. The old object is dropped first because it points at the shape that is about to
// be released.
void PhysicsWorld::BuildStandalone(Collider& c) {
    DropStandalone(c);
    c.shape_.reset();
    const Vec3 scale = c.transform().lossyScale();
    c.shape_ = c.BuildShape(scale, false);
    c.appliedParams_ = c.Params();
    c.appliedScale_ = scale;
    c.appliedCenter_ = c.center;
    c.appliedTrigger_ = c.isTrigger;
    c.stamp_ = c.transform().changeStamp();
    // Without a shape there is no object either, but the collider stays registered with its
    // applied values stored, and a later change gets another try.
    if (!c.shape_) return;
    c.shape_->setUserPointer(&c);
    // The one-child compound carries the centre offset, which lets the object's own transform
    // equal that of the scene object.
    c.wrapper_ = std::make_unique<btCompoundShape>(true, 1);
    btTransform local;
    local.setIdentity();
    local.setOrigin(ToBt(c.center * scale));
    c.wrapper_->addChildShape(local, c.shape_.get());
    c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c.object_.get();
    o->setCollisionShape(c.wrapper_.get());
    // An object riding a body moves along with it and is therefore kinematic, not static. The
    // trigger flag keeps contacts reported without pushing anything.
    int flags = c.owner_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setUserIndex(kTagStandalone);
    o->setUserPointer(&c);
    // A static solid rests like the bodies on it: the pair of a sleeping body and a wall is then not
    // tested again until one of them moves. Triggers and colliders riding a body are always tested.
    o->setActivationState(c.owner_ || c.isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Posed before it is added, so that its first bounds and overlaps are taken at the right
    // place.
    UpdateStandalonePose(c);
    world_->addCollisionObject(o, kGroup, kMask);
}

// The object leaves the world before it is freed. The shape itself is kept, since a collider
// changing from trigger to solid may go on using it in a compound.
void PhysicsWorld::DropStandalone(Collider& c) {
    if (c.object_ && c.object_->getBroadphaseHandle()) world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
    c.wrapper_.reset();
}

void PhysicsWorld::UpdateStandalonePose(Collider& c) {
    Transform& t = c.transform();
    // Stored even when there is no object, otherwise a collider without a shape would look moved
    // at each step.
    c.stamp_ = t.changeStamp();
    if (!c.object_) return;
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    if (c.owner_ && c.owner_->rigid_) {
        // Follow the body's simulated pose (its transform may show an interpolated one).
        const Body& b = *c.owner_;
        // The offset is taken between two shown transforms and then applied to the simulated pose.
        // If the body is shown at x = 1.9 and simulated at 2.0, a trigger shown at 2.4 is 0.5
        // ahead and is placed at 2.5.
        const Transform& bt = b.transform();
        const Quat inv = glm::inverse(bt.rotation());
        const Vec3 relPos = inv * (pos - bt.position());
        const Quat relRot = inv * rot;
        Vec3 bodyPos;
        Quat bodyRot;
        ObjectPose(b, bodyPos, bodyRot);
        pos = bodyPos + bodyRot * relPos;
        rot = bodyRot * relRot;
    }
    c.object_->setWorldTransform(ToBt(pos, rot));
    // Automatic bounds updates are switched off for resting objects, so a move refreshes them
    // here. During BuildStandalone the object is not in the broadphase yet, and adding it computes
    // them.
    if (c.object_->getBroadphaseHandle()) world_->updateSingleAabb(c.object_.get());
}

// ---------------------------------------------------------------- sleeping

void PhysicsWorld::Wake(Body& b) {
    if (!b.rigid_ || b.appliedKinematic_) return;
    b.rigid_->activate(true);
    b.asleep_ = false;
}

// Wakes each body whose bounding box overlaps the object's. It reaches bodies the object has just
// moved into, which are not in pairs_ yet and so are missed by WakePartners.
void PhysicsWorld::WakeInBounds(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        PhysicsWorld* world = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            if (Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
                world->Wake(*b);
            return true;
        }
    } waker;
    waker.world = this;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    broadphase_->aabbTest(lo, hi, waker);
}

// Uses the pairs gathered by the last step, so it must run before they are purged. Static partners
// have no owner and need no waking. The collider's own body is woken too.
void PhysicsWorld::WakePartners(const Collider& c) {
    for (const Pair& p : pairs_) {
        const Collider* other = p.a == &c ? p.b : p.b == &c ? p.a : nullptr;
        if (other && other->owner_) Wake(*other->owner_);
    }
    if (c.owner_) Wake(*c.owner_);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::OnFrameStart(Engine& engine) {
    stepsThisFrame_ = 0;
    if (!anyInterpolated_) return;
    const Time& time = engine.time();
    // When a step comes this frame, the fixed updates before it see the simulated poses (a ragdoll's
    // pins and the fighter's plane keeping read them), not last frame's picture, whatever the frame
    // rate; the step's end writes the picture again.
    const bool stepComing = time.fixedTime + Time::kFixedStep <= time.time + 1e-9;
    // Half a step past the last fixed time gives 0.5, which shows bodies midway between their last
    // two simulated poses.
    WriteInterpolated(stepComing ? 1.0f
                                 : static_cast<float>((time.time - time.fixedTime) / Time::kFixedStep));
}

// The order matters: changes by code go in before the simulation, poses are written back after it,
// and pairs and events follow once transforms hold the new poses. Interpolated poses come last, so
// event handlers see the simulated ones.
void PhysicsWorld::OnFixedStep(Engine& engine, float dt) {
    ++stepsThisFrame_;
    SyncBeforeStep();
    // With 0 substeps Bullet advances by exactly dt and keeps no time of its own, since the engine
    // already splits frames into fixed steps. A dt of 0 skips the simulation, while syncing and
    // events still run.
    if (dt > 0) world_->stepSimulation(dt, 0, dt);
    AfterStep(dt);
    GatherPairs();
    DeliverEvents();
    if (anyInterpolated_) {
        const Time& time = engine.time();
        // The picture is written once per frame, after the step that reaches either the step limit
        // or the frame's time. At the limit the fraction can exceed 1, and WriteInterpolated
        // clamps it.
        const bool last = stepsThisFrame_ >= Time::kMaxFixedStepsPerFrame ||
                          time.fixedTime + Time::kFixedStep > time.time + 1e-9;
        if (last) WriteInterpolated(static_cast<float>((time.time - time.fixedTime) / Time::kFixedStep));
    }
}

void PhysicsWorld::SyncBeforeStep() {
    // Bodies: field changes, teleports, kinematic motion, velocity limits.
    for (Body* b : bodies_) {
        btRigidBody* r = b->rigid_.get();
        if (!r) continue;
        if (b->isKinematic != b->appliedKinematic_ || b->constraints != b->appliedConstraints_ ||
            b->mass != b->appliedMass_ || b->useGravity != b->appliedGravity_ ||
            b->continuousCollision != b->appliedCcd_)
            ApplyBodyState(*b);
        Transform& t = b->transform();
        // A stamp that differs from the stored one means code has moved the object since the last
        // write here.
        if (t.changeStamp() != b->stamp_) {
            const Vec3 p = t.position();
            const Quat q = t.rotation();
            const btTransform pose = ToBt(p + q * b->comPos_, q * b->comRot_);
            // setWorldTransform leaves the previous pose in place for Bullet to measure a
            // kinematic body's speed against. A dynamic body is teleported instead: both poses
            // change, and its velocity stays as it was.
            if (b->appliedKinematic_) {
                r->setWorldTransform(pose);  // the step derives its velocity
            } else {
                r->setCenterOfMassTransform(pose);
                Wake(*b);
            }
            b->stamp_ = t.changeStamp();
        }
        if (b->appliedKinematic_ || !r->isActive()) {
            b->stepStartVelocity_ = Vec3(0, 0, 0);
            continue;
        }
        const Freeze f = b->appliedConstraints_;
        const Vec3 v = MaskLinear(FromBt(r->getLinearVelocity()), f);
        Vec3 w = MaskAngular(FromBt(r->getAngularVelocity()), f);
        const float maxW = std::max(0.0f, b->maxAngularVelocity);
        const float speed = glm::length(w);
        // Scaling the whole vector keeps the axis of spin: at a limit of 7, a speed of 10 is
        // multiplied by 0.7. A negative limit counts as 0 and stops the spin.
        if (speed > maxW) w = speed > 0 ? w * (maxW / speed) : w;
        r->setLinearVelocity(ToBt(v));
        r->setAngularVelocity(ToBt(w));
        b->stepStartVelocity_ = v;
        // AfterStep puts frozen axes back to this origin, and the pose saved next is where
        // interpolation starts.
        b->stepStartOrigin_ = FromBt(r->getWorldTransform().getOrigin());
        ObjectPose(*b, b->prevPos_, b->prevRot_);
    }
    // Colliders: layers, shape changes, moves by code.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        const int layer = c->object().layer();
        if (layer != c->appliedLayer_) {
            // Stored before Reinsert, because the filter it triggers reads the applied layer.
            c->appliedLayer_ = layer;
            Reinsert(*c);
            WarnIfTriggerCannotPair(*c);
        }
        // Any of these needs new Bullet objects. ColliderChanged stores fresh copies and a fresh
        // stamp, so the move checks below are skipped.
        if (c->isTrigger != c->appliedTrigger_ || !(c->Params() == c->appliedParams_) ||
            !Near(c->center, c->appliedCenter_)) {
            ColliderChanged(*c);
            continue;
        }
        Transform& t = c->transform();
        if (t.changeStamp() == c->stamp_) continue;
        const Vec3 scale = t.lossyScale();
        if (!Near(scale, c->appliedScale_)) {
            ColliderChanged(*c);
            continue;
        }
        // A solid's stamp also changes when its whole body moves. Only a different pose relative
        // to the body calls for a rebuild, so ordinary motion ends at this comparison.
        if (c->owner_ && !c->appliedTrigger_) {
            c->stamp_ = t.changeStamp();
            Vec3 pos;
            Quat rot;
            ComputeRelative(*c, *c->owner_, pos, rot);
            if (!Near(pos, c->relPos_) || !Near(rot, c->relRot_)) RebuildBody(*c->owner_);
        } else {
            UpdateStandalonePose(*c);
            if (!c->appliedTrigger_ && !c->owner_) {
                // A wall or floor moved by code lets go of what rests on it and from now on meets what
                // it moves into, sleeping or not.
                WakePartners(*c);
                if (c->object_) {
                    c->object_->forceActivationState(DISABLE_DEACTIVATION);
                    // The call above wakes what touched the collider at its old place; this one
                    // wakes what lies at the new place.
                    WakeInBounds(*c->object_);
                }
            }
        }
    }
}

void PhysicsWorld::AfterStep(float dt) {
    anyInterpolated_ = false;
    writeOrder_.clear();
    for (Body* b : bodies_) {
        btRigidBody* r = b->rigid_.get();
        // Marks a body that was already asleep before this step. Such a body is left out of
        // writeOrder_ and has its own branch further down.
        b->resting_ = false;
        if (!r || b->appliedKinematic_) continue;
        // A sleeping body stays where it fell asleep: its pose is written once, then left alone.
        const bool asleep = !r->isActive();
        if (asleep && b->asleep_) {
            b->resting_ = true;
            continue;
        }
        b->asleep_ = asleep;
        const Freeze f = b->appliedConstraints_;
        Vec3 v = MaskLinear(FromBt(r->getLinearVelocity()), f);
        Vec3 w = MaskAngular(FromBt(r->getAngularVelocity()), f);
        // Drag takes a share of the speed per second: drag 2 with a step of 0.02 leaves 0.96 of
        // it. Where drag times dt passes 1, the factor stops at 0 and does not reverse the motion.
        v *= std::max(0.0f, 1.0f - b->drag * dt);
        w *= std::max(0.0f, 1.0f - b->angularDrag * dt);
        const float maxW = std::max(0.0f, b->maxAngularVelocity);
        const float speed = glm::length(w);
        if (speed > maxW) w = speed > 0 ? w * (maxW / speed) : w;
        r->setLinearVelocity(ToBt(v));
        r->setAngularVelocity(ToBt(w));
        // The solver can still shift a body slightly along a frozen axis, so those coordinates are
        // put back to their values at the start of the step. They are coordinates of the centre of
        // mass, not of the object's origin.
        if (HasAny(f, Freeze::Position)) {
            btTransform pose = r->getWorldTransform();
            btVector3 o = pose.getOrigin();
            if (HasAny(f, Freeze::PositionX)) o.setX(b->stepStartOrigin_.x);
            if (HasAny(f, Freeze::PositionY)) o.setY(b->stepStartOrigin_.y);
            if (HasAny(f, Freeze::PositionZ)) o.setZ(b->stepStartOrigin_.z);
            pose.setOrigin(o);
            r->setWorldTransform(pose);
            r->setInterpolationWorldTransform(pose);
        }
        ObjectPose(*b, b->currPos_, b->currRot_);
        // A body that fell asleep in this step has no motion left to show, so both poses are made
        // equal.
        if (asleep) {
            b->prevPos_ = b->currPos_;
            b->prevRot_ = b->currRot_;
        }
        b->depth_ = Depth(b->object());
        writeOrder_.push_back(b);
        if (b->interpolate) anyInterpolated_ = true;
    }
    // Parents before children, so nested bodies keep their own simulated poses.
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const Body* x, const Body* y) {
        // The index settles equal depths, which makes the order the same for the same set of
        // bodies.
        return x->depth_ != y->depth_ ? x->depth_ < y->depth_ : x->index_ < y->index_;
    });
    for (Body* b : writeOrder_) b->transform().SetPositionAndRotation(b->currPos_, b->currRot_);
    for (Body* b : bodies_) {
        if (!b->rigid_) continue;
        Transform& t = b->transform();
        if (b->resting_) {
            // Left alone, unless a body above it was written and carried it along.
            if (t.changeStamp() == b->stamp_) continue;
            t.SetPositionAndRotation(b->currPos_, b->currRot_);
        }
        // Stamps are taken after all the poses above are written, since writing a parent changes
        // its children's stamps too. Taken earlier, they would make the next sync see moves that
        // no code made.
        b->stamp_ = t.changeStamp();
        // A trigger's object has to follow the body to its new pose. A solid is already inside the
        // compound and just needs its stamp brought up to date.
        for (Collider* c : b->attached_) {
            if (c->object_)
                UpdateStandalonePose(*c);
            else
                c->stamp_ = c->transform().changeStamp();
        }
    }
}

// Changes what the transforms show and leaves the rigid bodies as they are. At alpha 0.25, a body
// simulated at x = 1 and then x = 2 is shown at 1.25; alpha 1 shows the last simulated pose.
void PhysicsWorld::WriteInterpolated(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // A pose written by code since the last step wins. That is decided before anything is written here:
    // showing a body between two steps carries its child bodies along (a ragdoll's bones), which is no
    // move by code, and those children are then put back on their own poses.
    for (Body* b : bodies_) b->movedByCode_ = b->rigid_ && b->transform().changeStamp() != b->stamp_;
    // Parents before children, as after a step.
    for (Body* b : writeOrder_) {
        if (b->movedByCode_) continue;
        Transform& t = b->transform();
        // Moving interpolated bodies are blended. Others are written only if a parent carried them
        // off, and go back to their simulated pose; the rest need no write at all.
        if (b->interpolate && !b->asleep_)
            t.SetPositionAndRotation(glm::mix(b->prevPos_, b->currPos_, alpha),
                                     glm::slerp(b->prevRot_, b->currRot_, alpha));
        else if (t.changeStamp() != b->stamp_)
            t.SetPositionAndRotation(b->currPos_, b->currRot_);
        else
            continue;
        b->stamp_ = t.changeStamp();
        // Colliders moved along with the picture, so their stamps are taken over too. Trigger
        // objects are not moved here, because they follow the simulated pose.
        for (Collider* c : b->attached_) c->stamp_ = c->transform().changeStamp();
    }
    // Resting bodies are missing from writeOrder_, so those carried along by a parent's write
    // above are put back here.
    for (Body* b : bodies_) {
        if (!b->resting_ || b->movedByCode_) continue;
        Transform& t = b->transform();
        if (t.changeStamp() == b->stamp_) continue;
        t.SetPositionAndRotation(b->currPos_, b->currRot_);
        b->stamp_ = t.changeStamp();
        for (Collider* c : b->attached_) c->stamp_ = c->transform().changeStamp();
    }
}

}  // namespace engine
