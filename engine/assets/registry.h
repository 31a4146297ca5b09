#pragma once
// The component registry: which component types, plain records, enumerations and asset kinds templates
// and scene files may name, and how each reflected field is read from JSON, written back and copied.
//
// Registration sits next to the class, in a .cpp of the module that owns it (runs at start-up):
//
//   RECOIL_COMPONENT(engine::Body, "Body", t) {
//       t.Field("mass", &engine::Body::mass);
//       t.Field("constraints", &engine::Body::constraints);
//   }
//   RECOIL_ENUM(engine::ColliderShape, {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}});
//   RECOIL_RECORD(game::SfxClipsClass, "SfxClipsClass", t) { t.Field("clipName",
//   &game::SfxClipsClass::clipName); } RECOIL_ASSET_KIND(engine::Material, "material",
//   [](engine::AssetLoadContext& ctx) { ... });
//
// A component type that derives from another registered one lists the base's fields too with
// `t.Base<BaseType>()`. The member's C++ type decides how its JSON looks:
//   bool, integers, float, double, std::string    JSON bool / number / string
//   registered enums                              member name, integer value, or for flags a list of
//                                                 names (or "A|B")
//   Vec2, Vec3, Vec4                              [x, y], [x, y, z], [x, y, z, w]
//   Quat                                          Euler degrees [x, y, z]
//   Color                                         [r, g, b] or [r, g, b, a] (0..1), or "#RRGGBB[AA]"
//   std::vector<T>                                a list of T
//   Ref<SceneObject>, Ref<SomeComponent>          "Body/Muzzle", "Body/Muzzle:Weapon", "." (the root),
//                                                 ":Weapon" (on the root), null or "" (none); resolved after
//                                                 the whole tree exists
//   std::shared_ptr<[const] A>, A an asset kind   resource path, e.g. "Mats-Shader/LevelMats/lv1-5/wall";
//   null or "" (none) registered records                            an object of the record's fields
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/errors.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {

using Json = nlohmann::json;

struct ComponentType;
struct RecordType;
struct EnumType;
struct AssetKind;

// Readable C++ name of a type, for messages.
std::string ReadableTypeName(std::type_index type);

// Where reference paths are looked up: below the root of a template tree, or, for a scene, starting
// with the name of one of its root objects.
struct RefScope {
    SceneObject* root = nullptr;
    std::vector<SceneObject*> roots;
    // The object a path names, or null. `component` receives the text after ':' (may be empty).
    SceneObject* Resolve(std::string_view path, std::string* component) const;
    // The path of `target` inside this scope, or nothing when it lies outside.
    std::optional<std::string> PathOf(const SceneObject* target) const;
};

// A reference read from a file, waiting for the whole tree to exist.
struct PendingRef {
    std::string file;
    std::string jsonPath;
    std::string path;
    std::shared_ptr<const RefScope> scope;
    // Stores the target; returns an error text, or empty on success.
    std::function<std::string(SceneObject* target, std::string_view componentType)> assign;
};

// Reading state: the file and JSON path (for errors), and what to do with references.
class FieldReader {
public:
    std::string file;
    std::string path;
    Assets* assets = nullptr;  // loads referenced assets
    bool checkOnly = false;    // only check the form of values: load nothing, resolve nothing
    std::shared_ptr<const RefScope> scope;
    std::vector<PendingRef>* pending = nullptr;

    [[noreturn]] void Fail(const std::string& detail) const;

    // Extends the JSON path for the lifetime of the returned guard.
    class PathGuard {
    public:
        PathGuard(std::string& path, std::size_t keep) : path_(path), keep_(keep) {}
        PathGuard(const PathGuard&) = delete;
        PathGuard& operator=(const PathGuard&) = delete;
        ~PathGuard() { path_.resize(keep_); }

    private:
        std::string& path_;
        std::size_t keep_;
    };
    [[nodiscard]] PathGuard Key(std::string_view key);
    [[nodiscard]] PathGuard Index(std::size_t index);

    // Loads an asset of `kind` for a field (a missing one is a fault of this file at this path).
    std::shared_ptr<void> LoadAsset(const AssetKind& kind, const std::string& resource) const;
    void AddPending(std::string refPath, std::function<std::string(SceneObject*, std::string_view)> assign);
};

// Where a save writes the assets that code made at run time (a generated mesh): files of their own
// beside the template, named "<baseName>_<object name>.<extension>" and referred to by resource path.
struct RuntimeAssetFolder {
    std::filesystem::path folder;  // on disk
    std::string resourceFolder;    // the same folder as a resource path ("Prefabs/Levels"; "" the root)
    std::string baseName;          // the template's name ("Level3")
    std::map<const void*, std::string> saved;  // written so far (each asset once): resource paths
    std::set<std::string> names;               // file names used so far
};

// Writing state: references are written relative to `scope`; what cannot be written is noted.
class FieldWriter {
public:
    const RefScope* scope = nullptr;
    Assets* assets = nullptr;
    std::vector<std::string>* warnings = nullptr;
    std::string path;
    const SceneObject* object = nullptr;          // whose fields are being written
    RuntimeAssetFolder* runtimeAssets = nullptr;  // null: run-time assets are written as null
    void Warn(const std::string& text) const;
};

// Copying a live tree: references into the copied tree are mapped to the copies, others kept.
class FieldCopier {
public:
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    template <class T>
    T* Map(T* original) const;
};

// One reflected field of a component type or record. `owner` is a pointer to the registering type.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Json& value, FieldReader& reader)> read;
    std::function<Json(const void* owner, FieldWriter& writer)> write;
    std::function<void(const void* from, void* to, FieldCopier& copier)> copy;
    std::function<void(const Json& value, FieldReader& reader)> check;  // reads into a scratch value
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    void* (*self)(Component*) = nullptr;
    const void* (*selfConst)(const Component*) = nullptr;
    bool (*isInstance)(const Component*) = nullptr;
    std::vector<FieldInfo> fields;
    std::optional<std::type_index> base;

    struct BoundField {
        const FieldInfo* field = nullptr;
        const ComponentType* owner = nullptr;  // the type that declared it (this one or a base)
    };
    const ComponentType* Base() const;
    // Own fields and those of the registered bases; base fields first.
    std::vector<BoundField> AllFields() const;
    std::optional<BoundField> FindField(std::string_view fieldName) const;
};

struct RecordType {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view fieldName) const;
};

struct EnumType {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, long long>> members;
    const long long* Find(std::string_view member) const;
    const std::string* NameOf(long long value) const;
};

struct AssetKind {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<void>(AssetLoadContext&)> load;
    // A kind stored in a file format of its own (not JSON): the file's extension, without the dot. The
    // asset checker loads every such file.
    std::string fileExtension;
    // Optional: writes an asset that code made at run time to `file`, so that a saved template can name
    // it by path. Throws std::exception when it cannot.
    std::function<void(const void* asset, const std::filesystem::path& file)> save;
};

// The file format of an asset kind (RECOIL_ASSET_KIND's optional last argument).
template <class T>
struct AssetFileFormat {
    const char* extension = "";
    void (*save)(const T& asset, const std::filesystem::path& file) = nullptr;
};

// The process-wide tables, filled by the macros below at start-up.
class Registry {
public:
    static void Add(std::unique_ptr<ComponentType> type);
    static void Add(std::unique_ptr<RecordType> type);
    static void Add(std::unique_ptr<EnumType> type);
    static void Add(std::unique_ptr<AssetKind> kind);

    static const ComponentType* FindComponent(std::string_view name);
    static const ComponentType* FindComponent(std::type_index type);
    // The registered type of a live component (its exact type, else the nearest registered base).
    static const ComponentType* ComponentTypeOf(const Component& component);
    static const RecordType* FindRecord(std::type_index type);
    static const EnumType* FindEnum(std::type_index type);
    static const AssetKind* FindAssetKind(std::type_index type);
    static const AssetKind* FindAssetKind(std::string_view name);
    static std::vector<const ComponentType*> Components();
    static std::vector<const AssetKind*> AssetKinds();
    // Conflicts found while registering (a name used twice); the asset checker reports them.
    static std::vector<std::string> Problems();
};

// The member name an enumeration value is registered under ("PvP"); empty for a type that is not
// registered or a value outside it.
template <class E>
std::string EnumName(E value) {
    const EnumType* type = Registry::FindEnum(typeid(E));
    const std::string* name = type ? type->NameOf(static_cast<long long>(value)) : nullptr;
    return name ? *name : std::string();
}

// ---------------------------------------------------------------- codecs, one per kind of member type

// Shared helpers (registry.cpp).
namespace detail {
Json FloatJson(double value, bool single);
double ReadNumber(const Json& j, FieldReader& r);
long long ReadInteger(const Json& j, FieldReader& r, long double lo, long double hi);
long long ReadEnum(const Json& j, FieldReader& r, std::type_index type);
Json WriteEnum(long long value, std::type_index type);
void ReadFloats(const Json& j, FieldReader& r, float* out, int count);
Json WriteFloats(const float* v, int count);
void ReadRecord(const RecordType& type, void* record, const Json& j, FieldReader& r);
Json WriteRecord(const RecordType& type, const void* record, FieldWriter& w);
void CopyRecord(const RecordType& type, const void* from, void* to, FieldCopier& c);
void CheckAssetPath(const Json& j, FieldReader& r);
const AssetKind& RequireAssetKind(std::type_index type, FieldReader& r);
Json WriteAssetPath(const void* asset, std::type_index kindType, FieldWriter& w);
Json WriteObjectRef(const SceneObject* target, FieldWriter& w);
Json WriteComponentRef(const Component* target, bool firstOfItsType, FieldWriter& w);
std::string AssignComponent(SceneObject* target, std::string_view typeName, Component** found,
                            bool (*accepts)(const Component*));
}  // namespace detail

// Registered plain records (any other class type). Unregistered records are an error when read.
template <class T, class Enable = void>
struct FieldCodec {
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                  "unsupported field type: register it with RECOIL_RECORD, or use a supported type");
    static const RecordType* Type() { return Registry::FindRecord(typeid(T)); }
    static void Read(const Json& j, T& out, FieldReader& r) {
        const RecordType* type = Type();
        if (!type) r.Fail("record type " + ReadableTypeName(typeid(T)) + " is not registered");
        detail::ReadRecord(*type, &out, j, r);
    }
    static Json Write(const T& v, FieldWriter& w) {
        const RecordType* type = Type();
        if (!type) {
            w.Warn("record type " + ReadableTypeName(typeid(T)) + " is not registered");
            return nullptr;
        }
        return detail::WriteRecord(*type, &v, w);
    }
    static void Copy(const T& from, T& to, FieldCopier& c) {
        if constexpr (std::is_copy_assignable_v<T>) to = from;
        if (const RecordType* type = Type()) detail::CopyRecord(*type, &from, &to, c);
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& out, FieldReader& r) {
        if (!j.is_boolean()) r.Fail(std::string("expected true or false, found ") + j.type_name());
        out = j.get<bool>();
    }
    static Json Write(bool v, FieldWriter&) { return v; }
    static void Copy(bool from, bool& to, FieldCopier&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& out, FieldReader& r) {
        out =
            static_cast<T>(detail::ReadInteger(j, r, static_cast<long double>(std::numeric_limits<T>::min()),
                                               static_cast<long double>(std::numeric_limits<T>::max())));
    }
    static Json Write(T v, FieldWriter&) { return v; }
    static void Copy(T from, T& to, FieldCopier&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& out, FieldReader& r) {
        out = static_cast<T>(detail::ReadNumber(j, r));
    }
    static Json Write(T v, FieldWriter&) { return detail::FloatJson(v, std::is_same_v<T, float>); }
    static void Copy(T from, T& to, FieldCopier&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& out, FieldReader& r) {
        if (!j.is_string()) r.Fail(std::string("expected a string, found ") + j.type_name());
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v, FieldWriter&) { return v; }
    static void Copy(const std::string& from, std::string& to, FieldCopier&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const Json& j, T& out, FieldReader& r) {
        out = static_cast<T>(detail::ReadEnum(j, r, typeid(T)));
    }
    static Json Write(T v, FieldWriter&) { return detail::WriteEnum(static_cast<long long>(v), typeid(T)); }
    static void Copy(T from, T& to, FieldCopier&) { to = from; }
};

template <int N>
struct FloatVectorCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& j, V& out, FieldReader& r) { detail::ReadFloats(j, r, &out[0], N); }
    static Json Write(const V& v, FieldWriter&) { return detail::WriteFloats(&v[0], N); }
    static void Copy(const V& from, V& to, FieldCopier&) { to = from; }
};
template <>
struct FieldCodec<Vec2> : FloatVectorCodec<2> {};
template <>
struct FieldCodec<Vec3> : FloatVectorCodec<3> {};
template <>
struct FieldCodec<Vec4> : FloatVectorCodec<4> {};

template <>
struct FieldCodec<Quat> {
    static void Read(const Json& j, Quat& out, FieldReader& r) {
        Vec3 euler;
        detail::ReadFloats(j, r, &euler[0], 3);
        out = EulerToQuat(euler);
    }
    static Json Write(const Quat& v, FieldWriter&) {
        Vec3 e = QuatToEuler(v);
        return detail::WriteFloats(&e[0], 3);
    }
    static void Copy(const Quat& from, Quat& to, FieldCopier&) { to = from; }
};

template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& out, FieldReader& r);
    static Json Write(const Color& v, FieldWriter&);
    static void Copy(const Color& from, Color& to, FieldCopier&) { to = from; }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
    static void Read(const Json& j, std::vector<T, A>& out, FieldReader& r) {
        if (!j.is_array()) r.Fail(std::string("expected a list, found ") + j.type_name());
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto guard = r.Index(i);
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldCodec<bool>::Read(j[i], b, r);
                out[i] = b;
            } else {
                FieldCodec<T>::Read(j[i], out[i], r);
            }
        }
    }
    static Json Write(const std::vector<T, A>& v, FieldWriter& w) {
        Json out = Json::array();
        for (std::size_t i = 0; i < v.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                out.push_back(static_cast<bool>(v[i]));
            } else {
                out.push_back(FieldCodec<T>::Write(v[i], w));
            }
        }
        return out;
    }
    static void Copy(const std::vector<T, A>& from, std::vector<T, A>& to, FieldCopier& c) {
        if constexpr (std::is_same_v<T, bool>) {
            to = from;
        } else {
            to.clear();
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], c);
        }
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "Ref fields point at a SceneObject or a component");
    static bool Accepts(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
    static void Read(const Json& j, Ref<T>& out, FieldReader& r) {
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) r.Fail(std::string("expected a reference path or null, found ") + j.type_name());
        if (r.checkOnly) return;
        Ref<T>* slot = &out;
        r.AddPending(j.get<std::string>(),
                     [slot](SceneObject* target, std::string_view typeName) -> std::string {
                         if constexpr (std::is_same_v<T, SceneObject>) {
                             if (!typeName.empty()) return "names a component where an object is expected";
                             *slot = target;
                             return {};
                         } else {
                             Component* found = nullptr;
                             std::string error = detail::AssignComponent(target, typeName, &found, &Accepts);
                             if (error.empty()) *slot = static_cast<T*>(found);
                             return error;
                         }
                     });
    }
    static Json Write(const Ref<T>& v, FieldWriter& w) {
        if (!v) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return detail::WriteObjectRef(v.get(), w);
        } else {
            const Component* c = v.get();
            return detail::WriteComponentRef(c, c->object().template GetComponent<T>() == c, w);
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, FieldCopier& c) { to = c.Map(from.get()); }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>> {
    using Kind = std::remove_const_t<A>;
    static void Read(const Json& j, std::shared_ptr<A>& out, FieldReader& r) {
        const AssetKind& kind = detail::RequireAssetKind(typeid(Kind), r);
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
            out = nullptr;
            return;
        }
        detail::CheckAssetPath(j, r);
        if (r.checkOnly) return;
        out = std::static_pointer_cast<Kind>(r.LoadAsset(kind, j.get<std::string>()));
    }
    static Json Write(const std::shared_ptr<A>& v, FieldWriter& w) {
        if (!v) return nullptr;
        return detail::WriteAssetPath(static_cast<const void*>(v.get()), typeid(Kind), w);
    }
    static void Copy(const std::shared_ptr<A>& from, std::shared_ptr<A>& to, FieldCopier&) { to = from; }
};

template <class T>
T* FieldCopier::Map(T* original) const {
    if (!original) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
        auto it = objects.find(original);
        return it == objects.end() ? original : it->second;
    } else {
        auto it = components.find(original);
        return it == components.end() ? original : static_cast<T*>(it->second);
    }
}

// ---------------------------------------------------------------- builders used by the macros

template <class Owner>
class FieldList {
public:
    explicit FieldList(std::vector<FieldInfo>& fields) : fields_(fields) {}

    template <class M, class Declaring>
    FieldList& Field(std::string name, M Declaring::*member) {
        static_assert(std::is_base_of_v<Declaring, Owner>,
                      "the field must be a member of the registered type");
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* owner, const Json& j, FieldReader& r) {
            FieldCodec<M>::Read(j, static_cast<Owner*>(owner)->*member, r);
        };
        f.write = [member](const void* owner, FieldWriter& w) -> Json {
            return FieldCodec<M>::Write(static_cast<const Owner*>(owner)->*member, w);
        };
        f.copy = [member](const void* from, void* to, FieldCopier& c) {
            FieldCodec<M>::Copy(static_cast<const Owner*>(from)->*member, static_cast<Owner*>(to)->*member,
                                c);
        };
        f.check = [](const Json& j, FieldReader& r) {
            M scratch{};
            FieldCodec<M>::Read(j, scratch, r);
        };
        fields_.push_back(std::move(f));
        return *this;
    }

private:
    std::vector<FieldInfo>& fields_;
};

template <class C>
class ComponentTypeBuilder : public FieldList<C> {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : FieldList<C>(type.fields), type_(type) {}
    // Fields of a registered base component type apply to this one too.
    template <class B>
    ComponentTypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>, "Base must be a base class");
        type_.base = std::type_index(typeid(B));
        return *this;
    }

private:
    ComponentType& type_;
};

template <class C>
bool RegisterComponentType(const char* name, void (*describe)(ComponentTypeBuilder<C>&)) {
    static_assert(std::is_base_of_v<Component, C>, "RECOIL_COMPONENT needs a Component");
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->type = typeid(C);
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
        type->create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
    }
    type->self = [](Component* c) -> void* { return static_cast<C*>(c); };
    type->selfConst = [](const Component* c) -> const void* { return static_cast<const C*>(c); };
    type->isInstance = [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; };
    ComponentTypeBuilder<C> builder(*type);
    describe(builder);
    Registry::Add(std::move(type));
    return true;
}

template <class T>
bool RegisterRecordType(const char* name, void (*describe)(FieldList<T>&)) {
    auto type = std::make_unique<RecordType>();
    type->name = name;
    type->type = typeid(T);
    FieldList<T> builder(type->fields);
    describe(builder);
    Registry::Add(std::move(type));
    return true;
}

template <class E>
bool RegisterEnumType(const char* name, std::initializer_list<std::pair<const char*, long long>> members) {
    static_assert(std::is_enum_v<E>, "RECOIL_ENUM needs an enumeration");
    auto type = std::make_unique<EnumType>();
    type->name = name;
    type->type = typeid(E);
    for (auto& m : members) type->members.emplace_back(m.first, m.second);
    Registry::Add(std::move(type));
    return true;
}

template <class T, class Loader>
bool RegisterAssetKind(const char* name, Loader loader, AssetFileFormat<std::remove_const_t<T>> format) {
    auto kind = std::make_unique<AssetKind>();
    kind->name = name;
    kind->type = typeid(T);
    kind->load = [loader](AssetLoadContext& ctx) -> std::shared_ptr<void> {
        std::shared_ptr<const T> made = loader(ctx);
        return std::const_pointer_cast<std::remove_const_t<T>>(std::move(made));
    };
    kind->fileExtension = format.extension;
    if (auto save = format.save) {
        kind->save = [save](const void* asset, const std::filesystem::path& file) {
            save(*static_cast<const std::remove_const_t<T>*>(asset), file);
        };
    }
    Registry::Add(std::move(kind));
    return true;
}

template <class T, class Loader>
bool RegisterAssetKind(const char* name, Loader loader) {
    return RegisterAssetKind<T>(name, std::move(loader), AssetFileFormat<std::remove_const_t<T>>{});
}

}  // namespace engine

#define RECOIL_REGISTRY_CAT2(a, b) a##b
#define RECOIL_REGISTRY_CAT(a, b) RECOIL_REGISTRY_CAT2(a, b)

#define RECOIL_COMPONENT(Type, Name, t) \
    RECOIL_COMPONENT_WITH_ID(Type, Name, t, RECOIL_REGISTRY_CAT(recoilComponent_, __COUNTER__))
#define RECOIL_COMPONENT_WITH_ID(Type, Name, t, id)                     \
    static void id(::engine::ComponentTypeBuilder<Type>& t);            \
    [[maybe_unused]] static const bool RECOIL_REGISTRY_CAT(id, _done) = \
        ::engine::RegisterComponentType<Type>(Name, &id);               \
    static void id([[maybe_unused]] ::engine::ComponentTypeBuilder<Type>& t)

#define RECOIL_RECORD(Type, Name, t) \
    RECOIL_RECORD_WITH_ID(Type, Name, t, RECOIL_REGISTRY_CAT(recoilRecord_, __COUNTER__))
#define RECOIL_RECORD_WITH_ID(Type, Name, t, id)                        \
    static void id(::engine::FieldList<Type>& t);                       \
    [[maybe_unused]] static const bool RECOIL_REGISTRY_CAT(id, _done) = \
        ::engine::RegisterRecordType<Type>(Name, &id);                  \
    static void id([[maybe_unused]] ::engine::FieldList<Type>& t)

#define RECOIL_ENUM(Type, ...)                                                         \
    [[maybe_unused]] static const bool RECOIL_REGISTRY_CAT(recoilEnum_, __COUNTER__) = \
        ::engine::RegisterEnumType<Type>(#Type, __VA_ARGS__)

#define RECOIL_ASSET_KIND(Type, Name, ...)                                                  \
    [[maybe_unused]] static const bool RECOIL_REGISTRY_CAT(recoilAssetKind_, __COUNTER__) = \
        ::engine::RegisterAssetKind<Type>(Name, __VA_ARGS__)
