#pragma once
// PlayerPreferences: the game's whole saved state, twenty keys in the engine's preferences store, read
// and written through typed operations. Every write goes to the store at once; only the coin count is
// cached. Reads never throw: stored text that this class did not write is skipped piece by piece and
// the default used for what cannot be read.
#include <string>
#include <vector>

#include "game/core/records/save_upgrade_status.h"
#include "game/core/records/shop_item.h"

namespace engine {
class Preferences;
}

namespace game {

class PlayerPreferences {
public:
    static constexpr const char* COIN = "coin";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* ARENA_RATING = "arena_rating";
    static constexpr const char* PLAYER_NAME = "player_name";
    static constexpr const char* UNLOCK_ITEM = "unlock_item_uid";
    static constexpr const char* UNLOCK_ITEM_PROGRESS = "unlock_item_progress";
    static constexpr const char* ITEMS = "items";
    static constexpr const char* ACTIVE_ITEMS = "active_items";
    static constexpr const char* SOUND_MUTED = "sound_muted";
    static constexpr const char* MUSIC_MUTED = "music_muted";
    static constexpr const char* HAPTIC_MUTED = "haptic_muted";
    static constexpr const char* UPGRADE_STATUS = "upgrade_status";
    static constexpr const char* UNLOCKED_WEAPONS = "unlocked_weapons";
    static constexpr const char* SELECTED_WEAPON = "selected_weapon";
    static constexpr const char* REPEATING_LEVELS = "repeating_levels";
    static constexpr const char* FREE_PRIZE_COUNT = "free_prize_count";
    static constexpr const char* REWARDED_PRIZE_COUNT = "rewarded_prize_count";
    static constexpr const char* LAST_PRIZE_RESET_DAY = "prize_reset_day";
    static constexpr const char* FREE_SKIN_UNLOCK_CONSUMED = "free_skin_unlock_consumed";
    static constexpr const char* LOCALIZATION_LOCALE = "localization_locale";

    // -1: take the stored coin count at creation.
    static constexpr int INITIAL_COIN = -1;

    // The single instance, created on first use over the current engine's preferences store.
    static PlayerPreferences& Instance();
    // Drops the instance (a new engine, or tests starting a fresh run).
    static void ResetInstance();

    int coins = 0;

    // Coins.
    void UpdateCoins(int count);
    void AddCoin(int count);  // saturates instead of overflowing
    void ConsumeCoin(int count);
    int GetCoins() const { return coins; }

    int GetLevel() const;
    void IncreaseLevel();

    int GetRating() const;
    void AddRating(int count);
    void DecreaseRating(int count);

    std::string GetPlayerName() const;
    void UpdatePlayerName(const std::string& newName);

    int GetUnlockItemUid() const;
    void SaveUnlockItemUid(int uid);
    int GetUnlockItemProgress() const;
    void SaveUnlockItemProgress(int progress);

    void SaveItems(const std::vector<ShopItem>& items);
    std::vector<ShopItem> GetSavedItems() const;
    void SaveActiveItems(const std::vector<ShopItem>& items);
    std::vector<ShopItem> GetSavedActiveItems() const;

    bool IsSoundMuted() const;
    void SaveSoundState(bool isMuted);
    bool IsMusicMuted() const;
    void SaveMusicState(bool isMuted);
    bool IsHapticMuted() const;
    void SaveHapticState(bool isMuted);

    game::SaveUpgradeStatus GetSavedUpgradeStatus() const;
    void SaveUpgradeStatus(const game::SaveUpgradeStatus& curStatus);

    std::vector<int> GetUnlockedWeapons() const;
    void SaveUnlockedWeapons(const std::vector<int>& uids);
    int GetSelectedWeapon() const;
    void SetSelectedWeapon(int uid);

    std::vector<int> CreateRepeatingLevels();
    std::vector<int> GetRepeatingLevels() const;
    void FinishRepeatingLevel();

    int GetPrizeCount(bool isFree) const;
    void ConsumePrize(bool isFree);
    void ResetPrizeCount();
    int GetLastPrizeResetDay() const;
    void SetLastPrizeResetDay(int day);

    bool IsFreeSkinUnlockConsumed() const;
    void ConsumeFreeSkinUnlock();

    std::string GetLocalizationLocale() const;
    void SetLocalizationLocale(const std::string& locale);

    // Text forms, shared with the tests.
    static std::string FormatItems(const std::vector<ShopItem>& items);
    static std::vector<ShopItem> ParseItems(const std::string& text);
    static std::string FormatInts(const std::vector<int>& values);
    static std::vector<int> ParseInts(const std::string& text);

private:
    PlayerPreferences();
    engine::Preferences& store() const;
    int GetInt(const char* key, int defaultValue) const;
    void SetInt(const char* key, int value);
    bool GetBool(const char* key, bool defaultValue) const;
    void SetBool(const char* key, bool value);
};

}  // namespace game
