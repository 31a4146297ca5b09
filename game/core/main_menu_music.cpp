/*
 * Calls OnMainMenu once at start, or does nothing when no audio manager is registered.
 */
#include "game/core/main_menu_music.h"

#include "game/core/audio_manager.h"
#include "game/core/root_manager.h"

namespace game {

void MainMenuMusic::Start() {
    if (AudioManager* audio = RootManager::audioManager.get()) audio->OnMainMenu();
}

}  // namespace game
