// The weapon shop screen over the real game: what it shows for the weapon in hand, equipping an owned
// weapon, buying one (what moves and what is announced, in which order), a balance too short and the
// coins of a video, the idle bursts of the display weapon and what closing leaves behind.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/animation_manager.h"
#include "game/shop/new_menu_gun_holder.h"
#include "game/shop/new_shop_menu.h"
#include "tests/game/shop/shop_game.h"

using namespace game;

namespace {

TEST(WeaponShopPrices, ShowWholeThousandsOfTheEconomyPrice) {
    struct Case {
        int base;
        float economy;
        int price;
        const char* label;
    };
    const Case cases[] = {{800, 1, 800, "0K"},       {2500, 1, 2500, "2K"},    {15000, 1, 15000, "15K"},
                          {2500, 1.25f, 3100, "3K"}, {1500, 1.5f, 2250, "2K"}, {0, 1, 0, "0K"}};
    engine::Engine e;
    game::ResetGameStatics();
    auto* gm = e.CreateObject("GameplayManager")->AddComponent<GameplayManager>();
    gm->SetEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        gm->economyMultiplier = c.economy;
        AvailableWeapon w;
        w.weaponPrice = c.base;
        EXPECT_EQ(NewShopMenu::GetWeaponPrice(w), c.price);
        EXPECT_EQ(NewShopMenu::PriceLabel(c.price), c.label);
    }
    game::ResetGameStatics();
}

class WeaponShop : public test::ShopGame {
protected:
    NewShopMenu* Open() {
        gui()->OpenNewWeaponShop();
        game.Step(2);
        return gui()->activeWeaponShop.get();
    }
    // The cell of a catalogue uid.
    NewMenuGunHolder* Cell(NewShopMenu& menu, int uid) {
        for (std::size_t i = 0; i < menu.shopWeapons.size(); ++i)
            if (menu.shopWeapons[i].uid == uid) return menu.shopItems[i].get();
        return nullptr;
    }
    void Click(NewShopMenu& menu, int uid) {
        NewMenuGunHolder* cell = Cell(menu, uid);
        ASSERT_NE(cell, nullptr);
        cell->button->Click();
        game.Step(2);
    }
    AnimationManager* anim() { return RootManager::animManager.get(); }
};

TEST_F(WeaponShop, OpensOnTheWeaponInHandAndItsDisplayFiresBurstsWithPauses) {
    BootWith(0);
    NewShopMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(gui()->canvas->enabled());
    EXPECT_EQ(menu->shopItems.size(), gui()->shopWeapons.size());
    EXPECT_EQ(Cell(*menu, 0)->border->color, menu->equippedBorder);
    EXPECT_EQ(Cell(*menu, 1)->border->color, menu->notBoughtBorder);
    EXPECT_EQ(menu->statusText->text, "IN HAND\nPistol");
    EXPECT_FALSE(menu->buyButton->object().activeSelf());
    EXPECT_EQ(menu->rewardedButtonText->text, "+5000$\nFREE");
    ASSERT_NE(menu->activeWeapon.get(), nullptr);
    EXPECT_EQ(menu->activeWeapon->weaponType, WeaponType::Pistol);
    EXPECT_EQ(menu->shootSpeed, 0.25f);
    EXPECT_EQ(menu->delayAfterShootAmount, 3);

    // The first shot comes 0.5 to 1 s after the display is built, the third 0.5 s later; then it pauses
    // for the reload time and 5 to 10 s more.
    ASSERT_TRUE(game.RunUntil([&] { return menu->isDelayAfterShoot; }, 120));
    EXPECT_TRUE(anim()->IsCallActive(NewShopMenu::DISPLAY_PAUSE_TAG));
    EXPECT_TRUE(menu->IsInvoking("DisplayShoot"));
    double pauseStart = game.engine().time().time;
    ASSERT_TRUE(game.RunUntil([&] { return !menu->isDelayAfterShoot; }, 60 * 12));
    double pause = game.engine().time().time - pauseStart;
    float reload = menu->activeWeapon->gunSettings.reloadTime;
    EXPECT_GE(pause, reload + 5 - 0.05);
    EXPECT_LE(pause, reload + 10 + 0.05);

    // Closing during a pause leaves nothing pending, and the menu comes back.
    ASSERT_TRUE(game.RunUntil([&] { return menu->isDelayAfterShoot; }, 120));
    menu->Close();
    game.Step(2);
    EXPECT_FALSE(anim()->IsCallActive(NewShopMenu::DISPLAY_PAUSE_TAG));
    EXPECT_FALSE(gui()->activeWeaponShop);
    EXPECT_TRUE(gui()->canvas->enabled());
}

TEST_F(WeaponShop, BuyingPutsTheWeaponInHandChargesAndAnnounces) {
    BootWith(2600);
    NewShopMenu* menu = Open();
    Click(*menu, 1);  // the Uzi, 1500
    EXPECT_EQ(menu->selectedIndex, 1);
    EXPECT_EQ(Cell(*menu, 1)->border->color, menu->selectedBorder);
    EXPECT_TRUE(menu->buyButton->object().activeSelf());
    EXPECT_TRUE(menu->buyButton->interactable);
    EXPECT_EQ(menu->buyButtonText->text, "1K");
    EXPECT_EQ(menu->activeWeapon->weaponType, WeaponType::Uzi);
    // The selected cell again: nothing changes.
    Click(*menu, 1);
    EXPECT_EQ(menu->selectedIndex, 1);

    menu->buyButton->Click();
    game.Step(2);
    EXPECT_EQ(prefs().coins, 1100);
    EXPECT_EQ(prefs().GetSelectedWeapon(), 1);
    EXPECT_EQ(prefs().GetUnlockedWeapons(), (std::vector<int>{0, 1}));
    EXPECT_EQ(weapon()->weaponType, WeaponType::Uzi);
    EXPECT_EQ(menu->statusText->text, "IN HAND\nUzi");
    EXPECT_FALSE(menu->buyButton->object().activeSelf());
    EXPECT_EQ(Cell(*menu, 1)->border->color, menu->equippedBorder);
    EXPECT_EQ(Cell(*menu, 0)->border->color, menu->boughtBorder);
    // The interstitial is asked for first, then the purchase is announced.
    const auto& events = game.sdk().analytics().recorded();
    auto at = [&](const char* name) {
        return std::find_if(events.begin(), events.end(),
                            [&](const engine::AnalyticsEvent& e) { return e.name == name; }) -
               events.begin();
    };
    ASSERT_EQ(CountEvents("Weapon_Bought_Uzi"), 1);
    ASSERT_EQ(CountEvents("Interstitial_Watched_Weapon_Bought"), 1);
    EXPECT_LT(at("Interstitial_Watched_Weapon_Bought"), at("Weapon_Bought_Uzi"));
    menu->Close();
    game.Step(2);
    EXPECT_EQ(gui()->shownCoinCount(), 1100);
}

TEST_F(WeaponShop, AnOwnedWeaponIsEquippedAtOnceWithoutCharging) {
    BootWith(500);
    prefs().SaveUnlockedWeapons({0, 2});
    NewShopMenu* menu = Open();
    Click(*menu, 2);
    EXPECT_EQ(prefs().GetSelectedWeapon(), 2);
    EXPECT_EQ(weapon()->weaponType, WeaponType::Revolver);
    EXPECT_EQ(menu->statusText->text, "EQUIPPED\nRevolver");
    EXPECT_FALSE(menu->buyButton->object().activeSelf());
    EXPECT_EQ(prefs().coins, 500);
    EXPECT_EQ(Cell(*menu, 2)->border->color, menu->equippedBorder);
    EXPECT_EQ(Cell(*menu, 0)->border->color, menu->boughtBorder);
}

TEST_F(WeaponShop, AShortBalanceFadesTheBuyButtonUntilAVideoPaysForIt) {
    BootWith(2000);
    NewShopMenu* menu = Open();
    Click(*menu, 2);  // the Revolver, 2500
    EXPECT_EQ(menu->buyButtonText->text, "2K");
    EXPECT_FALSE(menu->buyButton->interactable);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(menu->buyButtonText->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(menu->buyButtonCoinIcon->alpha(), 0.5f);
    // A click that reaches the purchase anyway does nothing.
    menu->BuyButtonClicked(menu->shopWeapons[2]);
    EXPECT_EQ(prefs().coins, 2000);
    EXPECT_EQ(prefs().GetUnlockedWeapons(), (std::vector<int>{0}));

    engine::SceneObject* screen = menu->canvas.get();
    std::size_t before = screen->childCount();
    menu->rewardedButton->Click();
    game.Step(1);
    EXPECT_EQ(CountEvents("Rewarded_Watched_GetMoneyFromWeaponShop"), 1);
    EXPECT_EQ(prefs().coins, 7000);
    EXPECT_EQ(menu->coinText->text, "7000");
    EXPECT_TRUE(menu->buyButton->interactable);
    // The burst: 35 coins fly to the balance and are gone once they arrive.
    EXPECT_EQ(screen->childCount(), before + 35);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(menu->buyButtonText->alpha(), 1);
    Seconds(2);
    EXPECT_EQ(screen->childCount(), before);
}

}  // namespace
