/*
 * Holds the process-wide tables that describe component types, records, enumerations and asset
 * kinds, and does the non-template half of moving reflected fields between C++ values and JSON.
 * Registrations fill one shared set of tables at start-up; entries are not removed afterwards, so
 * lookups can hand out plain pointers. Reading passes a FieldReader down through nested values: it
 * tracks the JSON path for error messages and queues object references, which are stored only
 * after the whole tree exists. Writing passes a FieldWriter instead, and a reference or asset that
 * has no path in the output becomes null with a warning rather than an error. Both directions
 * share the path syntax of RefScope, so a change to how paths are written needs the matching
 * change in how they are resolved.
 */
#include "engine/assets/registry.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

namespace engine {

// The demangler returns a malloc'ed buffer, hence std::free as the deleter. When demangling fails
// the raw mangled name is returned, so a message still has something to show.
std::string ReadableTypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// ---------------------------------------------------------------- registry tables

namespace {

// The name maps (and the record and enum maps) own the descriptions; componentsByType and
// kindsByType only point into them. The two ordered maps use std::less<> so that a string_view can
// be looked up without building a std::string, and iterating them goes in name order.
struct Tables {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> components;
    std::unordered_map<std::type_index, const ComponentType*> componentsByType;
    std::unordered_map<std::type_index, std::unique_ptr<RecordType>> records;
    std::unordered_map<std::type_index, std::unique_ptr<EnumType>> enums;
    std::map<std::string, std::unique_ptr<AssetKind>, std::less<>> kinds;
    std::unordered_map<std::type_index, const AssetKind*> kindsByType;
    std::vector<std::string> problems;
};

// Built on first use, so registrations from any translation unit may come first.
Tables& T() {
    static Tables tables;
    return tables;
}

}  // namespace

// A clash on either the name or the C++ type rejects the new entry: the first registration stays,
// the second is destroyed on return and a problem is noted. Checking both keeps the two component
// maps in step.
void Registry::Add(std::unique_ptr<ComponentType> type) {
    Tables& t = T();
    if (t.components.count(type->name) || t.componentsByType.count(type->type)) {
        t.problems.push_back("component type \"" + type->name + "\" (" + ReadableTypeName(type->type) +
                             ") is registered twice");
        return;
    }
    // Moving the unique_ptr hands over ownership but does not move the object, so this pointer
    // stays valid as the value of the by-type index.
    const ComponentType* raw = type.get();
    t.componentsByType[raw->type] = raw;
    t.components[raw->name] = std::move(type);
}

// Only the C++ type has to be unique here; record names serve for messages and are not a lookup
// key.
void Registry::Add(std::unique_ptr<RecordType> type) {
    Tables& t = T();
    if (t.records.count(type->type)) {
        t.problems.push_back("record type \"" + type->name + "\" is registered twice");
        return;
    }
    // std::move is only a cast, so the key is still read from a live object; ownership passes when
    // the assignment itself runs.
    t.records[type->type] = std::move(type);
}

void Registry::Add(std::unique_ptr<EnumType> type) {
    Tables& t = T();
    if (t.enums.count(type->type)) {
        t.problems.push_back("enumeration " + type->name + " is registered twice");
        return;
    }
    t.enums[type->type] = std::move(type);
}

// Same rule as for components: name and type must both be new, since each is a key of its own
// table.
void Registry::Add(std::unique_ptr<AssetKind> kind) {
    Tables& t = T();
    if (t.kinds.count(kind->name) || t.kindsByType.count(kind->type)) {
        t.problems.push_back("asset kind \"" + kind->name + "\" (" + ReadableTypeName(kind->type) +
                             ") is registered twice");
        return;
    }
    const AssetKind* raw = kind.get();
    t.kindsByType[raw->type] = raw;
    t.kinds[raw->name] = std::move(kind);
}

const ComponentType* Registry::FindComponent(std::string_view name) {
    auto it = T().components.find(name);
    return it == T().components.end() ? nullptr : it->second.get();
}

const ComponentType* Registry::FindComponent(std::type_index type) {
    auto it = T().componentsByType.find(type);
    return it == T().componentsByType.end() ? nullptr : it->second;
}

// An exact match on the dynamic type is the quick way out. Otherwise every registered type the
// object is an instance of competes, and null means that none fits.
const ComponentType* Registry::ComponentTypeOf(const Component& component) {
    if (const ComponentType* exact = FindComponent(typeid(component))) return exact;
    // The most derived registered type the component is an instance of.
    const ComponentType* best = nullptr;
    for (auto& [name, type] : T().components) {
        if (!type->isInstance(&component)) continue;
        if (!best) {
            best = type.get();
            continue;
        }
        // A candidate replaces the current best only if the best is among its declared bases. With
        // A and B registered, B naming A as its base, and an object of an unregistered class
        // derived from B, the result is B whichever of the two is visited first. Matching types
        // not linked through declared bases do not replace each other, so the first by name stays.
        for (const ComponentType* b = type->Base(); b; b = b->Base()) {
            if (b == best) {
                best = type.get();
                break;
            }
        }
    }
    return best;
}

const RecordType* Registry::FindRecord(std::type_index type) {
    auto it = T().records.find(type);
    return it == T().records.end() ? nullptr : it->second.get();
}

const EnumType* Registry::FindEnum(std::type_index type) {
    auto it = T().enums.find(type);
    return it == T().enums.end() ? nullptr : it->second.get();
}

const AssetKind* Registry::FindAssetKind(std::type_index type) {
    auto it = T().kindsByType.find(type);
    return it == T().kindsByType.end() ? nullptr : it->second;
}

const AssetKind* Registry::FindAssetKind(std::string_view name) {
    auto it = T().kinds.find(name);
    return it == T().kinds.end() ? nullptr : it->second.get();
}

std::vector<const ComponentType*> Registry::Components() {
    std::vector<const ComponentType*> out;
    for (auto& [name, type] : T().components) out.push_back(type.get());
    return out;
}

std::vector<const AssetKind*> Registry::AssetKinds() {
    std::vector<const AssetKind*> out;
    for (auto& [name, kind] : T().kinds) out.push_back(kind.get());
    return out;
}

// Missing bases are looked for here and not in Add, because a base may be registered later than
// the type that names it. The result is a copy, so repeated calls do not pile up entries.
std::vector<std::string> Registry::Problems() {
    std::vector<std::string> out = T().problems;
    for (auto& [name, type] : T().components) {
        if (type->base && !FindComponent(*type->base))
            out.push_back("component type \"" + name + "\" names an unregistered base " +
                          ReadableTypeName(*type->base));
    }
    return out;
}

const AssetKind* FindAssetKindOf(std::type_index type) {
    return Registry::FindAssetKind(type);
}

// ---------------------------------------------------------------- type descriptions

const ComponentType* ComponentType::Base() const {
    // Looked up again on each call instead of being stored, so a derived type may be registered
    // before its base. An unregistered base gives null, which ends the chain for the callers that
    // walk it.
    return base ? Registry::FindComponent(*base) : nullptr;
}

// Collects the chain from this type up to its furthest base, then lists it backwards to put base
// fields first. Each field keeps its declaring type because the field's functions cast the owner
// pointer to exactly that type; the pointer passed to them has to come from that type's self or
// selfConst. The chain stops at 32 types.
std::vector<ComponentType::BoundField> ComponentType::AllFields() const {
    std::vector<const ComponentType*> chain;
    for (const ComponentType* t = this; t && chain.size() < 32; t = t->Base()) chain.push_back(t);
    std::vector<BoundField> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& f : (*it)->fields) out.push_back({&f, *it});
    }
    return out;
}

// Searches from this type towards its bases, so a field declared here hides a base field of the
// same name.
std::optional<ComponentType::BoundField> ComponentType::FindField(std::string_view fieldName) const {
    int depth = 0;
    for (const ComponentType* t = this; t && depth < 32; t = t->Base(), ++depth) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return BoundField{&f, t};
        }
    }
    return std::nullopt;
}

const FieldInfo* RecordType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

// Returns a pointer so that a member whose value is 0 can be told apart from a name that does not
// exist.
const long long* EnumType::Find(std::string_view member) const {
    for (auto& m : members) {
        if (m.first == member) return &m.second;
    }
    return nullptr;
}

// When several members share a value, the one registered first gives the name.
const std::string* EnumType::NameOf(long long value) const {
    for (auto& m : members) {
        if (m.second == value) return &m.first;
    }
    return nullptr;
}

// ---------------------------------------------------------------- reference scopes

SceneObject* RefScope::Resolve(std::string_view path, std::string* component) const {
    std::string_view objectPath = path;
    // Splits at the last colon: "Body/Muzzle:Weapon" gives the object path "Body/Muzzle" and the
    // component "Weapon". For ":Weapon" the object path is empty, which means the root below.
    std::size_t colon = path.rfind(':');
    // Cleared first, so a path without a colon does not leave the caller with a component name
    // from an earlier call.
    if (component) component->clear();
    if (colon != std::string_view::npos) {
        if (component) *component = std::string(path.substr(colon + 1));
        objectPath = path.substr(0, colon);
    }
    if (root) {
        if (objectPath.empty() || objectPath == ".") return root;
        return root->Find(objectPath);
    }
    // A scene: the first part names a root object.
    if (objectPath.empty() || objectPath == ".") return nullptr;
    std::size_t slash = objectPath.find('/');
    // For "Level/Door" this is "Level" and the rest, "Door", is searched below that root. Without
    // a slash the whole path is the root's name. The first root with a matching name decides the
    // result, even if the rest is not found under it.
    std::string_view first = objectPath.substr(0, slash);
    for (SceneObject* r : roots) {
        if (!r || r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        return r->Find(objectPath.substr(slash + 1));
    }
    return nullptr;
}

std::optional<std::string> RefScope::PathOf(const SceneObject* target) const {
    if (!target) return std::nullopt;
    // Filled from the target upwards, so it is read backwards to build the path. For a target
    // Muzzle inside Body it holds Muzzle, Body and gives "Body/Muzzle"; the template root itself
    // is left out, as Resolve starts below it.
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = target; o; o = o->parent()) {
        if (root && o == root) {
            if (chain.empty()) return std::string(".");
            std::string out;
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                if (!out.empty()) out += '/';
                out += (*it)->name();
            }
            return out;
        }
        chain.push_back(o);
    }
    // The walk reached the top without meeting the template root, so the target lies outside the
    // tree.
    if (root) return std::nullopt;
    // Scene: the last element of the chain must be one of the roots.
    const SceneObject* top = chain.back();
    bool known = false;
    for (SceneObject* r : roots) known = known || r == top;
    if (!known) return std::nullopt;
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name();
    }
    return out;
}

// ---------------------------------------------------------------- reader / writer

void FieldReader::Fail(const std::string& detail) const {
    throw AssetFormatError(file, path, detail);
}

// The guard remembers the old length and cuts the path back to it when destroyed: "body" becomes
// "body.mass" and then "body" again. Keep the guard in a named variable for as long as the nested
// value is read, and let nested guards end in reverse order.
FieldReader::PathGuard FieldReader::Key(std::string_view key) {
    std::size_t keep = path.size();
    if (!path.empty()) path += '.';
    path += key;
    return PathGuard(path, keep);
}

// Adds no dot before the bracket, so an element reads as "muzzles[2]".
FieldReader::PathGuard FieldReader::Index(std::size_t index) {
    std::size_t keep = path.size();
    path += '[';
    path += std::to_string(index);
    path += ']';
    return PathGuard(path, keep);
}

// Only a missing asset is turned into an error at this file and JSON path. Other exceptions from
// the load pass through unchanged, so a format error inside the asset still names its own place.
std::shared_ptr<void> FieldReader::LoadAsset(const AssetKind& kind, const std::string& resource) const {
    if (!assets) Fail("cannot load " + kind.name + " \"" + resource + "\" here");
    try {
        return assets->LoadKind(kind, resource);
    } catch (const AssetNotFound& e) {
        Fail("no " + kind.name + " \"" + e.name() + "\"");
    }
}

void FieldReader::AddPending(std::string refPath,
                             std::function<std::string(SceneObject*, std::string_view)> assign) {
    if (!pending || !scope) Fail("object references are not allowed here");
    // File and path are copied now because the path guards will have cut the path back by the time
    // the reference is resolved. The assign function may hold a raw pointer to the field, as the
    // Ref codec's does, so the object being read must stay where it is until then.
    pending->push_back(PendingRef{file, path, std::move(refPath), scope, std::move(assign)});
}

void FieldWriter::Warn(const std::string& text) const {
    if (warnings) warnings->push_back((path.empty() ? std::string() : path + ": ") + text);
}

// ---------------------------------------------------------------- codec helpers

namespace detail {

Json FloatJson(double value, bool single) {
    // JSON has no form for NaN or infinity, so both are written as 0.
    if (!std::isfinite(value)) return 0.0;
    // Shortest text that reads back to the same float, so 0.1f is written as 0.1.
    char buffer[64];
    // Formatting as float matters: 0.1f widened to double would print as 0.10000000149011612,
    // while its shortest float text is "0.1". That text is then parsed as a double for the JSON
    // library to print. to_chars adds no terminating zero, hence the std::string built up to
    // res.ptr.
    std::to_chars_result res = single
                                   ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                                   : std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = std::strtod(std::string(buffer, res.ptr).c_str(), nullptr);
    // Whole values become JSON integers, so 2.0 is written as 2. The limit stays below 2^53 (about
    // 9.007e15), up to which a double holds every integer exactly.
    if (shortest == std::floor(shortest) && std::fabs(shortest) < 9.0e15)
        return static_cast<long long>(shortest);
    return shortest;
}

double ReadNumber(const Json& j, FieldReader& r) {
    if (!j.is_number()) r.Fail(std::string("expected a number, found ") + j.type_name());
    return j.get<double>();
}

long long ReadInteger(const Json& j, FieldReader& r, long double lo, long double hi) {
    if (!j.is_number()) r.Fail(std::string("expected an integer, found ") + j.type_name());
    long double v;
    // Has to be tested first: is_number_integer is true for unsigned values as well, and reading
    // one above the signed maximum as long long would change it.
    if (j.is_number_unsigned())
        v = static_cast<long double>(j.get<unsigned long long>());
    else if (j.is_number_integer())
        v = static_cast<long double>(j.get<long long>());
    else {
        double d = j.get<double>();
        // A whole number written with a fraction part, such as 3.0, is accepted; 3.5 is not.
        if (d != std::floor(d)) r.Fail("expected an integer, found " + j.dump());
        v = static_cast<long double>(d);
    }
    if (v < lo || v > hi) r.Fail("integer out of range: " + j.dump());
    return static_cast<long long>(v);
}

long long ReadEnum(const Json& j, FieldReader& r, std::type_index type) {
    const EnumType* e = Registry::FindEnum(type);
    // Numbers are taken before the registration check, so they work for unregistered enumerations
    // too. They are not compared with the member list, which lets flag combinations through.
    if (j.is_number())
        return ReadInteger(j, r, static_cast<long double>(std::numeric_limits<long long>::min()),
                           static_cast<long double>(std::numeric_limits<long long>::max()));
    if (!e) r.Fail("enumeration " + ReadableTypeName(type) + " is not registered (only numbers can be read)");
    auto byName = [&](std::string_view name) -> long long {
        const long long* v = e->Find(name);
        if (!v) r.Fail("\"" + std::string(name) + "\" is not a member of " + e->name);
        return *v;
    };
    if (j.is_string()) {
        std::string text = j.get<std::string>();
        long long value = 0;
        std::size_t start = 0;
        while (true) {
            // Splits at each '|' and ORs the parts: "A|B" with values 1 and 2 gives 3, and a
            // single name passes through once. Spaces are not trimmed, so they count as part of a
            // name.
            std::size_t bar = text.find('|', start);
            std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            value |= byName(part);
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        return value;
    }
    if (j.is_array()) {
        long long value = 0;
        // Elements may be names or non-negative integers, mixed freely. A string here is one name
        // and is not split at '|'. An empty list gives 0.
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto guard = r.Index(i);
            if (j[i].is_string())
                value |= byName(j[i].get<std::string>());
            else
                value |=
                    ReadInteger(j[i], r, 0, static_cast<long double>(std::numeric_limits<long long>::max()));
        }
        return value;
    }
    r.Fail(std::string("expected a member name of ") + e->name + ", found " + j.type_name());
}

Json WriteEnum(long long value, std::type_index type) {
    const EnumType* e = Registry::FindEnum(type);
    if (!e) return value;
    // An exact name comes first, so a combination that is registered as a member of its own is
    // written by that name and not as a list.
    if (const std::string* name = e->NameOf(value)) return *name;
    // Flags: the members whose single bits make up the value.
    if (value > 0) {
        Json names = Json::array();
        long long covered = 0;
        for (auto& m : e->members) {
            // Clearing the lowest set bit leaves 0 only for a single-bit value: 4 & 3 is 0, but 6
            // & 5 is 4, so combined members are skipped. With members 1, 2 and 4, the value 5
            // gives the names of 1 and 4 and covers 5. The value 9 covers only 1 and falls through
            // to the plain number, so no bit is lost.
            if (m.second > 0 && (m.second & (m.second - 1)) == 0 && (value & m.second) == m.second) {
                names.push_back(m.first);
                covered |= m.second;
            }
        }
        if (covered == value) return names;
    }
    return value;
}

// `out` must have room for `count` floats. The length has to match exactly, and elements are
// stored as they are read, so a failure part way leaves the earlier ones changed.
void ReadFloats(const Json& j, FieldReader& r, float* out, int count) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(count))
        r.Fail("expected a list of " + std::to_string(count) + " numbers, found " + j.dump());
    for (int i = 0; i < count; ++i) {
        auto guard = r.Index(static_cast<std::size_t>(i));
        out[i] = static_cast<float>(ReadNumber(j[static_cast<std::size_t>(i)], r));
    }
}

Json WriteFloats(const float* v, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(FloatJson(v[i], true));
    return out;
}

// Driven by the keys in the JSON: a field that is not mentioned keeps the value the record already
// has, while an unknown key is an error, which catches misspelt names.
void ReadRecord(const RecordType& type, void* record, const Json& j, FieldReader& r) {
    if (!j.is_object())
        r.Fail("expected an object of " + type.name + " fields, found " + std::string(j.type_name()));
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto guard = r.Key(it.key());
        const FieldInfo* f = type.FindField(it.key());
        if (!f) r.Fail("unknown field \"" + it.key() + "\" of " + type.name);
        // Checking does not touch `record`; each value is read into a scratch object that dies
        // right after. That is why the Ref codec queues nothing in this mode: its pointer to the
        // field would dangle.
        if (r.checkOnly)
            f->check(it.value(), r);
        else
            f->read(record, it.value(), r);
    }
}

Json WriteRecord(const RecordType& type, const void* record, FieldWriter& w) {
    Json out = Json::object();
    for (const FieldInfo& f : type.fields) out[f.name] = f.write(record, w);
    return out;
}

// The record codec first assigns the whole struct where the type allows it, which brings along
// unregistered members. This pass then copies the registered fields again so that references among
// them are mapped to the copied tree.
void CopyRecord(const RecordType& type, const void* from, void* to, FieldCopier& c) {
    for (const FieldInfo& f : type.fields) f.copy(from, to, c);
}

// Callers deal with null and the empty string first, as both mean "none". Only the form is checked
// here, not whether the asset exists, so it also serves check-only reading.
void CheckAssetPath(const Json& j, FieldReader& r) {
    if (!j.is_string()) r.Fail(std::string("expected a resource path or null, found ") + j.type_name());
    if (!Assets::IsValidName(j.get<std::string>()))
        r.Fail("not a resource path inside the tree: " + j.dump());
}

const AssetKind& RequireAssetKind(std::type_index type, FieldReader& r) {
    const AssetKind* kind = Registry::FindAssetKind(type);
    if (!kind) r.Fail("no asset kind is registered for " + ReadableTypeName(type));
    return *kind;
}

namespace {

// A file name part made of letters, digits, '-' and '_' only.
std::string FilePart(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        // Works byte by byte, so "Wall #2" becomes "Wall__2", and a character of several UTF-8
        // bytes becomes as many underscores.
        out += plain ? c : '_';
    }
    return out.empty() ? std::string("asset") : out;
}

// Writes a run-time asset beside the template being saved; its resource path, or null.
Json SaveRuntimeAsset(const void* asset, const AssetKind& kind, FieldWriter& w) {
    RuntimeAssetFolder& out = *w.runtimeAssets;
    // Keyed by address: an asset used by several fields is written once, and later uses get the
    // same path.
    if (auto it = out.saved.find(asset); it != out.saved.end()) return it->second;
    const std::string stem = FilePart(out.baseName) + "_" + FilePart(w.object ? w.object->name() : "");
    std::string name = stem;
    // Objects with equal names need different files: the first gets "Level3_Outline", the next
    // "Level3_Outline_2", then "Level3_Outline_3". Only names used through this RuntimeAssetFolder
    // are considered.
    for (int k = 2; out.names.count(name); ++k) name = stem + "_" + std::to_string(k);
    const std::string resource = out.resourceFolder.empty() ? name : out.resourceFolder + "/" + name;
    const std::filesystem::path file = out.folder / (name + "." + kind.fileExtension);
    try {
        kind.save(asset, file);
    } catch (const std::exception& e) {
        w.Warn("a run-time " + kind.name + " could not be written to " + file.string() + " (" + e.what() +
               ") and is written as null");
        // Returns before anything is recorded, so the name stays free and another field holding
        // the same asset tries the write again.
        return nullptr;
    }
    if (w.assets) w.assets->Forget(kind.name, resource);  // a stale copy from before must not be served
    out.saved[asset] = resource;
    out.names.insert(name);
    return resource;
}

}  // namespace

// A path known to the asset store wins, so loaded assets are referred to and not written again.
// Only then is a run-time file tried, which needs a kind with a save function and a folder to
// write to. `asset` is not null here; the codec writes null pointers itself.
Json WriteAssetPath(const void* asset, std::type_index kindType, FieldWriter& w) {
    std::string path = w.assets ? w.assets->PathOf(asset) : std::string();
    if (!path.empty()) return path;
    const AssetKind* kind = Registry::FindAssetKind(kindType);
    if (kind && kind->save && w.runtimeAssets) return SaveRuntimeAsset(asset, *kind, w);
    w.Warn(kind && kind->save ? "a run-time " + kind->name + " is written as null (save to a file to keep it)"
                              : std::string("an asset that was not loaded from the tree is written as null"));
    return nullptr;
}

// `target` must not be null, since the warning reads its name; the callers test the reference
// first.
Json WriteObjectRef(const SceneObject* target, FieldWriter& w) {
    auto path = w.scope ? w.scope->PathOf(target) : std::nullopt;
    if (!path) {
        w.Warn("a reference to \"" + target->name() + "\", outside the saved tree, is written as null");
        return nullptr;
    }
    return *path;
}

Json WriteComponentRef(const Component* target, bool firstOfItsType, FieldWriter& w) {
    Json path = WriteObjectRef(&target->object(), w);
    // The object path alone is enough for the first match, because AssignComponent takes the first
    // fitting component when no type is named.
    if (path.is_null() || firstOfItsType) return path;
    const ComponentType* type = Registry::FindComponent(typeid(*target));
    if (!type) {
        w.Warn("a reference to an unregistered component type is written as null");
        return nullptr;
    }
    std::string text = path.get<std::string>();
    // A component on the root turns "." into ":Weapon", while one further down gives
    // "Body/Muzzle:Weapon". Resolve reads the empty object part as the root.
    return (text == "." ? std::string() : text) + ":" + type->name;
}

// Returns an empty string and sets `*found` on success; otherwise returns the error text and
// leaves `*found` alone. Components already marked destroyed are passed over.
std::string AssignComponent(SceneObject* target, std::string_view typeName, Component** found,
                            bool (*accepts)(const Component*)) {
    const ComponentType* named = nullptr;
    if (!typeName.empty()) {
        named = Registry::FindComponent(typeName);
        if (!named) return "unknown component type \"" + std::string(typeName) + "\"";
    }
    for (auto& c : target->components()) {
        if (c->destroyed()) continue;
        if (named && !named->isInstance(c.get())) continue;
        // With a type name, the first component of that type must fit the field, or the mismatch
        // is reported. Without one, the search simply goes on to the next component.
        if (!accepts(c.get())) {
            if (named) return "component " + named->name + " does not fit this field";
            continue;
        }
        *found = c.get();
        return {};
    }
    return "\"" + target->name() + "\" has no " + (named ? named->name : std::string("such")) + " component";
}

}  // namespace detail

void FieldCodec<Color>::Read(const Json& j, Color& out, FieldReader& r) {
    if (j.is_string()) {
        if (!ParseHtmlColor(j.get<std::string>().c_str(), out))
            r.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\", found " + j.dump());
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        r.Fail("expected [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\", found " + j.dump());
    // Alpha starts at 1, so [1, 0.5, 0] reads as an opaque colour. Values are not clamped to 0..1.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto guard = r.Index(i);
        v[i] = static_cast<float>(detail::ReadNumber(j[i], r));
    }
    out = Color(v[0], v[1], v[2], v[3]);
}

Json FieldCodec<Color>::Write(const Color& v, FieldWriter&) {
    float f[4] = {v.r, v.g, v.b, v.a};
    return detail::WriteFloats(f, 4);
}

}  // namespace engine
