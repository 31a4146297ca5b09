/*
 * Turns a game-settings JSON asset into a shared, read-only GameSettings record, matching JSON
 * keys to members through the field table registered here.
 */
#include "game/play/game_settings.h"

#include <memory>

#include "engine/assets/assets.h"
#include "engine/assets/registry.h"

RECOIL_RECORD(game::GameSettings, "GameSettings", t) {
    t.Field("UsingPlayerNames", &game::GameSettings::UsingPlayerNames);
    t.Field("UsingHaptic", &game::GameSettings::UsingHaptic);
    t.Field("UsingMute", &game::GameSettings::UsingMute);
    t.Field("UsingRadialProgress", &game::GameSettings::UsingRadialProgress);
    t.Field("UsingHexagon", &game::GameSettings::UsingHexagon);
    t.Field("winBonusCoinMultiplier", &game::GameSettings::winBonusCoinMultiplier);
    t.Field("playerSpawnPoint", &game::GameSettings::playerSpawnPoint);
    t.Field("UsingEnemies", &game::GameSettings::UsingEnemies);
    t.Field("UsingEnemyNames", &game::GameSettings::UsingEnemyNames);
}

namespace {

// The file is the record's fields beside its "kind" (and an optional "comment").
std::shared_ptr<const game::GameSettings> LoadGameSettings(engine::AssetLoadContext& ctx) {
    engine::Json doc = ctx.ReadJson("game-settings");
    if (!doc.is_object()) ctx.Fail("", "expected an object of GameSettings fields");
    doc.erase("kind");
    doc.erase("comment");
    // The record starts from the header defaults, and fields the file leaves out keep them:
    // {"UsingEnemies": false} still pays a winBonusCoinMultiplier of 1.
    auto settings = std::make_shared<game::GameSettings>();
    engine::FieldReader reader;
    reader.file = ctx.FileName("json");
    reader.assets = &ctx.assets();
    // The lookup by type finds the RECOIL_RECORD table above, which must be registered by then,
    // because the result is dereferenced on the next line.
    const engine::RecordType* type = engine::Registry::FindRecord(typeid(game::GameSettings));
    engine::detail::ReadRecord(*type, settings.get(), doc, reader);
    return settings;
}

}  // namespace

RECOIL_ASSET_KIND(game::GameSettings, "game-settings", &LoadGameSettings);
