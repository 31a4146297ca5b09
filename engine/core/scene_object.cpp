/*
 * Keeps an object's active state, layer and components, and leaves parent links and name searches
 * to its Transform. Whether an object is active depends on its whole ancestor chain, so the answer
 * is cached against a global epoch that any hierarchy change advances. The engine is told when a
 * component is attached or the effective active state flips.
 */
#include "engine/core/scene_object.h"

#include "engine/core/engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, int id, std::string name)
    : engine_(engine), id_(id), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    Kill();
}

SceneObject* SceneObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->object() : nullptr;
}

bool SceneObject::activeInHierarchy() const {
    // The epoch starts at 1 and activeEpoch_ at 0, so the first query is always worked out. The
    // recursion below also refreshes the ancestors it visits.
    if (activeEpoch_ == hierarchyEpoch_) return activeCached_;
    const SceneObject* up = parent();
    bool active = activeSelf_ && (!up || up->activeInHierarchy());
    activeEpoch_ = hierarchyEpoch_;
    activeCached_ = active;
    return active;
}

bool SceneObject::underConstruction() const {
    for (const SceneObject* o = this; o; o = o->parent()) {
        if (o->constructionDepth_ > 0) return true;
    }
    return false;
}

void SceneObject::SetLayer(int layer) {
    // Layers outside 0 to 31 are ignored and the old one stays.
    if (layer >= 0 && layer < 32) layer_ = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_.children()) c->object().SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes; the epoch must then advance before PropagateActive, or it
    // would compare against the stale cached value.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    HierarchyChanged();
    PropagateActive(wasActive);
}

void SceneObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    // Under an inactive parent, switching activeSelf_ leaves both values false and nothing is
    // sent.
    if (now != wasActive) engine_.NotifyActiveChanged(this, now);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer must be set before the engine hears of the component, which must not be
    // null.
    raw->object_ = this;
    components_.push_back(std::move(component));
    engine_.OnComponentAdded(raw);
    return raw;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->object() : nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    Transform* t = transform_.FindDescendant(name);
    return t ? &t->object() : nullptr;
}

SceneObject* SceneObject::GetChild(int index) const {
    Transform* t = transform_.GetChild(index);
    return t ? &t->object() : nullptr;
}

}  // namespace engine
