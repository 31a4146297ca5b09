// Contact pairs after each step, and the callbacks they lead to.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// A new pair counts as touching once its surfaces are this close; it then lasts as long as the
// simulation keeps a contact point for it (within its contact threshold), so resting contacts do
// not flicker.
constexpr float kTouchDistance = 0.005f;

}  // namespace

void PhysicsWorld::GatherPairs() {
    // Works in three stages: collect contact points into newPairs_, sort and merge them to one
    // entry per pair, then compare with pairs_ from the previous step to fill events_.
    // DeliverEvents runs the callbacks later, so no game code can change the lists during the
    // walk.
    newPairs_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while two bounding boxes overlap, even when it has no contact
        // point.
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* a = ColliderAt(o0, pt.m_index0);
            Collider* b = ColliderAt(o1, pt.m_index1);
            if (!a || !b || a == b || !a->registered_ || !b->registered_) continue;
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            cp.normal = FromBt(pt.m_normalWorldOnB);  // from b towards a
            cp.separation = pt.getDistance();
            // The lower id becomes a, so a pair has one key whichever way round Bullet reports it.
            // Ids 7 and 3 are stored as a = 3, b = 7, with the normal turned to keep pointing from
            // b towards a.
            if (a->id_ > b->id_) {
                std::swap(a, b);
                cp.normal = -cp.normal;
            }
            // Sorting by key sorts by a's id, then b's. The 32-bit cast stops b's sign from
            // spreading into the upper half. As b's id is the larger, non-negative ids never give
            // key 0, which is free to mark dropped entries below.
            const std::uint64_t key =
                (static_cast<std::uint64_t>(a->id_) << 32) | static_cast<std::uint32_t>(b->id_);
            Pair* p = nullptr;
            // Only the last entry is checked, as the points of one manifold often belong to the
            // same pair. Repeats further back are joined after the sort.
            if (!newPairs_.empty() && newPairs_.back().key == key) {
                p = &newPairs_.back();
            } else {
                newPairs_.emplace_back();
                p = &newPairs_.back();
                p->key = key;
                p->a = a;
                p->b = b;
                p->minSeparation = cp.separation;
            }
            // Updated even when the four point slots are full, so a deeper fifth contact still
            // counts for the touch test.
            p->minSeparation = std::min(p->minSeparation, cp.separation);
            if (p->count < Collision::kMaxContacts) p->points[static_cast<std::size_t>(p->count++)] = cp;
        }
    }
    std::sort(newPairs_.begin(), newPairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Merge the entries of one pair (several manifolds or children).
    std::size_t out = 0;
    for (std::size_t i = 0; i < newPairs_.size(); ++i) {
        if (out > 0 && newPairs_[out - 1].key == newPairs_[i].key) {
            // Entries with equal keys are neighbours after the sort, so one pass compacts the list
            // in place. Merging 3 points with 3 more keeps 4.
            Pair& into = newPairs_[out - 1];
            const Pair& from = newPairs_[i];
            into.minSeparation = std::min(into.minSeparation, from.minSeparation);
            for (int k = 0; k < from.count && into.count < Collision::kMaxContacts; ++k)
                into.points[static_cast<std::size_t>(into.count++)] =
                    from.points[static_cast<std::size_t>(k)];
        } else {
            if (out != i) newPairs_[out] = newPairs_[i];
            ++out;
        }
    }
    newPairs_.resize(out);

    // Compare with the previous step.
    events_.clear();
    // Walks two lists sorted by key side by side: a key only in newPairs_ is a new pair, one only
    // in pairs_ has ended, and one in both goes on. It relies on pairs_ still being sorted, which
    // holds because PurgePairs removes entries without reordering the rest.
    std::size_t i = 0, j = 0;
    auto isTrigger = [](const Pair& p) { return p.a->appliedTrigger_ || p.b->appliedTrigger_; };
    auto push = [this](EventKind kind, const Pair& p) {
        events_.emplace_back();
        Event& e = events_.back();
        e.kind = kind;
        e.a = p.a;
        e.b = p.b;
        e.pair = p;
    };
    while (i < newPairs_.size() || j < pairs_.size()) {
        if (j >= pairs_.size() || (i < newPairs_.size() && newPairs_[i].key < pairs_[j].key)) {
            Pair& p = newPairs_[i++];
            // A new pair 0.02 apart is dropped and so judged as new again next step; at 0.004 it
            // enters. Zeroing the key does not disturb the walk, since i has already moved past
            // this entry.
            if (p.minSeparation > kTouchDistance) {
                p.key = 0;  // near but not touching yet
                continue;
            }
            push(isTrigger(p) ? EventKind::TriggerEnter : EventKind::CollisionEnter, p);
        } else if (i >= newPairs_.size() || pairs_[j].key < newPairs_[i].key) {
            const Pair& p = pairs_[j++];
            // A solid pair that ends is forgotten without an event; only triggers report an exit.
            if (isTrigger(p)) push(EventKind::TriggerExit, p);
        } else {
            // There is no distance test here: a known pair that drifts to 0.01 apart stays a pair
            // while Bullet still reports a point for it.
            const Pair& p = newPairs_[i++];
            ++j;
            if (isTrigger(p)) push(EventKind::TriggerStay, p);
        }
    }
    newPairs_.erase(
        std::remove_if(newPairs_.begin(), newPairs_.end(), [](const Pair& p) { return p.key == 0; }),
        newPairs_.end());
    // The old list's memory moves to newPairs_, to be cleared and reused at the next step.
    pairs_.swap(newPairs_);
}

void PhysicsWorld::PurgePairs(const Collider& c) {
    // Without its pairs, c gives no exit at the next comparison, and a later touch counts as a
    // fresh enter. Events already queued are stopped by the registered_ checks in DeliverEvents.
    pairs_.erase(
        std::remove_if(pairs_.begin(), pairs_.end(), [&c](const Pair& p) { return p.a == &c || p.b == &c; }),
        pairs_.end());
}

void PhysicsWorld::DeliverEvents() {
    if (events_.empty()) return;
    // Exits first, then enters, then stays; pairs in id order within each.
    static constexpr EventKind kOrder[] = {EventKind::TriggerExit, EventKind::CollisionEnter,
                                           EventKind::TriggerStay};
    for (EventKind pass : kOrder) {
        for (std::size_t k = 0; k < events_.size(); ++k) {
            const Event& e = events_[k];
            // Solid and trigger enters share one pass, so they mix in id order instead of running
            // one kind after the other.
            const bool match = pass == EventKind::CollisionEnter ? (e.kind == EventKind::CollisionEnter ||
                                                                    e.kind == EventKind::TriggerEnter)
                                                                 : e.kind == pass;
            if (!match) continue;
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            if (!a || !b || !a->registered_ || !b->registered_) continue;
            DeliverSide(e.kind, *a, *b, e.pair, true);
            // The first side's callback may have destroyed or disabled either collider, so both
            // handles are read again before the second side is told.
            a = e.a.get();
            b = e.b.get();
            if (!a || !b || !a->registered_ || !b->registered_) continue;
            DeliverSide(e.kind, *b, *a, e.pair, false);
        }
    }
    events_.clear();
}

void PhysicsWorld::DeliverSide(EventKind kind, Collider& self, Collider& other, const Pair& pair,
                               bool selfIsA) {
    Collision collision;
    const Collision* col = nullptr;
    if (kind == EventKind::CollisionEnter) {
        collision.collider = &other;
        collision.body = other.owner_;
        collision.object = other.owner_ ? &other.owner_->object() : &other.object();
        collision.thisCollider = &self;
        // The velocity from the start of the step is used because the solver has already changed
        // the current one by now. A body falling at (0, -5, 0) onto a static floor reads (0, -5,
        // 0), and the floor's side reads (0, 5, 0).
        const Vec3 vSelf = self.owner_ ? self.owner_->stepStartVelocity_ : Vec3(0, 0, 0);
        const Vec3 vOther = other.owner_ ? other.owner_->stepStartVelocity_ : Vec3(0, 0, 0);
        collision.relativeVelocity = vSelf - vOther;
        collision.contactCount = pair.count;
        for (int i = 0; i < pair.count; ++i) {
            ContactPoint cp = pair.points[static_cast<std::size_t>(i)];
            // Stored normals point from b towards a; b's side needs them turned to point from the
            // other collider towards itself.
            if (!selfIsA) cp.normal = -cp.normal;
            collision.contacts[static_cast<std::size_t>(i)] = cp;
        }
        col = &collision;
    }
    // The collider's own object hears first, then its body's object if that is a different one.
    // Both handles are made before any callback, because self may be gone after the first.
    Ref<SceneObject> first(&self.object());
    Ref<SceneObject> second(self.owner_ && &self.owner_->object() != &self.object() ? &self.owner_->object()
                                                                                    : nullptr);
    Ref<Collider> keepOther(&other);
    if (first) DeliverTo(*first, kind, other, col);
    if (second && keepOther && keepOther->registered_) DeliverTo(*second, kind, *keepOther, col);
}

void PhysicsWorld::DeliverTo(SceneObject& target, EventKind kind, Collider& other,
                             const Collision* collision) {
    Ref<SceneObject> keep(&target);
    Ref<Collider> keepOther(&other);
    // The count is fixed up front, so components added by a callback do not get this event. The
    // size is still read on each round, as a callback may also shrink the list.
    const std::size_t count = target.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!keep || !keepOther || i >= target.components().size()) return;
        Component* c = target.components()[i].get();
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::CollisionEnter:
                Engine::Guard("OnCollisionEnter", c, [c, collision] { c->OnCollisionEnter(*collision); });
                break;
            case EventKind::TriggerEnter:
                Engine::Guard("OnTriggerEnter", c, [c, &other] { c->OnTriggerEnter(other); });
                break;
            case EventKind::TriggerStay:
                Engine::Guard("OnTriggerStay", c, [c, &other] { c->OnTriggerStay(other); });
                break;
            case EventKind::TriggerExit:
                Engine::Guard("OnTriggerExit", c, [c, &other] { c->OnTriggerExit(other); });
                break;
        }
    }
}

}  // namespace engine
