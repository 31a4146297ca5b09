/*
 * Checks the saved player state from both sides: through the singleton's getters and setters, and
 * through the raw keys in the preferences store beneath it. Writing a raw key and then calling a
 * getter tests how stored text is read, while the opposite direction pins the stored format that
 * existing saves depend on. The singleton is dropped around each test because it caches the coins
 * of the store it first read.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/store/preferences.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"

using namespace game;

namespace {

// The remote configuration is reset as well, since it is static and one test changes it. The
// singleton is dropped again in TearDown, while the engine that holds its store is still alive.
class PlayerPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RemoteConfigsLoader::ResetForNewRun();
        PlayerPreferences::ResetInstance();
        store = &engine.Get<engine::Preferences>();
    }
    void TearDown() override { PlayerPreferences::ResetInstance(); }
    PlayerPreferences& prefs() { return PlayerPreferences::Instance(); }
    engine::Engine engine;
    engine::Preferences* store = nullptr;
};

TEST_F(PlayerPreferencesTest, FreshInstallReadsTheDefaults) {
    auto& p = prefs();
    EXPECT_EQ(p.GetLevel(), 1);
    EXPECT_EQ(p.GetCoins(), 0);
    EXPECT_EQ(p.GetRating(), 0);
    EXPECT_EQ(p.GetPlayerName(), "Player");
    EXPECT_EQ(p.GetUnlockItemUid(), -1);
    EXPECT_EQ(p.GetUnlockItemProgress(), 0);
    EXPECT_EQ(p.GetUnlockedWeapons(), std::vector<int>{0});
    EXPECT_EQ(p.GetSelectedWeapon(), 0);
    EXPECT_FALSE(p.IsSoundMuted());
    EXPECT_FALSE(p.IsMusicMuted());
    // Unlike sound and music, haptics start out muted.
    EXPECT_TRUE(p.IsHapticMuted());
    EXPECT_EQ(p.GetSavedUpgradeStatus(), SaveUpgradeStatus{});
    EXPECT_EQ(p.GetPrizeCount(true), 1);
    EXPECT_EQ(p.GetPrizeCount(false), 3);
    EXPECT_EQ(p.GetLastPrizeResetDay(), -1);
    EXPECT_TRUE(p.GetSavedItems().empty());
    EXPECT_TRUE(p.GetSavedActiveItems().empty());
    EXPECT_FALSE(p.IsFreeSkinUnlockConsumed());
    EXPECT_TRUE(p.GetRepeatingLevels().empty());
}

TEST_F(PlayerPreferencesTest, ClampsAndSaturation) {
    auto& p = prefs();
    p.UpdateCoins(30);
    p.ConsumeCoin(50);
    EXPECT_EQ(p.GetCoins(), 0);
    // The odd fallback of -5 shows that the 0 was really written and is not a default for an
    // absent key.
    EXPECT_EQ(store->GetInt("coin", -5), 0);
    // This leaves room for 647 more, so adding 100000 must stop at the largest int and not wrap to
    // a negative balance.
    p.UpdateCoins(2147483000);
    p.AddCoin(100000);
    EXPECT_EQ(p.GetCoins(), 2147483647);

    store->SetInt("arena_rating", 500);
    // 500 + 600 would be 1100; adding stops at 1000.
    p.AddRating(600);
    EXPECT_EQ(p.GetRating(), 1000);
    store->SetInt("arena_rating", 20);
    p.DecreaseRating(50);
    EXPECT_EQ(p.GetRating(), 0);
    p.AddRating(300);
    p.DecreaseRating(INT32_MIN);          // found by fuzzing: negating it overflowed
    EXPECT_EQ(p.GetRating(), INT32_MAX);  // 300 + 2^31, saturated

    store->SetInt("free_prize_count", 0);
    p.ConsumePrize(true);
    EXPECT_EQ(p.GetPrizeCount(true), 0);
    // Resetting takes the free count from the configuration, now 2, while the other count stays at
    // 3.
    RemoteConfigsLoader::balance3Config.numDailyFreePrize = 2;
    p.ResetPrizeCount();
    EXPECT_EQ(p.GetPrizeCount(true), 2);
    EXPECT_EQ(p.GetPrizeCount(false), 3);
}

TEST_F(PlayerPreferencesTest, StoredTextFormats) {
    auto& p = prefs();
    // Each item is stored as its number, a dash and its type, and items are joined by commas.
    p.SaveItems({ShopItem(0, ItemType::WeaponSkin), ShopItem(7, ItemType::WeaponSkin)});
    EXPECT_EQ(store->GetString("items"), "0-0,7-0");
    EXPECT_EQ(p.GetSavedItems(),
              (std::vector<ShopItem>{{0, ItemType::WeaponSkin}, {7, ItemType::WeaponSkin}}));
    p.SaveActiveItems({});
    EXPECT_TRUE(store->HasKey("active_items"));
    // The fallback "x" tells a stored empty text from an absent key.
    EXPECT_EQ(store->GetString("active_items", "x"), "");
    EXPECT_TRUE(p.GetSavedActiveItems().empty());

    // An empty list reads back as weapon 0, so the player is never left without a weapon.
    p.SaveUnlockedWeapons({});
    EXPECT_EQ(p.GetUnlockedWeapons(), std::vector<int>{0});
    p.SaveUnlockedWeapons({0, 3, 11});
    EXPECT_EQ(store->GetString("unlocked_weapons"), "0,3,11");

    SaveUpgradeStatus s;
    s.damageLevel = 3;
    s.reloadLevel = 2;
    p.SaveUpgradeStatus(s);
    // Damage is the first piece and reload the third; the two untouched levels are written as
    // their default 1.
    EXPECT_EQ(store->GetString("upgrade_status"), "3,1,2,1");

    struct Case {
        const char* text;
        SaveUpgradeStatus expected;
    };
    const Case cases[] = {
        {"3,0,2", {3, 1, 2, 1}},      // raised to at least 1, missing piece left at 1
        {"5,6,7,8,9", {5, 6, 7, 8}},  // extra pieces ignored
        {"2,x,4,1", {2, 1, 4, 1}},    // unreadable piece keeps its default
        {"", {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        store->SetString("upgrade_status", c.text);
        EXPECT_EQ(p.GetSavedUpgradeStatus(), c.expected) << c.text;
    }
}

TEST_F(PlayerPreferencesTest, BooleansAreTrueOnlyForOne) {
    auto& p = prefs();
    store->SetInt("sound_muted", 2);
    EXPECT_FALSE(p.IsSoundMuted());
    p.SaveSoundState(true);
    EXPECT_EQ(store->GetInt("sound_muted"), 1);
    EXPECT_TRUE(p.IsSoundMuted());
    // Zero is stored explicitly because an absent key reads as muted.
    store->SetInt("haptic_muted", 0);
    EXPECT_FALSE(p.IsHapticMuted());
}

TEST_F(PlayerPreferencesTest, DamagedStoredTextReadsAsDefaultsPieceByPiece) {
    auto& p = prefs();
    // Pieces are judged one by one: "junk" and "5" have no dash and "3-x" has no readable type, so
    // just items 0 and 9 survive.
    store->SetString("items", "0-0,junk,5,9-0,3-x");
    EXPECT_EQ(p.GetSavedItems(),
              (std::vector<ShopItem>{{0, ItemType::WeaponSkin}, {9, ItemType::WeaponSkin}}));
    // No piece is readable, so the default list is returned and not an empty one.
    store->SetString("unlocked_weapons", "a,b");
    EXPECT_EQ(p.GetUnlockedWeapons(), std::vector<int>{0});
    store->SetString("repeating_levels", "20,,x,21");
    EXPECT_EQ(p.GetRepeatingLevels(), (std::vector<int>{20, 21}));
}

TEST_F(PlayerPreferencesTest, RepeatingListRepeatsItsFirstShuffleAndDrains) {
    auto& p = prefs();
    std::vector<int> list = p.CreateRepeatingLevels();
    // 19 + 19 + 11 levels: a shuffle of 16 to 34, the same shuffle again, then a shuffle of 35 to
    // 45. Stops here on a wrong size because the loop below indexes the list.
    ASSERT_EQ(list.size(), 49u);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(list[i], list[i + 19]);
    // 19 distinct values with lowest 16 and highest 34 mean that each level of that range occurs
    // exactly once. The same reasoning covers the 11 values from 35 to 45.
    std::set<int> first(list.begin(), list.begin() + 19), last(list.begin() + 38, list.end());
    EXPECT_EQ(first.size(), 19u);
    EXPECT_EQ(*first.begin(), 16);
    EXPECT_EQ(*first.rbegin(), 34);
    EXPECT_EQ(last.size(), 11u);
    EXPECT_EQ(*last.begin(), 35);
    EXPECT_EQ(*last.rbegin(), 45);
    EXPECT_EQ(p.GetRepeatingLevels(), list);
    // Levels are taken from the front, so after 48 of 49 the last one remains.
    for (int i = 0; i < 48; ++i) p.FinishRepeatingLevel();
    EXPECT_EQ(p.GetRepeatingLevels(), std::vector<int>{list.back()});
    p.FinishRepeatingLevel();
    EXPECT_TRUE(store->HasKey("repeating_levels"));
    EXPECT_EQ(store->GetString("repeating_levels", "x"), "");
    p.FinishRepeatingLevel();  // empty: nothing happens
    EXPECT_TRUE(p.GetRepeatingLevels().empty());
}

TEST_F(PlayerPreferencesTest, CoinCacheIsReadOnceAndWrittenThrough) {
    // Must come before the first use of the singleton, which reads the coins once; a later direct
    // write to the store would not show in the cached field.
    store->SetInt("coin", 120);
    auto& p = prefs();
    EXPECT_EQ(p.coins, 120);
    p.AddCoin(30);
    EXPECT_EQ(store->GetInt("coin"), 150);
    p.IncreaseLevel();
    p.IncreaseLevel();
    // A fresh store counts as level 1, so two increases give 3.
    EXPECT_EQ(store->GetInt("level"), 3);
}

}  // namespace
