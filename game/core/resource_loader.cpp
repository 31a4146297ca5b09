#include "game/core/resource_loader.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/errors.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/render/material.h"

namespace game {

namespace {

template <class Load>
auto LoadOrReport(std::string_view path, const char* kind, Load load) {
    try {
        return load();
    } catch (const engine::AssetNotFound& e) {
        // The error's own text names nothing; the developer gets the path here.
        engine::Log::Error("ResourceLoader: \"" + std::string(path) + "\" " + e.what());
        throw;
    } catch (const engine::AssetFormatError& e) {
        // A file of another kind at the path is, to the caller, no file of the kind it asked for; the
        // log says what lies there instead. Faults inside a file of the right kind pass unchanged.
        if (e.jsonPath() != "kind" || e.file() != std::string(path) + ".json") throw;
        engine::AssetNotFound notFound{std::string(path), kind};
        engine::Log::Error("ResourceLoader: \"" + std::string(path) + "\" " + notFound.what() + " (not a " +
                           kind + ": " + e.what() + ")");
        throw notFound;
    }
}

}  // namespace

std::shared_ptr<const engine::Template> ResourceLoader::LoadPrefab(std::string_view path) {
    return LoadOrReport(path, "template", [&] { return engine::Assets::Get().LoadTemplate(path); });
}

std::shared_ptr<const engine::Material> ResourceLoader::LoadMaterial(std::string_view path) {
    return LoadOrReport(path, "material",
                        [&] { return engine::Assets::Get().Load<const engine::Material>(path); });
}

std::vector<std::shared_ptr<const engine::Sprite>> ResourceLoader::LoadFlagIcons() {
    return engine::Assets::Get().LoadSprites(FLAGS_FOLDER);
}

}  // namespace game
