#pragma once
// Assets: the resource tree, as an engine service. Resources are named by "/"-separated paths without
// extension, relative to the root folder ("Prefabs/Levels/Level3" is <root>/Prefabs/Levels/Level3.json).
// Each resource is loaded once and cached; a name can never reach outside the root.
//
// Root: SetRoot, or at construction the RECOIL_ASSETS environment variable, else "assets" relative to
// the working directory. A file "ProjectSettings.json" at the root names the layers:
//   {"kind": "project", "layers": {"8": "Player", "9": "Enemy"}}
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/errors.h"
#include "engine/core/service.h"

namespace engine {

class Assets;
class Template;
class SceneFile;
struct AssetKind;
struct MaterialData;
struct Sprite;

// A text asset (.txt, UTF-8).
struct TextAsset {
    std::string path;
    std::string text;
};

// Raw bytes of a file (audio clips: .wav or .ogg; decoding belongs to the audio module).
struct Blob {
    std::string path;       // resource path
    std::string extension;  // "wav", "ogg"...
    std::vector<std::uint8_t> data;
};

// A string table (.json): {"kind": "strings", "entries": {"key": "text", ...}}.
struct StringTableData {
    std::string path;
    std::map<std::string, std::string> entries;
};

// Parses the JSON text of an asset file (comments allowed). Malformed text, nesting deeper than
// MAX_JSON_DEPTH and numbers out of a double's range are AssetFormatErrors naming `fileName` and the
// line and column of the fault.
nlohmann::json ParseAssetJson(std::string_view text, const std::string& fileName);

// Handed to an asset kind's loader: the resource asked for and ways to read its files.
class AssetLoadContext {
public:
    AssetLoadContext(Assets& assets, std::string path, const AssetKind& kind)
        : assets_(assets), path_(std::move(path)), kind_(kind) {}

    Assets& assets() const { return assets_; }
    const std::string& path() const { return path_; }
    const std::string& kindName() const;

    // Whether <path>.<extension> exists inside the root.
    bool Exists(std::string_view extension) const;
    // The file <path>.<extension>; AssetNotFound when it does not exist.
    std::filesystem::path File(std::string_view extension) const;
    // The file's name relative to the root, for messages ("Prefabs/Player.json").
    std::string FileName(std::string_view extension) const;
    std::string ReadText(std::string_view extension) const;
    std::vector<std::uint8_t> ReadBytes(std::string_view extension) const;
    // <path>.json parsed (comments allowed). A "kind" entry, when present, must equal `expectedKind`.
    nlohmann::json ReadJson(std::string_view expectedKind = {}) const;
    // Throws AssetFormatError for <path>.json at `jsonPath`.
    [[noreturn]] void Fail(const std::string& jsonPath, const std::string& detail) const;

private:
    Assets& assets_;
    std::string path_;
    const AssetKind& kind_;
};

class Assets : public Service {
public:
    Assets();
    explicit Assets(std::filesystem::path root);
    ~Assets() override;

    // The service of the current engine (added on first use).
    static Assets& Get();

    // Changes the root folder; drops every cached resource and applies the root's project settings.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // ---- Any registered kind (RECOIL_ASSET_KIND); cached per kind and path.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path);
    std::shared_ptr<void> LoadKind(const AssetKind& kind, std::string_view path);

    // ---- The built-in kinds.
    std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    std::shared_ptr<const SceneFile> LoadScene(std::string_view path);
    std::shared_ptr<const MaterialData> LoadMaterialData(std::string_view path);
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    // Every sprite under `folder` (subfolders included), in name order; empty when there are none.
    std::vector<std::shared_ptr<const Sprite>> LoadSprites(std::string_view folder);
    std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    std::string Text(std::string_view path);
    std::shared_ptr<const StringTableData> LoadStringTable(std::string_view path);
    // Audio clip bytes: <path>.wav, else <path>.ogg.
    std::shared_ptr<const Blob> Bytes(std::string_view path);

    // ---- The tree.
    // Resource paths directly inside `folder` ("" is the root) whose file ends in .<extension> (any
    // extension when empty), without extension, in name order, each once.
    std::vector<std::string> ListFolder(std::string_view folder, std::string_view extension = {}) const;
    // Every file below `folder` as root-relative file names with extension, in name order.
    std::vector<std::string> ListFilesRecursive(std::string_view folder = {}) const;
    bool Exists(std::string_view path, std::string_view extension) const;
    // <root>/<path>.<extension> after checking the name; AssetNotFound when the name is malformed, leaves
    // the root (also through symbolic links) or names no file.
    std::filesystem::path Resolve(std::string_view path, std::string_view extension) const;
    // A well-formed resource name: "/"-separated, no empty, "." or ".." parts, not absolute, no "\\".
    static bool IsValidName(std::string_view path);

    // The resource path a cached asset was loaded from (by address), or empty.
    std::string PathOf(const void* asset) const;
    // Drops every cached resource (handed-out pointers stay valid).
    void Clear();
    // Drops one cached resource, so that the next load reads its file again (a file just rewritten).
    void Forget(std::string_view kindName, std::string_view path);
    // Whether a resource of the kind is being loaded right now (a file that includes itself).
    bool IsLoading(std::string_view kindName, std::string_view path) const;
    // Reads <root>/ProjectSettings.json (layer names) when it exists; SetRoot calls it. False, with the
    // fault logged and in `error`, when the file is malformed.
    bool ApplyProjectSettings(std::string* error = nullptr);
    // Why the root's project settings could not be applied when the root was last set; empty when
    // they were (or there are none).
    const std::string& projectSettingsError() const { return projectSettingsError_; }
    // Layer pairs the project settings say never collide (by index), for the physics world.
    const std::vector<std::pair<int, int>>& ignoredLayerPairs() const { return ignoredLayerPairs_; }

private:
    friend class AssetLoadContext;
    std::shared_ptr<void> LoadKindNamed(std::string_view kindName, std::string_view path);
    std::filesystem::path ResolveFolder(std::string_view folder) const;
    bool IsSpriteSidecar(std::string_view path) const;
    bool InsideRoot(const std::filesystem::path& p) const;

    std::filesystem::path root_;
    std::string projectSettingsError_;
    std::vector<std::pair<int, int>> ignoredLayerPairs_;
    template <class Fail>
    bool ReadIgnoredLayerPairs(const nlohmann::json& doc, Fail&& fail);
    std::filesystem::path canonicalRoot_;
    std::map<std::string, std::shared_ptr<void>, std::less<>> cache_;  // "<kind>\n<path>"
    std::unordered_map<const void*, std::string> pathsByAsset_;
    std::set<std::string, std::less<>> loading_;  // cycle guard
};

// The registered asset kind of a C++ type, or null (registry.cpp).
const AssetKind* FindAssetKindOf(std::type_index type);

template <class T>
std::shared_ptr<T> Assets::Load(std::string_view path) {
    const AssetKind* kind = FindAssetKindOf(typeid(std::remove_const_t<T>));
    if (!kind) throw std::logic_error("Assets::Load: no asset kind registered for this type");
    return std::static_pointer_cast<T>(LoadKind(*kind, path));
}

}  // namespace engine
