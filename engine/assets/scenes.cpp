/*
 * Reads the scene table from JSON, rejecting unknown keys, incomplete entries and repeated
 * indices, and hands its entries to the engine as deferred builders. LoadSceneTable does the
 * reading when RegisterScenes asks Assets for a SceneTable; it returns the entries sorted, so
 * registration goes in index order. The scene files themselves stay unread until a builder runs.
 */
#include "engine/assets/scenes.h"

#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

std::shared_ptr<SceneTable> LoadSceneTable(AssetLoadContext& ctx) {
    Json doc = ctx.ReadJson("scenes");
    FieldReader r;
    r.file = ctx.FileName("json");
    if (!doc.is_object()) r.Fail("expected an object with \"scenes\"");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "kind" && it.key() != "scenes" && it.key() != "comment") {
            auto g = r.Key(it.key());
            r.Fail("unknown key \"" + it.key() + "\"");
        }
    }
    auto table = std::make_shared<SceneTable>();
    auto scenes = doc.find("scenes");
    if (scenes == doc.end()) return table;
    auto g = r.Key("scenes");
    if (!scenes->is_array()) r.Fail("expected a list of scenes");
    std::set<int> seen;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        auto gi = r.Index(i);
        const Json& e = (*scenes)[i];
        if (!e.is_object()) r.Fail("expected {\"index\", \"name\", \"path\"}");
        SceneTableEntry entry;
        for (auto it = e.begin(); it != e.end(); ++it) {
            auto gk = r.Key(it.key());
            if (it.key() == "index")
                entry.index = static_cast<int>(detail::ReadInteger(it.value(), r, 0, 1 << 20));
            else if (it.key() == "name")
                FieldCodec<std::string>::Read(it.value(), entry.name, r);
            else if (it.key() == "path")
                detail::CheckAssetPath(it.value(), r), entry.path = it.value().get<std::string>();
            else
                r.Fail("unknown key \"" + it.key() + "\"");
        }
        // Presence is tested on the JSON because entry.index defaults to 0, which is also a valid
        // index.
        if (!e.contains("index") || !e.contains("path")) r.Fail("a scene needs an \"index\" and a \"path\"");
        if (!seen.insert(entry.index).second)
            r.Fail("scene index " + std::to_string(entry.index) + " is listed twice");
        // Done after the key loop, since "name" may come before "path". "Scenes/Loading" gives
        // "Loading"; without a slash rfind returns npos, npos + 1 wraps to 0 and the whole path
        // becomes the name. An explicit empty name is replaced too.
        if (entry.name.empty()) entry.name = entry.path.substr(entry.path.rfind('/') + 1);
        table->scenes.push_back(std::move(entry));
    }
    std::sort(table->scenes.begin(), table->scenes.end(),
              [](const SceneTableEntry& a, const SceneTableEntry& b) { return a.index < b.index; });
    return table;
}

}  // namespace

RECOIL_ASSET_KIND(SceneTable, "scene-table", &LoadSceneTable);

int RegisterScenes(Engine& engine, std::string_view tablePath) {
    Assets& assets = engine.Get<Assets>();
    if (!assets.Exists(tablePath, "json")) return 0;
    auto table = assets.Load<SceneTable>(tablePath);
    for (const SceneTableEntry& entry : table->scenes) {
        std::string path = entry.path;
        // Captures its own copy of the path, so the builder does not depend on the table still
        // being alive when it runs.
        engine.RegisterScene(entry.index, entry.name, [path](Engine& e) {
            auto scene = e.Get<Assets>().LoadScene(path);
            InstantiateScene(*scene, e);
        });
    }
    return static_cast<int>(table->scenes.size());
}

}  // namespace engine
