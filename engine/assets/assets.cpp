/*
 * Finds asset files under one root folder, turns them into typed objects and keeps those in a
 * cache keyed by kind and path. A request goes through LoadKind, which runs the kind's registered
 * loader with an AssetLoadContext; the context reads files through Resolve, and a loader may call
 * back into Assets for the assets it refers to. Missing files surface as AssetNotFound and bad
 * content as AssetFormatError. SetRoot must come before any lookup, since it works out the
 * canonical root that paths are compared with, empties the cache and applies the project settings.
 * The built-in loaders and their registrations are at the end.
 */
#include "engine/assets/assets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/assets/image.h"
#include "engine/assets/material_data.h"
#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/json_text_check.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {

// ---------------------------------------------------------------- errors

AssetNotFound::AssetNotFound(std::string name, std::string kind)
    : std::runtime_error(kMessage), name_(std::move(name)), kind_(std::move(kind)) {}

// The base class is initialised first, so the message is built from the arguments before they are
// moved into the members. The result reads "a.json at rect: detail", or "a.json: detail" when
// there is no path.
AssetFormatError::AssetFormatError(std::string file, std::string jsonPath, std::string detail)
    : std::runtime_error(file + (jsonPath.empty() ? std::string() : " at " + jsonPath) + ": " + detail),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      detail_(std::move(detail)) {}

// ---------------------------------------------------------------- load context

const std::string& AssetLoadContext::kindName() const {
    return kind_.name;
}

bool AssetLoadContext::Exists(std::string_view extension) const {
    return assets_.Exists(path_, extension);
}

fs::path AssetLoadContext::File(std::string_view extension) const {
    try {
        return assets_.Resolve(path_, extension);
    } catch (const AssetNotFound&) {
        // Resolve reports the kind as "file"; this names the kind being loaded instead, so the
        // message can say which sort of asset is missing.
        throw AssetNotFound(path_, kind_.name);
    }
}

std::string AssetLoadContext::FileName(std::string_view extension) const {
    return path_ + "." + std::string(extension);
}

namespace {

// A whole file in big reads (a byte at a time through a stream iterator took a good part of loading a
// scene). False when it cannot be read.
template <class Buffer>
bool ReadWhole(const fs::path& file, Buffer& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.clear();
    // The size the file has now, in one read; then whatever it grew by meanwhile, a chunk at a time.
    std::error_code ec;
    // file_size returns a huge value on failure, so ec must be looked at before the number is used
    // as a buffer size.
    auto expected = static_cast<std::size_t>(fs::file_size(file, ec));
    if (ec) expected = 0;
    constexpr std::size_t CHUNK = 1 << 16;
    std::size_t want = expected > 0 ? expected : CHUNK;
    // A 100000-byte file is read in one pass: want is 100000, and peek then finds the end. If the
    // file has grown, the loop goes on with 65536 bytes at a time.
    for (;;) {
        std::size_t at = out.size();
        out.resize(at + want);
        in.read(reinterpret_cast<char*>(out.data() + at), static_cast<std::streamsize>(want));
        // Drops the part of the buffer that a short read left unfilled, so the size is again the
        // number of bytes read.
        out.resize(at + static_cast<std::size_t>(in.gcount()));
        // peek is what notices the end after a read that filled the buffer exactly, since such a
        // read does not set the end flag itself.
        if (!in || in.peek() == std::char_traits<char>::eof()) break;
        want = CHUNK;
    }
    if (out.capacity() > out.size() + CHUNK) out.shrink_to_fit();  // the file shrank meanwhile
    // Reaching the end sets the end and fail flags in normal use, so only bad(), a real read
    // error, counts as failure.
    return !in.bad();
}

}  // namespace

std::vector<std::uint8_t> AssetLoadContext::ReadBytes(std::string_view extension) const {
    fs::path file = File(extension);
    std::vector<std::uint8_t> bytes;
    if (!ReadWhole(file, bytes)) throw AssetFormatError(FileName(extension), "", "cannot be read");
    return bytes;
}

std::string AssetLoadContext::ReadText(std::string_view extension) const {
    fs::path file = File(extension);
    std::string text;
    if (!ReadWhole(file, text)) throw AssetFormatError(FileName(extension), "", "cannot be read");
    // Drops a UTF-8 byte order mark, which would otherwise become the first character of the text.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

nlohmann::json ParseAssetJson(std::string_view text, const std::string& fileName) {
    // Checked before parsing: a value nested this deep would overflow the stack of whatever walks it
    // later, and the parser names no place for a number that overflows.
    if (std::string problem = CheckJsonText(text); !problem.empty())
        throw AssetFormatError(fileName, "", "not valid JSON: " + problem);
    try {
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& e) {
        throw AssetFormatError(fileName, "", std::string("not valid JSON: ") + e.what());
    }
}

nlohmann::json AssetLoadContext::ReadJson(std::string_view expectedKind) const {
    Json doc = ParseAssetJson(ReadText("json"), FileName("json"));
    // "kind" is optional: a file without one is accepted as whatever the caller expects. A
    // document that is not an object passes through untested, and the loader has to refuse it.
    if (!expectedKind.empty() && doc.is_object()) {
        auto kind = doc.find("kind");
        // is_string comes first because get<std::string> throws the JSON library's own exception
        // on another type, which would carry no file name.
        if (kind != doc.end() && (!kind->is_string() || kind->get<std::string>() != expectedKind))
            throw AssetFormatError(FileName("json"), "kind",
                                   "is " + kind->dump() + ", expected \"" + std::string(expectedKind) + "\"");
    }
    return doc;
}

void AssetLoadContext::Fail(const std::string& jsonPath, const std::string& detail) const {
    throw AssetFormatError(FileName("json"), jsonPath, detail);
}

// ---------------------------------------------------------------- service

namespace {
fs::path DefaultRoot() {
    const char* env = std::getenv("RECOIL_ASSETS");
    // An unset and an empty variable are treated alike: both give "assets", relative to the
    // working directory.
    return env && *env ? fs::path(env) : fs::path("assets");
}
}  // namespace

Assets::Assets() : Assets(DefaultRoot()) {}

Assets::Assets(fs::path root) {
    SetRoot(std::move(root));
}

Assets::~Assets() = default;

Assets& Assets::Get() {
    return Engine::Current().Get<Assets>();
}

// The order matters. The canonical root must be set before paths are tested against it, and the
// cache is emptied because its keys hold no root: the same name under the new root would return
// the old asset.
void Assets::SetRoot(fs::path root) {
    root_ = std::move(root);
    std::error_code ec;
    canonicalRoot_ = fs::weakly_canonical(fs::absolute(root_, ec), ec);
    // Falls back to a purely textual clean-up when the file system cannot resolve the root.
    if (ec) canonicalRoot_ = root_.lexically_normal();
    Clear();
    projectSettingsError_.clear();
    ApplyProjectSettings(&projectSettingsError_);
}

void Assets::Clear() {
    cache_.clear();
    // Must be emptied together with the cache. It is keyed by address, and an address freed here
    // may be used again by another asset.
    pathsByAsset_.clear();
}

// Drops the cache's own reference only; holders of the asset keep theirs, and the next load makes
// a new object. Forgetting something that is not cached does nothing.
void Assets::Forget(std::string_view kindName, std::string_view path) {
    auto it = cache_.find(std::string(kindName) + "\n" + std::string(path));
    if (it == cache_.end()) return;
    // Comes before the cache erase, which invalidates the iterator and may free the object whose
    // address is the key here.
    pathsByAsset_.erase(it->second.get());
    cache_.erase(it);
}

bool Assets::IsLoading(std::string_view kindName, std::string_view path) const {
    return loading_.count(std::string(kindName) + "\n" + std::string(path)) != 0;
}

// fail is the caller's reporter. It returns false, so each check can report and leave in one
// statement.
template <class Fail>
bool Assets::ReadIgnoredLayerPairs(const Json& doc, Fail&& fail) {
    // "ignoreLayerCollisions": [["Player", "Bullet"], ...] -- pairs of layer names that never collide.
    auto pairs = doc.find("ignoreLayerCollisions");
    if (pairs == doc.end()) return true;
    if (!pairs->is_array()) return fail("at ignoreLayerCollisions: expected a list of [layer, layer] pairs");
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const Json& pair = (*pairs)[i];
        std::string where = "at ignoreLayerCollisions[" + std::to_string(i) + "]: ";
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            return fail(where + "expected two layer names");
        int a = Layers::NameToLayer(pair[0].get<std::string>());
        int b = Layers::NameToLayer(pair[1].get<std::string>());
        // Names are looked up in the layer table as it stands now, so the file's own "layers" must
        // have been applied before this runs.
        if (a < 0 || b < 0) return fail(where + "unknown layer name");
        ignoredLayerPairs_.emplace_back(a, b);
    }
    return true;
}

// Having no settings file is not an error and returns true. A fault is logged, copied to error
// when that is not null, and returned as false; nothing is thrown for bad content.
bool Assets::ApplyProjectSettings(std::string* error) {
    fs::path file = root_ / "ProjectSettings.json";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return true;
    auto fail = [&](const std::string& text) {
        std::string line = "ProjectSettings.json: " + text;
        Log::Error("Assets: " + line);
        if (error) *error = line;
        return false;
    };
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json doc;
    try {
        doc = ParseAssetJson(text, "ProjectSettings.json");
    } catch (const AssetFormatError& e) {
        return fail(e.detail());
    }
    if (!doc.is_object()) return fail("expected an object");
    // Unknown keys are refused, so a misspelt setting is reported instead of having no effect.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "kind" && it.key() != "layers" && it.key() != "comment" &&
            it.key() != "ignoreLayerCollisions")
            return fail("at " + it.key() + ": unknown key");
    }
    ignoredLayerPairs_.clear();
    auto layers = doc.find("layers");
    // Without "layers" the current names stay as they are, and the collision pairs are read
    // against them.
    if (layers == doc.end()) return ReadIgnoredLayerPairs(doc, fail);
    if (!layers->is_object()) return fail("at layers: expected an object of index: name");
    // Starts again from the default names, so names from an earlier settings file do not linger
    // beside the new ones.
    Layers::Reset();
    for (auto it = layers->begin(); it != layers->end(); ++it) {
        int index = -1;
        try {
            std::size_t used = 0;
            index = std::stoi(it.key(), &used);
            // stoi stops at the first character that is not a digit: "3x" gives 3 with one
            // character used out of two, and is refused. Text with no number, or one too large,
            // throws and is refused the same way.
            if (used != it.key().size()) index = -1;
        } catch (const std::exception&) {
            index = -1;
        }
        if (index < 0 || index >= Layers::kCount)
            return fail("at layers." + it.key() + ": not a layer index 0..31");
        if (!it.value().is_string()) return fail("at layers." + it.key() + ": expected a name");
        Layers::SetName(index, it.value().get<std::string>());
    }
    return ReadIgnoredLayerPairs(doc, fail);
}

// A test of spelling alone; it does not touch the disk. Names are relative, use forward slashes
// and carry no extension when passed to the loaders.
bool Assets::IsValidName(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    // A backslash separates folders on Windows but not elsewhere, so allowing it would make one
    // name mean different files. A null character would cut the name short in system calls.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // "enemies/bat" passes as "enemies" and "bat"; "enemies//bat" fails on the empty part and
        // "enemies/../bat" on the "..".
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

bool Assets::InsideRoot(const fs::path& p) const {
    // Both sides must be canonical for this comparison of text to mean anything. With the root
    // /game/assets, /game/assets/ui/a.png gives ui/a.png and is inside, while /game/other/a.png
    // gives ../other/a.png and is not. The root itself gives "." and counts as inside.
    fs::path rel = p.lexically_relative(canonicalRoot_);
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

// Returns the canonical path of an existing regular file or throws AssetNotFound. A plain miss is
// not logged here, but a refused name or a path leading outside the root is.
fs::path Assets::Resolve(std::string_view path, std::string_view extension) const {
    std::string name(path);
    if (!IsValidName(path)) {
        Log::Error("Assets: refused resource name \"" + name + "\"");
        throw AssetNotFound(name, "file");
    }
    fs::path file = root_ / (name + (extension.empty() ? std::string() : "." + std::string(extension)));
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw AssetNotFound(name, "file");
    // Follows links, so a link inside the tree is judged by where it leads and not by where it
    // lies.
    fs::path real = fs::canonical(file, ec);
    if (ec || !InsideRoot(real)) {
        Log::Error("Assets: refused \"" + name + "\": it leads outside the asset root");
        throw AssetNotFound(name, "file");
    }
    return real;
}

// Applies the same tests as Resolve, but answers false without logging or throwing, so loaders can
// use it to probe for optional files.
bool Assets::Exists(std::string_view path, std::string_view extension) const {
    if (!IsValidName(path)) return false;
    fs::path file =
        root_ / (std::string(path) + (extension.empty() ? std::string() : "." + std::string(extension)));
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    fs::path real = fs::canonical(file, ec);
    return !ec && InsideRoot(real);
}

// An empty name stands for the root. An empty result means there is no such folder inside the
// root, and both listing methods then return an empty list.
fs::path Assets::ResolveFolder(std::string_view folder) const {
    if (folder.empty()) return canonicalRoot_;
    if (!IsValidName(folder)) return {};
    std::error_code ec;
    fs::path dir = fs::canonical(root_ / std::string(folder), ec);
    if (ec || !fs::is_directory(dir, ec) || !InsideRoot(dir)) return {};
    return dir;
}

// Lists one folder without descending. extension is given without the dot, and an empty one
// matches every file; the results are resource names with the folder in front and the extension
// removed.
std::vector<std::string> Assets::ListFolder(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> out;
    fs::path dir = ResolveFolder(folder);
    if (dir.empty()) return out;
    std::error_code ec;
    std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which ends the loop: trouble with one file only skips that file.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        fs::path name = it->path().filename();
        std::string ext = name.extension().string();
        if (!ext.empty()) ext.erase(0, 1);
        if (!extension.empty() && ext != extension) continue;
        fs::path real = fs::canonical(it->path(), fileEc);
        if (fileEc || !InsideRoot(real)) continue;
        out.push_back(prefix + name.stem().string());
    }
    std::sort(out.begin(), out.end());
    // With no extension filter, bat.json and bat.png both give "bat". unique removes neighbours
    // only, hence the sort before it.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> Assets::ListFilesRecursive(std::string_view folder) const {
    std::vector<std::string> out;
    fs::path dir = ResolveFolder(folder);
    if (dir.empty()) return out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        fs::path real = fs::canonical(it->path(), fileEc);
        if (fileEc || !InsideRoot(real)) continue;
        // Paths are relative to the root even when a folder was asked for: listing "ui" gives
        // "ui/button.png". The entry's own path is used, so a linked file keeps the name it has in
        // the tree.
        out.push_back(it->path().lexically_relative(canonicalRoot_).generic_string());
    }
    // Directory order is unspecified; sorting makes the result the same on every run.
    std::sort(out.begin(), out.end());
    return out;
}

// Returns the cached object or runs the loader. A failure is not cached, so a later call tries
// again. Loaders may re-enter this method for the assets they refer to, and loading_ holds the
// keys that are in progress.
std::shared_ptr<void> Assets::LoadKind(const AssetKind& kind, std::string_view path) {
    std::string key = kind.name + "\n" + std::string(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // A key still in progress means the asset was reached again from its own loader, directly or
    // through others. If template a needs b and b needs a, the second request for a stops here
    // instead of recursing without end.
    if (loading_.count(key))
        throw AssetFormatError(std::string(path), "",
                               kind.name + " \"" + std::string(path) + "\" refers to itself");
    loading_.insert(key);
    try {
        AssetLoadContext ctx(*this, std::string(path), kind);
        std::shared_ptr<void> made = kind.load(ctx);
        // The key has to leave loading_ on the failing paths too; a key left behind would make the
        // next request look like a self-reference.
        loading_.erase(key);
        if (!made) throw AssetFormatError(std::string(path), "", "the " + kind.name + " loader made nothing");
        pathsByAsset_[made.get()] = std::string(path);
        cache_[key] = made;
        return made;
    } catch (const AssetNotFound& e) {
        loading_.erase(key);
        // When a loader fails on something it refers to, the name in the exception differs from
        // path and is added: the line names the asset asked for and then the missing one.
        Log::Error("Assets: no " + kind.name + " \"" + std::string(path) + "\"" +
                   (e.name() != path ? " (missing \"" + e.name() + "\")" : std::string()));
        throw;
    } catch (...) {
        loading_.erase(key);
        throw;
    }
}

std::shared_ptr<void> Assets::LoadKindNamed(std::string_view kindName, std::string_view path) {
    const AssetKind* kind = Registry::FindAssetKind(kindName);
    // An unknown kind is a mistake in the calling code and not in the asset files, hence
    // logic_error and not one of the asset errors.
    if (!kind) throw std::logic_error("Assets: no asset kind \"" + std::string(kindName) + "\"");
    return LoadKind(*kind, path);
}

// Looks the object up by address and gives an empty string for one that is not in the cache,
// including an asset since dropped by Forget or Clear.
std::string Assets::PathOf(const void* asset) const {
    auto it = pathsByAsset_.find(asset);
    return it == pathsByAsset_.end() ? std::string() : it->second;
}

std::shared_ptr<const Template> Assets::LoadTemplate(std::string_view path) {
    return Load<Template>(path);
}
std::shared_ptr<const SceneFile> Assets::LoadScene(std::string_view path) {
    return Load<SceneFile>(path);
}
std::shared_ptr<const MaterialData> Assets::LoadMaterialData(std::string_view path) {
    return Load<MaterialData>(path);
}
std::shared_ptr<const Sprite> Assets::LoadSprite(std::string_view path) {
    return Load<Sprite>(path);
}
std::shared_ptr<const TextAsset> Assets::LoadText(std::string_view path) {
    return Load<TextAsset>(path);
}
std::string Assets::Text(std::string_view path) {
    return LoadText(path)->text;
}
std::shared_ptr<const StringTableData> Assets::LoadStringTable(std::string_view path) {
    return Load<StringTableData>(path);
}
std::shared_ptr<const Blob> Assets::Bytes(std::string_view path) {
    return Load<Blob>(path);
}

// Asks for an explicit "kind": "sprite"; an "image" key alone is not enough. Unreadable or
// malformed JSON answers false, so a listing can pass over it.
bool Assets::IsSpriteSidecar(std::string_view path) const {
    if (!Exists(path, "json")) return false;
    std::error_code ec;
    std::ifstream in(Resolve(path, "json"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!CheckJsonText(text).empty()) return false;
    Json doc = Json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto kind = doc.find("kind");
    return kind != doc.end() && kind->is_string() && kind->get<std::string>() == "sprite";
}

// One sprite that fails to load throws out of the whole call, so the caller gets the full list or
// none.
std::vector<std::shared_ptr<const Sprite>> Assets::LoadSprites(std::string_view folder) {
    std::vector<std::string> names;
    for (const std::string& file : ListFilesRecursive(folder)) {
        fs::path p(file);
        std::string ext = p.extension().string();
        std::string name = (p.parent_path() / p.stem()).generic_string();
        // Any png counts as a sprite, while a json must say that it is one, because json files
        // hold many other kinds.
        if (ext == ".png" || (ext == ".json" && IsSpriteSidecar(name))) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // An image and its sidecar share a name and must give one sprite.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<std::shared_ptr<const Sprite>> out;
    for (const std::string& name : names) out.push_back(LoadSprite(name));
    return out;
}

// ---------------------------------------------------------------- built-in kinds

namespace {

// Refuses documents that are not objects, then any key outside the list, so a typing error in an
// optional key does not pass as if the key were absent.
void OnlyKeys(const AssetLoadContext& ctx, const Json& doc, std::initializer_list<const char*> keys) {
    if (!doc.is_object()) ctx.Fail("", std::string("expected an object, found ") + doc.type_name());
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
            ctx.Fail(it.key(), "unknown key \"" + it.key() + "\"");
    }
}

FieldReader ReaderFor(const AssetLoadContext& ctx) {
    FieldReader r;
    r.file = ctx.FileName("json");
    return r;
}

std::shared_ptr<MaterialData> LoadMaterial(AssetLoadContext& ctx) {
    Json doc = ctx.ReadJson("material");
    OnlyKeys(ctx, doc, {"kind", "shader", "colors", "floats", "vectors", "textures", "comment"});
    auto m = std::make_shared<MaterialData>();
    m->path = ctx.path();
    FieldReader r = ReaderFor(ctx);
    if (auto it = doc.find("shader"); it != doc.end()) {
        auto g = r.Key("shader");
        FieldCodec<std::string>::Read(*it, m->shader, r);
    }
    // Runs readOne over each entry of an optional section. A missing section is left empty, and
    // the nested r.Key calls let an error name both the section and the property.
    auto eachEntry = [&](const char* key, auto&& readOne) {
        auto it = doc.find(key);
        if (it == doc.end()) return;
        auto g = r.Key(key);
        if (!it->is_object()) r.Fail("expected an object of property: value");
        for (auto e = it->begin(); e != it->end(); ++e) {
            auto ge = r.Key(e.key());
            readOne(e.key(), e.value());
        }
    };
    eachEntry("colors",
              [&](const std::string& k, const Json& v) { FieldCodec<Color>::Read(v, m->colors[k], r); });
    eachEntry("floats", [&](const std::string& k, const Json& v) {
        double d = detail::ReadNumber(v, r);
        m->floats[k] = static_cast<float>(d);
    });
    eachEntry("vectors",
              [&](const std::string& k, const Json& v) { FieldCodec<Vec4>::Read(v, m->vectors[k], r); });
    eachEntry("textures", [&](const std::string& k, const Json& v) {
        MaterialTexture t;
        // The short form is just a path and keeps the default offset and tiling. Null makes an
        // entry with an empty path, so the property is still present in the map.
        if (v.is_string() || v.is_null()) {
            if (v.is_string()) t.path = v.get<std::string>();
        } else if (v.is_object()) {
            for (auto e = v.begin(); e != v.end(); ++e) {
                auto ge = r.Key(e.key());
                if (e.key() == "path")
                    FieldCodec<std::string>::Read(e.value(), t.path, r);
                else if (e.key() == "offset")
                    FieldCodec<Vec2>::Read(e.value(), t.offset, r);
                else if (e.key() == "tiling")
                    FieldCodec<Vec2>::Read(e.value(), t.tiling, r);
                else
                    r.Fail("unknown key \"" + e.key() + "\"");
            }
        } else {
            r.Fail("expected a resource path or {\"path\", \"offset\", \"tiling\"}");
        }
        // Checks the spelling only. A material naming an image that does not exist still loads.
        if (!t.path.empty() && !Assets::IsValidName(t.path))
            r.Fail("not a resource path inside the tree: " + t.path);
        m->textures[k] = t;
    });
    return m;
}

// The file's header is checked now and its bytes kept; the pixels are decoded on first use.
std::shared_ptr<Image> LoadImage(AssetLoadContext& ctx) {
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(ctx.ReadBytes("png"));
    auto image = std::make_shared<Image>();
    std::string error;
    if (!ReadPngHeader(bytes->data(), bytes->size(), image->width, image->height, &error))
        throw AssetFormatError(ctx.FileName("png"), "", "not a PNG image (" + error + ")");
    image->encoded = std::move(bytes);
    return image;
}

std::shared_ptr<Sprite> LoadSpriteAsset(AssetLoadContext& ctx) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = ctx.path();
    // With no sidecar, the image of the same name becomes a sprite covering the whole picture,
    // with the remaining fields at their defaults.
    if (!ctx.Exists("json")) {
        sprite->imagePath = ctx.path();
        sprite->image = ctx.assets().Load<Image>(ctx.path());
        sprite->rect = {0, 0, sprite->image->width, sprite->image->height};
        return sprite;
    }
    Json doc = ctx.ReadJson("sprite");
    OnlyKeys(ctx, doc, {"kind", "image", "rect", "pivot", "pixelsPerUnit", "border", "comment"});
    FieldReader r = ReaderFor(ctx);
    auto image = doc.find("image");
    if (image == doc.end()) ctx.Fail("", "a sprite needs an \"image\"");
    {
        auto g = r.Key("image");
        detail::CheckAssetPath(*image, r);
        sprite->imagePath = image->get<std::string>();
        if (sprite->imagePath == ctx.path()) r.Fail("a sprite sidecar cannot name itself");
        try {
            sprite->image = ctx.assets().Load<Image>(sprite->imagePath);
        } catch (const AssetNotFound&) {
            r.Fail("no image \"" + sprite->imagePath + "\"");
        }
    }
    // The default when there is no "rect". The image has to be loaded by now, as its size is
    // needed here and by the check below.
    sprite->rect = {0, 0, sprite->image->width, sprite->image->height};
    if (auto it = doc.find("rect"); it != doc.end()) {
        auto g = r.Key("rect");
        std::vector<int> v;
        FieldCodec<std::vector<int>>::Read(*it, v, r);
        // The list reader accepts any length, so the count is tested before v[0] to v[3] are used.
        if (v.size() != 4) r.Fail("expected [x, y, width, height]");
        sprite->rect = {v[0], v[1], v[2], v[3]};
        const SpriteRect& s = sprite->rect;
        if (s.x < 0 || s.y < 0 || s.width <= 0 || s.height <= 0 || s.x + s.width > sprite->image->width ||
            s.y + s.height > sprite->image->height)
            r.Fail("the rectangle lies outside the " + std::to_string(sprite->image->width) + "x" +
                   std::to_string(sprite->image->height) + " image");
    }
    if (auto it = doc.find("pivot"); it != doc.end()) {
        auto g = r.Key("pivot");
        FieldCodec<Vec2>::Read(*it, sprite->pivot, r);
    }
    if (auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
        auto g = r.Key("pixelsPerUnit");
        FieldCodec<float>::Read(*it, sprite->pixelsPerUnit, r);
        // Written as a negation so that NaN, which fails every comparison, is refused along with
        // zero and negative values.
        if (!(sprite->pixelsPerUnit > 0)) r.Fail("must be above 0");
    }
    if (auto it = doc.find("border"); it != doc.end()) {
        auto g = r.Key("border");
        FieldCodec<Vec4>::Read(*it, sprite->border, r);
    }
    return sprite;
}

std::shared_ptr<StringTableData> LoadStrings(AssetLoadContext& ctx) {
    Json doc = ctx.ReadJson("strings");
    OnlyKeys(ctx, doc, {"kind", "entries", "comment"});
    auto table = std::make_shared<StringTableData>();
    table->path = ctx.path();
    auto entries = doc.find("entries");
    // A file without entries is valid and gives an empty table.
    if (entries == doc.end()) return table;
    FieldReader r = ReaderFor(ctx);
    auto g = r.Key("entries");
    if (!entries->is_object()) r.Fail("expected an object of key: text");
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        auto ge = r.Key(it.key());
        FieldCodec<std::string>::Read(it.value(), table->entries[it.key()], r);
    }
    return table;
}

std::shared_ptr<Blob> LoadBlob(AssetLoadContext& ctx) {
    // The order sets the preference: when both files exist, the wav is used. The asset checker
    // relies on this to report the ogg as shadowed.
    for (const char* ext : {"wav", "ogg"}) {
        if (!ctx.Exists(ext)) continue;
        auto blob = std::make_shared<Blob>();
        blob->path = ctx.path();
        blob->extension = ext;
        blob->data = ctx.ReadBytes(ext);
        return blob;
    }
    throw AssetNotFound(ctx.path(), ctx.kindName());
}

}  // namespace

// The parser is given the Assets service, so it can load what the file refers to while this load
// is still in progress.
RECOIL_ASSET_KIND(Template, "template", [](AssetLoadContext& ctx) {
    return Template::Parse(ctx.ReadJson("template"), ctx.path(), ctx.FileName("json"), ctx.assets());
});
RECOIL_ASSET_KIND(SceneFile, "scene", [](AssetLoadContext& ctx) {
    return SceneFile::Parse(ctx.ReadJson("scene"), ctx.path(), ctx.FileName("json"), ctx.assets());
});
// The registered kind is "material-data", but the file itself says "material", which is what
// LoadMaterial expects.
RECOIL_ASSET_KIND(MaterialData, "material-data", &LoadMaterial);
RECOIL_ASSET_KIND(Image, "image", &LoadImage);
RECOIL_ASSET_KIND(Sprite, "sprite", &LoadSpriteAsset);
RECOIL_ASSET_KIND(TextAsset, "text", [](AssetLoadContext& ctx) {
    auto t = std::make_shared<TextAsset>();
    t->path = ctx.path();
    t->text = ctx.ReadText("txt");
    return t;
});
RECOIL_ASSET_KIND(StringTableData, "strings", &LoadStrings);
RECOIL_ASSET_KIND(Blob, "clip-bytes", &LoadBlob);

}  // namespace engine
