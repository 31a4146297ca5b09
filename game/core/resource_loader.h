#pragma once
// ResourceLoader: templates, materials and the flag icons from the built-in resource tree. A template
// or material that is not there raises engine::AssetNotFound, whose message is
// "...no file found - please check the configuration"; callers let it stop what asked for it.
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Template;
class Material;
struct Sprite;
}  // namespace engine

namespace game {

struct ResourceLoader {
    // Folder the language flags live in.
    static constexpr const char* FLAGS_FOLDER = "Canvas/Flags";

    static std::shared_ptr<const engine::Template> LoadPrefab(std::string_view path);
    static std::shared_ptr<const engine::Material> LoadMaterial(std::string_view path);
    // Every sprite under FLAGS_FOLDER in name order; empty when there are none.
    static std::vector<std::shared_ptr<const engine::Sprite>> LoadFlagIcons();
};

}  // namespace game
