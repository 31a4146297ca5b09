// The skin catalogue: prices by quality, ownership loaded from the save, and the grants of skins and
// weapons with what each one saves, announces and asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sdk/sdk.h"
#include "engine/store/preferences.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/shop/shop_manager.h"
#include "tests/game/ui/screens_fixture.h"

using namespace game;

namespace {

// Counts exact name matches over everything recorded so far, so a later check in the same test
// includes the events of the earlier grants.
int CountEvents(const std::string& name) {
    const auto& recorded = TamrelKit::Service().analytics().recorded();
    return static_cast<int>(std::count_if(recorded.begin(), recorded.end(),
                                          [&](const engine::AnalyticsEvent& e) { return e.name == name; }));
}

// Sets neither price nor ownership: the shop works both out when it starts, and that is what the
// tests read back.
GameAvailableItem Skin(int uid, const char* name, ItemQuality quality) {
    GameAvailableItem row;
    row.itemUID = uid;
    row.itemName = name;
    row.itemQuality = quality;
    return row;
}

// Every test calls Shop first, which prepares the save, opens the stage and starts a manager with
// four skins, at least one of each quality. The helpers below use the manager it stores.
class Catalogue : public test::ScreensFixture {
protected:
    // The shop at a saved level with `items` saved ("" for none); the scene has started.
    ShopManager* Shop(const std::string& items, bool active = true, float economy = 1) {
        // With an empty argument the key is not written at all, which is how a first start looks
        // to the shop. A given list must be saved before the frames below, in which the shop loads
        // it.
        if (!items.empty()) engine().Get<engine::Preferences>().SetString(PlayerPreferences::ITEMS, items);
        Open(4, 30000);
        if (economy != 1) Make<GameplayManager>("GameplayManager")->economyMultiplier = economy;
        shop = engine().CreateObject("ShopManager")->AddComponent<ShopManager>();
        shop->shopActive = active;
        // The rows and the active flag are set after the component is added but before the first
        // frame, because starting the shop reads them.
        shop->availableSkinItems = {
            Skin(0, "Default", ItemQuality::Common), Skin(1, "Gold", ItemQuality::Epic),
            Skin(2, "Frozen", ItemQuality::Legendary), Skin(5, "Snowy", ItemQuality::Rare)};
        Frames(2);
        return shop;
    }
    // The uid must have a row in the catalogue, as the result is used without a null check: 0, 1,
    // 2 or 5 here.
    bool Owned(int uid) { return shop->GetItemInfo(ShopItem(uid, ItemType::WeaponSkin))->itemUnlocked; }
    // Returns the raw text, one "uid-0" entry for each skin joined by commas, so the tests also
    // check the order and spot duplicates.
    std::string SavedItems() {
        return engine().Get<engine::Preferences>().GetString(PlayerPreferences::ITEMS, "");
    }
    ShopManager* shop = nullptr;
};

TEST_F(Catalogue, AFirstStartOwnsTheDefaultSkinOnly) {
    Shop("");
    EXPECT_EQ(SavedItems(), "0-0");
    EXPECT_TRUE(Owned(0));
    EXPECT_FALSE(Owned(1));
    EXPECT_FALSE(Owned(5));
}

// Uid 9 has no row. Loading must pass over it and still reach 5 behind it, and must not drop it
// from the save.
TEST_F(Catalogue, ASavedSkinWithoutARowIsSkippedAndKept) {
    Shop("0-0,9-0,5-0");
    EXPECT_TRUE(Owned(0));
    EXPECT_TRUE(Owned(5));
    EXPECT_EQ(SavedItems(), "0-0,9-0,5-0");
}

// Even the default skin stays locked, although the save lists it.
TEST_F(Catalogue, WithTheShopSwitchedOffNothingIsOwned) {
    Shop("0-0,1-0", false);
    EXPECT_FALSE(Owned(0));
    EXPECT_FALSE(Owned(1));
}

TEST(CataloguePrices, FollowTheQualityAndTheEconomyRoundedToFifty) {
    struct Case {
        float economy;
        int common, epic, legendary, rare;
    };
    // The third case shows the rounding to the nearest 50: 5000 becomes 5065 and then 5050, 10000
    // becomes 10130 and goes up to 10150, 20000 becomes 20260 and goes down to 20250.
    for (const Case& c : {Case{1, 5000, 10000, 20000, 5000}, Case{1.25f, 6250, 12500, 25000, 6250},
                          Case{1.013f, 5050, 10150, 20250, 5050}}) {
        SCOPED_TRACE(c.economy);
        // A new stage for each case, because prices are set when the shop starts and an earlier
        // multiplier must not carry over.
        test::ScreensStage s;
        s.Open(4);
        s.Make<GameplayManager>("GameplayManager")->economyMultiplier = c.economy;
        auto* shop = s.Make<ShopManager>("ShopManager");
        shop->availableSkinItems = {
            Skin(0, "Default", ItemQuality::Common), Skin(1, "Gold", ItemQuality::Epic),
            Skin(2, "Frozen", ItemQuality::Legendary), Skin(5, "Snowy", ItemQuality::Rare)};
        s.Frames(2);
        auto price = [shop](int uid) {
            return shop->GetItemInfo(ShopItem(uid, ItemType::WeaponSkin))->itemPrice;
        };
        EXPECT_EQ(price(0), c.common);
        EXPECT_EQ(price(1), c.epic);
        EXPECT_EQ(price(2), c.legendary);
        EXPECT_EQ(price(5), c.rare);
    }
}

TEST_F(Catalogue, ASkinGrantSavesItOnceAnnouncesItAndAsksForAnInterstitialUnlessWonOutside) {
    Shop("");
    engine::AdSettings settings;
    // Lets an interstitial through from the first game on; the grant's request could otherwise be
    // held back and its event would not be recorded.
    settings.interstitialGamesBeforeFirst = 0;
    TamrelKit::Service().SetAdSettings(settings);
    shop->ItemBought(ShopItem(5, ItemType::WeaponSkin), false);
    EXPECT_TRUE(Owned(5));
    EXPECT_EQ(SavedItems(), "0-0,5-0");
    EXPECT_EQ(CountEvents("Skin_Bought_Snowy"), 1);
    EXPECT_EQ(CountEvents("Interstitial_Watched_Skin_Bought"), 1);
    // A draw or the wheel grants without an interstitial; a skin already owned is not saved twice.
    shop->ItemBought(ShopItem(2, ItemType::WeaponSkin), true);
    shop->ItemBought(ShopItem(2, ItemType::WeaponSkin), true);
    // New skins are appended in the order they were granted, not sorted by uid.
    EXPECT_EQ(SavedItems(), "0-0,5-0,2-0");
    // The announcement follows each grant, so the repeated one counts here even though it added
    // nothing to the save.
    EXPECT_EQ(CountEvents("Skin_Bought_Frozen"), 2);
    EXPECT_EQ(CountEvents("Interstitial_Watched_Skin_Bought"), 1);
}

TEST_F(Catalogue, BuyingWithCoinsChargesThePriceOrRefusesWithoutTouchingTheSave) {
    Shop("");
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    // The Epic skin costs 10000 of the 30000 coins the stage opens with.
    shop->TryBuyItem(ShopItem(1, ItemType::WeaponSkin));
    EXPECT_EQ(prefs.coins, 20000);
    EXPECT_TRUE(Owned(1));
    shop->TryBuyItem(ShopItem(2, ItemType::WeaponSkin));  // 20000 of 20000: exactly enough
    EXPECT_EQ(prefs.coins, 0);
    // Nothing is left for a price of 5000, so the balance must not go negative and the skin must
    // stay locked and unsaved.
    shop->TryBuyItem(ShopItem(5, ItemType::WeaponSkin));
    EXPECT_EQ(prefs.coins, 0);
    EXPECT_FALSE(Owned(5));
    EXPECT_EQ(SavedItems(), "0-0,1-0,2-0");
}

TEST_F(Catalogue, AWeaponGrantSavesSelectsAndMovesTheUnlockBarOn) {
    Shop("");
    // Replaces the fixture's weapons with four whose order equals their uid, so the next weapon
    // after n is simply n + 1.
    gui->shopWeapons.clear();
    for (int uid : {0, 1, 2, 3}) {
        AvailableWeapon w;
        w.uid = uid;
        w.orderNo = uid;
        gui->shopWeapons.push_back(w);
    }
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    // The bar stands on the very weapon that is about to be granted; that is what forces it to
    // move on.
    ads->currentUnlockItemUid = 1;
    ads->currentUnlockProgress = 40;
    // Bought in a shop: the bar moves to the next weapon and keeps its progress.
    shop->WeaponUnlocked(1, false);
    // Weapon 0 is in the list without having been granted here.
    EXPECT_EQ(prefs.GetUnlockedWeapons(), (std::vector<int>{0, 1}));
    EXPECT_EQ(prefs.GetSelectedWeapon(), 1);
    EXPECT_EQ(ads->currentUnlockItemUid, 2);
    EXPECT_EQ(ads->currentUnlockProgress, 40);
    // Won or claimed: the next one starts from empty. Granting it twice saves it once.
    shop->WeaponUnlocked(2, true);
    // By now the bar already points at weapon 3, so the repeated grant of 2 must leave it there.
    shop->WeaponUnlocked(2, true);
    EXPECT_EQ(prefs.GetUnlockedWeapons(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ads->currentUnlockItemUid, 3);
    EXPECT_EQ(ads->currentUnlockProgress, 0);
    // The new target is saved too, not just held by the ad manager.
    EXPECT_EQ(prefs.GetUnlockItemUid(), 3);
}

}  // namespace
