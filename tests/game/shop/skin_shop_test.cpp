// The skin shop over the real game and its catalogue: the tab it opens on, the free first draw and the
// prices after it, the draw's rhythm and what its end grants, charges and asks for, wearing owned skins
// and going back to none, tabs without locked skins, coins for a video and what a draw blocks.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/combat/char_equipment.h"
#include "game/shop/new_menu_skin_holder.h"
#include "game/shop/new_skin_shop_menu.h"
#include "tests/game/shop/shop_game.h"

using namespace game;

namespace {

class SkinShop : public test::ShopGame {
protected:
    NewSkinShopMenu* Open() {
        gui()->OpenNewSkinShop();
        game.Step(2);
        return gui()->activeSkinShop.get();
    }
    std::string SavedItems() { return game.saves().GetString(PlayerPreferences::ITEMS, ""); }
    std::optional<ShopItem> Worn() {
        return gm()->player.equipment->GetEquippedItemFor(ItemType::WeaponSkin);
    }
    int Locked(NewSkinShopMenu& menu) {
        int n = 0;
        for (const auto& cell : menu.shopItems) n += cell && !cell->skin.itemUnlocked;
        return n;
    }
    NewMenuSkinHolder* CellOf(NewSkinShopMenu& menu, int uid) {
        for (const auto& cell : menu.shopItems)
            if (cell && cell->skin.itemUID == uid) return cell.get();
        return nullptr;
    }
    // The saved skins of the next boot: the default one and these uids.
    void Own(std::initializer_list<int> uids) {
        saved = "0-0";
        for (int uid : uids) saved += "," + std::to_string(uid) + "-0";
    }
    void BootWithSaved(int coins) {
        if (!saved.empty()) game.saves().SetString(PlayerPreferences::ITEMS, saved);
        BootWith(coins);
    }
    std::string saved;
};

TEST_F(SkinShop, TheFirstDrawOfAGameIsAFreeRareOneAndGrantsWhatItStopsOn) {
    BootWith(0);
    NewSkinShopMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->currentTab, ItemQuality::Rare);
    EXPECT_TRUE(menu->freeBadge->activeSelf());
    EXPECT_EQ(menu->buyButtonText->text, "UNLOCK RANDOM\n<size=60>FREE</size>");
    EXPECT_TRUE(menu->buyButton->object().activeSelf());
    EXPECT_TRUE(menu->buyButton->interactable);
    EXPECT_FALSE(menu->defaultSkinButton->object().activeSelf());
    EXPECT_EQ(menu->shopItems.size(), 8u);
    EXPECT_EQ(Locked(*menu), 8);

    menu->buyButton->Click();
    EXPECT_TRUE(menu->isUnlockingInProgress);
    EXPECT_FALSE(menu->buyButton->interactable);
    EXPECT_EQ(menu->buyButtonText->text, "UNLOCKING...");
    // Steps at 0, 0.3 ... 1.2 s, then every 0.15 s to 2.4 s, then every 0.075 s: the 25th at 3.3 s.
    Seconds(1.1f);
    EXPECT_EQ(menu->stepCounter, 4);
    Seconds(1.2f);
    EXPECT_EQ(menu->stepCounter, 12);
    Seconds(0.85f);
    EXPECT_TRUE(menu->isUnlockingInProgress);
    // Closing and tabs do nothing while it runs.
    menu->Close();
    menu->InitSkinShop(ItemQuality::Epic);
    game.Step(1);
    EXPECT_TRUE(gui()->activeSkinShop);
    EXPECT_EQ(menu->currentTab, ItemQuality::Rare);
    Seconds(0.25f);
    ASSERT_FALSE(menu->isUnlockingInProgress);
    EXPECT_EQ(menu->stepCounter, 25);

    // One Rare skin won: saved, owned and worn, announced, with an interstitial asked for; nothing paid.
    ASSERT_TRUE(Worn().has_value());
    const GameAvailableItem* won = shop()->GetItemInfo(*Worn());
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->itemQuality, ItemQuality::Rare);
    EXPECT_TRUE(won->itemUnlocked);
    EXPECT_EQ(SavedItems(), "0-0," + std::to_string(won->itemUID) + "-0");
    EXPECT_EQ(CountEvents("Skin_Bought_" + won->itemName), 1);
    EXPECT_EQ(CountEvents("Interstitial_Watched_Skin_Bought"), 1);
    EXPECT_EQ(prefs().coins, 0);
    EXPECT_TRUE(prefs().IsFreeSkinUnlockConsumed());
    // The grid is built again with the winner worn, and the next Rare draw costs 1250.
    EXPECT_EQ(Locked(*menu), 7);
    NewMenuSkinHolder* cell = CellOf(*menu, won->itemUID);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->object().transform().localScale().x, 1.1f);
    EXPECT_EQ(cell->border->color, shop()->equippedTextColor);
    EXPECT_FALSE(menu->freeBadge->activeSelf());
    EXPECT_EQ(menu->buyButtonText->text, "BUY RANDOM\n<size=60>$1250</size>");
    EXPECT_FALSE(menu->buyButton->interactable);
    EXPECT_TRUE(menu->defaultSkinButton->object().activeSelf());
}

TEST_F(SkinShop, AFirstDrawOnTheEpicTabCostsAndUsesUpTheFreeRareOne) {
    BootWith(3000);
    NewSkinShopMenu* menu = Open();
    menu->rareTabButton->Click();  // the open tab again: built anew
    game.Step(1);
    EXPECT_EQ(menu->shopItems.size(), 8u);
    menu->epicTabButton->Click();
    game.Step(1);
    EXPECT_EQ(menu->currentTab, ItemQuality::Epic);
    EXPECT_EQ(menu->shopItems.size(), 6u);
    EXPECT_EQ(menu->buyButtonText->text, "BUY RANDOM\n<size=60>$2500</size>");
    menu->buyButton->Click();
    Seconds(3.5f);
    ASSERT_FALSE(menu->isUnlockingInProgress);
    EXPECT_EQ(prefs().coins, 500);
    EXPECT_TRUE(prefs().IsFreeSkinUnlockConsumed());
    menu->rareTabButton->Click();
    game.Step(1);
    EXPECT_EQ(menu->buyButtonText->text, "BUY RANDOM\n<size=60>$1250</size>");
    // After closing, the main coin counter shows the charged balance.
    menu->Close();
    game.Step(2);
    EXPECT_EQ(gui()->shownCoinCount(), 500);
}

TEST_F(SkinShop, ATabWithOneLockedSkinEndsItsDrawOnTheFirstStep) {
    Own({2, 3, 4, 8, 24});  // every Legendary skin but Lux (23)
    BootWithSaved(6000);
    NewSkinShopMenu* menu = Open();
    menu->legendTabButton->Click();
    game.Step(1);
    ASSERT_EQ(Locked(*menu), 1);
    menu->buyButton->Click();
    game.Step(1);
    EXPECT_FALSE(menu->isUnlockingInProgress);
    EXPECT_EQ(Worn()->uid, 23);
    EXPECT_EQ(prefs().coins, 1000);
    // Now nothing of the tab is locked: no buy button, though its label keeps the price.
    EXPECT_FALSE(menu->buyButton->object().activeSelf());
    EXPECT_EQ(menu->buyButtonText->text, "BUY RANDOM\n<size=60>$5000</size>");
}

TEST_F(SkinShop, OpensOnTheWornSkinsTabAndWearsOwnedSkinsOrNone) {
    Own({1, 7});  // Gold and Deep Night, both Epic
    BootWithSaved(0);
    gm()->player.equipment->EquipItem(ShopItem(7, ItemType::WeaponSkin));
    NewSkinShopMenu* menu = Open();
    EXPECT_EQ(menu->currentTab, ItemQuality::Epic);
    NewMenuSkinHolder* worn = CellOf(*menu, 7);
    ASSERT_NE(worn, nullptr);
    EXPECT_FLOAT_EQ(worn->object().transform().localScale().x, 1.1f);
    EXPECT_EQ(worn->border->color, shop()->equippedTextColor);
    EXPECT_EQ(CellOf(*menu, 1)->border->color, shop()->epicColor);
    EXPECT_TRUE(menu->defaultSkinButton->object().activeSelf());

    CellOf(*menu, 1)->button->Click();
    game.Step(1);
    EXPECT_EQ(Worn()->uid, 1);
    EXPECT_EQ(CellOf(*menu, 1)->border->color, shop()->equippedTextColor);
    EXPECT_FLOAT_EQ(CellOf(*menu, 7)->object().transform().localScale().x, 0.95f);

    menu->defaultSkinButton->Click();
    game.Step(1);
    EXPECT_EQ(Worn()->uid, 0);
    EXPECT_FALSE(menu->defaultSkinButton->object().activeSelf());
    // A Common skin worn counts as none of the tabs: the shop opens on Rare.
    menu->Close();
    game.Step(2);
    gm()->player.equipment->EquipItem(ShopItem(12, ItemType::WeaponSkin));
    EXPECT_EQ(Open()->currentTab, ItemQuality::Rare);
}

TEST_F(SkinShop, AnOwnedSkinClickedDuringADrawIsWornAndTheWinnerWinsOverIt) {
    Own({5});  // Snowy, Rare
    BootWithSaved(0);
    prefs().ConsumeFreeSkinUnlock();
    prefs().UpdateCoins(1250);
    NewSkinShopMenu* menu = Open();
    menu->buyButton->Click();
    Seconds(0.5f);
    CellOf(*menu, 5)->button->Click();
    game.Step(1);
    EXPECT_EQ(Worn()->uid, 5);
    EXPECT_TRUE(menu->isUnlockingInProgress);
    Seconds(3);
    ASSERT_FALSE(menu->isUnlockingInProgress);
    EXPECT_NE(Worn()->uid, 5);
    EXPECT_EQ(prefs().coins, 0);
}

TEST_F(SkinShop, AVideoPaysCoinsAndMakesTheDrawAffordable) {
    BootWith(0);
    prefs().ConsumeFreeSkinUnlock();
    NewSkinShopMenu* menu = Open();
    menu->legendTabButton->Click();
    game.Step(1);
    EXPECT_FALSE(menu->buyButton->interactable);
    menu->rewardedButton->Click();
    game.Step(1);
    EXPECT_EQ(CountEvents("Rewarded_Watched_GetMoneyFromSkinShop"), 1);
    EXPECT_EQ(prefs().coins, 5000);
    EXPECT_EQ(menu->coinText->text, "5000");
    EXPECT_TRUE(menu->buyButton->interactable);
    // A draw blocks the video button.
    menu->buyButton->Click();
    menu->RewardedButtonOnClick();
    EXPECT_EQ(CountEvents("Rewarded_Watched_GetMoneyFromSkinShop"), 1);
}

}  // namespace
