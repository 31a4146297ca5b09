/*
 * Keeps the player's progress, items and settings in the engine's preference store, behind one
 * instance per run. Most values are read from the store on request; the coin balance is also held
 * in memory and written through on each change. Lists are saved as comma-separated text, and on
 * reading an unreadable piece is logged and dropped while the rest is kept. The first Instance()
 * call needs a current engine, since the constructor reads the store. Prize counts fall back on
 * the remote configs, so those should be applied before the counts are read.
 */
#include "game/core/player_preferences.h"

#include <algorithm>
#include <climits>

#include <charconv>
#include <limits>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/loc/localization.h"
#include "engine/store/preferences.h"
#include "game/core/game_statics.h"
#include "game/core/pelko_extensions.h"
#include "game/core/remote_configs_loader.h"

// The save singleton belongs to one run.
RECOIL_GAME_STATIC_RESET {
    game::PlayerPreferences::ResetInstance();
}

namespace game {

namespace {

// A function-local static, so the slot exists whenever it is first asked for, and a reset empties
// it for the next run.
std::unique_ptr<PlayerPreferences>& Slot() {
    static std::unique_ptr<PlayerPreferences> instance;
    return instance;
}

// A whole decimal integer, or nothing.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    if (*begin == '+') return false;
    auto [p, ec] = std::from_chars(begin, text.data() + text.size(), out);
    // Both checks are needed: ec refuses text with no number and values beyond int, and the end
    // test refuses trailing characters as in "12x". In that last case out has already been set to
    // 12, so callers may use it only when the result is true.
    return ec == std::errc() && p == text.data() + text.size();
}

// Empty pieces are kept: "1,,2" gives three parts, and an empty text gives one empty part, which
// is why callers test for empty text first. The parts are views into text, so it has to outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(sep, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Adds in 64 bits and stops at the int limits, so a huge reward cannot wrap a balance round to a
// negative number.
int SaturatingAdd(int a, int b) {
    long long s = static_cast<long long>(a) + b;
    if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(s);
}

}  // namespace

PlayerPreferences& PlayerPreferences::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new PlayerPreferences());
    return *slot;
}

// References obtained from Instance() dangle after this. The saved values stay in the store, and
// the next Instance() call reads them again.
void PlayerPreferences::ResetInstance() {
    Slot().reset();
}

PlayerPreferences::PlayerPreferences() {
    coins = GetInt(COIN, 0);
    // The damaged level is only reported here and stays in the store; GetLevel reads it as 1.
    if (const int level = GetInt(LEVEL, 1); level < 1)
        engine::Log::Error("PlayerPreferences: the saved level " + std::to_string(level) +
                           " is below 1; level 1 is played");
    // At -1 the saved balance is left alone. Any other value replaces it, in the store too, each
    // time the instance is built.
    if (INITIAL_COIN != -1) UpdateCoins(INITIAL_COIN);
}

engine::Preferences& PlayerPreferences::store() const {
    return engine::Engine::Current().Get<engine::Preferences>();
}

int PlayerPreferences::GetInt(const char* key, int defaultValue) const {
    return store().GetInt(key, defaultValue);
}
void PlayerPreferences::SetInt(const char* key, int value) {
    store().SetInt(key, value);
}
// Only a stored 1 counts as true; any other number reads as false, whatever the default.
bool PlayerPreferences::GetBool(const char* key, bool defaultValue) const {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}
void PlayerPreferences::SetBool(const char* key, bool value) {
    SetInt(key, value ? 1 : 0);
}

// ---- coins

void PlayerPreferences::UpdateCoins(int count) {
    coins = count;
    SetInt(COIN, coins);
}
void PlayerPreferences::AddCoin(int count) {
    coins = SaturatingAdd(coins, count);
    SetInt(COIN, coins);
}
void PlayerPreferences::ConsumeCoin(int count) {
    // Subtracts in 64 bits and then clamps. Taking 50 from 30 leaves 0 and reports nothing, so a
    // caller that must refuse an unaffordable purchase has to compare the balance first.
    long long left = static_cast<long long>(coins) - count;
    coins = left < 0 ? 0
                     : (left > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                               : static_cast<int>(left));
    SetInt(COIN, coins);
}

// ---- level and rating

int PlayerPreferences::GetLevel() const {
    // Levels count from 1; anything lower is damage, read as the first level so the next win saves 2.
    const int level = GetInt(LEVEL, 1);
    return level < 1 ? 1 : level;
}
void PlayerPreferences::IncreaseLevel() {
    SetInt(LEVEL, SaturatingAdd(GetLevel(), 1));
}

int PlayerPreferences::GetRating() const {
    return GetInt(ARENA_RATING, 0);
}
void PlayerPreferences::AddRating(int count) {
    // The rating is capped at 1000, so 990 plus 25 saves 1000.
    int r = SaturatingAdd(GetRating(), count);
    SetInt(ARENA_RATING, r > 1000 ? 1000 : r);
}
void PlayerPreferences::DecreaseRating(int count) {
    // In 64 bits: negating the lowest int would overflow.
    long long r = static_cast<long long>(GetRating()) - count;
    SetInt(ARENA_RATING, static_cast<int>(std::clamp(r, 0LL, static_cast<long long>(INT_MAX))));
}

std::string PlayerPreferences::GetPlayerName() const {
    return store().GetString(PLAYER_NAME, "Player");
}
void PlayerPreferences::UpdatePlayerName(const std::string& newName) {
    store().SetString(PLAYER_NAME, newName);
}

// Gives -1 when no uid has been saved.
int PlayerPreferences::GetUnlockItemUid() const {
    return GetInt(UNLOCK_ITEM, -1);
}
void PlayerPreferences::SaveUnlockItemUid(int uid) {
    SetInt(UNLOCK_ITEM, uid);
}
int PlayerPreferences::GetUnlockItemProgress() const {
    return GetInt(UNLOCK_ITEM_PROGRESS, 0);
}
void PlayerPreferences::SaveUnlockItemProgress(int progress) {
    SetInt(UNLOCK_ITEM_PROGRESS, progress);
}

// ---- item lists

std::string PlayerPreferences::FormatItems(const std::vector<ShopItem>& items) {
    // Writes uid-type pairs in list order: uids 3 and 7, both weapon skins, become "3-0,7-0". An
    // empty list becomes an empty text, which ParseItems turns back into an empty list.
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) text += ",";
        text += std::to_string(items[i].uid) + "-" + std::to_string(static_cast<int>(items[i].itemType));
    }
    return text;
}

std::vector<ShopItem> PlayerPreferences::ParseItems(const std::string& text) {
    std::vector<ShopItem> items;
    if (text.empty()) return items;
    for (std::string_view piece : Split(text, ',')) {
        // A leading minus belongs to the uid, so the search for the separator then starts one
        // character later: "-1-0" splits into uid -1 and type 0. An empty piece has no dash and is
        // skipped below.
        std::size_t dash = piece.find('-', piece.empty() || piece[0] != '-' ? 0 : 1);
        int uid = 0, type = 0;
        // The type is compared before the cast further down, so no number outside the enumeration
        // gets into a ShopItem.
        if (dash == std::string_view::npos || !ParseInt(piece.substr(0, dash), uid) ||
            !ParseInt(piece.substr(dash + 1), type) || type != static_cast<int>(ItemType::WeaponSkin)) {
            engine::Log::Warning("PlayerPreferences: skipping unreadable item \"" + std::string(piece) +
                                 "\"");
            continue;
        }
        items.emplace_back(uid, static_cast<ItemType>(type));
    }
    return items;
}

void PlayerPreferences::SaveItems(const std::vector<ShopItem>& items) {
    store().SetString(ITEMS, FormatItems(items));
}
std::vector<ShopItem> PlayerPreferences::GetSavedItems() const {
    return ParseItems(store().GetString(ITEMS, ""));
}
void PlayerPreferences::SaveActiveItems(const std::vector<ShopItem>& items) {
    store().SetString(ACTIVE_ITEMS, FormatItems(items));
}
std::vector<ShopItem> PlayerPreferences::GetSavedActiveItems() const {
    return ParseItems(store().GetString(ACTIVE_ITEMS, ""));
}

// ---- switches

bool PlayerPreferences::IsSoundMuted() const {
    return GetBool(SOUND_MUTED, false);
}
void PlayerPreferences::SaveSoundState(bool isMuted) {
    SetBool(SOUND_MUTED, isMuted);
}
bool PlayerPreferences::IsMusicMuted() const {
    return GetBool(MUSIC_MUTED, false);
}
void PlayerPreferences::SaveMusicState(bool isMuted) {
    SetBool(MUSIC_MUTED, isMuted);
}
// Defaults to muted, unlike sound and music, so vibration stays off until the player switches it
// on.
bool PlayerPreferences::IsHapticMuted() const {
    return GetBool(HAPTIC_MUTED, true);
}
// Only saves. HapticManager reads the setting in its Start, so a running one needs its
// isHapticsEnabled changed as well.
void PlayerPreferences::SaveHapticState(bool isMuted) {
    SetBool(HAPTIC_MUTED, isMuted);
}

// ---- upgrades

game::SaveUpgradeStatus PlayerPreferences::GetSavedUpgradeStatus() const {
    game::SaveUpgradeStatus status;
    std::string text = store().GetString(UPGRADE_STATUS, "");
    if (text.empty()) return status;
    // The text has no labels, so a level is known only by its position. This order has to match
    // SaveUpgradeStatus, or old saves would load into the wrong upgrades.
    int* levels[] = {&status.damageLevel, &status.maxAmmoLevel, &status.reloadLevel, &status.hpLevel};
    auto pieces = Split(text, ',');
    // Missing pieces leave their levels at the defaults, and pieces after the fourth are ignored.
    // "3,x,0" sets damage to 3, keeps the ammo default, raises reload to 1 and keeps the HP
    // default.
    for (std::size_t i = 0; i < pieces.size() && i < 4; ++i) {
        int v = 0;
        if (!ParseInt(pieces[i], v)) {
            engine::Log::Warning("PlayerPreferences: unreadable upgrade level \"" + std::string(pieces[i]) +
                                 "\"");
            continue;
        }
        *levels[i] = v < 1 ? 1 : v;
    }
    return status;
}

void PlayerPreferences::SaveUpgradeStatus(const game::SaveUpgradeStatus& s) {
    store().SetString(UPGRADE_STATUS, std::to_string(s.damageLevel) + "," + std::to_string(s.maxAmmoLevel) +
                                          "," + std::to_string(s.reloadLevel) + "," +
                                          std::to_string(s.hpLevel));
}

// ---- integer lists

std::string PlayerPreferences::FormatInts(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ",";
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<int> PlayerPreferences::ParseInts(const std::string& text) {
    std::vector<int> values;
    if (text.empty()) return values;
    for (std::string_view piece : Split(text, ',')) {
        int v = 0;
        if (!ParseInt(piece, v)) {
            engine::Log::Warning("PlayerPreferences: skipping unreadable number \"" + std::string(piece) +
                                 "\"");
            continue;
        }
        values.push_back(v);
    }
    return values;
}

std::vector<int> PlayerPreferences::GetUnlockedWeapons() const {
    std::vector<int> uids = ParseInts(store().GetString(UNLOCKED_WEAPONS, "0"));
    // Reached when the saved text is empty or has no readable number, so the caller never gets an
    // empty list. A list that has other uids but no 0 is returned as it is.
    if (uids.empty()) uids.push_back(0);
    return uids;
}
void PlayerPreferences::SaveUnlockedWeapons(const std::vector<int>& uids) {
    store().SetString(UNLOCKED_WEAPONS, FormatInts(uids));
}
int PlayerPreferences::GetSelectedWeapon() const {
    return GetInt(SELECTED_WEAPON, 0);
}
void PlayerPreferences::SetSelectedWeapon(int uid) {
    SetInt(SELECTED_WEAPON, uid);
}

// Builds and saves a queue of 49 levels: the 19 levels 16 to 34 in shuffled order, the same 19
// again in the same order, then the 11 levels 35 to 45 shuffled. A level of the first group
// therefore comes back exactly 19 places later. Any queue saved before is replaced.
std::vector<int> PlayerPreferences::CreateRepeatingLevels() {
    std::vector<int> a, b;
    for (int i = 16; i <= 34; ++i) a.push_back(i);
    for (int i = 35; i <= 45; ++i) b.push_back(i);
    PelkoExtensions::Shuffle(a);
    PelkoExtensions::Shuffle(b);
    std::vector<int> list = a;
    list.insert(list.end(), a.begin(), a.end());
    list.insert(list.end(), b.begin(), b.end());
    store().SetString(REPEATING_LEVELS, FormatInts(list));
    return list;
}

// Empty when no queue was ever created or when it has been used up; creating a new one is left to
// the caller.
std::vector<int> PlayerPreferences::GetRepeatingLevels() const {
    return ParseInts(store().GetString(REPEATING_LEVELS, ""));
}

void PlayerPreferences::FinishRepeatingLevel() {
    std::vector<int> list = GetRepeatingLevels();
    if (list.empty()) return;
    // The front entry is the level just finished. The shortened queue is saved at once, so
    // progress through it survives a restart.
    list.erase(list.begin());
    store().SetString(REPEATING_LEVELS, FormatInts(list));
}

// ---- prize wheel

int PlayerPreferences::GetPrizeCount(bool isFree) const {
    const Balancing3& b = RemoteConfigsLoader::balance3Config;
    // The configured daily number is only the fallback while no count is saved. Once one is, a
    // changed config shows at the next ResetPrizeCount.
    return isFree ? GetInt(FREE_PRIZE_COUNT, b.numDailyFreePrize)
                  : GetInt(REWARDED_PRIZE_COUNT, b.numDailyRewardedPrize);
}
void PlayerPreferences::ConsumePrize(bool isFree) {
    // Starts from the fallback when nothing is saved yet: with 3 rewarded prizes the first use
    // saves 2. The count never goes below 0.
    int left = GetPrizeCount(isFree) - 1;
    SetInt(isFree ? FREE_PRIZE_COUNT : REWARDED_PRIZE_COUNT, left < 0 ? 0 : left);
}
// Refills both counts but does not record the day; the caller does that with SetLastPrizeResetDay.
void PlayerPreferences::ResetPrizeCount() {
    const Balancing3& b = RemoteConfigsLoader::balance3Config;
    SetInt(FREE_PRIZE_COUNT, b.numDailyFreePrize);
    SetInt(REWARDED_PRIZE_COUNT, b.numDailyRewardedPrize);
}
int PlayerPreferences::GetLastPrizeResetDay() const {
    return GetInt(LAST_PRIZE_RESET_DAY, -1);
}
void PlayerPreferences::SetLastPrizeResetDay(int day) {
    SetInt(LAST_PRIZE_RESET_DAY, day);
}

bool PlayerPreferences::IsFreeSkinUnlockConsumed() const {
    return GetBool(FREE_SKIN_UNLOCK_CONSUMED, false);
}
// One-way: no method here sets the flag back.
void PlayerPreferences::ConsumeFreeSkinUnlock() {
    SetInt(FREE_SKIN_UNLOCK_CONSUMED, 1);
}

// ---- locale

std::string PlayerPreferences::GetLocalizationLocale() const {
    // A saved locale wins, even an empty one. Without it the currently selected code is returned
    // and not stored, so the answer follows the selection until SetLocalizationLocale is called.
    if (store().HasKey(LOCALIZATION_LOCALE)) return store().GetString(LOCALIZATION_LOCALE, "");
    return engine::Localization::Get().selectedCode();
}
// Only saves the choice; the running localization is not switched here.
void PlayerPreferences::SetLocalizationLocale(const std::string& locale) {
    store().SetString(LOCALIZATION_LOCALE, locale);
}

}  // namespace game
