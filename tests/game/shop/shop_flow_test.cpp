// The shops from the main menu with a finger: the menu's entries open the weapon shop, the skin shop and
// the prize wheel over the switched-off menu; what is bought and won there is in the player's hand and on
// the menu's coin counter when the screen closes.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "game/combat/char_equipment.h"
#include "game/shop/new_menu_gun_holder.h"
#include "game/shop/new_shop_menu.h"
#include "game/shop/new_skin_shop_menu.h"
#include "game/shop/wheel_controller.h"
#include "game/ui/animated_tutorial_controller.h"
#include "tests/game/shop/shop_game.h"

using namespace game;

namespace {

class ShopFlow : public test::ShopGame {
protected:
    // The menu of a level past every shop's unlock level, as the level set-up leaves it.
    void BootPastTheUnlocks(int coins) {
        BootWith(coins);
        gm()->shopUnlockLevel = gm()->prizeWheelUnlockLevel = gm()->upgradesUnlockLevel = 1;
        gui()->InitFeature(GameFeature::WeaponUpgrades);
        gui()->InitFeature(GameFeature::WeaponShop);
        gui()->MainMenuModules(true);
        gui()->InitLevelsSection();
        // The first level's tutorial lies over the menu; later levels have none.
        for (auto* tutorial : game.engine().FindComponents<AnimatedTutorialController>())
            game.engine().Destroy(&tutorial->object());
        game.Step(2);
    }
    engine::Button* ButtonOf(const engine::Ref<engine::SceneObject>& object) {
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(ShopFlow, AWeaponBoughtInTheShopIsInHandAndPaidForOnTheMenu) {
    BootPastTheUnlocks(4000);
    TapButton(ButtonOf(gui()->gunShopPanelButton));
    NewShopMenu* menu = gui()->activeWeaponShop.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(gui()->canvas->enabled());
    game.Step(2);
    TapButton(menu->shopItems[2]->button.get());  // the Revolver, 2500
    TapButton(menu->buyButton.get());
    EXPECT_EQ(weapon()->weaponType, WeaponType::Revolver);
    TapButton(menu->object().Find("SafeArea/Close")->GetComponent<engine::Button>());
    EXPECT_FALSE(gui()->activeWeaponShop);
    EXPECT_TRUE(gui()->canvas->enabled());
    EXPECT_EQ(gui()->shownCoinCount(), 1500);
    EXPECT_EQ(game.saves().GetInt(PlayerPreferences::SELECTED_WEAPON), 2);
}

TEST_F(ShopFlow, TheSkinShopsFreeDrawPutsASkinOnTheWeaponInHand) {
    BootPastTheUnlocks(0);
    TapButton(shop()->shopButton.get());
    NewSkinShopMenu* menu = gui()->activeSkinShop.get();
    ASSERT_NE(menu, nullptr);
    game.Step(2);
    TapButton(menu->buyButton.get());
    Seconds(3.5f);
    ASSERT_FALSE(menu->isUnlockingInProgress);
    TapButton(menu->object().Find("SafeArea/Close")->GetComponent<engine::Button>());
    EXPECT_FALSE(gui()->activeSkinShop);
    std::optional<ShopItem> worn = gm()->player.equipment->GetEquippedItemFor(ItemType::WeaponSkin);
    ASSERT_TRUE(worn.has_value());
    EXPECT_NE(worn->uid, 0);
    EXPECT_NE(worn->skin, WeaponSkin::Default);
}

TEST_F(ShopFlow, TheWheelsFreeSpinIsClaimedAndTheScreenCloses) {
    BootPastTheUnlocks(0);
    ASSERT_TRUE(gui()->luckyWheelButton->activeSelf());
    TapButton(ButtonOf(gui()->luckyWheelButton));
    FortuneWheel::WheelController* wheel = gui()->activeLuckyWheel.get();
    ASSERT_NE(wheel, nullptr);
    game.Step(2);
    TapButton(wheel->paidSpinButton.get());
    ASSERT_TRUE(game.RunUntil([&] { return wheel->popupPanel->activeSelf(); }, 60 * 7));
    TapButton(wheel->popupPanel->Find("Panel/Claim")->GetComponent<engine::Button>());
    EXPECT_FALSE(wheel->popupPanel->activeSelf());
    EXPECT_EQ(prefs().GetPrizeCount(true), 0);
    TapButton(wheel->object().Find("SafeArea/Close")->GetComponent<engine::Button>());
    EXPECT_FALSE(gui()->activeLuckyWheel);
    EXPECT_TRUE(gui()->canvas->enabled());
}

}  // namespace
