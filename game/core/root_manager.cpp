#include "game/core/root_manager.h"

#include "game/core/game_statics.h"

// The managers of a finished run are gone; their slots start empty in the next one.
RECOIL_GAME_STATIC_RESET {
    game::RootManager::levelManager.reset();
    game::RootManager::uiManager.reset();
    game::RootManager::audioManager.reset();
    game::RootManager::gameplayManager.reset();
    game::RootManager::animManager.reset();
    game::RootManager::shopManager.reset();
    game::RootManager::adManager.reset();
    game::RootManager::cameraManager.reset();
    game::RootManager::hapticManager.reset();
}
