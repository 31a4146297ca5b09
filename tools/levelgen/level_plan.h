#pragma once
// A level's plan: the seed its outline is generated from and the hand-made overlay laid over the
// generated template (tools/levelgen/levels/LevelK.json):
//
//   {"kind": "level-plan", "seed": 12,
//    "spawners": [{"index": 3, "isBoss": true}, {"index": 1, "canMove": true}],
//    "remove": ["Money4", "EnemySpawner"],
//    "children": [{"template": "Prefabs/...", "name": "Barrel1", "position": [1, -20, 0]}]}
//
// "spawners" changes the enemy markers, counted in the order the level build takes them; "remove"
// drops direct children of the root by name (a marker by its index: "EnemySpawner#2"); "children" are
// template nodes added to the root as they stand.
#include <filesystem>
#include <optional>
#include <string>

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
bool ApplyOverlay(nlohmann::json& level, const nlohmann::json& overlay, std::string& error);

}  // namespace tools
