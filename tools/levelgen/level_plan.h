#pragma once
// A level's plan: the seed its outline is generated from and the hand-made overlay laid over the
// generated template (tools/levelgen/levels/LevelK.json):
//
//   {"kind": "level-plan", "seed": 12,
//    "spawners": [{"index": 3, "isBoss": true}, {"index": 1, "canMove": true}],
//    "remove": ["Money4", "EnemySpawner"],
//    "place": [{"template": "Prefabs/Entities/CollectibleAmmo", "piece": 2, "at": [0, 3]}],
//    "children": [{"template": "Prefabs/...", "name": "Barrel1", "position": [1, -20, 0]}]}
//
// "spawners" changes the enemy markers, counted in the order the level build takes them; "remove"
// drops direct children of the root by name (a marker by its index: "EnemySpawner#2"); "place" adds a
// template where a corridor piece lies ("at": across from the piece's middle, down from its top, or up
// from its bottom with "from": "bottom"; other keys are passed on to the node); "children" are template
// nodes added to the root as they stand.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools {

struct LevelPlan {
    unsigned seed = 0;
    nlohmann::json overlay = nlohmann::json::object();
};

// The plan in `file`; nothing (with the reason in `error`) when it cannot be read.
std::optional<LevelPlan> ReadLevelPlan(const std::filesystem::path& file, std::string& error);

// Lays `overlay` over a saved level template. False (with the reason) on an overlay that names what
// the level does not have.
struct PieceBox {
    float left = 0, right = 0, bottom = 0, top = 0;
};
bool ApplyOverlay(nlohmann::json& level, const nlohmann::json& overlay, const std::vector<PieceBox>& pieces,
                  std::string& error);

}  // namespace tools
