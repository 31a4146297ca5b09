#pragma once
// SceneObject: a named node of the scene with a tag, a layer, an active flag, a Transform and an
// ordered list of components. Objects are owned by their Engine; code keeps Ref<SceneObject> handles.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

class SceneObject : public Lifetime {
public:
    SceneObject(Engine& engine, int id, std::string name);
    ~SceneObject() override;

    Engine& engine() const { return engine_; }
    int id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const;

    // Components in order. AddComponent runs Awake (and OnEnable) at once when the object is active in
    // the hierarchy and not being built from a template; Start comes before its first update.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Self first, then descendants depth first. Inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (auto* t = child->object().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent()) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Direct child by name, or a "/"-separated path of names.
    SceneObject* Find(std::string_view path) const;
    // Depth-first search of the descendants by name (not this object).
    SceneObject* FindDescendant(std::string_view name) const;
    SceneObject* GetChild(int index) const;
    int childCount() const { return transform_.childCount(); }

    // Kept when a scene is loaded (only meaningful on root objects).
    void MarkSurviveSceneLoad() { surviveSceneLoad_ = true; }
    bool survivesSceneLoad() const { return surviveSceneLoad_; }
    bool destroyPending() const { return destroyPending_; }
    // Built from a template and not yet awoken: AddComponent defers Awake.
    bool underConstruction() const;

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (Transform* child : transform_.children())
            child->object().CollectInChildren(out, includeInactive);
    }
    void PropagateActive(bool wasActive);
    // Any change of an active flag or of a parent anywhere: every remembered activeInHierarchy is stale.
    static void HierarchyChanged() { ++hierarchyEpoch_; }

    // activeInHierarchy is asked for every component several times a frame; walking up to the root each
    // time took a tenth of a headless frame. It is remembered until the next change of the hierarchy.
    static inline std::uint64_t hierarchyEpoch_ = 1;
    mutable std::uint64_t activeEpoch_ = 0;  // hierarchyEpoch_ when activeCached_ was worked out
    mutable bool activeCached_ = true;

    Engine& engine_;
    int id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool surviveSceneLoad_ = false;
    bool destroyPending_ = false;
    int constructionDepth_ = 0;  // > 0 while a template builder owns this object
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int ownerIndex_ = -1;  // slot in the engine's object list
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
