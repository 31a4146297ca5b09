/*
 * Builds live object trees from templates and scene files, copies live trees, and writes live
 * trees back out as template JSON. All building follows one order: create objects under
 * construction, fill in components and fields, connect references once every object they may name
 * exists, set the root's pose, and only then end the construction so that the objects wake.
 * TreeBuilder does this for files and collects references as PendingRefs; CopyTree does it for
 * live objects with a map from originals to copies. If building from a file throws, what was built
 * is destroyed before the exception goes on.
 */
#include "engine/assets/instantiate.h"

#include <fstream>
#include <set>
#include <tuple>

#include "engine/assets/assets.h"
#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Sets only the properties that are present, so the same call serves new nodes and changes laid
// over an instance, where absent ones keep the nested template's values. Pose values are local to
// the parent.
void ApplyProps(SceneObject* obj, const NodeProps& p) {
    if (p.name) obj->SetName(*p.name);
    if (p.tag) obj->SetTag(*p.tag);
    if (p.layer) obj->SetLayer(*p.layer);
    Transform& t = obj->transform();
    if (p.position) t.SetLocalPosition(*p.position);
    if (p.rotation) t.SetLocalRotation(*p.rotation);
    if (p.scale) t.SetLocalScale(*p.scale);
    if (p.active) obj->SetActive(*p.active);
}

// Builds object trees from template nodes. The first object made is put under construction, so
// nothing wakes before the caller ends the construction.
class TreeBuilder {
public:
    TreeBuilder(Engine& engine, Assets& assets) : engine_(engine), assets_(assets) {}

    // The tree of `tmpl` below `parent`; references inside it are resolved before this returns.
    SceneObject* BuildTemplate(const Template& tmpl, SceneObject* parent) {
        // Each template gets a scope of its own, so paths inside a nested instance are looked up
        // in that instance and not in the tree around it.
        auto scope = std::make_shared<RefScope>();
        std::vector<PendingRef> pending;
        SceneObject* root = BuildNode(tmpl.file(), tmpl.root(), parent, scope, pending);
        scope->root = root;
        // Waits until the whole tree is built, because a reference may name an object that comes
        // later in the file.
        Resolve(pending);
        return root;
    }

    // Makes one node and everything below it. The order matters: a nested instance is built and
    // resolved first, then this node's properties and overrides are laid over it, and then the
    // node's own components and children are added. Overrides therefore see only what the instance
    // brought with it, and their component numbers are not shifted by components added here.
    SceneObject* BuildNode(const std::string& file, const TemplateNode& node, SceneObject* parent,
                           const std::shared_ptr<RefScope>& scope, std::vector<PendingRef>& pending) {
        SceneObject* obj;
        if (node.instance) {
            // The nested call reaches BeginIfFirst itself, through the node that finally creates
            // an object, so nothing needs to begin here.
            obj = BuildTemplate(*node.instance, parent);
        } else {
            obj = engine_.CreateObject(node.props.name.value_or("Object"), parent);
            BeginIfFirst(obj);
        }
        ApplyProps(obj, node.props);
        for (const TemplateOverride& o : node.overrides) ApplyOverride(file, node, o, obj, scope, pending);
        for (const TemplateComponent& c : node.components) {
            std::unique_ptr<Component> made = c.type->create();
            // Set before attaching, so the component is never attached with the wrong enabled
            // state.
            if (c.enabled) made->SetEnabled(*c.enabled);
            Component* raw = obj->AttachComponent(std::move(made));
            if (c.fields)
                ReadFields(file, c.jsonPath + ".fields", *c.type, raw, *c.fields, scope, pending, false);
        }
        for (const TemplateNode& child : node.children) BuildNode(file, child, obj, scope, pending);
        return obj;
    }

    // Connects the collected references, each within the scope it was read in. A path without an
    // object, or a target the field does not accept, throws with the file and JSON path of the
    // reference.
    void Resolve(std::vector<PendingRef>& pending) {
        for (PendingRef& p : pending) {
            std::string component;
            SceneObject* target = p.scope->Resolve(p.path, &component);
            if (!target) throw AssetFormatError(p.file, p.jsonPath, "no object at \"" + p.path + "\"");
            std::string error = p.assign(target, component);
            if (!error.empty()) throw AssetFormatError(p.file, p.jsonPath, "\"" + p.path + "\": " + error);
        }
        pending.clear();
    }

    // Scene roots each get their own construction scope.
    void NextRoot() { current_ = nullptr; }
    const std::vector<SceneObject*>& begun() const { return begun_; }

    // After a failure: removes everything built, never woken.
    void DestroyBuilt() {
        // Last begun goes first. Only construction roots are listed, as the objects below them
        // belong to their trees; the list is emptied so that a second call does nothing.
        for (auto it = begun_.rbegin(); it != begun_.rend(); ++it) {
            if (*it) engine_.DestroyImmediate(*it);
        }
        begun_.clear();
    }

private:
    // Begins construction for the first object since the start or the last NextRoot. Later objects
    // find current_ set and are left alone, as they are built below that first one.
    void BeginIfFirst(SceneObject* obj) {
        if (current_) return;
        current_ = obj;
        engine_.BeginConstruction(obj);
        begun_.push_back(obj);
    }

    // Reads each JSON field into the component through its registered field. References cannot be
    // connected yet, so the reader gets the pending list and the scope to record them with. An
    // unknown field name is an error, not ignored.
    void ReadFields(const std::string& file, const std::string& path, const ComponentType& type,
                    Component* component, const Json& fields, const std::shared_ptr<RefScope>& scope,
                    std::vector<PendingRef>& pending, bool isOverride) {
        FieldReader r;
        r.file = file;
        r.path = path;
        r.assets = &assets_;
        r.scope = scope;
        r.pending = &pending;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            auto guard = r.Key(it.key());
            auto bound = type.FindField(it.key());
            if (!bound) r.Fail("unknown field \"" + it.key() + "\" of " + type.name);
            // The same field changed twice would leave an earlier reference pointing into replaced data.
            if (isOverride && !overridden_.insert({scope.get(), component, it.key()}).second)
                r.Fail("field \"" + it.key() + "\" is overridden twice");
            // The field may be declared by a different type than the component's own, so its owner
            // turns the component into the object the field is read into.
            bound->field->read(bound->owner->self(component), it.value(), r);
        }
    }

    // Applies one change to an object inside a freshly built instance. An empty target means the
    // instance's root; otherwise the path is searched from that root. Properties are applied even
    // when the override names no component type.
    void ApplyOverride(const std::string& file, const TemplateNode& node, const TemplateOverride& o,
                       SceneObject* obj, const std::shared_ptr<RefScope>& scope,
                       std::vector<PendingRef>& pending) {
        SceneObject* target = o.target.empty() ? obj : obj->Find(o.target);
        if (!target)
            throw AssetFormatError(file, o.jsonPath + ".target",
                                   "no object \"" + o.target + "\" in the instance of " + node.instancePath);
        ApplyProps(target, o.props);
        if (!o.type) return;
        Component* component = nullptr;
        int seen = 0;
        for (auto& c : target->components()) {
            if (!o.type->isInstance(c.get())) continue;
            // The index counts only components that match the type, from 0: with components A, B,
            // A and index 1, the first A raises `seen` to 1, B is skipped and the second A is
            // chosen.
            if (seen++ == o.index) {
                component = c.get();
                break;
            }
        }
        if (!component)
            throw AssetFormatError(file, o.jsonPath + ".type",
                                   "\"" + target->name() + "\" has no " + o.type->name + " component" +
                                       (o.index ? " number " + std::to_string(o.index) : std::string()));
        if (o.enabled) component->SetEnabled(*o.enabled);
        if (o.fields)
            ReadFields(file, o.jsonPath + ".fields", *o.type, component, *o.fields, scope, pending, true);
    }

    Engine& engine_;
    Assets& assets_;
    SceneObject* current_ = nullptr;
    std::vector<SceneObject*> begun_;
    // The scope is part of the key so that a template and another template that nests it may each
    // override the same field once; the inner reference is already resolved when the outer
    // override is read.
    std::set<std::tuple<const RefScope*, const Component*, std::string>> overridden_;
};

// The parent decides the engine, so that a tree never spans two; the current engine is used only
// when there is no parent.
Engine& EngineFor(SceneObject* parent) {
    return parent ? parent->engine() : Engine::Current();
}

// `rotation` is read whenever `position` is given, so the two must be passed together. With `wake`
// false the tree stays under construction, and the caller has to end it.
SceneObject* BuildTemplateTree(Engine& engine, const Template& tmpl, SceneObject* parent,
                               const Vec3* position, const Quat* rotation, bool wake) {
    TreeBuilder builder(engine, engine.Get<Assets>());
    SceneObject* root = nullptr;
    try {
        root = builder.BuildTemplate(tmpl, parent);
        // A world pose, replacing the root's pose from the template. Set before waking, so
        // components first run at their final place.
        if (position) root->transform().SetPositionAndRotation(*position, *rotation);
    } catch (...) {
        builder.DestroyBuilt();
        throw;
    }
    // Outside the try block: an exception thrown while waking does not destroy the tree.
    if (wake) engine.EndConstruction(root);
    return root;
}

// Builds all roots of a scene before any of them wakes. They share one scope and one pending list,
// so a reference in the first root may name an object in the last.
std::vector<SceneObject*> BuildScene(Engine& engine, const SceneFile& scene, bool wake) {
    TreeBuilder builder(engine, engine.Get<Assets>());
    auto scope = std::make_shared<RefScope>();
    std::vector<PendingRef> pending;
    std::vector<SceneObject*> roots;
    try {
        for (const TemplateNode& node : scene.objects()) {
            // Without this, only the first root would be put under construction, and the others
            // would not be held back from waking.
            builder.NextRoot();
            SceneObject* root = builder.BuildNode(scene.file(), node, nullptr, scope, pending);
            roots.push_back(root);
            scope->roots.push_back(root);
        }
        builder.Resolve(pending);
    } catch (...) {
        builder.DestroyBuilt();
        throw;
    }
    if (wake) {
        // Waking one root can run code that destroys another. The handles turn such a root into a
        // skipped entry instead of a dangling pointer.
        std::vector<Ref<SceneObject>> handles(roots.begin(), roots.end());
        for (auto& r : handles) {
            if (r) engine.EndConstruction(r.get());
        }
    }
    return roots;
}

// ---------------------------------------------------------------- copies of live objects

struct CopyItem {
    const SceneObject* original;
    int parentIndex;  // into the list; -1 for the root
};

// Lists a tree with parents before their children. A root with children A and C, where A has a
// child B, gives root(-1), A(0), B(1), C(0), so the parent's copy is already made when a child
// needs it. Objects about to be destroyed are left out with everything below them.
void CollectTree(const SceneObject& o, int parentIndex, std::vector<CopyItem>& out) {
    int index = static_cast<int>(out.size());
    out.push_back({&o, parentIndex});
    for (Transform* child : o.transform().children()) {
        if (!child->object().destroyPending()) CollectTree(child->object(), index, out);
    }
}

// Copies a live tree in two passes: first all objects and empty components, then the field values.
// A field that refers to something inside the tree can then be pointed at its copy, even if that
// comes later in the list.
SceneObject* CopyTree(const SceneObject& original, SceneObject* parent, const Vec3* position,
                      const Quat* rotation) {
    Engine& engine = parent ? parent->engine() : original.engine();
    // The list is taken first: the copy may be placed inside the original.
    std::vector<CopyItem> items;
    CollectTree(original, -1, items);
    FieldCopier copier;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::vector<SceneObject*> made;
    made.reserve(items.size());
    for (const CopyItem& item : items) {
        const SceneObject& o = *item.original;
        SceneObject* copy =
            engine.CreateObject(o.name(), item.parentIndex < 0 ? parent : made[item.parentIndex]);
        // Only the root begins construction; the rest is created below it and waits with it.
        if (made.empty()) engine.BeginConstruction(copy);
        made.push_back(copy);
        copy->SetTag(o.tag());
        copy->SetLayer(o.layer());
        const Transform& t = o.transform();
        copy->transform().SetLocalPose(t.localPosition(), t.localRotation());
        copy->transform().SetLocalScale(t.localScale());
        copy->SetActive(o.activeSelf());
        copier.objects[&o] = copy;
        for (auto& c : o.components()) {
            if (c->destroyed()) continue;
            const ComponentType* type = Registry::FindComponent(typeid(*c));
            // A type without a create function cannot be made anew, so it is treated like an
            // unregistered one. Only this component is skipped; its object is still copied.
            if (!type || !type->create) {
                Log::Warning("Instantiate: component " + c->TypeName() + " of \"" + o.name() +
                             "\" is not registered and is left out of the copy");
                continue;
            }
            std::unique_ptr<Component> fresh = type->create();
            if (!c->enabled()) fresh->SetEnabled(false);
            Component* raw = copy->AttachComponent(std::move(fresh));
            copier.components[c.get()] = raw;
            // Remembered in pairs for the second pass; components that were skipped have no pair.
            pairs.emplace_back(c.get(), raw);
        }
    }
    // The list holds at least the original itself, so there is always a front.
    SceneObject* root = made.front();
    for (auto& [from, to] : pairs) {
        const ComponentType* type = Registry::FindComponent(typeid(*from));
        for (const auto& bound : type->AllFields())
            bound.field->copy(bound.owner->selfConst(from), bound.owner->self(to), copier);
    }
    if (position) {
        root->transform().SetPositionAndRotation(*position, *rotation);
    } else if (!parent) {
        // The copied pose is local, which would move a copy that has no parent. An original at
        // local (1, 0, 0) below an unrotated, unscaled parent at (10, 0, 0) is placed at (11, 0,
        // 0). With a parent given, the local pose is kept and applies below the new parent.
        root->transform().SetPositionAndRotation(original.transform().position(),
                                                 original.transform().rotation());
    }
    engine.EndConstruction(root);
    return root;
}

// ---------------------------------------------------------------- saving

bool IsZero(Vec3 v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

// Turns an object and its children into a template node. Values equal to the defaults are left
// out, which keeps files short and relies on a newly created object having those same defaults.
// Objects and components being destroyed are not saved.
Json SaveNode(const SceneObject& o, FieldWriter& w) {
    Json node = Json::object();
    node["name"] = o.name();
    if (o.tag() != "Untagged") node["tag"] = o.tag();
    if (o.layer() != 0) {
        const std::string& layerName = Layers::LayerToName(o.layer());
        // A layer without a name is saved by number, so it is not lost.
        node["layer"] = layerName.empty() ? Json(o.layer()) : Json(layerName);
    }
    if (!o.activeSelf()) node["active"] = false;
    const Transform& t = o.transform();
    if (!IsZero(t.localPosition())) node["position"] = detail::WriteFloats(&t.localPosition()[0], 3);
    Quat q = t.localRotation();
    // An exact comparison: a rotation that is merely close to identity is still written, as Euler
    // angles.
    if (!(q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0)) {
        Vec3 e = QuatToEuler(q);
        node["rotation"] = detail::WriteFloats(&e[0], 3);
    }
    Vec3 s = t.localScale();
    if (!(s.x == 1 && s.y == 1 && s.z == 1)) node["scale"] = detail::WriteFloats(&s[0], 3);
    Json components = Json::array();
    for (auto& c : o.components()) {
        if (c->destroyed()) continue;
        const ComponentType* type = Registry::FindComponent(typeid(*c));
        if (!type) {
            w.Warn("component " + c->TypeName() + " of \"" + o.name() +
                   "\" is not registered and is not saved");
            continue;
        }
        Json entry = Json::object();
        entry["type"] = type->name;
        if (!c->enabled()) entry["enabled"] = false;
        Json fields = Json::object();
        // One writer serves the whole recursion, so it has to be told which object the following
        // fields belong to.
        w.object = &o;
        for (const auto& bound : type->AllFields())
            fields[bound.field->name] = bound.field->write(bound.owner->selfConst(c.get()), w);
        if (!fields.empty()) entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) node["components"] = std::move(components);
    Json children = Json::array();
    for (Transform* child : t.children()) {
        if (!child->object().destroyPending()) children.push_back(SaveNode(child->object(), w));
    }
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

}  // namespace

SceneObject* Instantiate(const Template& tmpl, SceneObject* parent) {
    return BuildTemplateTree(EngineFor(parent), tmpl, parent, nullptr, nullptr, true);
}

SceneObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation, SceneObject* parent) {
    return BuildTemplateTree(EngineFor(parent), tmpl, parent, &position, &rotation, true);
}

// Checks the pointer before it is dereferenced, so a template that failed to load gives a clear
// exception.
SceneObject* Instantiate(const std::shared_ptr<const Template>& tmpl, SceneObject* parent) {
    if (!tmpl) throw std::invalid_argument("Instantiate: no template");
    return Instantiate(*tmpl, parent);
}

SceneObject* Instantiate(const std::shared_ptr<const Template>& tmpl, Vec3 position, Quat rotation,
                         SceneObject* parent) {
    if (!tmpl) throw std::invalid_argument("Instantiate: no template");
    return Instantiate(*tmpl, position, rotation, parent);
}

// For callers that know their engine: unlike Instantiate, it does not consult the parent or the
// current engine.
SceneObject* InstantiateIn(Engine& engine, const Template& tmpl, SceneObject* parent) {
    return BuildTemplateTree(engine, tmpl, parent, nullptr, nullptr, true);
}

// Without a parent the copy appears at the original's world position; with one it keeps the
// original's local pose.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    return CopyTree(original, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    return CopyTree(original, parent, &position, &rotation);
}

std::vector<SceneObject*> InstantiateScene(const SceneFile& scene, Engine& engine) {
    return BuildScene(engine, scene, true);
}

// The returned root is still under construction; nothing in it wakes until the caller calls
// EndConstruction on it.
SceneObject* BuildUnwoken(Engine& engine, const Template& tmpl, SceneObject* parent) {
    return BuildTemplateTree(engine, tmpl, parent, nullptr, nullptr, false);
}

// Each returned root has its own construction, so EndConstruction is needed for every one of them.
std::vector<SceneObject*> BuildSceneUnwoken(Engine& engine, const SceneFile& scene) {
    return BuildScene(engine, scene, false);
}

// Saves the tree below `root` as a template document. The root serves as the scope for writing
// references. `warnings` and `runtimeAssets` are handed to the writer as they are.
Json SaveTemplate(const SceneObject& root, std::vector<std::string>* warnings,
                  RuntimeAssetFolder* runtimeAssets) {
    RefScope scope;
    scope.root = const_cast<SceneObject*>(&root);
    FieldWriter w;
    w.scope = &scope;
    // Without a current engine there is no asset lookup, and the writer gets null.
    w.assets = Engine::HasCurrent() ? &root.engine().Get<Assets>() : nullptr;
    w.warnings = warnings;
    w.runtimeAssets = runtimeAssets;
    Json node = SaveNode(root, w);
    Json out = Json::object();
    out["kind"] = "template";
    // The root node's keys are placed at the top level next to "kind", not in a nested object.
    for (auto it = node.begin(); it != node.end(); ++it) out[it.key()] = it.value();
    return out;
}

// Returns false only when the file cannot be written. Lying outside the resource tree gives a
// warning, and the file is still saved.
bool WriteTemplateFile(const SceneObject& root, const std::filesystem::path& file,
                       std::vector<std::string>* warnings) {
    // Run-time assets go beside the file, named by resource path when the file lies in the tree.
    RuntimeAssetFolder beside;
    // A bare name such as "hero.json" has an empty parent path, which stands for the working
    // directory.
    beside.folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    beside.baseName = file.stem().string();
    const Assets* assets = Engine::HasCurrent() ? &root.engine().Get<Assets>() : nullptr;
    std::error_code ec;
    // Both folders are made canonical before they are compared, so links and ".." parts do not
    // hide that one lies inside the other.
    const auto folder = std::filesystem::weakly_canonical(std::filesystem::absolute(beside.folder, ec), ec);
    const auto treeRoot =
        assets ? std::filesystem::weakly_canonical(assets->root(), ec) : std::filesystem::path();
    const auto relative = treeRoot.empty() ? std::filesystem::path() : folder.lexically_relative(treeRoot);
    // With the tree at /game/res, /game/res/units gives "units", the tree's root itself gives "."
    // and is stored as an empty string, and /game/other gives "../other", which counts as outside.
    // An empty result means there is no tree or no relative path.
    if (!relative.empty() && *relative.begin() != "..") {
        beside.resourceFolder = relative == "." ? std::string() : relative.generic_string();
    } else {
        const std::string text = "WriteTemplateFile: " + file.string() +
                                 " lies outside the resource tree; its run-time assets are named as if its "
                                 "folder were the tree's root";
        if (warnings) warnings->push_back(text);
        Log::Warning(text);
    }
    // The document is complete before the file is opened, so an exception while saving leaves an
    // existing file as it was.
    Json doc = SaveTemplate(root, warnings, &beside);
    std::ofstream out(file, std::ios::trunc);
    if (out) out << doc.dump(2) << "\n";
    // One test covers both a file that did not open and a write that failed.
    if (!out) {
        Log::Error("WriteTemplateFile: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
