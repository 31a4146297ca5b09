#include "tools/levelgen/level_plan.h"

#include <fstream>
#include <functional>
#include <vector>

namespace tools {

using Json = nlohmann::json;

std::optional<LevelPlan> ReadLevelPlan(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    Json doc = Json::parse(in, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    if (doc.value("kind", "") != "level-plan") {
        error = file.string() + ": \"kind\" must be \"level-plan\"";
        return std::nullopt;
    }
    if (!doc.contains("seed") || !doc["seed"].is_number_unsigned()) {
        error = file.string() + ": \"seed\" must be a whole number";
        return std::nullopt;
    }
    LevelPlan plan;
    plan.seed = doc["seed"].get<unsigned>();
    plan.overlay = doc;
    return plan;
}

namespace {

// The marker components in the order the level build takes them (depth first, parents first).
void CollectSpawners(Json& node, std::vector<Json*>& out) {
    if (node.contains("components")) {
        for (Json& c : node["components"]) {
            if (c.value("type", "") == "EnemySpawner") out.push_back(&c);
        }
    }
    if (node.contains("children")) {
        for (Json& child : node["children"]) CollectSpawners(child, out);
    }
}

bool IsSpawner(const Json& node) {
    if (!node.contains("components")) return false;
    for (const Json& c : node["components"]) {
        if (c.value("type", "") == "EnemySpawner") return true;
    }
    return false;
}

}  // namespace

bool ApplyOverlay(Json& level, const Json& overlay, std::string& error) {
    if (overlay.contains("spawners")) {
        std::vector<Json*> spawners;
        CollectSpawners(level, spawners);
        for (const Json& change : overlay["spawners"]) {
            const int index = change.value("index", -1);
            if (index < 0 || index >= static_cast<int>(spawners.size())) {
                error = "spawners: the level has " + std::to_string(spawners.size()) +
                        " markers, no marker " + std::to_string(index);
                return false;
            }
            Json& fields = (*spawners[static_cast<std::size_t>(index)])["fields"];
            for (const char* key : {"isBoss", "canMove"}) {
                if (change.contains(key)) fields[key] = change[key];
            }
        }
    }
    if (overlay.contains("remove")) {
        Json& children = level["children"];
        for (const Json& nameJson : overlay["remove"]) {
            const std::string name = nameJson.get<std::string>();
            // "EnemySpawner#2" is the third marker among the root's children.
            int markerIndex = -1;
            if (auto hash = name.find('#');
                hash != std::string::npos && name.substr(0, hash) == "EnemySpawner")
                markerIndex = std::stoi(name.substr(hash + 1));
            int seen = -1;
            bool removed = false;
            for (auto it = children.begin(); it != children.end(); ++it) {
                const bool match = markerIndex >= 0 ? IsSpawner(*it) && ++seen == markerIndex
                                                    : it->value("name", "") == name;
                if (match) {
                    children.erase(it);
                    removed = true;
                    break;
                }
            }
            if (!removed) {
                error = "remove: the level has no \"" + name + "\"";
                return false;
            }
            // A removed platform leaves the level's list of platforms too.
            for (Json& c : level["components"]) {
                if (c.value("type", "") != "Level") continue;
                Json& platforms = c["fields"]["platformObjects"];
                for (auto it = platforms.begin(); it != platforms.end();) {
                    if (it->is_string() && *it == name)
                        it = platforms.erase(it);
                    else
                        ++it;
                }
            }
        }
    }
    if (overlay.contains("children")) {
        for (const Json& node : overlay["children"]) level["children"].push_back(node);
    }
    return true;
}

}  // namespace tools
