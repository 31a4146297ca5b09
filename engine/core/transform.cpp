/*
 * Keeps each object's local pose and its place in the parent tree, and derives world matrices and
 * rotations on demand. Setters write local values and then mark the whole subtree dirty; getters
 * rebuild a cached value only when its flag is set, pulling from the parent first. World-space
 * setters convert into the parent's space and store local values, so the local pose is the only
 * source of truth. Transforms without a parent live in the engine's root list, which acts as their
 * sibling list.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
// Builds translation * rotation * scale by scaling the rotation's columns. With no rotation, scale
// 2 and position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
Mat4 Compose(Vec3 p, Quat q, Vec3 s) {
    Mat4 m = glm::mat4_cast(q);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1.0f);
    return m;
}
}  // namespace

void Transform::MarkDirty() {
    MarkDirty(owner_.engine());
}

void Transform::MarkDirty(Engine& engine) {
    // Stamps in the same order as ever (this, then each child's subtree); the engine is looked up
    // once for the whole subtree.
    dirty_ = true;
    inverseDirty_ = true;
    rotationDirty_ = true;
    changeStamp_ = engine.NextChangeStamp();
    // The walk never stops early at a child that is already dirty, so every descendant gets a new
    // stamp. Its cost is the size of the subtree for each setter call.
    for (Transform* c : children_) c->MarkDirty(engine);
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}
// Sets both parts with a single walk of the subtree, where two separate setters would take two.
void Transform::SetLocalPose(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = Compose(localPosition_, localRotation_, localScale_);
        // A clean transform has clean ancestors, because marking any of them also marks this one;
        // that is why testing only its own flag is enough.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

const Mat4& Transform::worldToLocal() const {
    if (inverseDirty_) {
        inverse_ = glm::inverse(localToWorld());
        inverseDirty_ = false;
    }
    return inverse_;
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    // Kept until this or a parent changes: every body written under a parent after a step asks for
    // the parent's. Worked out the same way each time, so the kept value is the one a walk would give.
    if (rotationDirty_) {
        Quat q = localRotation_;
        // Each ancestor multiplies from the left, so the root's rotation ends up outermost. Scale
        // plays no part here.
        for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
        worldRotation_ = q;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

// Clears only the cached rotation, for use while links are being changed; the matrices are left to
// the MarkDirty that SetParent runs afterwards.
void Transform::ForgetWorldRotation() {
    rotationDirty_ = true;
    for (Transform* c : children_) c->ForgetWorldRotation();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // A plain per-axis product that ignores the rotations between levels.
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(Quat q) {
    // From world = parent * local, the local rotation is inverse(parent) * world.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    if (parent_) {
        localPosition_ = Vec3(parent_->worldToLocal() * Vec4(p, 1.0f));
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}
Vec3 Transform::TransformVector(Vec3 local) const {
    // With w = 0 the translation drops out, but rotation and scale still apply.
    return Vec3(localToWorld() * Vec4(local, 0.0f));
}
Vec3 Transform::InverseTransformVector(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 0.0f));
}

void Transform::Translate(Vec3 delta, Space space) {
    // Only the rotation is applied, so the object's scale does not stretch the step: a delta of
    // length 1 moves it 1 world unit.
    if (space == Space::Self) delta = rotation() * delta;
    SetPosition(position() + delta);
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat q = EulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left of the world rotation and converts back to local.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    Quat q = AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = AngleAxis(degrees, axis);
    Vec3 p = position();
    // The offset from the pivot is turned and the orientation turns with it. Around the origin, 90
    // degrees about +y takes (1, 0, 0) to (0, 0, -1).
    SetPositionAndRotation(point + q * (p - point), q * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the current rotation is kept;
    // LookRotation would reset it to the identity.
    if (glm::length(dir) < 1e-9f) return;
    SetRotation(LookRotation(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

std::vector<Transform*>& Transform::SiblingList() const {
    return parent_ ? parent_->children_ : owner_.engine().rootList();
}

void Transform::Detach() {
    // SiblingList depends on parent_, so the list must be fetched before parent_ is cleared. Until
    // Attach runs, the transform is in no list.
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
    SceneObject::HierarchyChanged();
    ForgetWorldRotation();
}

void Transform::Attach(Transform* parent, int index) {
    parent_ = parent;
    SceneObject::HierarchyChanged();
    ForgetWorldRotation();
    auto& list = SiblingList();
    // A negative or too large index means append.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, this);
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Refuse cycles: a transform cannot become a child of its own descendant.
    if (parent && parent->IsChildOf(this)) return;
    // The active state and world pose must be read before Detach, as both depend on the old
    // parent.
    bool wasActive = owner_.activeInHierarchy();
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Detach();
    Attach(parent, -1);
    if (keepWorldPose) {
        if (parent) {
            localPosition_ = Vec3(parent->worldToLocal() * Vec4(wp, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * wr);
            Vec3 ps = parent->lossyScale();
            // Dividing by the parent's scale undoes it: world scale 6 under a parent of 2 becomes
            // local 3. An axis the parent flattens to 0 gets 0, which avoids dividing by zero.
            localScale_ =
                Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local values are kept, since the new parent changes the world pose. It
    // comes before the notification so that anything run from there reads fresh matrices.
    MarkDirty();
    owner_.PropagateActive(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    // A transform missing from its list reports 0, the same as a first sibling.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal, so the index is the final position. With three siblings,
    // SetAsLastSibling passes 3, which becomes 2, the last slot.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

// A transform counts as a child of itself, which also makes SetParent refuse to parent it to
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/Arm//Hand/" finds the same object as "Arm/Hand".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_.name() == part) {
                next = c;
                // The first child with the name is followed and there is no backtracking: if it
                // lacks the rest of the path, a later sibling of the same name is not tried.
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    // An empty path, or one made only of slashes, never leaves this transform and gives null.
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform* Transform::FindDescendant(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->owner_.name() == name) return c;
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct second child.
        if (Transform* t = c->FindDescendant(name)) return t;
    }
    return nullptr;
}

}  // namespace engine
