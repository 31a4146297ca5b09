#pragma once
// Boot: what the game needs of the engine before its first scene, in one place for the binary and the
// end-to-end tests: the save store, the SDK stand-in, the resource tree with its scenes, the locale.
#include <filesystem>
#include <string>

#include "game/core/game_statics.h"  // ResetGameStatics

namespace engine {
class Engine;
}

namespace game {

struct BootOptions {
    std::filesystem::path dataDir;       // empty: $XDG_DATA_HOME/recoil (or ~/.local/share/recoil)
    std::filesystem::path assetsDir;     // empty: keep the Assets service's root ("assets")
    std::filesystem::path remoteConfig;  // empty: remote-config.json in the data folder
    bool inMemoryStore = false;          // tests: nothing is written to disk
    float sdkInitDelay = -1;             // < 0: the stand-in's default
};

// Adds the services, registers the scenes of the resource tree and loads the start-up scene (index 0).
// False (logged, with the file and place of the fault) when the tree's project settings or scene table
// are malformed or there is no start-up scene. A start-up scene that fails to build is reported by
// Engine::sceneLoadError.
bool Boot(engine::Engine& engine, const BootOptions& options);

}  // namespace game
