// Template and scene names of the core services' components.
#include "engine/assets/registry.h"
#include "engine/render/world_text.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/animation_manager.h"
#include "game/core/loading_controller.h"
#include "game/core/loading_screen_view.h"
#include "game/core/localization_helper.h"
#include "game/core/main_menu_music.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/sdk/tamrel_kit_loader.h"

RECOIL_COMPONENT(game::RemoteConfigsLoader, "RemoteConfigsLoader", t) {
    (void)t;
}
RECOIL_COMPONENT(game::LoadingController, "LoadingController", t) {
    (void)t;
}
RECOIL_COMPONENT(game::AnimationManager, "AnimationManager", t) {
    (void)t;
}
RECOIL_COMPONENT(game::TamrelKitLoader, "TamrelKitLoader", t) {
    t.Field("sdkPrefab", &game::TamrelKitLoader::sdkPrefab);
}
RECOIL_COMPONENT(game::MainMenuMusic, "MainMenuMusic", t) {}
RECOIL_COMPONENT(game::LoadingScreenView, "LoadingScreenView", t) {
    t.Field("_loadingBar", &game::LoadingScreenView::_loadingBar);
    t.Field("_controller", &game::LoadingScreenView::_controller);
}
RECOIL_METHOD(game::LoadingScreenView, UpdateTimer);

RECOIL_RECORD(game::LocalizationHelper::LocalizeObject, "LocalizeObject", t) {
    t.Field("text3D", &game::LocalizationHelper::LocalizeObject::text3D);
    t.Field("textUI", &game::LocalizationHelper::LocalizeObject::textUI);
    t.Field("textLegacy", &game::LocalizationHelper::LocalizeObject::textLegacy);
    t.Field("key", &game::LocalizationHelper::LocalizeObject::key);
}
RECOIL_COMPONENT(game::LocalizationHelper, "LocalizationHelper", t) {
    t.Field("localizeObjects", &game::LocalizationHelper::localizeObjects);
}
RECOIL_RECORD(game::AvailableLanguage, "AvailableLanguage", t) {
    t.Field("langName", &game::AvailableLanguage::langName);
}
