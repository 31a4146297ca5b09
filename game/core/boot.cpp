/*
 * Prepares the engine for the first scene: static state is reset, then the save store, SDK,
 * assets, locale and scenes follow in that order. Later steps rely on earlier ones, as the locale
 * is read from the store. Bad project settings or an unusable scene table are logged and return
 * false before any scene loads.
 */
#include "game/core/boot.h"

#include "engine/assets/assets.h"
#include "engine/assets/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/loc/localization.h"
#include "engine/sdk/sdk.h"
#include "engine/store/data_dir.h"
#include "engine/store/preferences.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/sdk/tamrel_kit.h"

namespace game {

bool Boot(engine::Engine& engine, const BootOptions& options) {
    // Comes first so that state left by an earlier boot in the same process is cleared before
    // services are added.
    ResetGameStatics();
    std::filesystem::path dataDir = engine::ResolveDataDirectory(options.dataDir.string());
    if (options.inMemoryStore) {
        engine.AddService<engine::Preferences>();
    } else {
        std::error_code ec;
        // The error_code form reports a failure without throwing, so an existing folder or a
        // failed creation does not end the boot here.
        std::filesystem::create_directories(dataDir, ec);
        engine.AddService<engine::Preferences>(dataDir / engine::Preferences::FILE_NAME);
    }
    engine::SdkOptions sdk;
    sdk.dataDir = options.inMemoryStore ? std::filesystem::path() : dataDir;
    sdk.remoteConfigFile = options.remoteConfig;
    // A negative value leaves the SDK's own delay in place, while 0 is a real setting.
    if (options.sdkInitDelay >= 0) sdk.initDelaySeconds = options.sdkInitDelay;
    engine.AddService<engine::Sdk>(engine, sdk);

    auto& assets = engine.Get<engine::Assets>();
    // The root has to be chosen before the settings check below, which reports on the tree in use.
    if (!options.assetsDir.empty()) assets.SetRoot(options.assetsDir);
    if (!assets.projectSettingsError().empty()) {
        engine::Log::Error("Boot: cannot start with the resource tree " + assets.root().string() + ": " +
                           assets.projectSettingsError());
        return false;
    }

    // A player's language choice survives a restart: the stored locale wins when it is listed.
    auto& prefs = engine.Get<engine::Preferences>();
    std::string stored = prefs.GetString(PlayerPreferences::LOCALIZATION_LOCALE, "");
    engine::Localization::Get().ChooseInitialLocale(stored);

    try {
        // Both tests are needed: a table can hold scenes and still lack index 0, the one loaded
        // below.
        if (engine::RegisterScenes(engine) == 0 || !engine.HasScene(0)) {
            engine::Log::Error("Boot: the resource tree " + assets.root().string() +
                               " has no start-up scene");
            return false;
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Boot: cannot read the scene table of " + assets.root().string() + ": " +
                           e.what());
        return false;
    }
    engine.LoadSceneNow(0);
    return true;
}

}  // namespace game
