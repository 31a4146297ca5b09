/*
 * Reads a level plan from JSON and lays its hand-made changes over a generated level template,
 * working on plain JSON with no engine objects. ReadLevelPlan checks the file and hands the whole
 * document on as the overlay. ApplyOverlay then takes the sections in a fixed order: spawner
 * changes, positions of placed nodes, removals, additions. These steps share pointers to the enemy
 * markers inside the level's children array, so that array must not grow or shrink until numbers
 * and names are resolved.
 */
#include "tools/levelgen/level_plan.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <vector>

namespace tools {

using Json = nlohmann::json;

std::optional<LevelPlan> ReadLevelPlan(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    // The last two arguments turn exceptions off and allow comments in the file. Bad JSON comes
    // back as a discarded value, which the next check reports through `error`.
    Json doc = Json::parse(in, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    if (doc.value("kind", "") != "level-plan") {
        error = file.string() + ": \"kind\" must be \"level-plan\"";
        return std::nullopt;
    }
    // The parser marks only whole literals without a minus sign as unsigned: 12 passes, while -3,
    // 12.0 and "12" are refused.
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

bool IsSpawner(const Json& node) {
    if (!node.contains("components")) return false;
    for (const Json& c : node["components"]) {
        if (c.value("type", "") == "EnemySpawner") return true;
    }
    return false;
}

// Returns a pointer into the node, so writes through it change the level. Null comes back only for
// a node IsSpawner refuses, which is why ApplyOverlay can dereference it for its markers.
Json* SpawnerFields(Json& node) {
    for (Json& c : node["components"]) {
        if (c.value("type", "") == "EnemySpawner") return &c["fields"];
    }
    return nullptr;
}

float Coord(const Json& node, int axis) {
    return node.contains("position") ? node["position"][axis].get<float>() : 0.0f;
}

// The platform a marker stands on: the root's child named "EnemyPlatform…" just below it.
Json* PlatformUnder(Json& children, const Json& marker) {
    for (Json& c : children) {
        if (c.value("name", "").rfind("EnemyPlatform", 0) != 0) continue;
        // Same x, and 0.2 below the marker, each within 0.001: a marker at (3, -9.8) finds the
        // ledge at (3, -10).
        if (std::fabs(Coord(c, 0) - Coord(marker, 0)) < 1e-3f &&
            std::fabs(Coord(marker, 1) - Coord(c, 1) - 0.2f) < 1e-3f)
            return &c;
    }
    return nullptr;
}

// A patrolling enemy walks about a metre each way: its ledge grows toward the middle of the shaft
// (still against its wall) and the marker moves to the ledge's middle.
void WidenForPatrol(Json& children, Json& marker) {
    constexpr float PATROL_LEDGE = 2.8f;
    Json* platform = PlatformUnder(children, marker);
    if (!platform) return;
    const float oldWidth = (*platform)["scale"][0].get<float>();
    const float x = Coord(*platform, 0);
    // The ledge's outer edge stays where it is (at the wall).
    const float wallSide = x > 0 ? 1.0f : -1.0f;
    // A ledge at x 4, 2 wide, has its outer edge at 5; its new centre is 5 - 1.4 = 3.6, so it
    // spans 2.2 to 5. At x -4 the result is mirrored.
    const float outer = x + wallSide * oldWidth / 2;
    const float centre = outer - wallSide * PATROL_LEDGE / 2;
    (*platform)["scale"][0] = PATROL_LEDGE;
    (*platform)["position"][0] = centre;
    // Marker and ledge keep the same x, or PlatformUnder would miss the ledge when "remove" names
    // this marker later.
    marker["position"][0] = centre;
}

}  // namespace

// A false return can come after some changes are already made, so the caller must then drop
// `level`.
bool ApplyOverlay(Json& level, const Json& overlay, const std::vector<PieceBox>& pieces, std::string& error) {
    Json& children = level["children"];
    std::vector<Json*> markers;
    for (Json& c : children) {
        if (IsSpawner(c)) markers.push_back(&c);
    }
    if (overlay.contains("spawners")) {
        for (const Json& change : overlay["spawners"]) {
            const int index = change.value("index", -1);
            // A missing "index" reads as -1 and fails here like one that is too large.
            if (index < 0 || index >= static_cast<int>(markers.size())) {
                error = "spawners: the level has " + std::to_string(markers.size()) + " markers, no marker " +
                        std::to_string(index);
                return false;
            }
            Json& marker = *markers[static_cast<std::size_t>(index)];
            Json& fields = *SpawnerFields(marker);
            for (const char* key : {"isBoss", "canMove"}) {
                if (change.contains(key)) fields[key] = change[key];
            }
            if (change.value("canMove", false)) WidenForPatrol(children, marker);
        }
    }
    // Placed templates are worked out against the generated level, before anything is removed.
    Json placed = Json::array();
    if (overlay.contains("place")) {
        Json* levelFields = nullptr;
        for (Json& c : level["components"]) {
            if (c.value("type", "") == "Level") levelFields = &c["fields"];
        }
        for (const Json& item : overlay["place"]) {
            const Json at = item.value("at", Json::array({0, 0}));
            const float dx = at[0].get<float>(), dy = at[1].get<float>();
            const float z = at.size() > 2 ? at[2].get<float>() : 0.0f;
            Json node = item;
            if (item.contains("marker")) {
                // Beside an enemy marker: "at" is an offset from it.
                const int k = item["marker"].get<int>();
                if (k < 0 || k >= static_cast<int>(markers.size())) {
                    error = "place: the level has " + std::to_string(markers.size()) +
                            " markers, no marker " + std::to_string(k);
                    return false;
                }
                const Json& m = *markers[static_cast<std::size_t>(k)];
                // The marker may already have been moved by WidenForPatrol; the offset counts from
                // where it stands now. With both keys given, "marker" wins over "piece".
                node["position"] = {Coord(m, 0) + dx, Coord(m, 1) + dy, Coord(m, 2) + z};
            } else {
                const int piece = item.value("piece", -1);
                if (piece < 0 || piece >= static_cast<int>(pieces.size())) {
                    error = "place: the level has " + std::to_string(pieces.size()) + " pieces, no piece " +
                            std::to_string(piece);
                    return false;
                }
                const PieceBox& b = pieces[static_cast<std::size_t>(piece)];
                const bool fromBottom = item.value("from", "top") == "bottom";
                // For a piece from x -2 to 4 and y -30 to -10, "at" [1, 3] gives (2, -13) from the
                // top and (2, -27) from the bottom.
                node["position"] = {(b.left + b.right) / 2 + dx, fromBottom ? b.bottom + dy : b.top - dy, z};
            }
            // A placed ledge is dressed and darkened with the level's own platforms.
            if (item.value("platform", false) && levelFields && item.contains("name"))
                (*levelFields)["platformObjects"].push_back(item["name"]);
            // The node began as a copy of the item; these keys only steer the placing and must not
            // reach the saved template.
            for (const char* key : {"piece", "marker", "at", "from", "platform"}) node.erase(key);
            placed.push_back(node);
        }
    }
    if (overlay.contains("remove")) {
        // Names are resolved against the generated level before anything goes, so marker numbers do
        // not shift under a list; a marker takes its ledge along.
        std::set<const Json*> doomed;
        for (const Json& nameJson : overlay["remove"]) {
            const std::string name = nameJson.get<std::string>();
            Json* found = nullptr;
            if (auto hash = name.find('#');
                hash != std::string::npos && name.substr(0, hash) == "EnemySpawner") {
                // "EnemySpawner#2" gives k = 2, the third marker. A number out of range leaves
                // `found` null and ends in the error below.
                const int k = std::stoi(name.substr(hash + 1));
                if (k >= 0 && k < static_cast<int>(markers.size()))
                    found = markers[static_cast<std::size_t>(k)];
                if (found) {
                    if (Json* ledge = PlatformUnder(children, *found)) doomed.insert(ledge);
                }
            } else {
                for (Json& c : children) {
                    // There is no break, so among children of the same name the last one is taken.
                    // Listing that name twice still removes one node, since `doomed` is a set.
                    if (c.value("name", "") == name) found = &c;
                }
            }
            if (!found) {
                error = "remove: the level has no \"" + name + "\"";
                return false;
            }
            doomed.insert(found);
        }
        // The names must be gathered now: replacing `children` below destroys the doomed nodes and
        // leaves these pointers, and those in `markers`, dangling.
        std::set<std::string> goneNames;
        for (const Json* d : doomed) goneNames.insert(d->value("name", ""));
        Json kept = Json::array();
        for (Json& c : children) {
            // Nodes are told apart by address, not by name, so a namesake of a removed node stays.
            if (!doomed.count(&c)) kept.push_back(std::move(c));
        }
        children = std::move(kept);
        // Removed platforms leave the level's list of platforms too.
        for (Json& c : level["components"]) {
            if (c.value("type", "") != "Level") continue;
            Json& platforms = c["fields"]["platformObjects"];
            Json left = Json::array();
            for (const Json& p : platforms) {
                if (!p.is_string() || !goneNames.count(p.get<std::string>())) left.push_back(p);
            }
            platforms = std::move(left);
        }
    }
    // Added after the removals, so "remove" cannot reach placed nodes or the overlay's own
    // "children".
    for (Json& node : placed) children.push_back(std::move(node));
    if (overlay.contains("children")) {
        for (const Json& node : overlay["children"]) children.push_back(node);
    }
    return true;
}

}  // namespace tools
