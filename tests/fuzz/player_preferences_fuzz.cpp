// The save store's value formats: whatever text a key holds (a save edited by hand, or damaged), every
// typed read of the save store returns something sensible.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "game/core/player_preferences.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* engine = [] {
        engine::Log::SetQuiet(true);
        auto* e = new engine::Engine();
        e->AddService<engine::Preferences>();
        return e;
    }();
    static const char* const KEYS[] = {game::PlayerPreferences::ITEMS,
                                       game::PlayerPreferences::ACTIVE_ITEMS,
                                       game::PlayerPreferences::UPGRADE_STATUS,
                                       game::PlayerPreferences::UNLOCKED_WEAPONS,
                                       game::PlayerPreferences::REPEATING_LEVELS,
                                       game::PlayerPreferences::PLAYER_NAME,
                                       game::PlayerPreferences::LOCALIZATION_LOCALE};
    auto& store = engine->Get<engine::Preferences>();
    // The first byte picks how many keys share the text; integers come from the bytes too.
    std::string_view text = fuzz::Text(data, size);
    for (const char* key : KEYS) store.SetString(key, text);
    int number = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i) number = (number << 8) | data[i];
    for (const char* key : {game::PlayerPreferences::COIN, game::PlayerPreferences::LEVEL,
                            game::PlayerPreferences::ARENA_RATING, game::PlayerPreferences::SOUND_MUTED})
        store.SetInt(key, number);
    game::PlayerPreferences::ResetInstance();
    auto& prefs = game::PlayerPreferences::Instance();
    (void)prefs.GetSavedItems();
    (void)prefs.GetSavedActiveItems();
    (void)prefs.GetSavedUpgradeStatus();
    (void)prefs.GetUnlockedWeapons();
    (void)prefs.GetRepeatingLevels();
    prefs.FinishRepeatingLevel();
    (void)prefs.GetPlayerName();
    (void)prefs.GetLevel();
    (void)prefs.IsSoundMuted();
    prefs.AddCoin(number);
    prefs.ConsumeCoin(number);
    prefs.AddRating(number);
    prefs.DecreaseRating(number);
    return 0;
}
