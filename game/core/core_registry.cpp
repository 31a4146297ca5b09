// Template and scene names of the core services' components.
#include "engine/assets/registry.h"
#include "engine/render/world_text.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/animation_manager.h"
#include "game/core/loading_controller.h"
#include "game/core/loading_screen_view.h"
#include "game/core/localization_helper.h"
#include "game/core/records/save_upgrade_status.h"
#include "game/core/records/shop_item.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/sdk/tamrel_kit_loader.h"

// Takes no fields from the scene. LoadingController finds this component through
// RemoteConfigsLoader::Instance(), so the start-up scene has to hold one for fetched values to
// apply.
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
// LoadingScreenView checks both references before use, so a scene that leaves one unset shows a
// still bar and does not fail.
RECOIL_COMPONENT(game::LoadingScreenView, "LoadingScreenView", t) {
    t.Field("_loadingBar", &game::LoadingScreenView::_loadingBar);
    t.Field("_controller", &game::LoadingScreenView::_controller);
}
// Registered by name because a scene may bind the method directly, so renaming it would break such
// scenes.
RECOIL_METHOD(game::LoadingScreenView, UpdateTimer);

// Registered as a record of its own because LocalizationHelper below holds a list of them. An
// entry may set several text targets; each gets the same string.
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

// The shared records' enumerations, so templates and scenes can name their members.
namespace game {
// The numbers run from 0 to 24 without gaps and have to agree with the enumerators in the shared
// record.
RECOIL_ENUM(WeaponSkin,
            {{"Default", 0},   {"Gold", 1},      {"Frozen", 2},    {"Lava", 3},   {"Toxic", 4},
             {"Snowy", 5},     {"BubbleGum", 6}, {"DeepNight", 7}, {"Galaxy", 8}, {"Fire", 9},
             {"Candy", 10},    {"Platinum", 11}, {"Red", 12},      {"Blue", 13},  {"Yellow", 14},
             {"Green", 15},    {"Ivy", 16},      {"Urban", 17},    {"Arty", 18},  {"Classy", 19},
             {"Military", 20}, {"Zebra", 21},    {"Caution", 22},  {"Lux", 23},   {"Rainbow", 24}});
// PlayerPreferences writes this number after each item's uid, as in "7-0", and refuses a piece
// with any other type when reading.
RECOIL_ENUM(ItemType, {{"WeaponSkin", 0}});
RECOIL_ENUM(ItemQuality, {{"Legendary", 0}, {"Epic", 1}, {"Rare", 2}, {"Common", 3}});
RECOIL_ENUM(ItemSource, {{"Shop", 0}, {"Rewarded", 1}, {"External", 2}});
// The order is the same as that of the four levels in the saved upgrade text: damage, ammo,
// reload, HP.
RECOIL_ENUM(UpgradeType, {{"Damage", 0}, {"MaxAmmo", 1}, {"Reload", 2}, {"HP", 3}});
}  // namespace game
