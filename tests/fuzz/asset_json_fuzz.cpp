// Template and scene files: parsed, then built (without waking anything) and destroyed, as the game
// and the asset checker do. Nested templates and assets they name come from the test fixture tree.
#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* engine = [] {
        engine::Log::SetQuiet(true);
        auto* e = new engine::Engine();
        e->Get<engine::Assets>().SetRoot(RECOIL_FIXTURE_ASSETS);
        return e;
    }();
    engine::Assets& assets = engine->Get<engine::Assets>();
    engine::Log::Clear();
    try {
        nlohmann::json doc = engine::ParseAssetJson(fuzz::Text(data, size), "Fuzz.json");
        bool scene = doc.is_object() && doc.contains("kind") && doc["kind"] == "scene";
        if (scene) {
            auto file = engine::SceneFile::Parse(std::move(doc), "Fuzz", "Fuzz.json", assets);
            for (engine::SceneObject* root : engine::BuildSceneUnwoken(*engine, *file))
                engine->DestroyImmediate(root);
        } else {
            auto tmpl = engine::Template::Parse(std::move(doc), "Fuzz", "Fuzz.json", assets);
            engine->DestroyImmediate(engine::BuildUnwoken(*engine, *tmpl));
        }
    } catch (const engine::AssetFormatError&) {
    } catch (const engine::AssetNotFound&) {
    }
    return 0;
}
