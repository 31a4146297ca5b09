// Template and scene names of the core services' components.
#include "engine/assets/registry.h"
#include "game/core/animation_manager.h"
#include "game/core/loading_controller.h"
#include "game/core/main_menu_music.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/sdk/tamrel_kit_loader.h"

RECOIL_COMPONENT(game::RemoteConfigsLoader, "RemoteConfigsLoader", t) { (void)t; }
RECOIL_COMPONENT(game::LoadingController, "LoadingController", t) { (void)t; }
RECOIL_COMPONENT(game::AnimationManager, "AnimationManager", t) { (void)t; }
RECOIL_COMPONENT(game::TamrelKitLoader, "TamrelKitLoader", t) { t.Field("sdkPrefab", &game::TamrelKitLoader::sdkPrefab); }
RECOIL_COMPONENT(game::MainMenuMusic, "MainMenuMusic", t) {}
