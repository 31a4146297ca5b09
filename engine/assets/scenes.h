#pragma once
// The scene table: which scene file each scene index loads.
//   Scenes/scenes.json: {"kind": "scenes", "scenes": [{"index": 0, "name": "Loading", "path":
//   "Scenes/Loading"},
//                                                     {"index": 1, "name": "Game", "path": "Scenes/Game"}]}
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets;
class Engine;

struct SceneTableEntry {
    int index = 0;
    std::string name;
    std::string path;  // resource path of the scene file
};

struct SceneTable {
    std::vector<SceneTableEntry> scenes;  // in index order
};

inline constexpr const char* kSceneTablePath = "Scenes/scenes";

// Registers every scene of the table with the engine (Engine::RegisterScene); each builder loads its
// scene file through the engine's Assets service and builds it. Returns how many were registered; a
// tree without a table has no scenes (0). A malformed table throws AssetFormatError.
int RegisterScenes(Engine& engine, std::string_view tablePath = kSceneTablePath);

}  // namespace engine
