// The older shop windows over the real game: the skin grid opened by the shop button's first binding, its
// cells by ownership and source, buying, refusing and wearing through the catalogue, the balance counting
// down, and closing; the weapon list's rows by state and what their button does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sdk/ad_settings.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/combat/char_equipment.h"
#include "game/shop/item_holder_controller.h"
#include "game/shop/shop_ui_controller.h"
#include "game/shop/weapon_shop_controller.h"
#include "game/shop/weapon_shop_item.h"
#include "tests/game/shop/shop_game.h"

using namespace game;

namespace {

class SkinGrid : public test::ShopGame {
protected:
    // Opens the grid the way the menu's shop button first does.
    ShopUIController* Open() {
        shop()->shopButton->object().SetActive(true);
        shop()->shopButton->Click();
        game.Step(2);
        return shop()->activeUiController.get();
    }
    ItemHolderController* Cell(ShopUIController& grid, int uid) {
        auto it = grid.shopButtons.find(uid);
        return it == grid.shopButtons.end() ? nullptr : it->second.get();
    }
    void SetVideoReady(bool ready) {
        engine::AdSettings settings;
        settings.interstitialGamesBeforeFirst = 0;
        settings.interstitialMinSecondsBetween = 0;
        settings.rewardedAvailable = ready;
        TamrelKit::Service().SetAdSettings(settings);
    }
};

TEST_F(SkinGrid, ListsVideoSkinsOnlyWhileAVideoIsReadyAndNamesTheDefaultSkin) {
    BootWith(0);
    // Deep Night (7) is unlocked by a video in this catalogue.
    for (GameAvailableItem& row : shop()->availableSkinItems)
        if (row.itemUID == 7) row.itemSource = ItemSource::Rewarded;
    SetVideoReady(false);
    ShopUIController* grid = Open();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(shop()->GetActiveShopType(), ItemType::WeaponSkin);
    EXPECT_FALSE(shop()->shopButton->object().activeSelf());
    EXPECT_EQ(grid->shopButtons.size(), 24u);
    EXPECT_EQ(Cell(*grid, 7), nullptr);

    SetVideoReady(true);
    gui()->UpdateShop();
    game.Step(1);
    ASSERT_NE(Cell(*grid, 7), nullptr);
    EXPECT_EQ(Cell(*grid, 7)->priceLabel->text, "Watch");
    EXPECT_EQ(Cell(*grid, 7)->itemIcon->sprite, shop()->rewardedItemSprite);
    EXPECT_FALSE(Cell(*grid, 7)->collectibleIcon->object().activeSelf());

    // The tab already shown does nothing; a refresh builds new cells.
    ItemHolderController* before = Cell(*grid, 3);
    grid->addedHatsTab->Click();
    EXPECT_EQ(Cell(*grid, 3), before);
    EXPECT_EQ(grid->addedHatsTab->GetComponentInChildren<engine::Label>(true)->text, "SKINS");

    ItemHolderController* none = Cell(*grid, 0);
    EXPECT_EQ(none->priceLabel->text, "NO SKIN");
    EXPECT_EQ(none->qualityLabel->text, "");
    EXPECT_EQ(none->priceLabel->color, shop()->lockedItemColor);
}

TEST_F(SkinGrid, BuysWithCoinsRefusesWhenShortAndCountsTheBalanceDown) {
    BootWith(12500);
    ShopUIController* grid = Open();
    EXPECT_EQ(grid->shopCoinText->text, "12,500");
    ItemHolderController* gold = Cell(*grid, 1);  // Epic, 10000
    EXPECT_EQ(gold->priceLabel->text, "10,000");
    EXPECT_EQ(gold->qualityLabel->text, "???");
    EXPECT_TRUE(gold->collectibleIcon->object().activeSelf());
    EXPECT_EQ(gold->bgOutline->color, shop()->lockedItemColor);

    gold->myButton->Click();
    game.Step(1);
    EXPECT_EQ(prefs().coins, 2500);
    EXPECT_EQ(gm()->player.equipment->GetEquippedItemFor(ItemType::WeaponSkin)->uid, 1);
    EXPECT_EQ(Cell(*grid, 1)->priceLabel->text, "Using");
    EXPECT_FALSE(Cell(*grid, 1)->collectibleIcon->object().activeSelf());
    EXPECT_EQ(Cell(*grid, 1)->qualityLabel->text, "Epic");
    // The window's balance counts down to what is left.
    Seconds(1.1f);
    EXPECT_EQ(grid->shopCoinText->text, "2,500");
    EXPECT_EQ(CountEvents("Interstitial_Watched_Skin_Bought"), 1);

    // Too expensive: the refusal, nothing charged; the balance ends in the worn colour.
    ItemHolderController* frozen = Cell(*grid, 2);  // Legendary, 20000
    frozen->myButton->Click();
    game.Step(2);
    EXPECT_EQ(prefs().coins, 2500);
    EXPECT_FALSE(shop()->GetItemInfo(ShopItem(2, ItemType::WeaponSkin))->itemUnlocked);
    EXPECT_GT(grid->shopCoinText->color.r, 0.9f);
    EXPECT_LT(grid->shopCoinText->color.g, 0.3f);
    Seconds(0.8f);
    EXPECT_EQ(grid->shopCoinText->color, shop()->equippedTextColor);
    EXPECT_EQ(frozen->bgOutline->color, shop()->lockedItemColor);
    // The shake ends upright; the angle read back from the rotation carries rounding either side of 0.
    EXPECT_NEAR(std::remainder(frozen->object().transform().localEulerAngles().z, 360.0f), 0, 1e-3f);

    // Wearing an owned skin again through the grid: the worn cells swap.
    ShopManager& catalogue = *shop();
    catalogue.ItemBought(ShopItem(5, ItemType::WeaponSkin), true);
    game.Step(1);
    Cell(*grid, 1)->myButton->Click();
    game.Step(1);
    EXPECT_EQ(Cell(*grid, 1)->priceLabel->text, "Using");
    EXPECT_EQ(Cell(*grid, 5)->priceLabel->text, "Owned");
    EXPECT_EQ(Cell(*grid, 5)->qualityLabel->text, "Rare");

    grid->CloseShop();
    game.Step(2);
    EXPECT_FALSE(shop()->activeUiController);
    EXPECT_FALSE(shop()->GetActiveShopType().has_value());
    EXPECT_TRUE(shop()->shopButton->object().activeSelf());
}

class WeaponList : public test::ShopGame {
protected:
    WeaponShopController* Open() {
        gui()->OpenWeaponShop();
        game.Step(2);
        return gui()->object().GetComponentInChildren<WeaponShopController>();
    }
    WeaponShopItem* Row(WeaponShopController& list, int uid) {
        for (std::size_t i = 0; i < list.shopWeapons.size(); ++i)
            if (list.shopWeapons[i].uid == uid) return list.shopItems[i].get();
        return nullptr;
    }
};

TEST_F(WeaponList, RowsShowTheirStateAndTheirButtonBuysOrEquips) {
    BootWith(3000);
    prefs().SaveUnlockedWeapons({0, 2});
    WeaponShopController* list = Open();
    ASSERT_NE(list, nullptr);
    WeaponShopItem* pistol = Row(*list, 0);
    EXPECT_FALSE(pistol->interactButton->object().activeSelf());
    EXPECT_TRUE(pistol->activeText->activeSelf());
    WeaponShopItem* revolver = Row(*list, 2);
    EXPECT_EQ(revolver->buyText->text, "USE?");
    EXPECT_EQ(revolver->priceText->text, "EQUIP");
    WeaponShopItem* uzi = Row(*list, 1);
    EXPECT_EQ(uzi->buyText->text, "BUY?");
    EXPECT_EQ(uzi->priceText->text, "$1500");
    WeaponShopItem* mp5 = Row(*list, 4);  // 4000, more than the balance
    EXPECT_EQ(mp5->buyText->text, "");
    EXPECT_FLOAT_EQ(mp5->bg->color.a, 0.5f);
    // The bars fill as many segments as the catalogue says.
    const AvailableWeapon* row = gui()->WeaponFrom(4);
    auto filled = [&](engine::SceneObject* bar) {
        int n = 0;
        for (int i = 0; i < bar->childCount(); ++i)
            if (auto* s = bar->GetChild(i)->GetComponent<engine::UIImage>())
                n += s->color == list->powerBarFilledColor;
        return n;
    };
    EXPECT_EQ(filled(mp5->powerBarSpeed.get()), row->powerBarSpeed);

    mp5->interactButton->Click();
    EXPECT_EQ(prefs().coins, 3000);
    revolver->interactButton->Click();
    game.Step(1);
    EXPECT_EQ(prefs().GetSelectedWeapon(), 2);
    EXPECT_EQ(weapon()->weaponType, WeaponType::Revolver);
    EXPECT_EQ(prefs().coins, 3000);
    EXPECT_TRUE(Row(*list, 2)->activeText->activeSelf());
    EXPECT_EQ(Row(*list, 0)->buyText->text, "USE?");

    uzi->interactButton->Click();
    game.Step(1);
    EXPECT_EQ(prefs().coins, 1500);
    EXPECT_EQ(prefs().GetUnlockedWeapons(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(weapon()->weaponType, WeaponType::Uzi);
    EXPECT_EQ(CountEvents("Weapon_Bought_Uzi"), 1);
    EXPECT_EQ(CountEvents("Interstitial_Watched_Weapon_Bought"), 1);
    EXPECT_EQ(Row(*list, 3)->buyText->text, "");  // 3000 is out of reach now

    list->CloseWeaponShop();
    game.Step(2);
    EXPECT_EQ(gui()->object().GetComponentInChildren<WeaponShopController>(), nullptr);
}

}  // namespace
